/*
 * Works out the text, offsets and columns that editing commands need, leaving the change to the
 * document to the caller. The functions keep no state and are independent of each other; a command
 * passes in the caret, the wrap or tab settings and gets back a value, a string or a plan. Offsets
 * are bytes within a line, while columns are display columns.
 */
#include "view/TextTransforms.h"

#include "base/Sjis.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace text_transform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int ParseHexColor(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    // The length test comes first, so text[first] is not read for blank text.
    if (last - first < 1 || text[first] != '#') return -1;
    std::string digits = text.substr(first + 1, last - first - 1);
    // The short form doubles each digit: "#1af" reads as 0x11AAFF.
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() != 6) return -1;
    int value = 0;
    for (char c : digits) {
        int digit = HexDigit(c);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

std::string FormatColorValue(int rgb, bool html, bool blueFirst) {
    int value = rgb & 0xFFFFFF;
    // Swaps the outer bytes, 0x112233 to 0x332211. The HTML form ignores blueFirst.
    if (!html && blueFirst) value = ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, html ? "#%06X" : "%06X", value);
    return buffer;
}

// Compares ASCII letters without regard to case and at the start only: "html5" matches, "XHTML"
// does not.
bool LanguageUsesHtmlColors(const std::string& languageName) {
    static const char* const kPrefixes[] = {"HTML", "XML", "ASP", "JSP", "PHP"};
    for (const char* prefix : kPrefixes) {
        std::size_t n = std::string(prefix).size();
        if (languageName.size() < n) continue;
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i) {
            char c = languageName[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            same = c == prefix[i];
        }
        if (same) return true;
    }
    return false;
}

bool PlanCharSwap(const char* text, int length, int caret, CharSwap* swap) {
    std::vector<int> starts;
    const char* end = text + length;
    // Character starts are found from the beginning of the line, because a Shift JIS trail byte
    // can look like a character of its own.
    for (const char* p = text; p < end; p += sjis::CharLength(p, end)) starts.push_back(static_cast<int>(p - text));
    const int count = static_cast<int>(starts.size());
    if (count < 2) return false;
    // The line end serves as one more start, so starts[first + 2] exists even for the last pair.
    starts.push_back(length);
    int index = 0;  // the character at the caret
    while (index < count && starts[index] < caret) ++index;
    int first;
    bool keepOffset = false;
    if (index >= count) {
        first = count - 2;
        keepOffset = true;
    } else if (index == 0) {
        first = 0;
        keepOffset = true;
    } else {
        first = index - 1;
    }
    const int a = starts[first];
    const int b = starts[first + 1];
    const int c = starts[first + 2];
    swap->offset = a;
    swap->text = std::string(text + b, c - b) + std::string(text + a, b - a);
    // In the middle of a line the caret follows the character that moved forward, by that
    // character's own width. With a two-byte character before the caret at 2 and a one-byte
    // character after it, the caret goes to 1. At either end of the line it stays where it was.
    swap->caretOffset = keepOffset ? caret : a + (c - b);
    return true;
}

void TrimJoinRange(const TxFilePos& start, TxFilePos* end, int previousLineLength) {
    if (end->offset == 0 && end->line > start.line + 1) *end = TxFilePos{end->line - 1, previousLineLength};
}

LayoutStep NextLayoutStep(int current, int window, int fixed, bool threeWay) {
    // With window 100 and fixed 80 the three-way cycle runs 0, 100, 80, 0. When both columns are
    // equal the fixed step is skipped, as it would change nothing.
    if (current == window) return threeWay && fixed != current ? kWrapAtFixed : kStopWrapping;
    return threeWay && current == fixed ? kStopWrapping : kWrapAtWindow;
}

std::string TabOrSpacesText(int column, int tabWidth, bool spacesForTab) {
    const int tab = std::max(tabWidth, 1);
    // At column 5 with tabs of 4 this gives 3 blanks, and at column 4 a full 4. The lower bound of
    // 1 avoids a remainder by zero.
    return spacesForTab ? std::string(tab - column % tab, ' ') : std::string("\t");
}

int NextGuideColumn(int column, const std::vector<std::uint16_t>& guides, int step) {
    // Taking the first larger guide as the nearest requires the guides in ascending order.
    for (std::uint16_t guide : guides) {
        if (guide > column) return guide;
    }
    if (step <= 0) return -1;
    const int last = guides.empty() ? 0 : guides.back();
    // The loop has ruled out guides beyond column, so the difference to the last one is not
    // negative. Guides 8 and 16, step 10 and column 30 give 16 + 2 * 10 = 36.
    return last + ((column - last) / step + 1) * step;
}

std::string FillToColumnText(int column, int target, int tabWidth, bool spacesForTab) {
    if (target <= column) return std::string();
    const int tab = std::max(tabWidth, 1);
    // Counts the tab stops passed: from column 3 to 10 with tabs of 4 there are two, reaching
    // column 8, and 10 % 4 = 2 blanks finish the fill. From 5 to 7 there is none, so blanks alone
    // are used.
    const int tabs = target / tab - column / tab;
    if (spacesForTab || tabs <= 0) return std::string(target - column, ' ');
    return std::string(tabs, '\t') + std::string(target % tab, ' ');
}

}  // namespace text_transform
