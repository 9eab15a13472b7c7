// Smart indent from the view: the caret line, the selected lines, the whole file, the electric
// characters and the indentation of a new line.
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "document/EditorDoc.h"
#include "document/SmartIndentLine.h"
#include "document/commands/AdjustIndentCommand.h"
#include "document/commands/SmartIndentCommand.h"
#include "language/LangProperty.h"
#include "language/SmartIndent.h"
#include "view/IndentText.h"
#include "view/LanguageOfDocument.h"

namespace {
const char kNoIndenterMessage[] = "この言語にはスマートインデントがありません.";
}  // namespace

// Returns true for a known id even if the command itself is refused.
bool TxEditorView::RunSmartIndentCommand(UINT id) {
    switch (id) {
    case 35465: OnSmartIndentFile(); return true;
    case 35466: OnSmartIndentSelection(); return true;
    default: return false;
    }
}

void TxEditorView::OnSmartIndentSelection() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    // Without a selection the caret line is indented alone, by a different command that also
    // places the caret within the line.
    if (!HasSelection()) {
        SmartIndentCaretLine();
        return;
    }
    if (!doc->LanguageState().indenter) {
        ShowStatusError(kNoIndenterMessage);
        return;
    }
    int first = 0;
    int last = 0;
    GetSelectedLines(&first, &last);
    const bool backwards = caretPos < selOriginPos;
    ExecuteWithHint(new TxSmartIndentCommand(backwards ? last : first, backwards ? first : last, backwards ? -1 : 1));
}

void TxEditorView::OnSmartIndentFile() {
    TxEditorDoc* doc = GetEditorDoc();
    if (doc) SmartIndentLines(0, doc->LineCount() - 1);
}

// Accepts the lines in either order. Negative numbers are refused with a beep, which is also what
// an empty line range from OnSmartIndentFile leads to, as its last line is then -1.
bool TxEditorView::SmartIndentLines(int first, int last) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return false;
    if (first < 0 || last < 0) {
        BeepIfAllowed();
        return false;
    }
    if (!doc->LanguageState().indenter) {
        ShowStatusError(kNoIndenterMessage);
        return false;
    }
    const int lastLine = std::max(doc->LineCount() - 1, 0);
    first = std::min(first, lastLine);
    last = std::min(last, lastLine);
    // The direction is taken after clamping: in 100 lines, 120 and 90 become 99 and 90 with step
    // -1, while 120 and 110 both become 99 with step 1.
    return ExecuteWithHint(new TxSmartIndentCommand(first, last, last < first ? -1 : 1));
}

// Returns 0 only without a document or an indenter; a line that needs no change still gives 1.
int TxEditorView::SmartIndentCaretLine() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return 0;
    Indenter* indenter = doc->GetIndenterForLine(caretPos.line);
    if (!indenter) {
        ShowStatusError(kNoIndenterMessage);
        return 0;
    }
    TxTextLine* line = doc->GetLine(caretPos.line);
    TxIndentPlan plan;
    if (!PlanLineIndent(*indenter, *line, doc->TabWidth(), doc->GetSpacesForTab(), &plan)) return 1;
    // The caret keeps its distance from the code: with codeOffset 4, offset 10 gives 6. A caret
    // inside the old indentation gives 0.
    const int caretOffset = std::max(caretPos.offset - plan.codeOffset, 0);
    // Only the oldCount characters after the kept prefix are replaced.
    ExecuteWithHint(new TxEditorAdjustIndentCommand(TxFilePos{caretPos.line, plan.keep},
                                                    TxFilePos{caretPos.line, plan.keep + plan.oldCount},
                                                    plan.replacement, caretOffset));
    return 1;
}

// Returns 1 only when the new line would begin inside a string, with out untouched. Without an
// indenter, the plain indentation is used.
int TxEditorView::GetSmartIndentString(std::string& out, const TxFilePos& keptEnd, const TxFilePos& caret) {
    TxEditorDoc* doc = GetEditorDoc();
    Indenter* indenter = doc ? doc->GetIndenterForLine(keptEnd.line) : nullptr;
    if (!indenter) {
        BuildIndentString(out, keptEnd);
        return 0;
    }
    TxTextLine* current = doc->GetLine(keptEnd.line);
    TxTextLine* after = doc->GetLine(caret.line);
    // The result is dropped: the call is made for what the indenter takes in from the text before
    // the break. It must precede the call for the text after the caret, whose column is the one
    // used.
    indenter->AnalyzeLine(current->Text(), std::min(keptEnd.offset, current->Length()));
    const int from = std::min(caret.offset, after->Length());
    const int column = indenter->AnalyzeLine(after->Text() + from, after->Length() - from);
    // The special results must be recognised before column is treated as a number.
    if (column == kIndentInString) return 1;
    if (column == kIndentLeaveLine) {
        BuildIndentString(out, keptEnd);
        return 0;
    }
    if (column <= 0) return 0;
    TxIndentStyle style;
    style.tabWidth = doc->TabWidth();
    style.copyWhitespace = doc->GetIndentCopiesWhitespace();
    style.spacesOnly = doc->GetSpacesForTab();
    AppendSmartIndent(out, column, current->Text(), current->Length(), style);
    return 0;
}

// Applies only in indent mode 2 and to single-byte codes.
bool TxEditorView::IsElectricChar(UINT ch) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || ch == 0 || ch > 0xFF || doc->GetIndentMode() != 2) return false;
    Indenter* indenter = doc->LanguageState().indenter;
    if (!indenter) return false;
    TxLangProperty* property = LanguagePropertyOf(doc);
    const std::string electric = property ? property->electricChars : std::string("\x7f");
    // The string "\x7f" is a marker that leaves the choice to the indenter; any other string is
    // itself the list of characters.
    if (electric == "\x7f") return indenter->IsElectricChar(static_cast<int>(ch)) != 0;
    return electric.find(static_cast<char>(ch)) != std::string::npos;
}
