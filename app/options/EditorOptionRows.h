// The editor page's check list: which option variable, packed bit or scroll-bar bit each of its
// 63 rows shows, read into checks when the page opens and written back on OK.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class TxSettings;

enum class RowTarget {
    kVariable,      // an option variable: checked when it equals checkedValue (any non-zero when -1)
    kVariableBit,   // one bit of an option variable
    kShowMarksBit,  // one bit of g_optShowMarks
    kScrollBarBit,  // one bit of the record's scrollBars
    kMiscEditBit,   // one bit of the record's miscEdit[word], a bit no option variable holds
};

struct EditorOptionRow {
    const char* label;
    RowTarget target;
    int* variable;           // kVariable, kVariableBit
    int word;                // kMiscEditBit
    std::uint32_t mask;      // the bit of the bit targets
    int checkedValue = -1;   // kVariable
    int onValue = 1;         // kVariable: written for a set check
    int offValue = 0;        // kVariable: written for a cleared check
};

constexpr std::size_t kEditorRowCount = 63;
using EditorRowChecks = std::array<int, kEditorRowCount>;

// The rows in their order on the page.
const std::array<EditorOptionRow, kEditorRowCount>& EditorOptionRowTable();

// Rows that name a row of the table.
namespace editor_row {
constexpr std::size_t kFullPathTitle = 3;
constexpr std::size_t kIgnoreEmptyCopy = 14, kCopyLineWithoutSelection = 15, kShowTabDots = 22;
constexpr std::size_t kLockWhileOpen = 23, kVerticalScrollBar = 24, kHorizontalScrollBar = 25;
constexpr std::size_t kShowOuterArea = 26, kSolidLineCursor = 27, kDrawingFix = 55;
}  // namespace editor_row

// Flags of WM_TX_DISPLAYCHANGED the rows ask for.
namespace display_change {
constexpr unsigned kLineCursor = 0x1, kMarks = 0x2, kScrollBars = 0x4, kOuterArea = 0x100;
}  // namespace display_change

// Whether a row is checked now.
int ReadEditorRow(const EditorOptionRow& row, const TxSettings& record);
EditorRowChecks ReadEditorRows(const TxSettings& record);

struct EditorRowChanges {
    unsigned displayFlags = 0;      // WM_TX_DISPLAYCHANGED, none when 0
    bool lockWhileOpen = false;     // row 23 changed: WM_TX_CHECKEXTERNAL
    bool drawingFixChanged = false;  // row 55 changed: the painter is told
    bool fullPathTitleChanged = false;  // row 3 changed: the open documents are titled anew
};

// Writes every row whose check differs from what it shows now; rows left as they were keep
// their variable untouched (so a smart auto-indent of 2 survives an OK).
EditorRowChanges WriteEditorRows(const EditorRowChecks& checks, TxSettings& record);

// Rows 14 and 15 exclude each other: setting one clears the other.
void ApplyExclusiveRows(EditorRowChecks& checks, std::size_t changedRow);
