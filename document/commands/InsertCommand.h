// Inserting text at one position; typed characters merge into one undo step.
#pragma once

#include "document/commands/EditorCommand.h"

#include <string>

class TxEditorInsertCommand : public TxEditorCommand {
public:
    TxEditorInsertCommand(const TxFilePos& at, int count, const char* bytes, bool mergeable);
    TxEditorInsertCommand(const TxFilePos& at, const std::string& text, bool mergeable);

    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int Merge(TxEditorCommand* next) override;
    bool FitsText(TxEditorDoc* doc, bool undo) override { return RangeFitsText(doc, undo); }
    int GetSize() const override { return static_cast<int>(text.size()) + 36; }

    const std::string& Text() const { return text; }

private:
    std::string text;  // as given, with a leading LF or trailing CR that only completed a CR LF pair

    // The bytes really inserted: the text less what the join flags skipped.
    std::string Body() const;
    void FixLineEnds(TxEditorDoc* doc) const;
};
