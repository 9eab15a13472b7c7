// Replace-all over a whole document beside sed and beside Python's re on the same bytes, for
// literal and regular cases that read the same way in both. Texts with anchors or empty matches
// end without a line break for sed: the document has an empty last line after one, where sed sees
// no line; Python's re is given the document's lines, the empty last one too. Native builds only.
#ifndef _WIN32

#include "document/commands/MultiReplaceCommand.h"

#include "DocTestUtil.h"
#include "support/PeerFilter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using doctest_util::BytesOf;
using doctest_util::Load;

struct PeerCase {
    const char* name;
    const char* text;
    const char* find;
    const char* replacement;
    int mode;
    const char* sedScript;
};

TEST(ReplaceAllPeer, AgreesWithSed) {
    const PeerCase cases[] = {
        {"Literal", "foo bar foo\nfoofoo\n", "foo", "baz", 0, "s/foo/baz/g"},
        {"LiteralWithDot", "a.b axb\n", ".", "!", 0, "s/\\./!/g"},
        {"EmptyMatchesStepOn", "abc", "x*", "y", 2, "s/x*/y/g"},
        {"Groups", "key=value\nk2=v2\n", "([a-z0-9]+)=([a-z0-9]+)", "\\2=\\1", 2, "s/([a-z0-9]+)=([a-z0-9]+)/\\2=\\1/g"},
        {"LineStart", "a\nb", "^", "> ", 2, "s/^/> /"},
        {"LineEnd", "a\nb", "$", ";", 2, "s/$/;/"},
        {"Class", "a1b22c333\n", "[0-9]+", "#", 2, "s/[0-9]+/#/g"},
    };
    for (const PeerCase& c : cases) {
        TxEditorDoc doc;
        Load(doc, c.text);
        doc.SetLineEndMode(kLineEndLf);
        TxFilePos end;
        doc.GetEndPosition(&end);
        ASSERT_NE(doc.ExecuteCommand(new TxEditorMultiReplaceCommand({0, 0}, end, c.find, c.replacement, 1, c.mode, 0),
                                     nullptr),
                  nullptr)
            << c.name;
        EXPECT_EQ(BytesOf(doc), PeerFilter(std::string("sed -E '") + c.sedScript + "'", c.text)) << c.name;
    }
}

// Python's re.subn over each line, or with "text" over the whole text with ^ and $ at every line
// break; prints the text, its lines joined with LF, then a line with the count.
constexpr char kPythonSubn[] =
    "import re, sys\n"
    "pattern, replacement, flags = sys.argv[1], sys.argv[2], 0 if sys.argv[3] == '1' else re.I\n"
    "if sys.argv[4] == 'text':\n"
    "    text, count = re.subn(pattern, replacement, sys.stdin.read(), flags=flags | re.M)\n"
    "    sys.stdout.write(text + '\\n' + str(count))\n"
    "    sys.exit()\n"
    "lines, count = [], 0\n"
    "for line in sys.stdin.read().split('\\n'):\n"
    "    text, n = re.subn(pattern, replacement, line, flags=flags)\n"
    "    lines.append(text)\n"
    "    count += n\n"
    "sys.stdout.write('\\n'.join(lines) + '\\n' + str(count))\n";

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

constexpr char kEnglish[] =
    "The quick brown fox jumps over the lazy dog.\n"
    "Pack my box with five dozen liquor jugs, said_the clerk.\n"
    "\n"
    "how vexingly quick daft zebras jump; x1 y2 z_3\n"
    "foo Foo foo\n"
    "a-b c--d e_f";

// Each row: our pattern, and the same pattern in Python's syntax, where the word tests are
// look-arounds over the word characters (the text is ASCII). Rows over line breaks give Python
// the whole text: each line is searched as it was, also after a match that took the break
// before it and joined it to the line above.
TEST(ReplaceAllPeer, AgreesWithPythonReInTextAndCount) {
    const struct {
        const char* name;
        const char* find;
        const char* python;
        const char* replacement;
        int caseSensitive;
        bool overLineBreaks = false;
    } cases[] = {
        {"WordStart", "\\<[a-z]", "(?<![A-Za-z0-9_])[a-z]", "^", 1},
        {"WordBoundaryLetter", "\\b[a-z]", "\\b[a-z]", "#", 1},
        {"WordEnd", "[a-z]\\>", "[a-z](?![A-Za-z0-9_])", "#", 1},
        {"InsideWord", "\\B.", "\\B.", "*", 1},
        {"WordBoundaryEmpty", "\\b", "\\b", "|", 1},
        {"WholeWord", "\\<[a-z]+\\>", "(?<![A-Za-z0-9_])[a-z]+(?![A-Za-z0-9_])", "w", 1},
        {"LookAhead", "o(?=[a-z])", "o(?=[a-z])", "0", 1},
        {"NegativeLookAhead", "[a-z](?![a-z])", "[a-z](?![a-z])", "!", 1},
        {"EqualReplacement", "o", "o", "o", 0},
        {"EqualWord", "foo", "foo", "foo", 0},
        {"LineStartEmpty", "^", "^", "", 1},
        {"LineStartInsert", "^", "^", "> ", 1},
        {"LineEnd", "$", "$", ";", 1},
        {"EmptyMatches", "o*", "o*", "", 0},
        {"EmptyMatchesInsert", "x*", "x*", "-", 1},
        {"Groups", "([a-z])([a-z])", "([a-z])([a-z])", "\\2\\1", 1},
        {"CaseFolded", "[a-z]o", "[a-z]o", "__", 0},
        {"Dashes", "-+", "-+", "=", 1},
        {"BreaksBeforeWordStarts", "\\n|\\<[a-z]", "\\n|(?<![A-Za-z0-9_])[a-z]", "#", 1, true},
        {"BreaksBeforeLineStarts", "\\n|^", "\\n|^", "-", 1, true},
        {"BreaksBeforeEmptyBoundaries", "\\n|\\b", "\\n|\\b", "|", 1, true},
        {"WordEndsAndBreaks", "[a-z0-9.]\\n|[a-z]\\>", "[a-z0-9.]\\n|[a-z](?![A-Za-z0-9_])", "#", 1, true},
        {"BreaksAndSplits", "\\n|, |\\<[a-z]", "\\n|, |(?<![A-Za-z0-9_])[a-z]", "\\n", 1, true},
        {"BreaksBeforeEmptyMatches", "\\n|o*", "\\n|o*", "-", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TxEditorDoc doc;
        Load(doc, kEnglish);
        doc.SetLineEndMode(kLineEndLf);
        TxFilePos end;
        doc.GetEndPosition(&end);
        doc.ExecuteCommand(new TxEditorMultiReplaceCommand({0, 0}, end, c.find, c.replacement, c.caseSensitive, 2, 0),
                           nullptr);
        const std::string peer =
            PeerFilter("python3 -c " + ShellQuoted(kPythonSubn) + " " + ShellQuoted(c.python) + " " +
                           ShellQuoted(c.replacement) + " " + std::to_string(c.caseSensitive) +
                           (c.overLineBreaks ? " text" : " lines"),
                       kEnglish);
        const std::size_t countAt = peer.rfind('\n');
        ASSERT_NE(countAt, std::string::npos) << "python3 did not run";
        EXPECT_EQ(BytesOf(doc), peer.substr(0, countAt));
        EXPECT_EQ(std::to_string(g_replaceAllResult.count), peer.substr(countAt + 1));
    }
}

}  // namespace

#endif
