// The command-line reader.
#include "app/CommandLine.h"

#include "base/SjisCompare.h"
#include "base/TextUtil.h"

#include <climits>
#include <cstring>

namespace {

// The "k" switch's letters, for the codes from 3 on.
const char kKanjiLetters[] = "sej8u7";
constexpr int kFirstLetteredCode = 3;

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ASCII letters folded; the switch names are plain ASCII.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    return text.size() >= length && sjis::CompareNoCase(text.substr(0, length).c_str(), prefix) == 0;
}

bool EqualsNoCase(const std::string& text, const char* name) {
    return sjis::CompareNoCase(text.c_str(), name) == 0;
}

// Decimal digits from at, saturating at INT_MAX; at moves past them.
int ReadDigits(const std::string& text, std::size_t& at) {
    long long value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > INT_MAX) value = INT_MAX;
    }
    return static_cast<int>(value);
}

void ReadStartPosition(const std::string& text, TxCommandLine& line) {
    std::size_t at = 1;
    line.startLine = ReadDigits(text, at);
    line.startColumn = 0;
    if (at < text.size() && text[at] == '.' && at + 1 < text.size() && IsDigit(text[at + 1])) {
        ++at;
        line.startColumn = Clamp(ReadDigits(text, at), 1, kMaxStartColumn);
    }
}

// One switch without its '-' or '/'; false for one this program does not know.
bool ReadSwitch(const std::string& text, TxCommandLine& line) {
    if (EqualsNoCase(text, "ro")) {
        line.readOnlyMode = 1;
    } else if (EqualsNoCase(text, "rw")) {
        line.readOnlyMode = 2;
    } else if (StartsWithNoCase(text, "lang=")) {
        line.langName = text.substr(5);
    } else if (text.size() >= 2 && (text[0] == 'l' || text[0] == 'L') && IsDigit(text[1])) {
        ReadStartPosition(text, line);
    } else if (EqualsNoCase(text, "wm")) {
        line.showCommand = 3;
    } else if (EqualsNoCase(text, "wn")) {
        line.showCommand = 1;
    } else if (text.size() == 2 && (text[0] == 'k' || text[0] == 'K')) {
        char letter = text[1];
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
        const char* found = std::strchr(kKanjiLetters, letter);
        line.openKanjiCode = found ? kFirstLetteredCode + static_cast<int>(found - kKanjiLetters) : 0;
    } else if (EqualsNoCase(text, "nomru")) {
        line.noMru = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace

TxCommandLine ReadCommandLine(const char* text) {
    TxCommandLine line;
    if (!text) return line;
    const std::string all = text;
    std::size_t at = 0;
    for (;;) {
        while (at < all.size() && IsBlankByte(all[at])) ++at;
        if (at >= all.size()) return line;
        if (all[at] != '-' && all[at] != '/') break;
        // Blank bytes are below every trail byte, so a switch ends at the first one.
        std::size_t end = at + 1;
        while (end < all.size() && !IsBlankByte(all[end])) ++end;
        // Print, registry and other switches of the framework's own reading are not taken
        // from a command line: only the program's switches do anything.
        ReadSwitch(all.substr(at + 1, end - at - 1), line);
        at = end;
    }
    if (all[at] == '"') {
        const std::size_t close = all.find('"', at + 1);
        line.fileName = all.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
    } else {
        std::size_t end = all.size();
        while (end > at && IsBlankByte(all[end - 1])) --end;
        line.fileName = all.substr(at, end - at);
    }
    return line;
}

std::string NewInstanceArguments(const std::string& path, int kanjiCode) {
    std::string arguments;
    const int letter = kanjiCode - kFirstLetteredCode;
    if (letter >= 0 && letter < static_cast<int>(sizeof kKanjiLetters) - 1) {
        arguments = std::string("-k") + kKanjiLetters[letter] + " ";
    }
    return arguments + "\"" + path + "\"";
}
