// Random multi-line, move, rectangle and newline commands mixed with typing: the stream invariant and
// row bookkeeping after every step, undo and redo through every recorded state, undo-all and redo-all.
#include "document/commands/AlignCommand.h"
#include "document/commands/ConvertCommand.h"
#include "document/commands/DeleteCommand.h"
#include "document/commands/IndentCommand.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/KillSpaceCommand.h"
#include "document/commands/MoveCommand.h"
#include "document/commands/NewlineCommand.h"
#include "document/commands/QuoteCommand.h"
#include "document/commands/RectangleConvertCommand.h"
#include "document/commands/RectangleDeleteCommand.h"
#include "document/commands/RectangleInsertCommand.h"
#include "document/commands/RectangleMoveCommand.h"
#include "document/commands/RectangleReplaceCommand.h"
#include "document/commands/TabifyCommand.h"
#include "document/commands/UnindentCommand.h"
#include "document/commands/UnquoteCommand.h"
#include "document/commands/UntabifyCommand.h"

#include "document/EditorDoc.h"

#include "DocTestUtil.h"
#include "base/ShowMessage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using doctest_util::BytesOf;
using doctest_util::LinesOf;
using doctest_util::ParseStream;

// Runs random commands on a small document and compares it after each step with a model, a list of
// whole texts indexed by the document's change count. A new command writes its text at the count
// it reaches, while undo and redo must arrive at the text already stored for theirs. Positions,
// texts, rectangles and commands are all drawn from one seeded generator, so the seed and step
// printed on a failure lead back to it in the same build. Messages are answered with OK, so no
// command waits for a user.
int AnswerOk(const char*, unsigned) { return mb::kIdOk; }

TxFilePos RandomCharStart(TxEditorDoc& doc, std::mt19937& random) {
    int line = static_cast<int>(random() % doc.LineCount());
    TxTextLine* record = doc.GetLine(line);
    // Offset 0 is there from the start, so an empty line still has one position to choose and the
    // modulo is never by zero.
    std::vector<int> starts{0};
    // Moves by whole characters, so no position falls inside a multibyte one. The end of the line
    // is included: "ab" gives 0, 1 and 2.
    for (int o = 0; o < record->length;) starts.push_back(o = record->NextCharOffset(o));
    return {line, starts[random() % starts.size()]};
}

std::string RandomText(std::mt19937& random) {
    // CR and LF are also separate pieces, so a pair can form or break where a piece meets its
    // neighbour or the text around it. The modulo below must match the number of pieces.
    static const char* const pieces[] = {"a", "B", " ", "\t", "漢", "ｶﾞ", "\r", "\n", "\r\n", "> ", "　", "xyz"};
    std::string text;
    for (int n = 1 + random() % 4; n > 0; --n) text += pieces[random() % 12];
    return text;
}

TxRect RandomRect(TxEditorDoc& doc, std::mt19937& random) {
    int rows = doc.RowCount();
    // The second and fourth values are rows of the document. Nothing is sorted, so the second
    // corner may lie above the first or on it, and a column of up to 11 may lie beyond a short
    // row.
    return TxRect{static_cast<int>(random() % 12), static_cast<int>(random() % rows), static_cast<int>(random() % 12),
                  static_cast<int>(random() % rows)};
}

TxEditorCommand* RandomCommand(TxEditorDoc& doc, std::mt19937& random) {
    // The two lines come in no order, so commands also get ranges that run backwards.
    int a = static_cast<int>(random() % doc.LineCount());
    int b = static_cast<int>(random() % doc.LineCount());
    int direction = random() % 2 ? 1 : -1;
    // Of the twenty values, 0 to 15 each pick one kind of command, 16 to 18 insert text, and only
    // 19 reaches the default.
    switch (random() % 20) {
    case 0: return new TxEditorIndentCommand(a, b, direction);
    case 1: return new TxEditorUnindentCommand(a, b, direction);
    case 2: return new TxEditorKillSpaceCommand(a, b, direction);
    case 3: return new TxEditorTabifyCommand(a, b, direction, static_cast<int>(random() % 2));
    case 4: return new TxEditorUntabifyCommand(a, b, direction, static_cast<int>(random() % 2));
    case 5: return new TxEditorQuoteCommand(a, b, direction, "> ");
    case 6: return new TxEditorUnquoteCommand(a, b, direction, "> ");
    case 7: return new TxEditorAlignCommand(a, b, direction, static_cast<int>(random() % 3), 20);
    case 8: {
        static const int kinds[] = {0x10000, 0x20000, 0x30000, 0x3F00, 0x3F, 0x4000, 0x8000};
        return new TxEditorConvertCommand(RandomCharStart(doc, random), RandomCharStart(doc, random), direction,
                                          kinds[random() % 7]);
    }
    case 9: {
        TxFilePos from = RandomCharStart(doc, random);
        TxFilePos to = RandomCharStart(doc, random);
        return new TxEditorMoveCommand(from, to, direction, RandomCharStart(doc, random));
    }
    case 10:
        return new TxEditorBlockInsertCommand(RandomText(random), static_cast<int>(random() % doc.RowCount()),
                                              static_cast<int>(random() % 12));
    case 11: return new TxEditorBlockDeleteCommand(RandomRect(doc, random));
    case 12: {
        TxRect rect = RandomRect(doc, random);
        return new TxEditorBlockMoveCommand(rect, static_cast<int>(random() % doc.RowCount()),
                                            static_cast<int>(random() % 12));
    }
    case 13: return new TxEditorBlockReplaceCommand(RandomRect(doc, random), RandomText(random));
    case 14: return new TxEditorBlockConvertCommand(RandomRect(doc, random), random() % 2 ? 0x10000 : 0x3F00);
    case 15:
        return new TxEditorNewlineCommand(static_cast<int>(random() % doc.RowCount()),
                                          static_cast<int>(random() % doc.RowCount()));
    case 16:
    case 17:
    case 18: return new TxEditorInsertCommand(RandomCharStart(doc, random), RandomText(random), false);
    default: {
        // Short deletions, so that the text keeps growing.
        TxFilePos from = RandomCharStart(doc, random);
        // The end starts at `from` and only moves forward, by one to three characters, so this
        // range is in order.
        TxFilePos to = from;
        for (int n = 1 + random() % 3; n > 0; --n) doc.NextCharPos(&to);
        return new TxEditorDeleteCommand(from, to, false);
    }
    }
}

TEST(MultiModelTest, RandomCommandsKeepStreamAndUndoExactly) {
    MessagePresenter saved = SetMessagePresenter(AnswerOk);
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        TxEditorDoc doc;
        // Mixes the three line breaks, empty lines, a tab, trailing blanks, a quoted line and
        // multibyte characters, so most kinds of command find something to work on from the first
        // step.
        const std::string original = "one\rtwo\n\tthree  \r\n> four\r\n\r  five 漢字\nｶﾞｷ\tsix\r\rseven";
        doctest_util::Load(doc, original);
        doc.SetTabWidth(4);
        // Seeds 1 to 6 give the modes 2, 3, 1, 2, 3, 1. As wrapping starts with seed 4, each mode
        // runs once without it and once with it.
        doc.SetLineEndMode(1 + seed % 3);
        if (seed > 3) doc.Relayout(layout_flags::kWordWrap | layout_flags::kHangLineStart, 8);
        // Entry n is the text after n changes, and entry 0 the text as loaded.
        std::vector<std::string> states{original};
        for (int step = 0; step < 800; ++step) {
            int op = static_cast<int>(random() % 8);
            // One step in eight tries undo and one tries redo. When there is nothing to undo or
            // redo, the step runs a random command instead.
            if (op == 0 && doc.CanUndo()) {
                ASSERT_NE(doc.Undo(nullptr), nullptr);
            } else if (op == 1 && doc.CanRedo()) {
                ASSERT_NE(doc.Redo(nullptr), nullptr);
            } else if (doc.ExecuteCommand(RandomCommand(doc, random), nullptr)) {
                // Drops the states that can no longer be redone. After five changes and two undos
                // the count is 3; a new command makes it 4, the list is cut to entries 0 to 4, and
                // entry 4 is overwritten.
                states.resize(doc.ChangeCount() + 1);
                states[doc.ChangeCount()] = BytesOf(doc);
            }
            std::string bytes = BytesOf(doc);
            // Also holds for a command that returned null: the count has not moved, so the bytes
            // must not have changed either.
            ASSERT_EQ(bytes, states[doc.ChangeCount()]) << "seed " << seed << " step " << step;
            // Equal bytes are not enough, since the same bytes could be divided into the wrong
            // lines.
            ASSERT_EQ(LinesOf(doc), ParseStream(bytes)) << "seed " << seed << " step " << step;
            ASSERT_EQ(doctest_util::RowProblems(doc), "") << "seed " << seed << " step " << step;
        }
        while (doc.Undo(nullptr)) {}
        EXPECT_EQ(BytesOf(doc), original);
        EXPECT_EQ(LinesOf(doc), ParseStream(original));
        while (doc.Redo(nullptr)) {}
        // The last entry is the newest change that can be redone, even when the steps ended with
        // some changes undone, because newer states were cut off above.
        EXPECT_EQ(BytesOf(doc), states.back());
    }
    SetMessagePresenter(saved);
}

}  // namespace
