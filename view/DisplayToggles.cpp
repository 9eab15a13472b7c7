// The display toggle and cycle commands over the program-wide options.
#include "view/DisplayToggles.h"

#include "document/commands/LineSortCommand.h"
#include "settings/OptionVariables.h"

namespace {

// One command that flips one bit of g_optShowMarks; on is the text for a bit that is now set, off
// for one now cleared.
struct MarkToggle {
    int id;
    unsigned short bit;
    const char* on;
    const char* off;
};

const MarkToggle kMarkToggles[] = {
    {35109, 1, "改行/EOFを表示します.", "改行/EOFを表示しません."},
    {35113, 2, "タブを表示します.", "タブを表示しません."},
    {35114, 4, "全角スペースを表示します.", "全角スペースを表示しません."},
    {35133, 8, "半角スペースを表示します.", "半角スペースを表示しません."},
};

// One command that flips a whole int option between 0 and 1. The table holds the option's address,
// so the global itself changes.
struct FlagToggle {
    int id;
    int* option;
    const char* on;
    const char* off;
    unsigned mask;
};

const FlagToggle kFlagToggles[] = {
    {35131, &g_optShowRuler, "ルーラーを表示します.", "ルーラーを表示しません.", display_change::kRuler},
    {35132, &g_optShowOuterArea, "テキスト外領域を表示します.", "テキスト外領域を表示しません.",
     display_change::kOuterArea},
    {35128, &g_sortIgnoreBlanks, "行頭の空白文字を無視して行順をソートします.",
     "行頭の空白文字も考慮に入れて行順をソートします.", 0},
};

// A cycle command steps the option through its values; the direct commands of its group
// (firstDirect + value) set the value before the wanted one and then step.
struct Cycle {
    // 0 in a group that has direct commands but no cycle command of its own.
    int cycleId;
    int firstDirect;
    int* option;
    // The values run from 0 to count - 1. count also sets how many ids from firstDirect on belong
    // to the group and how many messages are needed, so these have to change together.
    int count;
    unsigned mask;
    const char* messages[5];
};

const Cycle kCycles[] = {
    {35110, 35120, &g_optLineCursor, 4, display_change::kCaretRow,
     {"行カーソルを表示しません.", "行カーソルを下線で表示します.", "行カーソルをボックスで表示します.",
      "行カーソルを背景色を変えて表示します."}},
    {35137, 35134, &g_optColumnCursor, 3, display_change::kColumnCursor,
     {"桁カーソルを表示しません.", "桁カーソルを縦線で表示します.", "桁カーソルをボックスで表示します."}},
    {35111, 35115, &g_optLineNumberMode, 5, display_change::kLineNumbers,
     {"行番号を表示しません.", "5・10行に行番号を表示します.", "5・10・現在行に行番号を表示します.",
      "すべての行に行番号を表示します.", "すべての行に0付きで行番号を表示します."}},
    {0, 35129, &g_optNumberDisplayRows, 2, display_change::kLineNumbers,
     {"ファイル行単位で行番号を表示します.", "表示行単位で行番号を表示します."}},
    {35112, 35124, &g_changedLineMode, 4, display_change::kChangedLines,
     {"変更のあった行を表示しません.", "変更のあった行に変更マーカーを表示します.",
      "変更のあった行の背景色を変えて表示します.", "変更のあった行をマーカーと背景の両方で表示します."}},
};

// Moves to the next value; from the last one, or from a stored value outside the range, it goes to
// 0. With count 4, 3 becomes 0. The check also keeps the index into messages valid.
TxToggleResult Step(const Cycle& cycle) {
    int value = *cycle.option + 1;
    if (value < 0 || value >= cycle.count) value = 0;
    *cycle.option = value;
    return {true, cycle.messages[value], cycle.mask};
}

}  // namespace

TxToggleResult ApplyDisplayToggle(int id) {
    for (const MarkToggle& t : kMarkToggles) {
        if (t.id != id) continue;
        g_optShowMarks = static_cast<unsigned short>(g_optShowMarks ^ t.bit);
        return {true, (g_optShowMarks & t.bit) ? t.on : t.off, display_change::kMarks};
    }
    for (const FlagToggle& t : kFlagToggles) {
        if (t.id != id) continue;
        *t.option = *t.option ? 0 : 1;
        return {true, *t.option ? t.on : t.off, t.mask};
    }
    for (const Cycle& c : kCycles) {
        if (id == c.cycleId) return Step(c);
        // A direct command stores the value before its own and lets Step arrive at it: 35122 in
        // the group from 35120 stores 1 and steps to 2, while 35120 stores -1 and steps to 0.
        if (id >= c.firstDirect && id < c.firstDirect + c.count) {
            *c.option = id - c.firstDirect - 1;
            return Step(c);
        }
    }
    return {};
}

bool DisplayToggleWaitsForDrag(int id) {
    if (id < kFirstDisplayToggle || id > kLastDisplayToggle) return false;
    // The direct commands of the changed-line group, 35124 to 35127, do wait; only its cycle
    // command 35112 is let through.
    return id != 35112 && id != 35128 && id != 35131 && id != 35132;
}

TxToggleCheck DisplayToggleCheck(int id) {
    for (const MarkToggle& t : kMarkToggles) {
        if (t.id == id) return {true, (g_optShowMarks & t.bit) != 0, false};
    }
    for (const FlagToggle& t : kFlagToggles) {
        if (t.id == id) return {true, *t.option != 0, false};
    }
    for (const Cycle& c : kCycles) {
        if (id >= c.firstDirect && id < c.firstDirect + c.count) return {true, *c.option == id - c.firstDirect, true};
    }
    return {};
}
