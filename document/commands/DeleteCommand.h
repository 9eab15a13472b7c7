// Deleting a range; forward-delete and backspace runs merge into one undo step.
#pragma once

#include "document/commands/EditorCommand.h"

#include <string>

class TxEditorDeleteCommand : public TxEditorCommand {
public:
    TxEditorDeleteCommand(const TxFilePos& a, const TxFilePos& b, bool mergeable);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int Merge(TxEditorCommand* next) override;
    bool FitsText(TxEditorDoc* doc, bool undo) override { return RangeFitsText(doc, undo); }
    int GetSize() const override { return static_cast<int>(text.size()) + 36; }

    const std::string& Text() const { return text; }

private:
    std::string text;  // the removed bytes
};
