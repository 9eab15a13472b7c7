// The URL at the caret: its kind by prefix, mail addresses, bare prefixes, the span found in a
// line around the caret, and file targets that would start a program.
#include <gtest/gtest.h>

#include <string>

#include "view/UrlText.h"

namespace {

TEST(UrlText, KindsByPrefixAndMailAddresses) {
    const struct {
        const char* text;
        int kind;
    } cases[] = {
        {"mailto:a@b.jp", 1}, {"ftp://x", 2},      {"http://x", 3},   {"HTTPS://x", 4},      {"file://C:/a.txt", 5},
        {"news://x", 6},      {"nntp://x", 7},     {"ms-help://x", 8}, {"  http://x  ", 3},  {"user.name+1@example.co.jp", 1},
        {"http://", 0},       {"mailto:", 0},      {"plain text", 0}, {"", 0},               {"   ", 0},
        {"a@b@c", 0},         {"gopher://x", 0},
    };
    // Kind 0 means no URL. Prefixes match in either letter case, blanks around the text are
    // ignored, and a prefix with nothing after it gives 0. An address without a prefix has kind 1
    // like mailto:, but a second @ rules it out.
    for (const auto& c : cases) EXPECT_EQ(ClassifyUrl(c.text), c.kind) << c.text;
}

TEST(UrlText, TheSpanAroundTheCaret) {
    const struct {
        const char* line;
        int caret;
        bool found;
        std::string span;
    } cases[] = {
        {"see http://example.jp/a?b=1 now", 8, true, "http://example.jp/a?b=1"},
        {"see http://example.jp/a?b=1 now", 27, true, "http://example.jp/a?b=1"},
        {"see http://example.jp/a?b=1 now", 1, false, ""},
        {"mail taro@example.jp please", 7, true, "taro@example.jp"},
        {"\x82\xA0http://x.jp\x82\xA0", 4, true, "http://x.jp"},
        {"x ftp://a y http://b z", 14, true, "http://b"},
        {"nothing here", 3, false, ""},
    };
    // The caret is a byte offset, and one just behind the URL still finds it: the first URL covers
    // bytes 4 to 26, and caret 27 matches. Blanks and double-byte characters end a span. With two
    // URLs in a line, the one at the caret is taken, not the first.
    for (const auto& c : cases) {
        int start = -1, end = -1;
        const int length = static_cast<int>(std::string(c.line).size());
        // A wrong result has to stop the test here, because start and end are used below only on
        // the strength of it.
        ASSERT_EQ(FindUrlAt(c.line, length, c.caret, &start, &end), c.found) << c.line << " @" << c.caret;
        if (c.found) EXPECT_EQ(std::string(c.line + start, end - start), c.span) << c.line;
    }
}

TEST(UrlText, MailAddressesGetTheirPrefix) {
    // The prefix is added only where it is missing. One already there is recognised in capitals
    // and kept as written.
    EXPECT_EQ(UrlToOpen("taro@example.jp", 1), "mailto:taro@example.jp");
    EXPECT_EQ(UrlToOpen("MAILTO:taro@example.jp", 1), "MAILTO:taro@example.jp");
    EXPECT_EQ(UrlToOpen(" http://x ", 3), "http://x");
}

TEST(UrlText, FileTargetsThatStartProgramsAreRecognised) {
    const struct {
        const char* text;
        bool runs;
    } cases[] = {
        {"file://C:/Windows/System32/calc.exe", true},
        {"FILE://c:/x/RUN.BAT", true},
        {"file://C:/x/calc%2Eexe", true},
        {"file://C:/x/calc.exe.", true},
        {"file://C:/x/calc.exe?x=1", true},
        {"file://C:/x/script.vbs", true},
        {"file://C:/x/notes.txt", false},
        {"file://C:/x.exe/notes.txt", false},
        {"file://C:/x/calc", true},
        {"http://example.jp/setup.exe", false},
    };
    // The last part of the path decides, after %2E is decoded and a query or a final dot is left
    // out. A directory named x.exe therefore does not count, a name without an extension does, and
    // an http address gives false even when it ends in .exe.
    for (const auto& c : cases) EXPECT_EQ(IsExecutableFileUrl(c.text), c.runs) << c.text;
}

}  // namespace
