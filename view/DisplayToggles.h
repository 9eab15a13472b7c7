// The display toggles and cycles of the view: which option each command changes, the status
// text of the new value and the display-change mask the views are told.
#pragma once

namespace display_change {
constexpr unsigned kCaretRow = 0x1;
constexpr unsigned kMarks = 0x2;
constexpr unsigned kLineNumbers = 0x8;
constexpr unsigned kLayoutMetrics = 0x10;
constexpr unsigned kChangedLines = 0x20;
constexpr unsigned kRepaint = 0x40;
constexpr unsigned kRuler = 0x80;
constexpr unsigned kOuterArea = 0x100;
constexpr unsigned kLanguageColors = 0x200;
constexpr unsigned kColumnCursor = 0x400;
constexpr unsigned kInactiveViews = 0x800;
}  // namespace display_change

constexpr int kFirstDisplayToggle = 35109;
constexpr int kLastDisplayToggle = 35137;

struct TxToggleResult {
    bool handled = false;
    const char* message = nullptr;  // the status text of the new value
    unsigned mask = 0;              // 0: nothing to broadcast
};

// Applies command id to the program-wide option it governs.
TxToggleResult ApplyDisplayToggle(int id);

// Whether the toggle does nothing while a mouse drag is tracked (the change-line cycle, the sort
// option, the ruler and the outer area still switch).
bool DisplayToggleWaitsForDrag(int id);

// The check mark a display command shows for the options' current values; a direct command of a
// cycle's group is one choice of several (a radio mark). The cycle commands themselves show none.
struct TxToggleCheck {
    bool applies = false;
    bool checked = false;
    bool radio = false;
};
TxToggleCheck DisplayToggleCheck(int id);
