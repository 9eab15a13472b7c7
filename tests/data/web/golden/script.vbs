Option Explicit
Class Shape
  Private Function Area(w, h)
    Dim r As Double : r = w * h
    If r > 0 Then Area = r Else Area = 0
  End Function
End Class
On Error Resume Next
x = #1/1/2000# : y = &HFF ' íçéﬂ
Rem ç≈å„ÇÃçs
