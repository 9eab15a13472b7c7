/* æ“ª‚ÌƒRƒƒ“ƒg */
var re = /ab+c/gi, n = 0x1F * 1.5e-3;
if (n > 1) { window.alert('•¶š—ñ \' ‚Æ "' + n); }
x = a / b / c;
s = "‘±‚­\
s";
