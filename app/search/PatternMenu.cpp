// The pattern element menus of the find and replace dialogs.
#include "app/search/PatternMenu.h"

namespace {

// Holds the two menus as constant tables and applies a chosen row by appending its text and
// placing the caret. The part of a label after the tab shows the element itself, while appended is
// what really enters the text. Rows that need something filled in have back 1, which puts the
// caret before the closing bracket.
const PatternMenuItem kFindRows[] = {
    {"任意の文字(&A)\t.", ".", 0},
    {"範囲内の文字(&R)\t[]", "[]", 1},
    {"範囲外の文字(&X)\t[^]", "[^]", 1},
    {nullptr, "", 0},
    {"0回以上のマッチ(&0)\t*", "*", 0},
    {"1回以上のマッチ(&1)\t+", "+", 0},
    {"0又は1回のマッチ(&?)\t?", "?", 0},
    {"マッチ回数指定(&N)\t{m,n}", "{}", 1},
    {nullptr, "", 0},
    {"行頭(&B)\t^", "^", 0},
    {"行末(&E)\t$", "$", 0},
    {"単語境界(&U)\t\\b", "\\b", 0},
    {"単語の先頭(&<)\t\\<", "\\<", 0},
    {"単語の末尾(&>)\t\\>", "\\>", 0},
    {nullptr, "", 0},
    {"&OR条件\t|", "|", 0},
    {"グループ化(&G)\t()", "()", 1},
    {"数えないグループ化(&P)\t(?:)", "(?:)", 1},
    {"先読みパターン(&F)\t(?=)", "(?=)", 1},
    {"否定先読みパターン(&V)\t(?!)", "(?!)", 1},
    {nullptr, "", 0},
    {"単語(&W)\t\\w", "\\w", 0},
    {"数字(&D)\t\\d", "\\d", 0},
    {"空白(&S)\t\\s", "\\s", 0},
    {nullptr, "", 0},
    {"C/C++識別子(&I)\t\\i", "\\i", 0},
    {"C/C++文字列(&Q)\t\\q", "\\q", 0},
    {"ラベル(&L)\t\\l", "\\l", 0},
    {nullptr, "", 0},
    {"全角文字(&Z)\t\\z", "\\z", 0},
    {"全角漢字(&K)\t\\k", "\\k", 0},
    {"全角ひらかな(&H)\t\\h", "\\h", 0},
    {"全角カタカナ(&J)\t\\j", "\\j", 0},
    {"半角カタカナ(&Y)\t\\y", "\\y", 0},
};

// The doubled backslashes put a backslash and a letter or digit into the text, not a real tab or
// line break.
const PatternMenuItem kReplacementRows[] = {
    {"タブ(&T)", "\\t", 0},
    {"改行(&N)", "\\n", 0},
    {nullptr, "", 0},
    {"&0 マッチした文字列全体", "\\0", 0},
    {"&1 部分引用タグ1", "\\1", 0},
    {"&2 部分引用タグ2", "\\2", 0},
    {"&3 部分引用タグ3", "\\3", 0},
    {"&4 部分引用タグ4", "\\4", 0},
    {"&5 部分引用タグ5", "\\5", 0},
    {"&6 部分引用タグ6", "\\6", 0},
    {"&7 部分引用タグ7", "\\7", 0},
    {"&8 部分引用タグ8", "\\8", 0},
    {"&9 部分引用タグ9", "\\9", 0},
};

}  // namespace

// The count comes from the array, so a row can be added without touching this; item identifiers
// follow the row index, separators included.
PatternMenu FindPatternMenu() { return PatternMenu{kFindRows, sizeof kFindRows / sizeof kFindRows[0], true}; }

PatternMenu ReplacementPatternMenu() {
    return PatternMenu{kReplacementRows, sizeof kReplacementRows / sizeof kReplacementRows[0], true};
}

PatternEdit ApplyPatternItem(const std::string& text, const PatternMenuItem& item) {
    if (!item.menuText) return PatternEdit{text, text.size()};
    std::string result = text + item.appended;
    // Choosing "(?:)" after "ab" gives six bytes and a caret at 5, inside the group. The
    // comparison below keeps the unsigned subtraction from wrapping when back exceeds the length.
    const std::size_t back = static_cast<std::size_t>(item.back);
    return PatternEdit{result, result.size() >= back ? result.size() - back : 0};
}
