<%@ page contentType="text/html; charset=Shift_JIS" %>
<%-- ページの説明は
     複数行に渡る --%>
<html>
<body bgcolor="<%= color %>">
<%
  String s = "表示"; // ソース
  char c = '\n';
  /* 能力
     の一覧 */
  int n = 0x1F + 1.5e3f;
  Vector v = new Vector();
%>
<p title='<%= s %>'>値: <%= n %></p>
<%! int count = 0; %>
</body>
</html>
