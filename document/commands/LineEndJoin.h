// Edits that would leave a CR-only line followed by an empty LF-only line, which a reader sees as one
// CR LF line: the commands complete the CR LF pair instead, so lines always match their bytes.
#pragma once

#include "document/TextPosition.h"

#include <string>

class TxEditorDoc;

namespace line_end_join {

// Text inserted at pos starts with an LF that completes the CR of the line before.
bool LfCompletesPreviousCr(TxEditorDoc* doc, const TxFilePos& pos, const std::string& text);

// Text inserted at pos ends with a CR that, with the LF ending pos's line there, forms CR LF.
bool CrCompletesLineLf(TxEditorDoc* doc, const TxFilePos& pos, const std::string& text);

// A deletion that would leave an empty LF-only line after a CR-only line: true, and end is moved to the
// next line's start so that the LF goes too.
bool ExtendDeletion(TxEditorDoc* doc, const TxFilePos& start, TxFilePos* end);

void SetLineEnd(TxEditorDoc* doc, int line, int lineEnd);

}  // namespace line_end_join
