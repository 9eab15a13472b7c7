// Pasting a rectangle: each text line into the next display row at one column, the rest appended.
#pragma once

#include "document/commands/EditorCommand.h"

#include <string>
#include <vector>

class TxEditorBlockInsertCommand : public TxEditorCommand {
public:
    TxEditorBlockInsertCommand(const std::string& text, int row, int column);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override { return static_cast<int>(text.size()) + 8 * lineCount + 60; }

    // The rectangle move hands over the text it cut and where it goes.
    void SetTarget(const std::string& newText, int row, int column);
    const std::string& Text() const { return text; }

    static constexpr int kAppended = -1;

    struct Record {
        int line = 0;
        int offset = 0;
        int count = 0;  // bytes inserted; kAppended for the text appended after the end of the document
        int textLine = 0;
    };
    const std::vector<Record>& Records() const { return records; }

private:
    TxDisplayPos target;
    std::string text;
    int lineCount = 0;
    std::size_t restOffset = std::string::npos;  // first byte of the text past the last row
    std::vector<TxFilePos> rowTargets;           // each text line's position, resolved before any insertion
    std::vector<std::pair<int, int>> lineSpans;  // each text line's bytes in text: offset, length
    std::vector<Record> records;
    std::string appended;  // with its newline in front

    void Apply(TxEditorDoc* doc, const Record& record);
};
