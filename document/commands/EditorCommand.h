// The base of every undoable change: executed, merged, undone and redone by the document.
#pragma once

#include "document/TextPosition.h"

#include <cstdint>
#include <string>

class TxEditorDoc;

namespace command_flags {
constexpr std::uint8_t kUndoable = 0x80;
constexpr std::uint8_t kWholeLines = 0x40;
constexpr std::uint8_t kSpansLines = 0x20;
constexpr std::uint8_t kRangeExtended = 0x10;
constexpr std::uint8_t kJoinedAtEndLine = 0x08;
constexpr std::uint8_t kDeleteJoinedCrLf = 0x04;
constexpr std::uint8_t kInsertJoinedAtEnd = 0x02;
constexpr std::uint8_t kInsertJoinedAtStart = 0x01;
}  // namespace command_flags

class TxEditorCommand {
public:
    explicit TxEditorCommand(bool mergeable);
    virtual ~TxEditorCommand();
    TxEditorCommand(const TxEditorCommand&) = delete;
    TxEditorCommand& operator=(const TxEditorCommand&) = delete;

    // Work done once before the first Execute.
    virtual void Prepare(TxEditorDoc* doc) {}
    // Applies the change the first time and leaves a hint; 0 when nothing was done.
    virtual int Execute(TxEditorDoc* doc) = 0;
    virtual void Redo(TxEditorDoc* doc) = 0;
    virtual void Undo(TxEditorDoc* doc) = 0;
    // Absorbs next (already executed) and returns the bytes this command grew by; -1 when it cannot.
    virtual int Merge(TxEditorCommand* next) { return -1; }
    // Bytes held, for the undo budget.
    virtual int GetSize() const = 0;
    // Whether the text still holds the positions an undo (or redo) trusts: by default the lines of
    // the start and the end. Commands that cut the range between them need both ends exact.
    virtual bool FitsText(TxEditorDoc* doc, bool undo);

    void SetErrorMessage(const char* text) { errorMessage = text ? text : ""; }
    const std::string& ErrorMessage() const { return errorMessage; }
    void ClearErrorMessage() { errorMessage.clear(); }
    // Whether the command spans enough lines to show the wait cursor.
    bool IsLong(int lines) const { return oldEnd.line - start.line >= lines; }

    std::uint8_t flags;
    bool mergeable;
    bool caretAtStart;
    std::uint8_t kind;
    TxFilePos start;
    TxFilePos oldEnd;
    TxFilePos newEnd;

protected:
    // Both ends of the range an undo (or redo) replaces are character positions, in order.
    bool RangeFitsText(TxEditorDoc* doc, bool undo) const;

private:
    std::string errorMessage;
};
