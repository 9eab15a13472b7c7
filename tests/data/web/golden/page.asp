<%@ Language=VBScript %>
<% Option Explicit
Dim s : s = "a" & Left(Request("q"), 3) %>
<p class="<%= s %>">Value: <%= Now %></p>
<script>var t = "<%= s %>";</script>
<style>p { color: "<%= s %>" }</style>
