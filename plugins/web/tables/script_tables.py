#!/usr/bin/env python3
"""Writes the JavaScript and VBScript word tables of lx_web (ScriptKeywords.cpp).

Sources of the groups: the reserved words, the kinds and every VBScript word and phrase with its
flags are the rows this editor defines; the JavaScript object types, predefined objects and the
"vb" constants are listed here from the client-side JavaScript 1.x and VBScript 5 references (no
package on this machine ships these word lists). Duplicate names are reported.

The VBScript runs are sorted here by the comparison the scanner's binary search uses: bytes with
ASCII letters folded to lower case. The generator runs only when the tables are refreshed:
python3 script_tables.py (from this folder).
"""
import sys

JS = ([(n, 0x08) for n in """break case catch continue debugger default delete do else export finally for function
if import in instanceof new return switch throw try typeof var void while with""".split()]
      + [(n, 0x108) for n in "false null this true".split()]
      + [(n, 0x116) for n in """Array Boolean Date Function Number Object RegExp String Window Form Image Navigator
Anchor Applet Button Checkbox Document Event FileUpload Frame Hidden Layer Link MimeType Option Password Plugin
Radio Reset Select Submit Text Textarea""".split()]
      + [(n, 0x119) for n in """Math window self parent document location history forms links prototype length
undefined NaN Infinity top opener frames images anchors navigator screen event arguments constructor""".split()]
      + [(n, 0x118) for n in """write alert confirm prompt escape eval isFinite isNaN parseFloat parseInt taint
unescape untaint setFocus setValue getValue""".split()])
JS_COMPLETION_ONLY = [("ActiveXObject", 22), ("Area", 8), ("Enumerator", 22), ("VBArray", 22)]

VBS_WORDS = ([(n, 0x08) for n in """And ByRef ByVal Call Case Dim Do Each Empty Eqv Erase Execute ExecuteGlobal
Explicit False For Get GoTo Imp In Is Let Me Mod New Not Nothing Null Or Private Public ReDim Set Step To True
Until Wend While Xor""".split()]
             + [(n, 22) for n in "Any Boolean Byte Currency Double Integer Long Object Single Variant".split()]
             + [("Err", 25)]
             + [(n, 0x80018) for n in """Abs Asc Atn Chr Cos Day Exp Filter Fix Hex Hour InStr InstrRev Int Join LBound
LCase Left Log Minute Month MonthName Now Oct Replace RGB Right Rnd Round Second Sgn Sin Space Split Sqr StrComp
StrReverse Tan Timer UBound UCase Weekday WeekdayName Year""".split()]
             + [(n, 24) for n in """Array CBool CByte CCur CDate CDbl CInt CLng CreateObject CSng CStr DateAdd
DateDiff DatePart DateSerial DateValue Eval FormatCurrency FormatDateTime FormatNumber FormatPercent GetLocale
GetObject GetRef InputBox IsArray IsDate IsEmpty IsNull IsNumeric IsObject Len LoadPicture LTrim Mid MsgBox
RTrim ScriptEngine ScriptEngineBuildVersion ScriptEngineMajorVersion ScriptEngineMinorVersion SetLocale
TimeSerial TimeValue Trim TypeName VarType""".split()]
             + [("Class", 0x20008), ("Rem", 0x40008), ("Loop", 0x80008), ("Option", 0x80008),
                ("Randomize", 0x80008), ("Date", 0x80040), ("Time", 0x80041), ("String", 0x80042),
                ("Error", 0x80043), ("Next", 0x80044), ("Then", 0x100008), ("As", 0x200008),
                ("Const", 0x1000008), ("ElseIf", 0x1000008), ("End", 0x1020008), ("Else", 0x1100008),
                ("On", 0x2000008), ("Resume", 0x4000008), ("Exit", 0x8080008), ("Function", 0x10000008),
                ("Property", 0x10000008), ("Select", 0x10000008), ("Sub", 0x10000008), ("With", 0x10000008),
                ("If", 0x21000008)])

VBS_PHRASES = ([(n, 8) for n in ["End Function", "End If", "End Select", "End Sub", "Exit Do", "Exit For",
                                 "Exit Function", "Exit Sub", "On Error Resume Next", "Option Explicit",
                                 "Private Const", "Private Declare Function", "Private Declare Sub",
                                 "Private Function", "Private Sub", "Public Const", "Public Declare Function",
                                 "Public Declare Sub", "Public Function", "Public Sub"]]
               + [(n, 23) for n in """vbCr vbCrLf vbFormFeed vbLf vbNewLine vbNullChar vbNullString vbTab vbVerticalTab
vbBlack vbRed vbGreen vbYellow vbBlue vbMagenta vbCyan vbWhite vbBinaryCompare vbTextCompare vbDatabaseCompare
vbSunday vbMonday vbTuesday vbWednesday vbThursday vbFriday vbSaturday vbUseSystemDayOfWeek vbFirstJan1
vbFirstFourDays vbFirstFullWeek vbUseSystem vbGeneralDate vbLongDate vbShortDate vbLongTime vbShortTime vbOKOnly
vbOKCancel vbAbortRetryIgnore vbYesNoCancel vbYesNo vbRetryCancel vbCritical vbQuestion vbExclamation
vbInformation vbDefaultButton1 vbDefaultButton2 vbDefaultButton3 vbDefaultButton4 vbApplicationModal
vbSystemModal vbMsgBoxRight vbMsgBoxRtlReading vbOK vbCancel vbAbort vbRetry vbIgnore vbYes vbNo TristateFalse
TristateTrue TristateUseDefault vbEmpty vbNull vbInteger vbLong vbSingle vbDouble vbCurrency vbDate vbString
vbObject vbError vbBoolean vbVariant vbDataObject vbDecimal vbByte vbArray vbObjectError""".split()])


def fold(name):
    return name.lower().encode("ascii")


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    assert len(JS) == 104 and len(JS_COMPLETION_ONLY) == 4, len(JS)
    assert all(len(n) < 16 for n, _ in JS + JS_COMPLETION_ONLY)
    assert len(VBS_WORDS) == 167 and len(VBS_PHRASES) == 103, (len(VBS_WORDS), len(VBS_PHRASES))
    for rows, key in ((JS, str.encode), (VBS_WORDS, fold), (VBS_PHRASES, fold)):
        names = [key(n) for n, _ in rows]
        if len(set(names)) != len(names):
            print("duplicate names:", sorted({n for n in names if names.count(n) > 1}), file=sys.stderr)
    out = ["// The JavaScript and VBScript word tables.",
           "// Written by tables/script_tables.py; edit the script, not this file.",
           '#include "plugins/web/ScriptKeywords.h"', "",
           "const JavaScriptKeyword kJavaScriptKeywords[kJavaScriptKeywordCount] = {"]
    out += ["    {%s, 0x%X}," % (c_string(n), f) for n, f in JS + JS_COMPLETION_ONLY]
    out += ["};", ""]
    for title, rows in (("kVBScriptWords[kVBScriptWordCount]", VBS_WORDS),
                        ("kVBScriptPhrases[kVBScriptPhraseCount]", VBS_PHRASES)):
        out.append("const VBScriptKeyword %s = {" % title)
        out += ["    {%s, 0x%X, 0, nullptr}," % (c_string(n), f) for n, f in sorted(rows, key=lambda r: fold(r[0]))]
        out += ["};", ""]
    open("../ScriptKeywords.cpp", "w", encoding="utf-8").write("\n".join(out))


if __name__ == "__main__":
    main()
