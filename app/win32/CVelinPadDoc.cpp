// The program's document class.
#include "app/win32/CVelinPadDoc.h"

#include "app/DocumentPanes.h"
#include "app/KanjiCodeLists.h"
#include "app/PathKey.h"
#include "app/SaveName.h"
#include "app/win32/TxEditorPropertyPage.h"
#include "app/win32/TxPropertySheet.h"
#include "base/FileSystem.h"
#include "base/ShowMessage.h"
#include "document/DocumentFile.h"
#include "document/DocumentTitle.h"
#include "document/kanji/KanjiCode.h"
#include "framework/CmdUI.h"
#include "framework/DocManager.h"
#include "framework/DocTemplate.h"
#include "framework/WaitCursor.h"
#include "framework/WinApp.h"
#include "language/LangMap.h"
#include "resources/CommandIds.h"
#include "resources/ShellResources.h"
#include "settings/OptionVariables.h"
#include "settings/SettingRow.h"

namespace {

// Joins two halves of a document: TxEditorDoc, which handles the text and its file, and CDocument,
// which keeps the path name and title. New and opened contents are settled first and announced to
// the views afterwards. Saving runs from DoFileSave through DoSave, which settles the name and
// refuses one that is open elsewhere, to OnSaveDocument. Commands and status panes arrive through
// HandleCommand's table, and CDocument gets what the table does not handle.
TxSettingRow rowPropertiesPosition("Workspace", "TxePropPos", nullptr);

const char kSameNameAsOpenFile[] = "既に開いているファイルと同じ名前で保存することはできません.";

// A reopen command's id less this is the kanji code it reads the file in.
constexpr UINT kReopenIdToCode = ID_FILE_REOPEN_SJIS - kKanjiCodeSjis;

}  // namespace

int g_nextOpenEncoding = 0;

bool CVelinPadDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return false;
    // Clearing keeps the path for a reopen; a new document has none.
    file.path.clear();
    TxEditorDoc::OnNewDocument();
    ApplyLanguage(nullptr, false, 0);
    // The views are told last, when contents and language are both in place.
    UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
    return true;
}

bool CVelinPadDoc::OnOpenDocument(const char* path) {
    // A code already set on this document wins over the global request. The request is cleared
    // either way, so it serves one open only, even one that fails.
    if (file.nextLoadCode == 0) SetNextLoadCode(g_nextOpenEncoding);
    g_nextOpenEncoding = 0;
    // Must be read before the load, while it still describes the old contents.
    generationBeforeOpen_ = ContentsGeneration();
    if (!TxEditorDoc::OnOpenDocument(path)) return false;
    UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
    return true;
}

bool CVelinPadDoc::OnSaveDocument(const char* path) {
    return TxEditorDoc::OnSaveDocument(path);
}

void CVelinPadDoc::OnCloseDocument() {
    TxEditorDoc::OnCloseDocument();
    CDocument::OnCloseDocument();
}

void CVelinPadDoc::DeleteContents() {
    TxEditorDoc::DeleteContents();
}

void CVelinPadDoc::SetModifiedFlag(bool modified) {
    // Taken before the two setters, since the title change below needs the state they overwrite.
    const bool wasModified = IsModified();
    TxEditorDoc::SetModifiedFlag(modified);
    CDocument::SetModifiedFlag(modified);
    // Only a real transition touches the title, so repeated calls while typing do not alter it.
    if (modified == wasModified) return;
    SetTitle(TitleForModifiedFlag(GetTitle(), wasModified, modified).c_str());
}

void CVelinPadDoc::SetPathName(const char* path, bool addToRecentFiles) {
    CDocument::SetPathName(path, addToRecentFiles);
    // Reads the path back from the base class, so the title follows the name as stored rather than
    // as passed.
    SetTitle(FileDisplayName(GetPathName()).c_str());
}

void CVelinPadDoc::UpdatePathTitle() {
    if (GetPathName().empty()) return;
    // The old state is given as false because the freshly built name carries no modified mark yet.
    SetTitle(TitleForModifiedFlag(FileDisplayName(GetPathName()), false, IsModified()).c_str());
}

std::string CVelinPadDoc::GetNamingTitle() const { return TitleWithoutModifiedMark(GetTitle()); }

// The result tells which kind of name was given: true for a path, false for a mere title, which
// DoSave must first turn into a file name.
bool CVelinPadDoc::GetPathOrTitle(std::string& name) const {
    name = GetPathName();
    if (!name.empty()) return true;
    name = GetNamingTitle();
    return false;
}

bool CVelinPadDoc::DoFileSave() {
    const std::string path = GetPathName();
    os::FileStatus status;
    // An empty path is not looked up, and readOnly below is consulted only when the status was
    // obtained. A file that has disappeared therefore leads to the prompt.
    const bool known = !path.empty() && os::Files().GetStatus(path, status);
    // The program's own lock is what makes the file read-only while it is open here.
    if (!known || (status.readOnly && !file.fileLocked)) return DoSave(nullptr, true);
    return DoSave(path.c_str(), true);
}

bool CVelinPadDoc::DoSave(const char* path, bool replace) {
    // A code or line end the dialog left for an earlier save that did not happen goes.
    g_nextSaveEncoding = g_nextSaveLineEnd = 0;
    std::string name = path ? path : "";
    if (name.empty()) {
        if (!GetPathOrTitle(name)) {
            // Without a file, a save that names the document proposes its title.
            std::string extension;
            if (m_pDocTemplate) m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt);
            // With replace false, an unnamed document opens the prompt with an empty name; a
            // document with a path proposes that path.
            name = replace ? ProposedSaveName(name, extension) : std::string();
        }
        CWinApp* app = AfxGetApp();
        ModalScope modal;
        if (!app || !app->m_pDocManager ||
            !app->m_pDocManager->DoPromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, false,
                                                  m_pDocTemplate)) {
            // A cancelled prompt ends here with nothing written and the path unchanged.
            return false;
        }
    }
    // Saving to the document's own path skips the scan. Names are compared by path key, and only
    // documents of the same template are looked at.
    if (!SamePathKey(name, GetPathName()) && m_pDocTemplate) {
        for (CDocument* other : m_pDocTemplate->GetOpenDocuments()) {
            if (other != this && SamePathKey(name, other->GetPathName())) {
                ShowMessage(mb::kOk | mb::kIconWarning, "%s", kSameNameAsOpenFile);
                return false;
            }
        }
    }
    CWaitCursor wait;
    // A failed save removes a file it created itself (the file replacement's abort).
    if (!OnSaveDocument(name.c_str())) return false;
    // With replace false the file is written as a copy: the document keeps its path and title.
    if (replace) SetPathName(name.c_str(), true);
    return true;
}

bool CVelinPadDoc::SaveModified() {
    ModalScope modal;
    return CDocument::SaveModified();
}

bool CVelinPadDoc::SetLanguageByName(const std::string& name) {
    TxBindableLanguage* property = LanguageCatalog().FindLanguage(name);
    // The lookup's answer counts only if its name is exactly the one asked for.
    if (!property || property->Name() != name) return false;
    // Already bound counts as success, without the cost of binding again.
    if (property == language.property) return true;
    // Bound whole (scanner, indenter, tab width and states) and kept through later rebinds of
    // this run, but not as the wish the file keeps.
    BindLanguageForRun(name);
    return true;
}

void CVelinPadDoc::ForceEditProhibited(bool on) {
    // A call that changes nothing returns before followReadOnly is cleared, so only a real switch
    // ends the following.
    if (on == IsEditProhibited()) return;
    SetEditProhibited(on);
    file.followReadOnly = false;
}

bool CVelinPadDoc::IsEmpty() const {
    // Empty means one line of length 0; a document without a line list is not empty by this test.
    return lineCount == 1 && lineHead && lineHead->Length() == 0;
}

unsigned long CVelinPadDoc::GetTotalLength() const {
    unsigned long total = 0;
    // Walks every line on each call, so the cost grows with the document; no lines give 0.
    for (const TxTextLine* line = lineHead; line; line = line->next) {
        total += static_cast<unsigned long>(line->GetLengthWithTerminator(false));
    }
    return total;
}

void CVelinPadDoc::OnUpdatePanes(CCmdUI* ui) {
    switch (ui->m_nID) {
    case ID_INDICATOR_KANJI_CODE:
        ui->Enable(true);
        ui->SetText(KanjiCodePaneText(GetKanjiCode()));
        break;
    case ID_INDICATOR_LANGUAGE: {
        TxBindableLanguage* bound = language.property;
        ui->Enable(bound != nullptr);
        std::string title;
        if (bound) {
            // The binding comes from the catalog but the title from the language map; a name the
            // map lacks leaves the title empty.
            if (TxLangProperty* property = LanguageMap().FindLanguage(bound->Name())) title = property->title;
        }
        ui->SetText(bound ? LanguagePaneText(bound->Name(), title).c_str() : "");
        break;
    }
    default:
        // The edit-lock pane lands here, as the last id of the range the command table routes to
        // this method.
        ui->Enable(IsEditProhibited());
        ui->SetText(EditLockPaneText(IsEditProhibited()));
        break;
    }
}

void CVelinPadDoc::OnUpdateReopen(CCmdUI* ui) {
    ui->Enable(!PathName().empty());
    // The offset turns the Shift JIS reopen id into kKanjiCodeSjis, and the other ids follow in
    // step; their order must match the codes.
    ui->SetCheck(static_cast<int>(ui->m_nID - kReopenIdToCode) == ReopenCodeOf(GetKanjiCode()));
}

void CVelinPadDoc::OnReopen(UINT id) {
    const int code = static_cast<int>(id - kReopenIdToCode);
    // Choosing the code already in use does nothing, so the file is not read again.
    if (PathName().empty() || code == ReopenCodeOf(GetKanjiCode())) return;
    CWaitCursor wait;
    ReopenWithEncoding(code, false);
}

void CVelinPadDoc::OnProperties() {
    TxEditorPropertyPage page(*this);
    TxPropertySheet sheet("エディタプロパティ", AfxGetMainWnd());
    sheet.positionRow = &rowPropertiesPosition;
    sheet.AddPage(&page);
    // Anything but OK leaves the document and the options as they were.
    if (sheet.DoModal() != IDOK) return;
    // This one is program-wide, while the values below belong to this document.
    g_optAutoIndent = page.indent;
    // The page holds a number, so it is reduced to true or false before comparing; an unchanged
    // setting leaves followReadOnly alone.
    if ((page.editProhibited != 0) != IsEditProhibited()) {
        SetEditProhibited(page.editProhibited != 0);
        file.followReadOnly = false;
    }
    language.langName = page.language;
    language.langTabWidth = page.tabWidth;
    // A language chosen in the page replaces the one of the command line.
    if (!page.language.empty()) language.runLangName.clear();
    layoutFlags |= layout_flags::kKeepWindowColumn;
    // Comes after the names, tab width and layout flag are stored, so that they are in place when
    // the language is applied.
    ApplyLanguage(nullptr, false, 0);
}

bool CVelinPadDoc::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<CVelinPadDoc>;
    static const Entry kCommands[] = {
        Entry::UpdateUIRange(ID_INDICATOR_KANJI_CODE, ID_INDICATOR_EDIT_LOCK, &CVelinPadDoc::OnUpdatePanes),
        Entry::Command(ID_FILE_PROPERTIES, &CVelinPadDoc::OnProperties),
        Entry::UpdateUIRange(ID_FILE_REOPEN_SJIS, ID_FILE_REOPEN_UTF7, &CVelinPadDoc::OnUpdateReopen),
        Entry::CommandRange(ID_FILE_REOPEN_SJIS, ID_FILE_REOPEN_UTF7, &CVelinPadDoc::OnReopen),
    };
    // The base class is asked only when no table entry handled the id.
    return DispatchCommand(*this, kCommands, id, call, ui) || CDocument::HandleCommand(id, call, ui);
}
