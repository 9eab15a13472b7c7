<%@ Page Language="VB" %>
<%-- ˆê——‚Ì‰æ–Ê --%>
<script runat="server" language="vb">
Sub Page_Load(sender As Object, e As EventArgs)
  Dim n As Integer = &HFF& ' Œ”
  Rem “ú•t #1/2/2003#
  Label1.Text = "‚±‚ñ‚É‚¿‚Í" & n.ToString()
End Sub
</script>
<asp:Button id="b1" runat="server" Text="<%# Title %>" />
<p><%= DateTime.Now %> <% If n > 1 Then %>‘½‚¢<% End If %></p>
