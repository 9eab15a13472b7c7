// The menus of pattern elements beside the find and replacement texts, and what choosing a row
// does to the text.
#pragma once

#include <cstddef>
#include <string>

struct PatternMenuItem {
    const char* menuText;  // null for a separator
    const char* appended;  // added to the end of the text
    int back;              // bytes the edit caret is moved back from the new end
};

struct PatternMenu {
    const PatternMenuItem* rows;
    std::size_t count;
    bool separatorsAllowed;
};

// Menu item identifiers are this plus the row index.
constexpr int kPatternMenuFirstId = 75;

// The regular-expression elements of the find text (34 rows).
PatternMenu FindPatternMenu();
// The replacement elements: tab, line break, the whole match and groups 1-9 (13 rows).
PatternMenu ReplacementPatternMenu();

struct PatternEdit {
    std::string text;
    std::size_t caret;  // byte offset of the edit caret
};

// The text after choosing a row, and where its caret goes; a separator changes nothing and
// leaves the caret at the end.
PatternEdit ApplyPatternItem(const std::string& text, const PatternMenuItem& item);
