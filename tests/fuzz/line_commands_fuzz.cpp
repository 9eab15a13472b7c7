// Replace-all, line sort and line reverse over any bytes: every command ends, the lines always match
// how a reader splits their bytes, and undo and redo give the texts back byte for byte. Then typing
// and deleting at the old end of the text, a position the command may have left outside it: the
// document takes such an edit only where it fits, and its undo gives the text back.
#include "base/ShowMessage.h"
#include "document/EditorDoc.h"
#include "document/commands/DeleteCommand.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/LineReverseCommand.h"
#include "document/commands/LineSortCommand.h"
#include "document/commands/MultiReplaceCommand.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* const kBreaks[] = {"", "\r", "\n", "\r\n"};

std::string BytesOf(TxEditorDoc& doc) {
    std::string bytes;
    for (TxTextLine* line = doc.Head(); line; line = line->next) {
        bytes.append(line->Text(), line->length);
        bytes += kBreaks[line->Terminator()];
    }
    return bytes;
}

// Each line's terminator is what a reader would find after its text: a CR-only line is never
// followed by a line that starts with LF, and a line's text holds no break.
void CheckLines(TxEditorDoc& doc) {
    for (TxTextLine* line = doc.Head(); line; line = line->next) {
        for (int i = 0; i < line->length; ++i) {
            if (line->Text()[i] == '\r' || line->Text()[i] == '\n') std::abort();
        }
        if (!line->next && line->Terminator() != kLineEndNone) std::abort();
        if (line->next && line->Terminator() == kLineEndNone) std::abort();
        if (line->Terminator() == kLineEndCr && line->next->length == 0 && line->next->Terminator() == kLineEndLf) {
            std::abort();
        }
    }
}

int AnswerOk(const char*, unsigned) { return mb::kIdOk; }

// Splits data at the first two NUL bytes: find text, replacement, document.
std::string Take(const char*& p, const char* end) {
    const char* start = p;
    while (p < end && *p != '\0') ++p;
    std::string part(start, p);
    if (p < end) ++p;
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    SetMessagePresenter(AnswerOk);
    const int choice = data[0];
    const char* p = reinterpret_cast<const char*>(data + 1);
    const char* end = reinterpret_cast<const char*>(data + std::min<std::size_t>(size, 4096));
    std::string find = Take(p, end);
    std::string replacement = Take(p, end);
    TxEditorDoc doc;
    TxFilePos textEnd;
    doc.InsertText({0, 0}, &textEnd, static_cast<int>(end - p), p);
    CheckLines(doc);
    const std::string before = BytesOf(doc);
    doc.GetEndPosition(&textEnd);
    TxEditorCommand* command;
    switch (choice % 4) {
    case 0: command = new TxEditorLineSortCommand(0, doc.LineCount() - 1, 1, choice & 0x10); break;
    case 1: command = new TxEditorLineReverseCommand(choice >> 4, doc.LineCount() - 1, 1); break;
    default:
        command = new TxEditorMultiReplaceCommand({0, 0}, textEnd, find, replacement, choice & 0x10,
                                                  (choice >> 2) & 3, (choice & 0x20) ? 0x00FF0000 : 0);
        break;
    }
    g_sortIgnoreBlanks = (choice & 0x40) != 0;
    int undoCount = doc.UndoCount();
    doc.ExecuteCommand(command, nullptr);
    CheckLines(doc);
    const std::string after = BytesOf(doc);
    if (doc.UndoCount() > undoCount) {
        doc.Undo(nullptr);
        CheckLines(doc);
        if (BytesOf(doc) != before) std::abort();
        doc.Redo(nullptr);
        CheckLines(doc);
        if (BytesOf(doc) != after) std::abort();
    }
    const TxFilePos stale = textEnd;
    TxFilePos lineStart{stale.line, 0};
    TxEditorCommand* edits[] = {new TxEditorInsertCommand(stale, "\r\n", true),
                                new TxEditorDeleteCommand(lineStart, stale, false)};
    for (TxEditorCommand* edit : edits) {
        const std::string unedited = BytesOf(doc);
        const bool fits = doc.IsCharPosition(edit->start) && doc.IsCharPosition(edit->oldEnd);
        undoCount = doc.UndoCount();
        if ((doc.ExecuteCommand(edit, nullptr) != nullptr) && !fits) std::abort();
        CheckLines(doc);
        if (doc.UndoCount() > undoCount) {
            const std::string edited = BytesOf(doc);
            if (!doc.Undo(nullptr) || BytesOf(doc) != unedited) std::abort();
            if (!doc.Redo(nullptr) || BytesOf(doc) != edited) std::abort();
        }
    }
    return 0;
}
