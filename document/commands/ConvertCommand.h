// Converting the characters of a range: width, hiragana and katakana, and letter case.
#pragma once

#include "document/commands/MultiCommand.h"

namespace convert_kind {
constexpr int kWidthAndKanaMask = 0xFFFF;
constexpr int kUpperCase = 0x10000;
constexpr int kLowerCase = 0x20000;
constexpr int kToggleCase = 0x30000;
}  // namespace convert_kind

class TxEditorConvertCommand : public TxEditorMultiCommand {
public:
    TxEditorConvertCommand(const TxFilePos& a, const TxFilePos& b, int direction, int kind);

    int Execute(TxEditorDoc* doc) override;

protected:
    // The rectangle variant sets its range in Prepare.
    explicit TxEditorConvertCommand(int kind);

    // Converts the characters of the line's bytes [from, to), recorded as runs; true when the line
    // changed, with the change of its length in *delta. Not laid out.
    bool ConvertSpan(TxEditorDoc* doc, int index, int from, int to, int* delta);

    int kind;
};

// The converted form of the character at p (with a voicing mark after it) in out; the bytes written, 0
// when it does not change. *consumed gets the source bytes it replaces.
int ConvertCharacter(int kind, const char* p, const char* end, char* out, int* consumed);
