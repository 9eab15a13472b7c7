// The C scanner against clang's raw lexer over real system headers: every non-blank byte gets
// the same category (comment, string, character, number or other) from both. Native only.
#ifndef _WIN32
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

using namespace scan_test;

// The values are printable characters, so a file's categories fit in a string with one character
// per byte, and two of them can be joined to a readable key such as "o->s". kBlank also stands for
// bytes that no token covers.
enum Category : char { kBlank = ' ', kComment = 'c', kString = 's', kCharacter = 'q', kNumber = 'n', kOther = 'o' };

// Keywords, names, operators and the rest all fall to kOther, so a disagreement among those
// classes does not count as a difference.
Category OfClass(int tokenClass) {
    switch (tokenClass) {
    case FgComment: return kComment;
    case FgString: return kString;
    case FgCharacter: return kCharacter;
    case FgNumber: return kNumber;
    default: return kOther;
    }
}

// Strings and characters are matched by a part of the name because clang has prefixed kinds too,
// such as wide_string_literal and utf8_char_constant.
Category OfClangKind(const std::string& kind) {
    if (kind == "comment") return kComment;
    if (kind.find("string_literal") != std::string::npos) return kString;
    if (kind.find("char_constant") != std::string::npos) return kCharacter;
    if (kind == "numeric_constant") return kNumber;
    return kOther;
}

// Per-byte categories of each file from one clang run over all of them.
std::map<std::string, std::string> ClangCategories(const std::vector<std::string>& files,
                                                    const std::map<std::string, std::string>& texts) {
    // The option -x c is needed because the inputs are headers. Clang writes the token dump to the
    // error stream, so that stream is redirected into the pipe.
    std::string command = "clang -fsyntax-only -Xclang -dump-raw-tokens -x c";
    for (const std::string& file : files) command += " '" + file + "'";
    command += " 2>&1";
    std::map<std::string, std::string> categories;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return categories;
    std::string output;
    char chunk[65536];
    // The pipe is read to its end before pclose, since closing it earlier would cut clang off in
    // the middle of its output.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
    // A failed run gives an empty map even if some output arrived. The caller sees this as a wrong
    // number of files.
    if (pclose(pipe) != 0) return {};

    // Entry n - 1 holds the offset at which line n starts, to turn clang's line and column into a
    // byte offset. For the text "a\nbc" the entries are 0 and 2, so 2:2 becomes 2 + 2 - 1 = 3, the
    // offset of c.
    std::map<std::string, std::vector<std::size_t>> lineStarts;
    for (const auto& [file, text] : texts) {
        std::vector<std::size_t>& starts = lineStarts[file];
        starts.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') starts.push_back(i + 1);
        // Each file gets its string here, before any token is seen, so a file without tokens still
        // counts in the size of the result.
        categories[file] = std::string(text.size(), kBlank);
    }
    // A record is "kind 'text' [flags] Loc=<file:line:column>"; the text may span lines, and the
    // whitespace between tokens is a token of its own, so each token reaches the next one.
    std::string record, previousFile, previousKind;
    std::size_t previousOffset = 0;
    std::size_t start = 0;
    // Colours the previous token, from its own offset up to the start of the next one. It does
    // nothing before the first token or when the previous token is in another file. The kind
    // "unknown" is how the raw lexer reports whitespace.
    auto fill = [&](const std::string& file, std::size_t upTo) {
        if (previousFile != file || previousKind.empty()) return;
        std::string& bytes = categories[file];
        Category category = previousKind == "unknown" ? kBlank : OfClangKind(previousKind);
        for (std::size_t i = previousOffset; i < upTo && i < bytes.size(); ++i) bytes[i] = category;
    };
    while (start < output.size()) {
        std::size_t newline = output.find('\n', start);
        if (newline == std::string::npos) newline = output.size();
        std::string line = output.substr(start, newline - start);
        start = newline + 1;
        // A block comment is printed with its line breaks, so output lines are collected until one
        // ends with the location. The kind is then the first word of the whole record, not of its
        // last line.
        record += record.empty() ? line : "\n" + line;
        // Searched from the right because the token's own text could contain the same characters.
        std::size_t at = line.rfind("Loc=<");
        if (at == std::string::npos || line.back() != '>') continue;
        // Drops the five characters of "Loc=<" and the closing bracket, six in all.
        // "Loc=</a.h:3:7>" has 14 characters and leaves the 8 of "/a.h:3:7".
        std::string where = line.substr(at + 5, line.size() - at - 6);
        // The two numbers are split off from the right, so a colon in the path stays with the file
        // name.
        std::size_t columnColon = where.rfind(':');
        std::size_t lineColon = columnColon == std::string::npos ? columnColon : where.rfind(':', columnColon - 1);
        std::string kind = record.substr(0, record.find(' '));
        // Cleared before the checks that may skip this record, or its text would be glued to the
        // front of the next one.
        record.clear();
        if (lineColon == std::string::npos) continue;
        std::string file = where.substr(0, lineColon);
        if (!texts.count(file)) continue;
        std::size_t lineNumber = std::stoul(where.substr(lineColon + 1, columnColon - lineColon - 1));
        std::size_t column = std::stoul(where.substr(columnColon + 1));
        const std::vector<std::size_t>& starts = lineStarts[file];
        if (lineNumber == 0 || lineNumber > starts.size()) continue;
        std::size_t offset = starts[lineNumber - 1] + column - 1;
        if (previousFile == file) fill(file, offset);
        // On a change of file the last token of the old file reaches to that file's end. This has
        // to happen before previousFile is overwritten below, because fill works on the remembered
        // token.
        if (previousFile != file && !previousFile.empty()) fill(previousFile, texts.at(previousFile).size());
        previousFile = file;
        previousKind = kind;
        previousOffset = offset;
    }
    // The very last token has no successor to end it, so the end of its file does.
    if (!previousFile.empty()) fill(previousFile, texts.at(previousFile).size());
    return categories;
}

std::string ScannerCategories(const std::string& text) {
    std::string categories(text.size(), kBlank);
    ScannerPtr scanner = CreateScanner({"program", "C"});
    // One walk object serves the whole text and the lines are scanned in order, so a comment
    // opened on one line can still be known on the next.
    ScanWalk walk;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t newline = text.find('\n', lineStart);
        if (newline == std::string::npos) newline = text.size();
        LineScan scan = ScanLine(*scanner, std::string_view(text).substr(lineStart, newline - lineStart), walk);
        for (const Token& token : scan.tokens)
            for (std::size_t i = token.textStart; i < token.end; ++i)
                categories[lineStart + i] = OfClass(token.tokenClass);
        // Token positions count from the start of their line, hence the lineStart added above. The
        // newline byte belongs to no line and stays blank.
        lineStart = newline + 1;
    }
    return categories;
}

// A line of the form # include <...>, with any blanks around the '#'.
bool IsIncludeLine(const std::string& text, std::size_t from) {
    std::size_t p = text.find_first_not_of(" \t", from);
    if (p == std::string::npos || text[p] != '#') return false;
    p = text.find_first_not_of(" \t", p + 1);
    // Compares just the first seven letters, so #include_next is taken as well.
    return p != std::string::npos && text.compare(p, 7, "include") == 0;
}

// Such bytes are left out of the comparison even inside comments and strings, where they do belong
// to a token.
bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

TEST(CScannerAgainstClang, SystemHeadersAgreeByteForByte) {
    namespace fs = std::filesystem;
    std::vector<std::string> all;
    std::error_code error;
    // With the error_code overload an unreadable directory gives an empty list instead of an
    // exception, and the test is then skipped.
    for (const fs::directory_entry& entry : fs::directory_iterator("/usr/include", error))
        if (entry.is_regular_file() && entry.path().extension() == ".h") all.push_back(entry.path().string());
    // Directory order is unspecified. Sorting makes the choice of every third header the same on
    // each run.
    std::sort(all.begin(), all.end());
    if (all.empty() || std::system("clang --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no clang or headers";

    // Every third header below 16 KB, up to about 60 KB, keeps clang's dump to a couple of seconds.
    std::vector<std::string> files;
    std::map<std::string, std::string> texts;
    std::size_t total = 0;
    // The total is tested before a header is read, so the last one may overshoot: at most 59999 +
    // 16000 = 75999 bytes. A header that is too large is passed over without trying its neighbour.
    for (std::size_t i = 0; i < all.size() && total < 60000; i += 3) {
        std::string text;
        if (!ReadFileBytes(all[i], text) || text.size() > 16000) continue;
        files.push_back(all[i]);
        total += text.size();
        texts[all[i]] = std::move(text);
    }
    std::map<std::string, std::string> clang = ClangCategories(files, texts);
    ASSERT_EQ(clang.size(), files.size()) << "clang's raw token dump could not be read";

    std::size_t compared = 0, agreed = 0, includeNames = 0;
    std::map<std::string, std::size_t> differences;  // "clang->ours" with a count
    std::string example;
    for (const std::string& file : files) {
        const std::string& text = texts[file];
        std::string ours = ScannerCategories(text);
        const std::string& theirs = clang[file];
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A byte that clang covers but our scanner leaves blank is not skipped here: it goes
            // on to be counted as a difference.
            if (IsBlankByte(text[i]) || theirs[i] == kBlank) continue;
            ++compared;
            if (ours[i] == theirs[i]) {
                ++agreed;
                continue;
            }
            // The raw lexer has no header names: <stdio.h> is punctuation and words there.
            std::size_t from = text.rfind('\n', i) + 1;
            // The excuse applies from the first '<' of an include line onwards, so a name in
            // quotes still has to agree. On the first line of a file rfind finds nothing, and npos
            // + 1 wraps to 0, the right start.
            if (ours[i] == kString && IsIncludeLine(text, from) && text.find('<', from) <= i) {
                ++includeNames;
                continue;
            }
            ++differences[std::string(1, theirs[i]) + "->" + ours[i]];
            // Keeps the first differing line for the report. On a last line without a newline the
            // length becomes huge and substr cuts it at the end of the text.
            if (example.empty()) example = file + ": " + text.substr(from, text.find('\n', i) - from);
        }
    }
    double agreement = compared ? 100.0 * agreed / compared : 0;
    // Header names were counted in compared but never in agreed, so they are taken out of the
    // divisor. With 10000 bytes compared, 100 of them names and 9895 agreed, the two figures are
    // 98.95 and about 99.95 percent, and the second one passes.
    double withoutIncludeNames = compared ? 100.0 * agreed / (compared - includeNames) : 0;
    std::string summary;
    for (const auto& [kind, count] : differences) summary += " " + kind + ":" + std::to_string(count);
    std::printf("C scanner vs clang: %zu headers, %zu bytes compared, %.3f%% agree, %.3f%% without the %zu bytes "
                "of <header> names; other differences (clang->ours):%s\n",
                files.size(), compared, agreement, withoutIncludeNames, includeNames, summary.c_str());
    if (!example.empty()) std::printf("first difference: %s\n", example.c_str());
    // A high percentage over a handful of bytes would mean little, so a minimum amount of compared
    // text is demanded too.
    EXPECT_GT(compared, 20000u);
    EXPECT_GE(withoutIncludeNames, 99.9);
}

}  // namespace

#endif
