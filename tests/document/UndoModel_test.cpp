// Insert, delete and replace commands against a byte model: the stream invariant after every step,
// undo and redo through every recorded state, byte-exact undo-all and redo-all.
#include "document/commands/DeleteCommand.h"
#include "document/EditorDoc.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/ReplaceCommand.h"

#include "DocTestUtil.h"
#include "base/ShowMessage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using doctest_util::BytesOf;
using doctest_util::LinesOf;
using doctest_util::ParseStream;

// Applies seeded random inserts, deletes and replaces to a document and to a plain byte string,
// and compares the two after every step. Offsets from GetRangeLength carry each edit over to the
// string, and states holds the string for each ChangeCount, which is how undo and redo are
// checked. The line records must also match a fresh parse of the bytes. AnswerOk answers messages
// in place of the usual presenter, so none waits for a user.
int AnswerOk(const char*, unsigned) { return mb::kIdOk; }

TxFilePos RandomCharStart(TxEditorDoc& doc, std::mt19937& random) {
    int line = static_cast<int>(random() % doc.LineCount());
    TxTextLine* record = doc.GetLine(line);
    std::vector<int> starts{0};
    // Collects character starts, so no position splits a kanji. The line's end is included, and 0
    // is there from the outset for empty lines: "a", a two-byte kanji and "b" give 0, 1, 3, 4.
    for (int o = 0; o < record->length;) starts.push_back(o = record->NextCharOffset(o));
    return {line, starts[random() % starts.size()]};
}

std::string RandomText(std::mt19937& random) {
    // Lone and reversed CR and LF let neighbouring pieces and existing text form or break a CR LF
    // pair.
    static const char* const pieces[] = {"a", "b", " ", "漢", "\r", "\n", "\r\n", "xyzzy。", "\n\r"};
    std::string text;
    for (int n = 1 + random() % 3; n > 0; --n) text += pieces[random() % 9];
    return text;
}

TEST(UndoModelTest, RandomCommandsKeepStreamAndUndoExactly) {
    MessagePresenter saved = SetMessagePresenter(AnswerOk);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        TxEditorDoc doc;
        std::string model = "one\rtwo\nthree\r\nfour\r\n\rfive\n";
        TxFilePos end;
        doc.InsertText({0, 0}, &end, static_cast<int>(model.size()), model.data());
        const std::string original = model;
        if (seed > 2) doc.Relayout(layout_flags::kWordWrap | layout_flags::kHangLineStart | layout_flags::kPushLineEnd, 10);
        // Entry 0 is the text at ChangeCount 0, which relies on InsertText above leaving no step.
        std::vector<std::string> states{model};
        for (int step = 0; step < 1500; ++step) {
            int op = static_cast<int>(random() % 10);
            // With nothing to undo or redo, 0 and 1 fall through to the edits and count as
            // inserts.
            if (op == 0 && doc.CanUndo()) {
                ASSERT_NE(doc.Undo(nullptr), nullptr);
                model = states[doc.ChangeCount()];
            } else if (op == 1 && doc.CanRedo()) {
                ASSERT_NE(doc.Redo(nullptr), nullptr);
                model = states[doc.ChangeCount()];
            } else {
                TxFilePos a = RandomCharStart(doc, random);
                TxFilePos b = RandomCharStart(doc, random);
                OrderPositions(&a, &b);
                // Both offsets must be taken before the command runs, while a and b still fit the
                // text.
                int from = doc.GetRangeLength({0, 0}, a);
                int to = doc.GetRangeLength({0, 0}, b);
                bool typing = random() % 2 == 0;
                TxEditorCommand* command;
                std::string text;
                if (op < 6) {
                    static const char* const typed[] = {"a", "b", " ", "漢"};
                    text = typing ? std::string(typed[random() % 4]) : RandomText(random);
                    command = new TxEditorInsertCommand(a, text, typing);
                    // An empty range makes the replace below a pure insert.
                    to = from;
                } else if (op < 8) {
                    command = new TxEditorDeleteCommand(a, b, typing);
                } else {
                    text = RandomText(random);
                    command = new TxEditorReplaceCommand(a, b, text, typing);
                }
                ASSERT_NE(doc.ExecuteCommand(command, nullptr), nullptr);
                model.replace(from, to - from, text);
                // A merged command leaves the count alone and overwrites the last entry; one after
                // an undo cuts off the redo states.
                states.resize(doc.ChangeCount() + 1);
                states[doc.ChangeCount()] = model;
            }
            std::string bytes = BytesOf(doc);
            ASSERT_EQ(bytes, model) << "seed " << seed << " step " << step;
            ASSERT_EQ(LinesOf(doc), ParseStream(bytes)) << "seed " << seed << " step " << step;
            ASSERT_EQ(doctest_util::RowProblems(doc), "") << "seed " << seed << " step " << step;
        }
        while (doc.Undo(nullptr)) {}
        EXPECT_EQ(BytesOf(doc), original);
        EXPECT_EQ(LinesOf(doc), ParseStream(original));
        while (doc.Redo(nullptr)) {}
        // The last entry is the furthest state, even if the loop ended on an undo.
        EXPECT_EQ(BytesOf(doc), states.back());
        EXPECT_EQ(LinesOf(doc), ParseStream(states.back()));
    }
    SetMessagePresenter(saved);
}

}  // namespace
