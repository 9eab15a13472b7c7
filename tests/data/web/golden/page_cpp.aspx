<%@ Page Language="C++" %>
<script runat="server" language="c++">
#include <vcclr.h>
void Page_Load(Object* sender, EventArgs* e) {
  String* s = S"Š¿š\
‚Ì‘±‚«";
  __declspec(dllexport) long n = 10I64; /* Œ” */
}
</script>
<p><% Response->Write(L"•\¦"); %></p>
