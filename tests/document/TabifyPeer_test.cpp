// Tabify and untabify over every blank run against GNU unexpand -a and expand on the same lines (byte
// columns in the C locale, which are the document's columns for Shift JIS). Native builds only.
#ifndef _WIN32

#include "document/commands/TabifyCommand.h"
#include "document/commands/UntabifyCommand.h"

#include "document/EditorDoc.h"

#include "DocTestUtil.h"
#include "support/PeerFilter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Lines of words, kanji and half-width kana between blank runs of at least two blanks (unexpand leaves a
// single space before a stop alone, where tabify makes it a tab).
std::string RandomLines(unsigned seed) {
    std::mt19937 random(seed);
    static const char* const words[] = {"a", "xyz", "漢字", "ｶﾅ", "b1"};
    static const char* const blanks[] = {"  ", "   ", "\t", "\t ", "  \t", "       ", "\t\t"};
    std::string text;
    for (int line = 0; line < 300; ++line) {
        int pieces = static_cast<int>(random() % 8);
        bool blank = random() % 2 == 0;
        for (int i = 0; i < pieces; ++i, blank = !blank) text += blank ? blanks[random() % 7] : words[random() % 5];
        text += '\n';
    }
    return text;
}

std::string RunCommand(const std::string& input, bool tabify) {
    TxEditorDoc doc;
    doctest_util::Load(doc, input);
    doc.SetTabWidth(4);
    int last = doc.LineCount() - 1;
    TxEditorCommand* command = tabify ? static_cast<TxEditorCommand*>(new TxEditorTabifyCommand(0, last, 1, 1))
                                      : new TxEditorUntabifyCommand(0, last, 1, 1);
    doc.ExecuteCommand(command, nullptr);
    return doctest_util::BytesOf(doc);
}

TEST(TabifyPeerTest, UntabifyMatchesExpand) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::string input = RandomLines(seed);
        std::string expected = PeerFilter("expand -t 4", input);
        if (expected.empty()) GTEST_SKIP() << "expand is not available";
        EXPECT_EQ(RunCommand(input, false), expected) << "seed " << seed;
    }
}

TEST(TabifyPeerTest, TabifyMatchesUnexpand) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::string input = RandomLines(seed);
        std::string expected = PeerFilter("unexpand -a -t 4", input);
        if (expected.empty()) GTEST_SKIP() << "unexpand is not available";
        EXPECT_EQ(RunCommand(input, true), expected) << "seed " << seed;
    }
}

}  // namespace

#endif
