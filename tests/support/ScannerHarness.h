// The one driver every scanner test uses: it runs a scanner over lines the way the program does
// and records every token together with every broken rule of the scanner interface.
#pragma once

#include "language/TextScanner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace scan_test {

struct Token {
    std::size_t start;      // offsets in the line
    std::size_t textStart;
    std::size_t end;
    int tokenClass;
    bool closed;
    int stateAfter;
};

struct LineScan {
    std::vector<Token> tokens;
    int endState = 0;
    std::vector<std::string> faults;  // empty when the scanner kept every rule
};

// What the program carries from one line to the next within one walk.
struct ScanWalk {
    int state = kFirstLineState;
    int depth = 0;
    int aux2 = 0;
    int aux3 = 0;
};

// The painter starts every line with this depth.
constexpr int kPainterDepth = 1000000;

// Scans one line as the program does: the text in a heap block of exactly its size with no
// terminator, ScanToken while cur is before end, then once more at end. Checks that the tokens
// tile the line, that only the call at the end returns 0, and that classes and states are in range.
inline LineScan ScanLine(TextScanner& scanner, std::string_view line, ScanWalk& walk) {
    LineScan result;
    auto fault = [&](const std::string& what, std::size_t at) {
        result.faults.push_back(what + " at byte " + std::to_string(at));
    };
    std::unique_ptr<char[]> text(new char[line.size()]);
    if (!line.empty()) std::memcpy(text.get(), line.data(), line.size());
    const char* begin = text.get();
    const char* end = begin + line.size();

    ScanContext context{};
    context.cur = begin;
    context.end = end;
    context.tokenClass = 0;
    context.state = static_cast<std::uint16_t>(scanner.lineIndependent ? kFirstLineState : walk.state);
    context.depth = walk.depth;
    context.aux2 = walk.aux2;
    context.aux3 = walk.aux3;

    const std::size_t maxCalls = line.size() + 1;
    for (std::size_t call = 0; call <= maxCalls; ++call) {
        const char* entry = context.cur;
        bool atEnd = entry == end;
        int length = scanner.ScanToken(&context);
        std::size_t at = static_cast<std::size_t>(entry - begin);
        if (context.tokenStart != entry) fault("tokenStart is not the entry position", at);
        if (context.cur < entry || context.cur > end) {
            fault("cur left the line", at);
            break;
        }
        if (context.textStart < entry || context.textStart > context.cur) fault("textStart outside the token", at);
        if (length != context.cur - entry) fault("returned length is not the token's length", at);
        if (context.tokenClass < 0 || context.tokenClass >= kTokenClassCount)
            fault("token class " + std::to_string(context.tokenClass) + " out of range", at);
        if (context.state > kMaxScanState) fault("state " + std::to_string(context.state) + " out of range", at);
        if (atEnd) {
            if (length != 0) fault("the call at the line end took bytes", at);
            break;
        }
        if (length == 0) {
            fault("empty token before the line end", at);
            break;
        }
        result.tokens.push_back({at, static_cast<std::size_t>(context.textStart - begin),
                                 static_cast<std::size_t>(context.cur - begin), context.tokenClass,
                                 context.closed != 0, context.state});
        if (call == maxCalls) fault("more calls than bytes", at);
    }
    if (context.cur != end) fault("the tokens do not reach the line end", static_cast<std::size_t>(context.cur - begin));
    result.endState = context.state;
    if (context.state < 1 || context.state > kMaxScanState)
        fault("end state " + std::to_string(context.state) + " out of range", line.size());
    // The program takes the description of a state's sub-language from index state >> 7.
    auto checkDescriptor = [&](int state, std::size_t at) {
        const LanguageDescriptor& language = scanner.descriptor[(state & kMaxScanState) >> kSubLanguageShift];
        if (!language.familyName || !language.languageName)
            fault("no language descriptor for state " + std::to_string(state), at);
    };
    for (const Token& token : result.tokens) checkDescriptor(token.stateAfter, token.start);
    checkDescriptor(context.state, line.size());

    walk.state = scanner.lineIndependent ? kFirstLineState : context.state;
    walk.depth = context.depth;
    walk.aux2 = context.aux2;
    walk.aux3 = context.aux3;
    return result;
}

inline std::vector<LineScan> ScanLines(TextScanner& scanner, const std::vector<std::string>& lines,
                                       ScanWalk walk = ScanWalk()) {
    std::vector<LineScan> scans;
    for (const std::string& line : lines) scans.push_back(ScanLine(scanner, line, walk));
    return scans;
}

// Everything below lives in the support library (not in the fuzz targets).
struct ScannerId {
    std::string module;  // "program", "lx_web", "lx_perl5" or "lx_batch"
    std::string language;
};

inline void PrintTo(const ScannerId& id, std::ostream* out) { *out << id.module << ":" << id.language; }

using ScannerPtr = std::unique_ptr<TextScanner>;

// A new scanner of the module's factory (null when the module gives none for the id).
ScannerPtr CreateScanner(const ScannerId& id);

// The built-in scanners and every plug-in id whose scanner exists.
std::vector<ScannerId> AllScanners();

// A name usable as a test name.
std::string ScannerName(const ScannerId& id);

// Lines of a file, without their line breaks (LF or CR LF).
std::vector<std::string> SplitLines(const std::string& bytes);
bool ReadFileBytes(const std::string& path, std::string& bytes);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// The golden form of scanned text: each run of one class after its marker, as in {8}int{0} x.
std::string RenderStyled(const std::string& line, const LineScan& scan);
std::string RenderStyledFile(TextScanner& scanner, const std::vector<std::string>& lines);

struct NastyLine {
    const char* name;
    std::string bytes;
};

// Lines that break careless scanners: empty, lone lead bytes, quotes and backslashes at the
// end, very long runs.
std::vector<NastyLine> NastyLines();

}  // namespace scan_test

namespace scan_test {

// The fuzz targets' driver: two bytes pick the first line's start state and the depth, the rest
// are lines; any broken rule aborts.
inline void FuzzScanner(TextScanner& scanner, const unsigned char* data, std::size_t size) {
    if (size < 2) return;
    ScanWalk walk;
    walk.state = (data[0] | data[1] << 8) & kMaxScanState;
    walk.depth = (data[1] & 0x80) ? kPainterDepth : 0;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    while (true) {
        std::size_t newline = text.find('\n');
        LineScan scan = ScanLine(scanner, text.substr(0, newline), walk);
        if (!scan.faults.empty()) {
            std::fprintf(stderr, "%s\n", scan.faults.front().c_str());
            std::abort();
        }
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
}

}  // namespace scan_test
