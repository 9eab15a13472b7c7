// One keyboard step of ruled-line drawing: which cells it rewrites with which characters, chosen
// from what the neighbouring cells already show so that lines join into corners, tees and crosses.
#pragma once

#include <string>

class TxEditorDoc;

namespace ruled_line {

enum StepDirection { kStepLeft = 0, kStepRight = 1, kStepUp = 2, kStepDown = 3 };

}  // namespace ruled_line

struct TxRuledLineStep {
    int row = 0;         // display row and column of the first text
    int column = 0;
    std::string first;   // the cells of that row
    std::string second;  // vertical steps: the cell of the next row at the same column
    int step = 0;        // -2 or -1 left, +2 or +1 right, -1 up, +1 down
    int direction = 0;   // 0-3 draw left, right, up, down; 4-7 erase
};

// Plans the step from the caret's display row and column with the line type (ruled_line::kAscii,
// kThin, kThick). False at the document's edge: the left column, limitColumn on the right, the
// first or last display row.
bool PlanRuledLineStep(TxEditorDoc* doc, int row, int column, int type, int direction, bool erase, int limitColumn,
                       TxRuledLineStep* out);
