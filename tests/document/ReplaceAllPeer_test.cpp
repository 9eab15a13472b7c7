// Replace-all over a whole document beside sed on the same bytes, for literal and regular
// cases that both read the same way. Texts with anchors or empty matches end without a line
// break: the document has an empty last line after one, where sed sees no line. Native builds only.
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

}  // namespace

#endif
