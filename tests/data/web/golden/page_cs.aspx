<%@ Page Language="C#" %>
<script runat="server" language="C#">
  /* “Ç‚İ‚İ
     ‚Ìˆ— */
  void Page_Load(object sender, EventArgs e) {
    string s = @"C:\•\\""x""";
    int n = 0x1F + 10UL; // Œ”
    Label1.Text = "’l: " + n.ToString();
  }
</script>
<asp:Label id="Label1" runat="server" />
<% for (int i = 0; i < 3; i++) { %><li><%= i %></li><% } %>
<%-- I‚í‚è
 --%>
