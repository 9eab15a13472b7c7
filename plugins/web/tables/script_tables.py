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

# Keyword tips of the VBScript words and phrases, written for this editor.
VBS_HELP = {
    "Abs": "数値の絶対値を返す", "Array": "引数を要素とする配列を返す", "Asc": "文字列の先頭文字の文字コードを返す",
    "Atn": "アークタンジェントを返す", "CBool": "ブール型に変換する", "CByte": "バイト型に変換する",
    "CCur": "通貨型に変換する", "CDate": "日付型に変換する", "CDbl": "倍精度浮動小数点型に変換する",
    "Chr": "文字コードに対応する文字を返す", "CInt": "整数型に変換する", "CLng": "長整数型に変換する",
    "Cos": "コサインを返す", "CreateObject": "オートメーションオブジェクトを作成する", "CSng": "単精度浮動小数点型に変換する",
    "CStr": "文字列型に変換する", "Date": "現在の日付を返す", "DateAdd": "日付に時間間隔を加える",
    "DateDiff": "二つの日付の間隔を返す", "DatePart": "日付の指定した部分を返す", "DateSerial": "年月日から日付を作る",
    "DateValue": "文字列を日付に変換する", "Day": "日付の日を返す", "Eval": "式を評価して結果を返す",
    "Exp": "e のべき乗を返す", "Filter": "条件に合う要素の配列を返す", "Fix": "数値の整数部分を返す",
    "FormatCurrency": "通貨の書式で文字列にする", "FormatDateTime": "日付や時刻の書式で文字列にする",
    "FormatNumber": "数値の書式で文字列にする", "FormatPercent": "パーセントの書式で文字列にする",
    "GetLocale": "現在のロケール ID を返す", "GetObject": "ファイルからオートメーションオブジェクトを取得する",
    "GetRef": "プロシージャへの参照を返す", "Hex": "16 進数の文字列を返す", "Hour": "時刻の時を返す",
    "InputBox": "入力用のダイアログを表示する", "InStr": "文字列を先頭から検索して位置を返す",
    "InstrRev": "文字列を末尾から検索して位置を返す", "Int": "数値以下の最大の整数を返す",
    "IsArray": "配列かどうかを調べる", "IsDate": "日付に変換できるかを調べる", "IsEmpty": "初期化されているかを調べる",
    "IsNull": "Null かどうかを調べる", "IsNumeric": "数値として評価できるかを調べる",
    "IsObject": "オブジェクトかどうかを調べる", "Join": "配列の要素を連結した文字列を返す",
    "LBound": "配列の最小の添字を返す", "LCase": "小文字に変換する", "Left": "文字列の左端から指定した文字数を返す",
    "Len": "文字列の長さを返す", "LoadPicture": "画像を読み込む", "Log": "自然対数を返す",
    "LTrim": "先頭の空白を取り除く", "Mid": "文字列の指定した位置から指定した文字数を返す", "Minute": "時刻の分を返す",
    "Month": "日付の月を返す", "MonthName": "月の名前を返す", "MsgBox": "メッセージボックスを表示する",
    "Now": "現在の日付と時刻を返す", "Oct": "8 進数の文字列を返す", "Replace": "文字列を置換する",
    "RGB": "RGB の色の値を返す", "Right": "文字列の右端から指定した文字数を返す", "Rnd": "乱数を返す",
    "Round": "指定した桁で丸める", "RTrim": "末尾の空白を取り除く", "ScriptEngine": "スクリプト言語の名前を返す",
    "ScriptEngineBuildVersion": "スクリプトエンジンのビルド番号を返す",
    "ScriptEngineMajorVersion": "スクリプトエンジンのメジャーバージョンを返す",
    "ScriptEngineMinorVersion": "スクリプトエンジンのマイナーバージョンを返す", "Second": "時刻の秒を返す",
    "SetLocale": "ロケールを設定する", "Sgn": "数値の符号を返す", "Sin": "サインを返す",
    "Space": "指定した数の空白からなる文字列を返す", "Split": "文字列を区切って配列にする", "Sqr": "平方根を返す",
    "StrComp": "文字列を比較する", "String": "同じ文字を繰り返した文字列を返す", "StrReverse": "文字列を逆順にする",
    "Tan": "タンジェントを返す", "Time": "現在の時刻を返す", "Timer": "午前 0 時からの経過秒数を返す",
    "TimeSerial": "時分秒から時刻を作る", "TimeValue": "文字列を時刻に変換する", "Trim": "前後の空白を取り除く",
    "TypeName": "変数の型の名前を返す", "UBound": "配列の最大の添字を返す", "UCase": "大文字に変換する",
    "VarType": "変数の型を表す値を返す", "Weekday": "曜日を表す数値を返す", "WeekdayName": "曜日の名前を返す",
    "Year": "日付の年を返す",
    "Call": "プロシージャを呼び出す", "Class": "クラスを宣言する", "Const": "定数を宣言する", "Dim": "変数を宣言する",
    "Do": "条件によって繰り返す", "Erase": "配列を初期化する", "Execute": "文を実行する",
    "ExecuteGlobal": "グローバルな名前空間で文を実行する", "Exit": "ブロックから抜ける", "For": "指定した回数繰り返す",
    "Function": "値を返すプロシージャを宣言する", "If": "条件によって処理を分ける", "On": "エラー処理を指定する",
    "Option": "オプションを指定する", "Private": "プライベートな変数やプロシージャを宣言する",
    "Property": "プロパティを宣言する", "Public": "パブリックな変数やプロシージャを宣言する",
    "Randomize": "乱数ジェネレータを初期化する", "ReDim": "配列の大きさを変更する", "Rem": "注釈 (コメント)",
    "Select": "式の値によって処理を分ける", "Set": "オブジェクトへの参照を代入する", "Sub": "値を返さないプロシージャを宣言する",
    "While": "条件が真の間繰り返す", "With": "一つのオブジェクトに続けて処理する", "Err": "エラーの情報を持つオブジェクト",
    "End Function": "Function プロシージャの終わり", "End If": "If ブロックの終わり", "End Select": "Select Case の終わり",
    "End Sub": "Sub プロシージャの終わり", "Exit Do": "Do ループから抜ける", "Exit For": "For ループから抜ける",
    "Exit Function": "Function プロシージャから抜ける", "Exit Sub": "Sub プロシージャから抜ける",
    "On Error Resume Next": "エラーが起きても次の文から実行を続ける", "Option Explicit": "変数の宣言を必須にする",
    "vbCrLf": "復帰と改行 (Chr(13) & Chr(10))", "vbCr": "復帰 (Chr(13))", "vbLf": "改行 (Chr(10))", "vbTab": "タブ (Chr(9))",
    "vbNewLine": "環境に合った改行", "vbNullString": "長さ 0 の文字列とは異なる空の文字列",
    "vbOKOnly": "[OK] ボタンだけを表示", "vbOKCancel": "[OK] と [キャンセル] を表示", "vbYesNo": "[はい] と [いいえ] を表示",
    "vbYesNoCancel": "[はい] [いいえ] [キャンセル] を表示", "TristateTrue": "真 (-1)", "TristateFalse": "偽 (0)",
    "TristateUseDefault": "既定の設定を使う (-2)",
}


def fold(name):
    return name.lower().encode("ascii")


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    assert len(JS) == 104 and len(JS_COMPLETION_ONLY) == 4, len(JS)
    assert all(len(n) < 16 for n, _ in JS + JS_COMPLETION_ONLY)
    assert len(VBS_WORDS) == 167 and len(VBS_PHRASES) == 103, (len(VBS_WORDS), len(VBS_PHRASES))
    names = {n for n, _ in VBS_WORDS + VBS_PHRASES}
    assert all(n in names for n in VBS_HELP), [n for n in VBS_HELP if n not in names]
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
        out += ["    {%s, 0x%X, 0, %s}," % (c_string(n), f, c_string(VBS_HELP[n]) if n in VBS_HELP else "nullptr")
                for n, f in sorted(rows, key=lambda r: fold(r[0]))]
        out += ["};", ""]
    open("../ScriptKeywords.cpp", "w", encoding="utf-8").write("\n".join(out))


if __name__ == "__main__":
    main()
