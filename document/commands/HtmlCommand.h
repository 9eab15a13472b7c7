// The undoable edits of the HTML commands: tags deleted, characters and entities converted,
// element names re-cased, applied from the end of the text backwards.
#pragma once

#include "document/commands/MultiCommand.h"
#include "document/commands/RectangleCommand.h"

#include <string>
#include <vector>

namespace html_command {
constexpr int kDeleteTags = 0;
constexpr int kDeleteTagsInRectangle = 1;
constexpr int kDeleteTagPair = 2;
constexpr int kCharsToEntities = 3;
constexpr int kEntitiesToChars = 4;
constexpr int kTextToHtml = 5;
constexpr int kHtmlToText = 6;
constexpr int kUpperCaseNames = 7;
constexpr int kLowerCaseNames = 8;
// The entity bits of a conversion word's high byte: the entity commands convert every row.
constexpr int kAllEntities = 0x7F00;
}  // namespace html_command

class TxEditorHtmlCommand : public TxEditorMultiCommand {
public:
    // word: the conversion word, one of html_command's kinds in its low byte and the entity rows
    // it converts in its high byte; htmlKind: the document's markup kind (1 HTML, 2 XML, 3 XHTML).
    TxEditorHtmlCommand(int word, const TxFilePos& a, const TxFilePos& b, int direction, int htmlKind);
    // Deletes every tag that meets the display rectangle.
    TxEditorHtmlCommand(const TxRect& rect, int direction, int htmlKind);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;

    int EditCount() const { return static_cast<int>(edits.size()); }

private:
    enum Action { kDelete, kUpper, kLower, kReplace };
    struct Edit {
        TxFilePos start;
        TxFilePos end;
        Action action;
        std::string text;
    };

    int conversionWord;
    int htmlKind;
    TxRect rectangle;
    TxFilePos selectionEnd;
    bool partnerBefore = false;
    std::vector<Edit> edits;  // in text order; the last is the newest

    void AddEdit(const TxFilePos& from, const TxFilePos& to, Action action, const std::string& text = {});
    void CollectTokenEdits(TxEditorDoc* doc);
    void CollectRectangleTags(TxEditorDoc* doc);
    void SetHint(TxEditorDoc* doc, const TxFilePos& end);
};
