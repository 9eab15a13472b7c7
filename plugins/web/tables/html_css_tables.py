#!/usr/bin/env python3
"""Writes the markup and style-sheet keyword tables of lx_web (HtmlKeywords.cpp, CssKeywords.cpp).

Sources of the groups:
- element, attribute, script-language and ASP.NET names, their kinds and order, the CSS at-rules,
  units, properties, the sixteen colour names, "rgb" and "gold": the rows this editor defines;
- the character entity names: Python's html.entities (the HTML 4.01 Latin-1, symbol and special
  sets), without "euro";
- the CSS2 system colours and keyword values: listed here from the CSS2 recommendation, checked
  against the keyword lists of python3-pygments' CSS lexer when it is installed (the names it does
  not hold are reported);
- the help texts: written for this editor (no package on this machine ships Japanese ones).
The generator runs only when the tables are refreshed: python3 html_css_tables.py (from here).
"""
import html.entities
import sys

E, A, BOTH = 16, 17, 0
K_ELEMENT, K_SCRIPT_LANG, K_SCRIPT, K_LANGUAGE, K_TYPE, K_DOCTYPE, K_ASPNET, K_STYLE = (
    0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000)

ELEMENTS = """?import a acronym address applet area b base basefont bdo bgsound big blink blockquote body br
button caption center col colgroup dd del dfn div dl dt em embed fieldset font form frameset h1 h2 h3 h4 h5
h6 head hr html i iframe ilayer img input ins isindex kbd keygen label legend li map marquee menu meta nobr
noembed noframes nolayer noscript ol optgroup option p param pre q rb rp rt ruby s samp select small spacer
strike strong sub sup table tbody td textarea tfoot th thead tr tt u ul var wbr xml xmp""".split()

ATTRIBUTES = """accept accept-charset accesskey action align alink alt archive axes axis background bgcolor
bgproperties border bordercolor bordercolordark bordercolorlight bottommargin cellpadding cellspacing char
charoff charset checked class classid clear codebase codetype color cols colspan compact content coords data
dataid datetime declare disabled enctype event face filename for frameborder framespacing headers height href
hreflang hspace http-equiv id ismap lang leftmargin longdesc marginheight marginwidth maxlength media method
multiple name nohref noresize noshade nowrap onblur onchange onclick ondblclick onfocus onkeydown onkeypress
onkeyup onload onmousedown onmousemove onmouseout onmouseover onmouseup onreset onselect onsubmit onunload
profile prompt readonly rel rev rightmargin rows rowspan rules runat scheme scope scrolling selected shape
shapes size src standby start tabindex target text usemap valign value valuetype version visibility vlink
vspace width wrap""".split()

BOTH_NAMES = "abbr cite code dir frame link object span title topmargin".split()

SCRIPT_LANGS = [("vbscript", 144), ("javascript", 145), ("javascript1.1", 145), ("javascript1.2", 145),
                ("javascript1.3", 145), ("javascript1.4", 145), ("jscript", 145), ("vb", 146), ("java", 146),
                ("c#", 147), ("php", 147), ("c++", 148)]

ASPNET_ELEMENTS = """asp:Adrotator asp:BoundColumn asp:Button asp:ButtonColumn asp:Calendar asp:CheckBox
asp:CheckboxList asp:CompareValidator asp:CustomValidator asp:DataGrid asp:DataList asp:DropDownList
asp:EditCommandColumn asp:Hyperlink asp:Image asp:ImageButton asp:Label asp:LinkButton asp:ListBox asp:ListItem
asp:Panel asp:PlaceHolder asp:RadioButton asp:RadioButtonList asp:RangeValidator asp:RegularExpressionValidator
asp:Repeater asp:RequiredFieldValidator asp:Table asp:TableCell asp:TableRow asp:TemplateColumn asp:TextBox
asp:ValidationSummary asp:XML Columns EditItemTemplate FooterTemplate HeaderTemplate ItemTemplate
SelectedItemTemplate SeparatorTemplate""".split()

ASPNET_ATTRIBUTES = """AdvertisementFile AlternateText AutoGenerateColumns AutoPostBack BackColor BorderStyle
BorderWidth ButtonType CancelText ClientValidationFunction ColumnSpan Command CommandArgument CommandName
ControlToCompare ControlToValidate CssClass DataKeyField DataSource DataValueField DayHeaderStyle-BackColor
DayHeaderStyle-Font-Bold DayNameFormat DayStyle-Height DayStyle-VerticalAlign DayStyle-Width Display DisplayMode
EditText Enabled EnableViewState ErrorMessage Font-Bold Font-Italic Font-Name Font-Names font-size Font-Underline
ForeColor GridLines GroupName HeaderStyle-BackColor HeaderText HorizontalAlign ImageURL InitialValue InnerHTML
ItemStyle-Wrap Layout MaintainState MaximumValue MinimumValue NextMonthText NextPrevFormat NextPrevStyle-Font-Size
NextPrevStyle-ForeColor OnCancelCommand OnCheckedChanged OnDayRender OnDeleteCommand OnEditCommand OnItemCommand
OnSelectedIndexChanged OnSelectionChanged OnServerClick OnServerValidate OnUpdateCommand
OtherMonthDayStyle-ForeColor PrevMonthText RepeatColumns RepeatDirection RepeatLayout SelectedDate
SelectedDayStyle-BackColor SelectedDayStyle-Font-Bold SelectedIndex SelectionMode SelectMonthText
SelectorStyle-BackColor SelectorStyle-Font-Size SelectorStyle-ForeColor SelectWeekText ShowCaption ShowFooter
ShowGridlines ShowHeader TextMode TitleStyle-BackColor TitleStyle-Font-Bold TitleStyle-Font-Size
TitleStyle-ForeColor TitleStyle-BorderColor TitleStyle-BorderWidth TitleStyle-Height DayHeaderStyle-BorderColor
DayHeaderStyle-BorderWidth DayHeaderStyle-ForeColor DayHeaderStyle-Height TodayDayStyle-BorderWidth
WeekEndDayStyle-BackColor WeekEndDayStyle-Width WeekEndDayStyle-Height SelectedDayStyle-BorderColor
SelectedDayStyle-BorderWidth OtherMonthDayStyle-Width OtherMonthDayStyle-Height TodayDayStyle-BackColor
TodayDayStyle-Font-Bold UpdateText ValidationExpression VerticalAlign Visible VisibleDate""".split()

HELP = {
    "?import": "要素の振る舞いを定義するファイルを取り込む", "a": "リンクに関する機能", "acronym": "頭字語であることを示す",
    "address": "連絡先の情報を示す", "applet": "Javaアプレットを埋め込む", "area": "イメージマップの領域を定義",
    "b": "太字で表示", "base": "文書の基準となるURLを指定", "basefont": "基準となるフォントを指定",
    "bdo": "文字の書字方向を指定", "bgsound": "背景に音を流す", "big": "文字を大きく表示", "blink": "文字を点滅させる",
    "blockquote": "ブロックの引用を示す", "body": "文書の本体部分であることを示す", "br": "改行する",
    "button": "ボタンを作成", "caption": "テーブルの表題を付ける", "center": "中央に配置",
    "col": "テーブルの列の属性を指定", "colgroup": "テーブルの列をグループ化", "dd": "定義リストの説明部分",
    "del": "削除された部分を示す", "dfn": "定義語であることを示す", "div": "ブロックをひとまとまりにする",
    "dl": "定義リストを作成", "dt": "定義リストの用語部分", "em": "強調する", "embed": "外部データを埋め込む",
    "fieldset": "フォームの部品をグループ化", "font": "フォントを指定", "form": "フォームを作成",
    "frameset": "フレームの分割を定義", "h1": "レベル1の見出し", "h2": "レベル2の見出し", "h3": "レベル3の見出し",
    "h4": "レベル4の見出し", "h5": "レベル5の見出し", "h6": "レベル6の見出し", "head": "文書のヘッダ部分であることを示す",
    "hr": "水平線を引く", "html": "HTML文書であることを示す", "i": "斜体で表示", "iframe": "インラインフレームを作成",
    "ilayer": "インラインのレイヤーを作成", "img": "画像を表示", "input": "フォームの入力部品を作成",
    "ins": "挿入された部分を示す", "isindex": "検索用の入力欄を作成", "kbd": "キーボードからの入力を示す",
    "keygen": "鍵の生成を指定", "label": "フォームの部品にラベルを付ける", "legend": "フィールドセットの表題を付ける",
    "li": "リストの項目", "map": "イメージマップを定義", "marquee": "文字をスクロールさせる", "menu": "メニューリストを作成",
    "meta": "文書のメタ情報を指定", "nobr": "改行させない", "noembed": "埋め込みに対応しない環境向けの内容",
    "noframes": "フレームに対応しない環境向けの内容", "nolayer": "レイヤーに対応しない環境向けの内容",
    "noscript": "スクリプトに対応しない環境向けの内容", "ol": "番号付きリストを作成", "optgroup": "選択肢をグループ化",
    "option": "選択肢の項目", "p": "段落を示す", "param": "オブジェクトに渡すパラメータを指定",
    "pre": "整形済みのテキストを示す", "q": "インラインの引用を示す", "rb": "ルビを振る対象の文字",
    "rp": "ルビに対応しない環境で表示する括弧", "rt": "ルビの文字", "ruby": "ルビを振る", "s": "取り消し線を引く",
    "samp": "出力例であることを示す", "select": "選択メニューを作成", "small": "文字を小さく表示",
    "spacer": "空白を挿入", "strike": "取り消し線を引く", "strong": "より強く強調する", "sub": "下付き文字で表示",
    "sup": "上付き文字で表示", "table": "テーブルを作成", "tbody": "テーブルの本体部分",
    "td": "テーブルのセル", "textarea": "複数行の入力欄を作成", "tfoot": "テーブルのフッタ部分",
    "th": "テーブルの見出しセル", "thead": "テーブルのヘッダ部分", "tr": "テーブルの行", "tt": "等幅フォントで表示",
    "u": "下線を引く", "ul": "番号なしリストを作成", "var": "変数であることを示す", "wbr": "改行してよい位置を示す",
    "xml": "XMLデータを埋め込む", "xmp": "タグを解釈せずにそのまま表示",
    "script": "文書内にスクリプトを配置", "style": "スタイルシートによる表現の情報を設定",
    "doctype": "文書型定義宣言(SGML)", "object": "オブジェクトを埋め込む", "span": "インラインの範囲をひとまとまりにする",
    "title": "文書の題名を示す",
}


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def html_rows():
    aspnet = [(n, E | K_ASPNET) for n in ASPNET_ELEMENTS] + [(n, A | K_ASPNET) for n in ASPNET_ATTRIBUTES]
    langs = {n: K_SCRIPT_LANG | s for n, s in SCRIPT_LANGS}
    front = ["c#", "c++", "vb"]
    rest = [(n, E) for n in ELEMENTS[1:]] + [(n, A) for n in ATTRIBUTES] + [(n, BOTH | K_ELEMENT) for n in BOTH_NAMES]
    rest += [(n, f) for n, f in langs.items() if n not in front]
    rest += [("script", E | K_SCRIPT), ("style", BOTH | K_ELEMENT | K_STYLE), ("language", A | K_LANGUAGE),
             ("type", A | K_TYPE), ("doctype", 4 | K_DOCTYPE)]
    rows = [("?import", E)] + aspnet + [(n, langs[n]) for n in front] + sorted(rest)
    assert len(rows) == 400, len(rows)
    assert len({n.lower() for n, _ in rows}) == len(rows), "duplicate markup name"
    return rows


def write_html():
    rows = html_rows()
    entities = [n for n in html.entities.name2codepoint if n != "euro"]
    assert len(entities) == 251
    out = ["// The tag and attribute table of the markup scanner and the HTML 4.01 entity names.",
           "// Written by tables/html_css_tables.py; edit the script, not this file.",
           '#include "plugins/web/HtmlKeywords.h"', "", "namespace {", "",
           "KeywordRecord kRows[] = {"]
    with_help = 0
    for name, flags in rows:
        help_text = HELP.get(name)
        with_help += help_text is not None
        out.append("    {%s, 0x%04X, 0, %s, nullptr}," % (c_string(name), flags,
                                                         c_string(help_text) if help_text else "nullptr"))
    assert with_help == 104, with_help
    out += ["};", "", "}  // namespace", "",
            "KeywordHashTable g_htmlKeywords(kRows, sizeof kRows / sizeof kRows[0], KeywordHashTable::Match::NoCase);",
            "", "const char* const kHtmlEntityNames[] = {"]
    for i in range(0, len(entities), 8):
        out.append("    " + " ".join(c_string(n) + "," for n in entities[i:i + 8]))
    out += ["};", "", "const std::size_t kHtmlEntityNameCount = sizeof kHtmlEntityNames / sizeof kHtmlEntityNames[0];", ""]
    open("../HtmlKeywords.cpp", "w", encoding="utf-8").write("\n".join(out))


CSS_AT_RULES = ["@import", "@page", "@media", "@font-face", "@charset"]
CSS_UNITS = "em ex px cm mm in pt pc deg rad grad ms s Hz kHz %".split()
CSS_BOTH = ["top", "right", "bottom", "left"]
CSS_PROPERTIES = """volume speak pause-before pause-after pause cue-before cue-after cue play-during azimuth elevation
speech-rate voice-family pitch pitch-range stress richness speak-punctuation speak-numeral margin-top margin-bottom
margin-left margin-right margin padding-top padding-left padding-right padding-bottom padding border-top-width
border-left-width border-right-width border-bottom-width border-width border-top-color border-left-color
border-right-color border-bottom-color border-color border-top-style border-left-style border-right-style
border-bottom-style border-style border-top border-left border-right border-bottom border color background-color
background-image background-repeat background-attachment background-position background font-family font-style
font-variant font-weight font-stretch font-size font-size-adjust font src unicode-range slope content quotes
counter-reset counter-increment marker-offset list-style-type list-style-image list-style-position list-style size
marks page-break-before page-break-after page-break-inside page orphans widows caption-side table-layout
border-collapse border-spacing empty-cells speak-header text-indent text-align text-decoration text-shadow
letter-spacing word-spacing text-transform white-space cursor outline outline-width outline-style outline-color
width min-width max-width height min-height max-height line-height vertical-align align overflow clip visibility
display position float clear z-index direction unicode-bidi layout-grid layout-grid-line layout-grid-char
layout-grid-mode layout-grid-type text-autospace text-kashida-space writing-mode line-break word-break ruby-align
ruby-overhang ruby-position list-image-1 list-image-2 list-image-3 nav-banner-image navbutton-background-color
navbutton-home-hovered navbutton-home-normal navbutton-home-pushed navbutton-horiz-hovered navbutton-horiz-normal
navbutton-horiz-pushed navbutton-next-hovered navbutton-next-normal navbutton-next-pushed navbutton-prev-hovered
navbutton-prev-normal navbutton-prev-pushed navbutton-up-hovered navbutton-up-normal navbutton-up-pushed
navbutton-vert-hovered navbutton-vert-normal navbutton-vert-pushed separator-image table-border-color-dark
table-border-color-light top-bar-button version""".split()
CSS_COLOURS = "aqua black blue fuchsia gray green lime maroon navy olive purple red silver teal white yellow".split()
CSS_SYSTEM_COLOURS = """ActiveBorder ActiveCaption AppWorkspace ButtonFace ButtonHighlight ButtonShadow
ButtonText CaptionText GrayText Highlight HighlightText InactiveBorder InactiveCaption InactiveCaptionText
InfoBackground InfoText Menu MenuText Scrollbar ThreeDDarkShadow ThreeDFace ThreeDHighlight ThreeDLightShadow
ThreeDShadow Window WindowFrame WindowText""".split()
# The system colour "Background" is left out: its row would hide the property "background".
# The keyword values of CSS2.
CSS_VALUES = """absolute always armenian auto avoid baseline behind below bidi-override blink block bold bolder both
capitalize caption center center-left center-right circle cjk-ideographic close-quote collapse compact
condensed cross crosshair cursive dashed decimal decimal-leading-zero default disc dotted
double e-resize embed expanded extra-condensed extra-expanded fantasy far-left far-right fast faster fixed
georgian groove hebrew help hidden hide high higher hiragana hiragana-iroha icon inherit inline inline-table inset
inside invert italic justify katakana katakana-iroha landscape large larger left-side leftwards level lighter
line-through list-item loud low lower lower-alpha lower-greek lower-latin lower-roman lowercase ltr marker
medium message-box middle monospace move n-resize narrower ne-resize no-close-quote no-open-quote no-repeat
none normal nowrap nw-resize oblique open-quote outset outside overline pointer portrait pre relative repeat
repeat-x repeat-y ridge right-side rightwards rtl run-in s-resize sans-serif scroll se-resize semi-condensed
semi-expanded separate serif show silent slow slower small small-caps small-caption smaller soft solid spell-out
square static status-bar sub super sw-resize table table-caption table-cell table-column table-column-group
table-footer-group table-header-group table-row table-row-group text text-bottom text-top thick thin transparent
ultra-condensed ultra-expanded underline upper-alpha upper-latin upper-roman uppercase visible w-resize wait wider
x-fast x-high x-large x-loud x-low x-slow x-small x-soft xx-large xx-small""".split()
CSS_HELP = {
    "width": "内容領域の幅を設定するプロパティ", "height": "内容領域の高さを設定するプロパティ",
    "color": "文字の色を設定するプロパティ", "background": "背景をまとめて設定するプロパティ",
    "background-color": "背景の色を設定するプロパティ", "margin": "マージンをまとめて設定するプロパティ",
    "padding": "パディングをまとめて設定するプロパティ", "border": "境界線をまとめて設定するプロパティ",
    "font": "フォントをまとめて設定するプロパティ", "font-size": "フォントの大きさを設定するプロパティ",
    "font-family": "フォントの種類を設定するプロパティ", "display": "要素の表示形式を設定するプロパティ",
    "position": "配置の方法を設定するプロパティ", "top": "上端からの位置を設定するプロパティ",
    "left": "左端からの位置を設定するプロパティ", "right": "右端からの位置を設定するプロパティ",
    "bottom": "下端からの位置を設定するプロパティ", "@import": "他のスタイルシートを取り込む",
    "@media": "メディアごとのスタイルを指定する",
}

SIDES = {"top": "上", "bottom": "下", "left": "左", "right": "右"}
PARTS = {"width": "幅", "color": "色", "style": "スタイル"}
# Descriptions of the remaining CSS2 properties, at-rules, units and "url", written for this editor.
CSS_MORE_HELP = {
    "volume": "音量を設定するプロパティ", "speak": "読み上げの方法を設定するプロパティ",
    "pause-before": "読み上げ前の休止を設定するプロパティ", "pause-after": "読み上げ後の休止を設定するプロパティ",
    "pause": "読み上げ前後の休止をまとめて設定するプロパティ", "cue-before": "読み上げ前の効果音を設定するプロパティ",
    "cue-after": "読み上げ後の効果音を設定するプロパティ", "cue": "読み上げ前後の効果音をまとめて設定するプロパティ",
    "play-during": "読み上げ中の背景音を設定するプロパティ", "azimuth": "音源の水平方向の位置を設定するプロパティ",
    "elevation": "音源の高さ方向の位置を設定するプロパティ", "speech-rate": "読み上げの速さを設定するプロパティ",
    "voice-family": "声の種類を設定するプロパティ", "pitch": "声の高さを設定するプロパティ",
    "pitch-range": "声の抑揚を設定するプロパティ", "stress": "声の強勢を設定するプロパティ",
    "richness": "声の豊かさを設定するプロパティ", "speak-punctuation": "句読点の読み上げ方を設定するプロパティ",
    "speak-numeral": "数字の読み上げ方を設定するプロパティ", "border-width": "境界線の幅をまとめて設定するプロパティ",
    "border-color": "境界線の色をまとめて設定するプロパティ", "border-style": "境界線のスタイルをまとめて設定するプロパティ",
    "background-image": "背景の画像を設定するプロパティ", "background-repeat": "背景の画像の繰り返しを設定するプロパティ",
    "background-attachment": "背景の画像を固定するかを設定するプロパティ",
    "background-position": "背景の画像の位置を設定するプロパティ", "font-style": "フォントの斜体を設定するプロパティ",
    "font-variant": "スモールキャップを設定するプロパティ", "font-weight": "フォントの太さを設定するプロパティ",
    "font-stretch": "フォントの幅の伸縮を設定するプロパティ", "font-size-adjust": "フォントの大きさの調整を設定するプロパティ",
    "content": "要素の前後に挿入する内容を設定するプロパティ", "quotes": "引用符の種類を設定するプロパティ",
    "counter-reset": "カウンタを初期化するプロパティ", "counter-increment": "カウンタを増やすプロパティ",
    "marker-offset": "マーカーの間隔を設定するプロパティ", "list-style-type": "リストのマーカーの種類を設定するプロパティ",
    "list-style-image": "リストのマーカーの画像を設定するプロパティ",
    "list-style-position": "リストのマーカーの位置を設定するプロパティ", "list-style": "リストのスタイルをまとめて設定するプロパティ",
    "size": "ページの大きさを設定するプロパティ", "marks": "トンボを設定するプロパティ",
    "page-break-before": "要素の前の改ページを設定するプロパティ", "page-break-after": "要素の後の改ページを設定するプロパティ",
    "page-break-inside": "要素の中の改ページを設定するプロパティ", "page": "ページの種類を設定するプロパティ",
    "orphans": "ページの終わりに残す最小の行数を設定するプロパティ", "widows": "ページの始めに送る最小の行数を設定するプロパティ",
    "caption-side": "表のキャプションの位置を設定するプロパティ", "table-layout": "表のレイアウト方法を設定するプロパティ",
    "border-collapse": "表の境界線を重ねるかを設定するプロパティ", "border-spacing": "表のセルの間隔を設定するプロパティ",
    "empty-cells": "空のセルの表示を設定するプロパティ", "text-indent": "一行目の字下げを設定するプロパティ",
    "text-align": "行揃えを設定するプロパティ", "text-decoration": "下線などの装飾を設定するプロパティ",
    "text-shadow": "文字の影を設定するプロパティ", "letter-spacing": "文字の間隔を設定するプロパティ",
    "word-spacing": "単語の間隔を設定するプロパティ", "text-transform": "大文字と小文字の変換を設定するプロパティ",
    "white-space": "空白と改行の扱いを設定するプロパティ", "cursor": "マウスカーソルの形を設定するプロパティ",
    "outline": "輪郭線をまとめて設定するプロパティ", "outline-width": "輪郭線の幅を設定するプロパティ",
    "outline-style": "輪郭線のスタイルを設定するプロパティ", "outline-color": "輪郭線の色を設定するプロパティ",
    "min-width": "最小の幅を設定するプロパティ", "max-width": "最大の幅を設定するプロパティ",
    "min-height": "最小の高さを設定するプロパティ", "max-height": "最大の高さを設定するプロパティ",
    "line-height": "行の高さを設定するプロパティ", "vertical-align": "縦方向の位置揃えを設定するプロパティ",
    "overflow": "はみ出した内容の表示を設定するプロパティ", "clip": "表示する領域を設定するプロパティ",
    "visibility": "表示するか隠すかを設定するプロパティ", "float": "回り込みを設定するプロパティ",
    "clear": "回り込みの解除を設定するプロパティ", "z-index": "重なりの順序を設定するプロパティ",
    "direction": "文字の書字方向を設定するプロパティ", "unicode-bidi": "双方向テキストの扱いを設定するプロパティ",
    "writing-mode": "縦書きと横書きを設定するプロパティ", "line-break": "禁則処理を設定するプロパティ",
    "word-break": "単語の途中での改行を設定するプロパティ", "ruby-align": "ルビの揃え方を設定するプロパティ",
    "ruby-position": "ルビの位置を設定するプロパティ", "ruby-overhang": "ルビのはみ出しを設定するプロパティ",
    "layout-grid": "文字グリッドをまとめて設定するプロパティ", "text-autospace": "文字種の間の空きを設定するプロパティ",
    "@page": "印刷ページのスタイルを指定する", "@font-face": "フォントを定義する", "@charset": "文字コードを指定する",
    "url": "URL を指定する関数", "em": "フォントの大きさを単位とする長さ", "ex": "小文字 x の高さを単位とする長さ",
    "px": "ピクセル", "cm": "センチメートル", "mm": "ミリメートル", "in": "インチ", "pt": "ポイント (1/72 インチ)",
    "pc": "パイカ (12 ポイント)", "%": "パーセント",
}


def css_help(name):
    if name in CSS_HELP:
        return CSS_HELP[name]
    if name in CSS_MORE_HELP:
        return CSS_MORE_HELP[name]
    parts = name.split("-")
    if parts[0] in ("margin", "padding") and len(parts) == 2 and parts[1] in SIDES:
        return "%sの%sを設定するプロパティ" % (SIDES[parts[1]], "マージン" if parts[0] == "margin" else "パディング")
    if parts[0] == "border" and len(parts) >= 2 and parts[1] in SIDES:
        if len(parts) == 2:
            return "%sの境界線をまとめて設定するプロパティ" % SIDES[parts[1]]
        return "%sの境界線の%sを設定するプロパティ" % (SIDES[parts[1]], PARTS[parts[2]])
    return None


def css_rows():
    K_UNIT, K_PROPERTY, K_VALUE, K_URL = 0x100, 0x200, 0x400, 0x800
    rows = [(n, 8) for n in CSS_AT_RULES] + [(":before", 7), (":after", 7)]
    rows += [(n, 7 | K_UNIT) for n in CSS_UNITS] + [("url", 23 | K_VALUE | K_URL)]
    rows += [(n, 8 | K_PROPERTY | K_VALUE) for n in CSS_BOTH] + [(n, 8 | K_PROPERTY) for n in CSS_PROPERTIES]
    values = CSS_COLOURS + ["rgb", "gold"] + CSS_SYSTEM_COLOURS + CSS_VALUES
    rows += [(n, 23 | K_VALUE) for n in values]
    assert len(CSS_PROPERTIES) == 163 and len(values) == 224, (len(CSS_PROPERTIES), len(values))
    assert len(rows) == 415, len(rows)
    assert len({n.lower() for n, _ in rows}) == len(rows), "duplicate style-sheet name"
    return rows


def report_unknown_values(values):
    try:
        from pygments.lexers import css as pygments_css
    except ImportError:
        print("python3-pygments not installed: CSS values not checked", file=sys.stderr)
        return
    known = {n.lower() for n in pygments_css._keyword_values + pygments_css._color_keywords
             + pygments_css._other_keyword_values}
    unknown = [n for n in values if n.lower() not in known]
    if unknown:
        print("CSS values pygments does not list:", " ".join(unknown), file=sys.stderr)


def write_css():
    report_unknown_values(CSS_SYSTEM_COLOURS + CSS_VALUES)
    out = ["// The style-sheet keyword table: at-rules, units, properties and values.",
           "// Written by tables/html_css_tables.py; edit the script, not this file.",
           '#include "plugins/web/CssKeywords.h"', "", "namespace {", "", "KeywordRecord kRows[] = {"]
    with_help = 0
    for name, flags in css_rows():
        help_text = css_help(name)
        with_help += help_text is not None
        out.append("    {%s, 0x%04X, 0, %s, nullptr}," % (c_string(name), flags,
                                                         c_string(help_text) if help_text else "nullptr"))
    out += ["};", "", "}  // namespace", "",
            "KeywordHashTable g_cssKeywords(kRows, sizeof kRows / sizeof kRows[0], KeywordHashTable::Match::NoCase);", ""]
    open("../CssKeywords.cpp", "w", encoding="utf-8").write("\n".join(out))


if __name__ == "__main__":
    write_html()
    write_css()
    sys.exit(0)
