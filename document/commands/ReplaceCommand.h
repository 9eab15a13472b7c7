// Replacing a range with new text; overwrite typing merges into one undo step.
#pragma once

#include "document/commands/EditorCommand.h"

#include <string>

class TxEditorReplaceCommand : public TxEditorCommand {
public:
    // padAt: -1 for a plain replacement, 0 for column-preserving overwrite typing, above 0 the typed
    // length when such typing appends one pad blank.
    TxEditorReplaceCommand(const TxFilePos& a, const TxFilePos& b, int count, const char* bytes, bool mergeable,
                           int padAt);
    TxEditorReplaceCommand(const TxFilePos& a, const TxFilePos& b, const std::string& text, bool mergeable);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int Merge(TxEditorCommand* next) override;
    bool FitsText(TxEditorDoc* doc, bool undo) override { return RangeFitsText(doc, undo); }
    int GetSize() const override { return static_cast<int>(oldText.size() + newText.size()) + 44; }

    const std::string& OldText() const { return oldText; }
    const std::string& NewText() const { return newText; }
    int PadAt() const { return padAt; }

private:
    std::string oldText;
    std::string newText;
    int padAt;

    std::string Body() const;
    void Apply(TxEditorDoc* doc);
    void FixLineEnds(TxEditorDoc* doc) const;
    void SetDoneCaret(TxEditorDoc* doc) const;
    // The new text without its pad blank, and where it ends.
    std::string TypedText() const;
    TxFilePos TypedEnd() const;
};
