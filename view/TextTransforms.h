// The text rules of the transformation commands that need no document: colour values, the
// transposition of two characters, the range join-lines works on, and the blanks of the Tab key
// and of spaces-to-the-guide.
#pragma once

#include "document/TextPosition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace text_transform {

// "#RRGGBB" or "#RGB" (blanks around it ignored, any case) as 0xRRGGBB; -1 for other text.
int ParseHexColor(const std::string& text);

// The inserted form of 0xRRGGBB: "#RRGGBB" in HTML form, else "RRGGBB", or "BBGGRR" when
// blueFirst is set.
std::string FormatColorValue(int rgb, bool html, bool blueFirst);

// Whether a language name takes the HTML form ("HTML", "XML", "ASP", "JSP", "PHP" at its start).
bool LanguageUsesHtmlColors(const std::string& languageName);

struct CharSwap {
    int offset = 0;       // start of the two characters
    std::string text;     // the two characters swapped
    int caretOffset = 0;  // where the caret goes
};

// The swap at the caret offset of a Shift JIS line: the characters before and after the caret
// (the caret after the one that moved forward), the last two at the line end, the first two at
// its start. False for a line of fewer than two characters.
bool PlanCharSwap(const char* text, int length, int caret, CharSwap* swap);

// The range join-lines works on: a selection that ends at the start of a later line ends at the
// end of the line before, so whole selected lines are not joined with the line after them.
void TrimJoinRange(const TxFilePos& start, TxFilePos* end, int previousLineLength);

enum LayoutStep { kWrapAtFixed, kWrapAtWindow, kStopWrapping };

// The layout cycle: from the current wrap column (0 none), the window's column and the fixed
// column, what the next step does: window width, then the fixed column when the three-way cycle
// is on, then no wrapping.
LayoutStep NextLayoutStep(int current, int window, int fixed, bool threeWay);

// What the Tab key inserts at display column: a tab, or blanks up to the next tab stop.
std::string TabOrSpacesText(int column, int tabWidth, bool spacesForTab);

// The column spaces-to-the-guide fills up to from column: the first guide after it, else the last
// guide (0 without guides) plus the smallest multiple of step that passes it; -1 when step is 0.
int NextGuideColumn(int column, const std::vector<std::uint16_t>& guides, int step);

// The text that fills from column to target: blanks, or with tabs allowed the tabs to the last
// tab stop before target and blanks after it (blanks alone when no tab fits).
std::string FillToColumnText(int column, int target, int tabWidth, bool spacesForTab);

}  // namespace text_transform
