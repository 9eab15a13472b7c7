// Replacing every match of a search in a range of the document as one undo step.
#pragma once

#include "document/commands/MultiCommand.h"

#include <cstdint>
#include <string>

// The outcome of the last replace-all: matches found, and 0 or the search result that stopped it
// (-3 the pattern did not compile, -4 stopped with Esc, -6 a line would exceed its limit).
struct TxReplaceAllResult {
    int count = 0;
    int status = 0;
};
extern TxReplaceAllResult g_replaceAllResult;

class TxEditorMultiReplaceCommand : public TxEditorMultiCommand {
public:
    TxEditorMultiReplaceCommand(const TxFilePos& a, const TxFilePos& b, const std::string& find,
                                const std::string& replacement, int caseSensitive, int searchMode,
                                std::uint32_t fuzzyFlags);

    int Execute(TxEditorDoc* doc) override;

private:
    std::string find;
    std::string replacement;
    int caseSensitive;
    int searchMode;
    std::uint32_t fuzzyFlags;

    TxLineChange* lastChange = nullptr;  // the change the next one on its line may extend
    int lastChangedLine = -1;            // the last line a replacement changed
    bool layoutPending = false;          // it was changed in place and is not laid out yet

    // One match: replaced in its line, or through delete and insert when it or its replacement
    // spans lines. False, with status -6 and the match left as it was, when a line would be too long.
    bool ReplaceMatch(TxEditorDoc* doc, const TxFilePos& at, const TxFilePos& matchEnd, const std::string& matched,
                      const std::string& text, TxFilePos* next);
    // After the walk: lays out the last changed line, folds emptied CR LF pairs and leaves the
    // selection hint; what Execute returns.
    int Finish(TxEditorDoc* doc);
    // Before a change of line: lays out the previous changed line and clears the scanner state of the
    // lines between the two.
    void NoteChangedLine(TxEditorDoc* doc, int line, bool inPlace);
};
