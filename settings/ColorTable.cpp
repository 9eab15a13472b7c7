// The colour tables and how the colour items fill them.
#include "settings/ColorTable.h"

#include "settings/Settings.h"

#include <cstddef>

// Turns the colour items and the system colours into the flat global tables that painting reads.
// ApplyColors first settles the text and background colours, since most later fallbacks build on
// them, then fills the token classes, line marks, sub-language backgrounds and single colours.
// System colours come through a replaceable function, so a new source or a changed system colour
// shows only after ApplyColors has run again. The tables are plain globals without locking and
// hold zeros until the first call.
std::uint32_t g_classColors[64];
std::uint32_t g_bookmarkColors[4];
std::uint32_t g_lineMarkColors[8];
std::uint32_t g_subLangBackgrounds[8];
int g_subLangBackgroundIndex[8];

std::uint32_t g_colorSelText;
std::uint32_t g_colorSelBack;
std::uint32_t g_colorReadOnlyBack;
std::uint32_t g_colorCaretImeOff;
std::uint32_t g_colorCaretImeOn;
std::uint32_t g_colorLineCursor;
std::uint32_t g_colorMarkerArea;
std::uint32_t g_colorOuterArea;
std::uint32_t g_colorNewlineMark;
std::uint32_t g_colorTabMark;
std::uint32_t g_colorHalfSpaceMark;
std::uint32_t g_colorFullSpaceMark;
std::uint32_t g_colorRulerText;
std::uint32_t g_colorRulerBack;
std::uint32_t g_colorRulerShadow;
std::uint32_t g_colorChangedLineNumber;
std::uint32_t g_colorChangedLineBack;
std::uint32_t g_colorLineCursorBack;
std::uint32_t g_colorAccentText;
std::uint32_t g_colorAccentBack;

namespace {

std::uint32_t ClassicSystemColor(int index) {
    switch (index) {
    case sys_color::kWindow: return 0xFFFFFF;
    case sys_color::kButtonFace: return 0xC0C0C0;
    case sys_color::kButtonShadow: return 0x808080;
    case sys_color::kGrayText: return 0x808080;
    case sys_color::kDarkShadow3d: return 0x404040;
    default: return 0;
    }
}

// Never null: SetSystemColorSource puts the classic colours back when given null, so SystemColor
// calls it unchecked.
SystemColorSource g_systemColor = ClassicSystemColor;

// The token classes each syntax item (10 to 61) colours; -1 ends a list.
struct SyntaxFeed {
    std::size_t item;
    // Two slots, because items 11 and 25 each colour two classes.
    int classes[2];
};
constexpr SyntaxFeed kNamedSyntaxFeeds[] = {
    {10, {1, -1}},  {11, {2, 3}},   {12, {6, -1}},  {13, {7, -1}},  {14, {8, -1}},  {15, {9, -1}},
    {16, {10, -1}}, {17, {11, -1}}, {18, {21, -1}}, {19, {22, -1}}, {20, {23, -1}}, {21, {24, -1}},
    {22, {25, -1}}, {23, {26, -1}}, {24, {27, -1}}, {25, {18, 29}}, {26, {16, -1}}, {27, {17, -1}},
    {28, {4, -1}},  {29, {19, -1}}, {30, {20, -1}}, {31, {28, -1}},
};
// Items 32 to 61 colour classes 30 to 59 in order.
constexpr std::size_t kFirstAuxItem = 32;
// Item n colours class n - 2, so item 52 feeds class 50 and item 61 class 59.
constexpr int kFirstAuxClass = 30;

// An item's own colour when enabled, else the fallback; colours of items that cannot be bold
// lose bit 24, so a stray bit never reaches a brush.
std::uint32_t Resolve(const TxColorItem& item, std::uint32_t fallback) {
    // Only the item's own colour is masked; the fallback passes through unchanged, which lets the
    // marker area use 0xFFFFFFFF as its fallback.
    const std::uint32_t own = item.boldAllowed ? item.color : item.color & kColorRgbMask;
    return item.enabled ? own : fallback;
}

// A disabled syntax item takes the fallback's colour with its own bold bit.
std::uint32_t ResolveSyntax(const TxColorItem& item, std::uint32_t fallback) {
    if (item.enabled) return item.color;
    // For example, the keyword item 0x01FF0000, disabled over black text, gives 0x01000000: black
    // but still bold.
    return (fallback & kColorRgbMask) | (item.color & kColorBold);
}

// The tests go from the highest range down: 57 and above take the string colour, 52 to 56 the
// comment colour, the rest the text colour.
std::uint32_t SyntaxFallback(std::size_t item, std::uint32_t text, std::uint32_t comment, std::uint32_t string) {
    if (item >= color_item::kFirstAuxString) return string;
    if (item >= color_item::kFirstAuxComment) return comment;
    return text;
}

}  // namespace

SystemColorSource SetSystemColorSource(SystemColorSource source) {
    SystemColorSource previous = g_systemColor;
    g_systemColor = source ? source : ClassicSystemColor;
    return previous;
}

std::uint32_t SystemColor(int index) { return g_systemColor(index); }

void ApplyColors(const ColorItems& items) {
    using namespace color_item;
    const std::uint32_t text = Resolve(items[kText], SystemColor(sys_color::kWindowText));
    const std::uint32_t background = Resolve(items[kBackground], SystemColor(sys_color::kWindow));

    // Every class starts with the text colour, because some, such as 0, 5 and 12 to 15, are fed by
    // no item and would otherwise keep the colours of an earlier call.
    for (std::uint32_t& color : g_classColors) color = text;
    // Comment and string are resolved before the loops, as the auxiliary items 52 to 61 fall back
    // to them. If the comment item is itself disabled, those fall back through it to the text
    // colour.
    const std::uint32_t comment = ResolveSyntax(items[kComment], text);
    const std::uint32_t string = ResolveSyntax(items[kString], text);
    for (const SyntaxFeed& feed : kNamedSyntaxFeeds) {
        const std::uint32_t color = ResolveSyntax(items[feed.item], SyntaxFallback(feed.item, text, comment, string));
        for (int tokenClass : feed.classes) {
            // Skips the -1 that fills an unused slot, which would index before the table.
            if (tokenClass >= 0) g_classColors[tokenClass] = color;
        }
    }
    for (std::size_t item = kFirstAuxItem; item <= kLastSyntax; ++item) {
        g_classColors[kFirstAuxClass + (item - kFirstAuxItem)] =
            ResolveSyntax(items[item], SyntaxFallback(item, text, comment, string));
    }

    g_lineMarkColors[0] = background;
    g_lineMarkColors[1] = SystemColor(sys_color::kButtonFace);
    g_lineMarkColors[2] = SystemColor(sys_color::kButtonShadow);
    g_lineMarkColors[3] = 0xFFFF00;
    g_lineMarkColors[4] = 0x80FF80;
    g_lineMarkColors[5] = 0x40FFFF;
    g_lineMarkColors[6] = 0x8080FF;
    g_lineMarkColors[7] = 0x0000FF;

    // Sub-language i takes item 61 + i, so 1 to 7 map to items 62 to 68. A disabled one keeps its
    // colour in its own entry but points its index at entry 0, which the painter sets; entry 0 is
    // therefore not filled here.
    g_subLangBackgroundIndex[0] = 0;
    for (std::size_t i = 1; i <= kSubLanguageCount; ++i) {
        const TxColorItem& item = items[kFirstSubLanguage + i - 1];
        g_subLangBackgrounds[i] = item.color & kColorRgbMask;
        g_subLangBackgroundIndex[i] = item.enabled ? static_cast<int>(i) : 0;
    }

    const std::uint32_t bookmark = Resolve(items[kBookmark], 0xFFFF00);
    // Kind 0 is not written and stays zero.
    for (std::size_t kind = 1; kind < 4; ++kind) g_bookmarkColors[kind] = bookmark;

    g_colorReadOnlyBack = Resolve(items[kReadOnlyBack], SystemColor(sys_color::kWindow));
    g_colorSelText = Resolve(items[kSelText], background);
    // The text colour serves as a background here, so its bold bit is removed first; Resolve would
    // not do that for a fallback.
    g_colorSelBack = Resolve(items[kSelBack], text & kColorRgbMask);
    g_colorCaretImeOff = Resolve(items[kCaretImeOff], 0);
    g_colorCaretImeOn = Resolve(items[kCaretImeOn], 0);
    g_colorLineCursor = Resolve(items[kLineCursor], 0);
    g_colorOuterArea = Resolve(items[kOuterArea], SystemColor(sys_color::kButtonShadow));
    g_colorMarkerArea = Resolve(items[kMarkerArea], 0xFFFFFFFF);
    g_colorNewlineMark = Resolve(items[kNewline], SystemColor(sys_color::kGrayText));
    g_colorTabMark = Resolve(items[kTab], SystemColor(sys_color::kGrayText));
    g_colorHalfSpaceMark = Resolve(items[kHalfSpace], SystemColor(sys_color::kGrayText));
    g_colorFullSpaceMark = Resolve(items[kFullSpace], SystemColor(sys_color::kGrayText));

    // From here on no item is consulted: these colours are either system colours or fixed.
    g_colorRulerText = SystemColor(sys_color::kButtonText);
    g_colorRulerBack = SystemColor(sys_color::kButtonFace);
    g_colorRulerShadow = SystemColor(sys_color::kDarkShadow3d);
    g_colorChangedLineNumber = 0x0000FF;
    g_colorChangedLineBack = 0x80FFFF;
    g_colorLineCursorBack = 0x80FFFF;
    g_colorAccentText = 0;
    g_colorAccentBack = 0x0080FF;
}

// Looks at g_settings on each call, so it must be called again after a settings record is loaded
// or its items change.
void ApplyColors() { ApplyColors(g_settings ? g_settings->items : BuiltinColorItems()); }
