// The document's link to its observers: hints, the wait cursor, the modified and edit-prohibited flags.
#include "document/EditorDoc.h"

#include "document/DocLanguage.h"
#include "document/DocObserver.h"
#include "document/commands/EditorCommand.h"
#include "settings/OptionVariables.h"

#include <algorithm>

TxEditorDoc::TxEditorDoc()
    : layoutFlags(layout_flags::kHeld), wrapColumn(0), windowColumn(0), tabWidth(8) {}

TxEditorDoc::~TxEditorDoc() = default;

void TxEditorDoc::AddObserver(TxDocObserver* observer) {
    if (std::find(observers.begin(), observers.end(), observer) == observers.end()) observers.push_back(observer);
}

void TxEditorDoc::RemoveObserver(TxDocObserver* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void TxEditorDoc::UpdateAllViews(TxDocObserver* sender, DocHint hint, TxCommandUpdate* update) {
    // A copy: an observer may detach itself while it is told.
    std::vector<TxDocObserver*> targets = observers;
    for (TxDocObserver* observer : targets) {
        if (observer != sender) observer->OnDocUpdate(sender, hint, update);
    }
}

void TxEditorDoc::BeginWaitCursor() {
    if (waitCursorDepth++ == 0) {
        for (TxDocObserver* observer : observers) observer->OnWaitCursor(true);
    }
}

void TxEditorDoc::EndWaitCursor() {
    if (waitCursorDepth > 0 && --waitCursorDepth == 0) {
        for (TxDocObserver* observer : observers) observer->OnWaitCursor(false);
    }
}

void TxEditorDoc::SetModifiedFlag(bool value) {
    if (modified == value) return;
    modified = value;
    // Back at the saved text (by undo or redo): no line differs from the file any more. A load
    // brings no marks and a save clears those of what it wrote.
    if (!value && !settingSavePoint && g_optClearMarksOnSave) ClearChangedMarks(true, 0, -1);
    for (TxDocObserver* observer : observers) observer->OnModifiedChanged(value);
}

void TxEditorDoc::SetEditProhibited(bool value) {
    if (editProhibited == value) return;
    editProhibited = value;
    UpdateAllViews(nullptr, HINT_EDITPROHIBITED, nullptr);
}

const char* TxEditorDoc::GetNewlineString() const {
    static const char* const kNewlines[] = {"", "\r", "\n", "\r\n"};
    return kNewlines[GetLineEndMode()];
}

bool TxEditorDoc::GetSpacesForTab() const {
    int value = boundLanguage ? boundLanguage->TabInsertsSpaces() : 2;
    return value == 0 || value == 1 ? value == 1 : g_optTabInsertsSpaces != 0;
}
