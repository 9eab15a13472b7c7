/*
 * Picks the marker strings for commenting at a document position, or the status text when the
 * language offers none. The scanner state at the offset leads to the sub-language's descriptor,
 * whose markers are then weighed against the request and the switch option. The caller's markers
 * are filled only after that choice has succeeded, so a false return leaves them untouched.
 */
#include "document/CommentMarkers.h"

#include "document/EditorDoc.h"
#include "document/LineScanState.h"
#include "language/TextScanner.h"
#include "settings/OptionVariables.h"

const char kNoLineCommentMessage[] = "言語に行コメントがありません.";
const char kNoBlockCommentMessage[] = "言語にブロックコメントがありません.";

namespace {

bool Has(const char* marker) { return marker && *marker; }

}  // namespace

// Only the last character counts, since that is where the following text would attach; an empty
// marker returns before it is read.
bool IsWordMarker(const char* marker, int length) {
    if (length <= 0) return false;
    const char last = marker[length - 1];
    return (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z');
}

bool ChooseCommentMarkers(TxEditorDoc& doc, const TxFilePos& at, CommentRequest request, TxCommentMarkers* markers,
                          const char** message) {
    *message = nullptr;
    TextScanner* scanner = doc.LanguageState().scanner;
    if (!scanner || !scanner->descriptor) return false;
    // A page switches languages within a line: the markers are those of the one at the offset.
    const int state = GetLineScanState(scanner, doc.GetLine(at.line), at.offset, true, nullptr);
    const LanguageDescriptor& d = scanner->descriptor[state >> kSubLanguageShift];
    const char* lineMarker = request == CommentRequest::LineOrKeyword && Has(d.lineCommentKeyword)
                                 ? d.lineCommentKeyword
                                 : d.lineComment;
    const bool hasLine = Has(lineMarker);
    const bool hasBlock = Has(d.blockCommentOpen) && Has(d.blockCommentClose);
    bool block = request == CommentRequest::Block;
    // With the option on, a request changes kind only when its own markers are missing and the
    // other kind exists. When both are missing it keeps its kind, so the message names what was
    // asked for.
    if (g_optCommentSwitch3) {
        if (block && !hasBlock && hasLine) block = false;
        else if (!block && !hasLine && hasBlock) block = true;
    }
    if (block ? !hasBlock : !hasLine) {
        *message = block ? kNoBlockCommentMessage : kNoLineCommentMessage;
        return false;
    }
    const bool spacing = doc.GetCommentSpacing() != 0;
    markers->block = block;
    markers->open = block ? d.blockCommentOpen : lineMarker;
    markers->close = block ? d.blockCommentClose : "";
    // One blank is added even when both reasons hold: "REM" becomes "REM " with spacing on or off.
    if (spacing || IsWordMarker(markers->open.data(), static_cast<int>(markers->open.size()))) markers->open += ' ';
    if (spacing && block) markers->close.insert(0, 1, ' ');
    return true;
}
