// Deleting a rectangle: each display row loses its bytes between two columns.
#pragma once

#include "document/commands/EditorCommand.h"
#include "document/commands/RectangleCommand.h"

#include <string>
#include <vector>

class TxEditorBlockDeleteCommand : public TxEditorCommand {
public:
    explicit TxEditorBlockDeleteCommand(const TxRect& rect);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override {
        return static_cast<int>(deleted.size()) + 8 * static_cast<int>(records.size()) + 72;
    }

    struct Record {
        int line = 0;
        int offset = 0;
        int count = 0;
        bool folded = false;  // the emptied LF-only line was folded into the CR-only line before it
    };
    const std::vector<Record>& Records() const { return records; }
    // Every row's bytes followed by the document's newline, top row first.
    const std::string& DeletedText() const { return deleted; }

private:
    TxRect rect;
    std::vector<Record> records;  // top row first
    std::string deleted;
    int totalBytes = 0;
    int newlineLength = 0;

    void DeleteRows(TxEditorDoc* doc, std::vector<std::string>* removed);
};
