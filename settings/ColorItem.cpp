// The built-in colour items.
#include "settings/ColorItem.h"

namespace {

// Display name, key, default colour, enabled, bold allowed; the comment tells what each feeds.
const ColorItems kBuiltinItems = {{
    {"基本 - 文字", "FgText", 0x00000000, 0, 0},  // 0: class 0 (text); else COLOR_WINDOWTEXT
    {"基本 - 背景", "BgText", 0x00FFFFFF, 0, 0},  // 1: text background (line mark 0); else COLOR_WINDOW
    {"基本 - 編集禁止ウインドウの背景", "BgReadonly", 0x00FFFFFF, 0, 0},  // 2: g_colorReadOnlyBack; else COLOR_WINDOW
    {"基本 - 選択範囲の文字", "FgSelection", 0x00FFFFFF, 0, 0},  // 3: g_colorSelText; else the text background
    {"基本 - 選択範囲の背景", "BgSelection", 0x00000000, 0, 0},  // 4: g_colorSelBack; else the class 0 colour
    {"基本 - IME OFFのカーソル", "FgCaretImeOff", 0x00000000, 1, 0},  // 5: g_colorCaretImeOff; else 0
    {"基本 - IME ONのカーソル", "FgCaretImeOn", 0x000000FF, 1, 0},  // 6: g_colorCaretImeOn; else 0
    {"基本 - 下線/BOXカーソル", "FgLineCursor", 0x00000000, 0, 0},  // 7: g_colorLineCursor; else 0
    {"基本 - テキスト外領域", "BgOuterArea", 0x00808080, 0, 0},  // 8: g_colorOuterArea; else COLOR_BTNSHADOW
    {"基本 - マーカー領域", "BgMarkerArea", 0x00C0C0C0, 0, 0},  // 9: g_colorMarkerArea; else -1
    {"文法 - コメント", "FgComment", 0x00008000, 1, 1},  // 10: class 1
    {"文法 - 文字/文字列定数", "FgString", 0x00000000, 0, 1},  // 11: classes 2 and 3
    {"文法 - 数値定数", "FgNumber", 0x00000000, 0, 1},  // 12: class 6
    {"文法 - 識別子/変数/関数/ラベル", "FgIdentifier", 0x00000000, 0, 1},  // 13: class 7
    {"文法 - キーワード", "FgKeyword", 0x01FF0000, 1, 1},  // 14: class 8
    {"文法 - CPUインストラクション", "FgInstruction", 0x00800000, 1, 1},  // 15: class 9
    {"文法 - CPUレジスタ", "FgRegister", 0x00800000, 1, 1},  // 16: class 10
    {"文法 - プリプロセッサ命令", "FgPreprocessor", 0x00800000, 1, 1},  // 17: class 11
    {"文法 - システムコール", "FgSystemCall", 0x00FF0000, 1, 1},  // 18: class 21
    {"文法 - システムデータ型", "FgSystemType", 0x00FF0000, 1, 1},  // 19: class 22
    {"文法 - システムシンボル", "FgSystemSymbol", 0x00FF0000, 1, 1},  // 20: class 23
    {"文法 - 組み込み関数", "FgBuiltinFunction", 0x00404000, 1, 1},  // 21: class 24
    {"文法 - 定義済み変数", "FgPredefinedSymbol", 0x00404000, 1, 1},  // 22: class 25
    {"文法 - 正規表現", "FgRegularExpression", 0x00FF0080, 1, 1},  // 23: class 26
    {"文法 - シーケンス番号", "FgSequenceNumber", 0x00808080, 1, 1},  // 24: class 27
    {"文法 - HTML タグデリミタ", "FgHTMLDelimiter", 0x00808000, 1, 1},  // 25: classes 18 and 29
    {"文法 - HTML エレメント名", "FgHTMLElementName", 0x00800000, 1, 1},  // 26: class 16
    {"文法 - HTML アトリビュート名", "FgHTMLAttributeName", 0x00000080, 1, 1},  // 27: class 17
    {"文法 - HTML タグ内テキスト", "FgHTMLTag", 0x00000000, 1, 1},  // 28: class 4
    {"文法 - HTML URL", "FgHTMLURL", 0x00FF0000, 1, 1},  // 29: class 19
    {"文法 - HTML エンティティ", "FgHTMLEntity", 0x00FF0080, 1, 1},  // 30: class 20
    {"文法 - HTML 不正テキスト文字", "FgHTMLIllegalCharacter", 0x010000FF, 1, 1},  // 31: class 28
    {"文法 - 予備1", "FgAux1", 0x00000000, 0, 1},  // 32: class 30
    {"文法 - 予備2", "FgAux2", 0x00000000, 0, 1},  // 33: class 31
    {"文法 - 予備3", "FgAux3", 0x00000000, 0, 1},  // 34: class 32
    {"文法 - 予備4", "FgAux4", 0x00000000, 0, 1},  // 35: class 33
    {"文法 - 予備5", "FgAux5", 0x00000000, 0, 1},  // 36: class 34
    {"文法 - 予備6", "FgAux6", 0x00000000, 0, 1},  // 37: class 35
    {"文法 - 予備7", "FgAux7", 0x00000000, 0, 1},  // 38: class 36
    {"文法 - 予備8", "FgAux8", 0x00000000, 0, 1},  // 39: class 37
    {"文法 - 予備9", "FgAux9", 0x00000000, 0, 1},  // 40: class 38
    {"文法 - 予備10", "FgAux10", 0x00000000, 0, 1},  // 41: class 39
    {"文法 - 予備11", "FgAux11", 0x00000000, 0, 1},  // 42: class 40
    {"文法 - 予備12", "FgAux12", 0x00000000, 0, 1},  // 43: class 41
    {"文法 - 予備13", "FgAux13", 0x00000000, 0, 1},  // 44: class 42
    {"文法 - 予備14", "FgAux14", 0x00000000, 0, 1},  // 45: class 43
    {"文法 - 予備15", "FgAux15", 0x00000000, 0, 1},  // 46: class 44
    {"文法 - 予備16", "FgAux16", 0x00000000, 0, 1},  // 47: class 45
    {"文法 - 予備17", "FgAux17", 0x00000000, 0, 1},  // 48: class 46
    {"文法 - 予備18", "FgAux18", 0x00000000, 0, 1},  // 49: class 47
    {"文法 - 予備19", "FgAux19", 0x00000000, 0, 1},  // 50: class 48
    {"文法 - 予備20", "FgAux20", 0x00000000, 0, 1},  // 51: class 49
    {"文法 - 予備コメント1", "FgAuxComment1", 0x00008000, 0, 1},  // 52: class 50 (else the comment colour)
    {"文法 - 予備コメント2", "FgAuxComment2", 0x00008000, 0, 1},  // 53: class 51 (else the comment colour)
    {"文法 - 予備コメント3", "FgAuxComment3", 0x00008000, 0, 1},  // 54: class 52 (else the comment colour)
    {"文法 - 予備コメント4", "FgAuxComment4", 0x00008000, 0, 1},  // 55: class 53 (else the comment colour)
    {"文法 - 予備コメント5", "FgAuxComment5", 0x00008000, 0, 1},  // 56: class 54 (else the comment colour)
    {"文法 - 予備文字列1", "FgAuxString1", 0x00000000, 0, 1},  // 57: class 55 (else the string colour)
    {"文法 - 予備文字列2", "FgAuxString2", 0x00000000, 0, 1},  // 58: class 56 (else the string colour)
    {"文法 - 予備文字列3", "FgAuxString3", 0x00000000, 0, 1},  // 59: class 57 (else the string colour)
    {"文法 - 予備文字列4", "FgAuxString4", 0x00000000, 0, 1},  // 60: class 58 (else the string colour)
    {"文法 - 予備文字列5", "FgAuxString5", 0x00000000, 0, 1},  // 61: class 59 (else the string colour)
    {"背景 - サブ言語1", "BgSublanguage1", 0x0080FFFF, 1, 0},  // 62: sub-language background 1
    {"背景 - サブ言語2", "BgSublanguage2", 0x00C0FFC0, 1, 0},  // 63: sub-language background 2
    {"背景 - サブ言語3", "BgSublanguage3", 0x00FFFFC0, 1, 0},  // 64: sub-language background 3
    {"背景 - サブ言語4", "BgSublanguage4", 0x00FFC0C0, 1, 0},  // 65: sub-language background 4
    {"背景 - サブ言語5", "BgSublanguage5", 0x00FFC0FF, 1, 0},  // 66: sub-language background 5
    {"背景 - サブ言語6", "BgSublanguage6", 0x00C0C0FF, 1, 0},  // 67: sub-language background 6
    {"背景 - サブ言語7", "BgSublanguage7", 0x00D8D8D8, 1, 0},  // 68: sub-language background 7
    {"記号 - ブックマーク", "FgBookmark", 0x00FFFF00, 0, 0},  // 69: bookmark colours 1-3; else 0xFFFF00
    {"記号 - 改行/EOF記号", "FgNewline", 0x00808080, 0, 0},  // 70: g_colorNewlineMark; else COLOR_GRAYTEXT
    {"記号 - タブ表示", "FgTab", 0x00808080, 0, 0},  // 71: g_colorTabMark; else COLOR_GRAYTEXT
    {"記号 - 半角スペース", "FgAsciiSpace", 0x00808080, 0, 0},  // 72: g_colorHalfSpaceMark; else COLOR_GRAYTEXT
    {"記号 - 全角スペース", "FgDoubleByteSpace", 0x00808080, 0, 0},  // 73: g_colorFullSpaceMark; else COLOR_GRAYTEXT
}};

}  // namespace

const ColorItems& BuiltinColorItems() { return kBuiltinItems; }
