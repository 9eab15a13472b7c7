// Undo and redo counts of the replace dialog.
#include "app/search/DialogReplacementCounts.h"

// Keeps two numbers per document, with undoable moving between 0 and total: undo lowers it, redo
// raises it, and neither touches total. Documents are told apart by address alone, and one without
// an entry counts as 0.
void DialogReplacementCounts::Record(const void* document) {
    Counts& c = counts_[document];
    c.undoable += 1;
    // After three records and two undos, a new record gives undoable 2 and total 2, which drops
    // the redoable ones.
    c.total = c.undoable;
}

bool DialogReplacementCounts::StepUndo(const void* document) {
    auto found = counts_.find(document);
    if (found == counts_.end() || found->second.undoable < 1) return false;
    --found->second.undoable;
    return true;
}

bool DialogReplacementCounts::StepRedo(const void* document) {
    auto found = counts_.find(document);
    if (found == counts_.end() || found->second.undoable >= found->second.total) return false;
    ++found->second.undoable;
    return true;
}

int DialogReplacementCounts::Undoable(const void* document) const {
    auto found = counts_.find(document);
    return found == counts_.end() ? 0 : found->second.undoable;
}

int DialogReplacementCounts::Total(const void* document) const {
    auto found = counts_.find(document);
    return found == counts_.end() ? 0 : found->second.total;
}
