// Planning the rows of one text paint.
#include "view/TextRowPlanner.h"

#include "document/EditorDoc.h"
#include "language/Regex.h"
#include "language/TextScanner.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"

#include <climits>

// Plans a paint row by row: PlanRow finds the line behind a display row, StartLine colours that
// line once, and the wrapped rows after it reuse the spans and search hits. Scanner state flows
// from line to line through lineEnd_ and states_, so rows are expected in ascending order. The
// constructor also writes the shared g_subLangBackgrounds[0], which a later planner with another
// background overwrites. The initialisers read members set before them, so the declaration order
// of scanner_, subLangBack_ and states_ matters.
TxTextRowPlanner::TxTextRowPlanner(const TxPaintSetup& setup)
    : setup_(setup),
      scanner_(setup.doc->LanguageState().scanner),
      subLangBack_(scanner_ && scanner_->descriptor && scanner_->descriptor->subLanguageColoring),
      states_(*setup.doc, scanner_) {
    // Sub-language 0 falls back to this paint's background.
    g_subLangBackgrounds[0] = setup.background;
}

void TxTextRowPlanner::StartLine(TxTextLine* line, int index) {
    int state;
    if (lineIndex_ >= 0 && index > lineIndex_ && states_.CarriesState()) {
        // Rows skipped since the last painted line still carry their states on.
        state = lineEnd_.state;
        TxTextLine* skipped = setup_.doc->GetLine(lineIndex_ + 1);
        for (int i = lineIndex_ + 1; i < index && skipped; ++i, skipped = skipped->next) {
            state = ScanLineEndState(*scanner_, skipped->Text(), skipped->length, state);
            states_.StoreEndState(skipped, i, state);
        }
    } else {
        state = states_.StartState(index);
    }
    // A language that carries no state starts afresh on each line, whatever was stored.
    if (!states_.CarriesState()) state = kFirstLineState;
    lineEnd_ = ColorLine(scanner_, line->Text(), line->length, state, subLangBack_, spans_);
    states_.StoreEndState(line, index, lineEnd_.state);
    lineIndex_ = index;
    // Must come before the test: an empty line skips the search and would otherwise keep the
    // previous line's hits.
    hits_.clear();
    if (setup_.hitPattern && line->length > 0) FindSearchHits(*setup_.hitPattern, line->Text(), line->length, hits_);
}

void TxTextRowPlanner::RowBackground(const TxTextLine* line, bool caretRow, TxRowInput& in) const {
    // The first match wins: line cursor, then line mark, then changed line. Only the plain paint
    // background clears fixedBack again.
    in.fixedBack = true;
    if (caretRow && g_optLineCursor == 3 && setup_.lineCursorShown)
        in.rowBack = g_colorLineCursorBack;
    else if (line->LineMark() != 0)
        in.rowBack = g_lineMarkColors[line->LineMark()];
    else if (line->IsChanged() && (g_changedLineMode & 2))
        in.rowBack = g_colorChangedLineBack;
    else {
        in.rowBack = setup_.background;
        in.fixedBack = false;
    }
}

void TxTextRowPlanner::RowSelection(int row, int rowBegin, TxRowInput& in) const {
    const TxPaintSelection& sel = setup_.selection;
    if (sel.kind == TxPaintSelection::kNone || row < sel.firstRow || row > sel.lastRow) return;
    if (sel.kind == TxPaintSelection::kRectangle) {
        if (sel.right > sel.left) {
            in.rectLeft = sel.left;
            in.rectRight = sel.right;
        }
        return;
    }
    // Offsets count bytes from the start of the file line, not of the row. A selection over rows 2
    // to 4 starts at its own offset on row 2, covers row 3 from rowBegin on, and stops at its end
    // offset on row 4.
    in.selBegin = row == sel.firstRow ? sel.first.offset : rowBegin;
    in.selEnd = row == sel.lastRow ? sel.last.offset : INT_MAX;
    // The row end counts as selected where the selection runs on to the next row.
    in.endSelected = row != sel.lastRow;
}

bool TxTextRowPlanner::PlanRow(int row, TxRowPlan& plan) {
    TxEditorDoc& doc = *setup_.doc;
    int rowInLine = 0;
    TxTextLine* line = doc.GetLineByRow(row, &rowInLine);
    if (!line || row < 0 || row >= doc.RowCount()) return false;
    // Taken right after the lookup by row, before StartLine makes further document lookups.
    int index = doc.CacheIndex();
    // Further wrapped rows of the same line skip this and keep spans_, hits_ and lineEnd_.
    if (index != lineIndex_) StartLine(line, index);

    TxRowInput in;
    int length = 0;
    const char* rowText = doc.GetRowText(line, rowInLine, &length);
    in.text = line->Text();
    in.rowBegin = static_cast<int>(rowText - line->Text());
    in.rowEnd = in.rowBegin + length;
    in.tabWidth = doc.TabWidth() > 0 ? doc.TabWidth() : 8;
    // Only a line's last row shows an end; 4 stands for the end of the document's last line, where
    // there is no next line.
    if (rowInLine == line->rows - 1) in.endKind = line->next ? static_cast<int>(line->Terminator()) : 4;
    in.spans = &spans_;
    in.plainColor = g_classColors[0];
    in.endBack = lineEnd_.back;
    plan.caretRow = row == setup_.caretRow;
    RowBackground(line, plan.caretRow, in);
    RowSelection(row, in.rowBegin, in);
    in.marks = setup_.marks;
    in.firstColumn = setup_.firstColumn;
    in.lastColumn = setup_.lastColumn;
    in.splitWide = setup_.splitWide;
    in.hits = hits_.empty() ? nullptr : &hits_;
    in.colors = CurrentRowColors();
    BuildRowRuns(in, plan.runs);
    plan.line = line;
    plan.lineIndex = index;
    plan.rowInLine = rowInLine;
    return true;
}
