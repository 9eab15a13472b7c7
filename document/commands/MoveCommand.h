// Moving a stream block to another position (drag and drop inside the document).
#pragma once

#include "document/commands/EditorCommand.h"

namespace move_kind {
constexpr std::uint8_t kForward = 0x10;
constexpr std::uint8_t kBackward = 0x20;
constexpr std::uint8_t kSourceJoined = 0x04;  // the cut brought a CR and an LF together
constexpr std::uint8_t kTargetLfJoined = 0x01;
constexpr std::uint8_t kTargetCrJoined = 0x02;
}  // namespace move_kind

class TxEditorMoveCommand : public TxEditorCommand {
public:
    TxEditorMoveCommand(const TxFilePos& a, const TxFilePos& b, int direction, const TxFilePos& target);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override { return 64; }

private:
    TxFilePos sourceStart;
    TxFilePos sourceEnd;
    TxFilePos target;
    TxFilePos resultEnd;

    // The cut text less the bytes that only complete CR LF pairs.
    std::string Body(const std::string& text) const;
    void Cut(TxEditorDoc* doc, std::string* text);
    void FixTargetLineEnds(TxEditorDoc* doc) const;
    void SetHint(TxEditorDoc* doc, const TxFilePos& a, const TxFilePos& b) const;
};
