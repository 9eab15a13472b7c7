// One visible display row split into what the painter draws, in display columns: text runs of
// one colour and background, control bytes, marks over tabs and spaces, the line-end cell,
// rectangle-selection fills and search bars.
#pragma once

#include "view/LineColoring.h"

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

// Bits of g_optShowMarks.
namespace show_marks {
constexpr int kLineEnds = 0x1;
constexpr int kTabs = 0x2;
constexpr int kWideSpaces = 0x4;
constexpr int kSpaces = 0x8;
constexpr int kTabDots = 0x10;
}  // namespace show_marks

enum class RowItemKind : std::uint8_t {
    Text,           // bytes [begin, end) at column; may hold tabs
    Control,        // control bytes [begin, end), one cell each
    TabMark,        // over a tab of columns cells
    WideSpaceMark,  // over a full-width space, two cells
    SpaceMark,      // over a run of columns half-width spaces
    EndCell,        // the line-end cell; glyph 1 CR, 2 LF, 3 CR LF, 4 end of file
    Fill,           // columns cells of back
    SearchBar,      // a search hit under columns cells
};

struct TxRowItem {
    RowItemKind kind;
    bool selected;
    bool wide;  // a text run of double-byte characters only (split only when asked)
    int column;
    int columns;
    int begin;
    int end;
    std::uint32_t fore;
    std::uint32_t back;
    int glyph;
};

// The colours of one paint.
struct TxRowColors {
    std::uint32_t selText, selBack;
    std::uint32_t tabMark, wideSpaceMark, halfSpaceMark, newlineMark;
    std::uint32_t accentText, accentBack;
};

// The colours from the program's colour table.
TxRowColors CurrentRowColors();

struct TxRowInput {
    const char* text = nullptr;  // the line's bytes
    int rowBegin = 0;            // the row's bytes inside the line
    int rowEnd = 0;
    int tabWidth = 8;
    int endKind = 0;  // 0 the row wraps, 1 CR, 2 LF, 3 CR LF, 4 the document's end
    const std::vector<TxColorSpan>* spans = nullptr;  // the line's colours; none: all class 0
    std::uint32_t plainColor = 0;                     // the colour of bytes no span covers
    std::uint32_t rowBack = 0;
    bool fixedBack = false;  // rowBack wins over the spans' own backgrounds
    std::uint32_t endBack = kRowBackground;  // the background at the line's end
    // Stream selection: bytes [selBegin, selEnd) of the line; endSelected: the line-end cell too.
    int selBegin = -1;
    int selEnd = -1;
    bool endSelected = false;
    // Rectangle selection over columns [rectLeft, rectRight) of this row; -1 when none.
    int rectLeft = -1;
    int rectRight = -1;
    int marks = 0;  // show_marks bits; 0 without a glyph strip
    // Visible columns: characters that end at or before firstColumn are scanned but not drawn,
    // nothing at or after lastColumn is drawn.
    int firstColumn = 0;
    int lastColumn = INT_MAX;
    bool splitWide = false;
    const std::vector<std::pair<int, int>>* hits = nullptr;  // the line's merged search hits
    TxRowColors colors{};
};

struct TxRowRuns {
    std::vector<TxRowItem> items;  // in drawing order; marks and bars follow the text they lie on
    int endColumn = 0;             // where the rest of the row starts
    std::uint32_t restBack = 0;    // the background of the rest of the row
};

void BuildRowRuns(const TxRowInput& in, TxRowRuns& out);

// The character a control byte is drawn as: '@' for 0 ... '_' for 0x1F, '?' for 0x7F.
inline char ControlGlyph(unsigned char byte) { return byte == 0x7F ? '?' : static_cast<char>(byte + 0x40); }

inline bool IsControlByte(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

// Most half-width spaces one mark run records.
constexpr int kSpaceRunLimit = 240;
// Most control bytes one item holds.
constexpr int kControlRunLimit = 64;
