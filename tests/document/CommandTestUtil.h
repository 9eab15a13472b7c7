// Running a command on a document and checking its undo and redo byte for byte, with the lines
// always matching how a reader would split their bytes.
#pragma once

#include "DocTestUtil.h"
#include "document/commands/EditorCommand.h"
#include "document/EditorDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace command_test {

inline void ExpectStreamInvariant(TxEditorDoc& doc, const char* when) {
    EXPECT_EQ(doctest_util::ParseStream(doctest_util::BytesOf(doc)), doctest_util::LinesOf(doc)) << when;
    EXPECT_EQ(doctest_util::RowProblems(doc), "") << when;
}

// The document holds bytes, split into lines as a reader would split them, with sound rows.
inline void ExpectState(TxEditorDoc& doc, const std::string& bytes, const char* step) {
    EXPECT_EQ(doctest_util::BytesOf(doc), bytes) << step;
    ExpectStreamInvariant(doc, step);
}

// Two rounds of undo back to before and redo on to after, each state checked.
inline void ExpectUndoRedoRounds(TxEditorDoc& doc, const std::string& before, const std::string& after) {
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(doc.Undo(nullptr), nullptr);
        ExpectState(doc, before, "undo");
        ASSERT_NE(doc.Redo(nullptr), nullptr);
        ExpectState(doc, after, "redo");
    }
}

// Executes the command on the document; when it was recorded, checks that undo gives back before and
// redo gives the same bytes again. Returns whether the command was recorded.
inline bool RunAndCheckUndo(TxEditorDoc& doc, TxEditorCommand* command) {
    std::string before = doctest_util::BytesOf(doc);
    int undoCount = doc.UndoCount();
    bool done = doc.ExecuteCommand(command, nullptr) != nullptr;
    std::string after = doctest_util::BytesOf(doc);
    ExpectStreamInvariant(doc, "after execute");
    if (!done || doc.UndoCount() == undoCount) {
        EXPECT_EQ(after, before) << "a command that was not recorded changed the text";
        return false;
    }
    doc.Undo(nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), before) << "undo";
    ExpectStreamInvariant(doc, "after undo");
    doc.Redo(nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), after) << "redo";
    ExpectStreamInvariant(doc, "after redo");
    return true;
}

}  // namespace command_test
