// The replacements one run of the replace dialog made in each document, so that its undo and
// redo buttons reach exactly those and no further.
#pragma once

#include <unordered_map>

class DialogReplacementCounts {
public:
    // A replacement was made in document (only counted when the document can undo it): it is
    // now the newest, and anything undone before it can no longer be redone.
    void Record(const void* document);

    // Whether the undo button may undo one more of this dialog's replacements.
    bool CanUndo(const void* document) const { return Undoable(document) > 0; }
    // Whether the redo button may redo one this dialog undid.
    bool CanRedo(const void* document) const { return Undoable(document) < Total(document); }

    // Counts one undo (redo) done through the view; false when there is none to do.
    bool StepUndo(const void* document);
    bool StepRedo(const void* document);

    int Undoable(const void* document) const;
    int Total(const void* document) const;

private:
    struct Counts {
        int undoable = 0;
        int total = 0;
    };
    std::unordered_map<const void*, Counts> counts_;
};
