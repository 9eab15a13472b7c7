// Documents.
#include "framework/Document.h"

#include <algorithm>

#include "base/PathUtil.h"
#include "base/ShowMessage.h"
#include "framework/DocManager.h"
#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "framework/Resources.h"
#include "framework/View.h"
#include "framework/WaitCursor.h"
#include "framework/WinApp.h"
#include "resources/CommandIds.h"

// Keeps a document's title, path, modified flag and view list, and carries out its saving and
// closing. The view list governs its lifetime: when the last view leaves, OnChangedViewList calls
// OnCloseDocument, which deletes the document unless m_bAutoDelete is clear. Saving ends in
// DoSave, which settles the name, calls OnSaveDocument and then adopts the path. OnCloseDocument
// asks nothing, so SaveModified must come before it wherever changes matter.
CDocument::~CDocument() {
    // Views that are still there lose their document.
    for (CView* view : m_views) view->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* title) {
    m_strTitle = title ? title : "";
    for (CView* view : m_views) {
        if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(true);
    }
}

void CDocument::SetPathName(const char* path, bool addToRecentFiles) {
    std::string full = path ? path : "";
    FullPath(full);
    m_strPathName = full;
    SetTitle(PathFileName(m_strPathName.c_str()));
    if (addToRecentFiles) {
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName.c_str());
    }
}

void CDocument::AddView(CView* view) {
    // A view already listed is ignored, so each view appears once and one RemoveView is enough to
    // drop it.
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
    auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end()) return;
    m_views.erase(found);
    // The view's pointer is cleared first because OnChangedViewList may delete this document;
    // nothing here may touch a member after that call.
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList() {
    // The last view gone takes the document with it.
    if (m_views.empty() && m_bAutoDelete) OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    // A view may add or remove views while it updates; the copy keeps the walk sound.
    std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (view == sender) continue;
        // An earlier view may have removed this one, so the pointer is only compared until it is
        // found in the live list. Views added during the walk are not in the copy and get no
        // update from it.
        if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) continue;
        view->OnUpdate(sender, hint, hintObject);
    }
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    // With an empty path the next DoFileSave asks for a name.
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

// The base reads no file; it only empties the document and marks it unmodified. A derived document
// does the loading, and the caller sets the path afterwards.
bool CDocument::OnOpenDocument(const char*) {
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const char*) {
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument() {
    // Destroying the frames removes the views; the document must outlive that.
    bool autoDelete = m_bAutoDelete;
    // With the flag clear, removing the last view in the loop does not start OnCloseDocument a
    // second time through OnChangedViewList.
    m_bAutoDelete = false;
    while (!m_views.empty()) {
        CView* view = m_views.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (!frame) {
            RemoveView(view);
            continue;
        }
        PreCloseFrame(frame);
        frame->DestroyWindow();
        // A frame that did not take the view with it leaves it here; drop it so the loop ends.
        if (!m_views.empty() && m_views.front() == view) RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // This must stay the last statement, and callers must not use the document after
    // OnCloseDocument returns.
    if (m_bAutoDelete) delete this;
}

bool CDocument::SaveModified() {
    if (!IsModified()) return true;
    std::string name = m_strPathName.empty() ? GetNamingTitle() : std::string(PathFileName(m_strPathName.c_str()));
    if (name.empty()) name = LoadResourceString(AFX_IDS_UNTITLED);
    std::string question = FormatResourceString(AFX_IDP_ASK_TO_SAVE, name.c_str());
    switch (ShowMessage(mb::kYesNoCancel | mb::kIconWarning, "%s", question.c_str())) {
    case mb::kIdCancel: return false;
    // A cancelled name dialog or a failed write gives false, which stops the caller from closing
    // and losing the changes.
    case mb::kIdYes: return DoFileSave();
    default: return true;
    }
}

bool CDocument::CanCloseFrame(CFrameWnd* frame) {
    for (CView* view : m_views) {
        CFrameWnd* other = view->GetParentFrame();
        // With two frames on the document, closing one loses nothing, so the question waits for
        // the last one.
        if (other && other != frame) return true;
    }
    return SaveModified();
}

bool CDocument::DoFileSave() {
    DWORD attributes = m_strPathName.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(m_strPathName.c_str());
    bool askForName = m_strPathName.empty() ||
                      (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY));
    return DoSave(askForName ? nullptr : m_strPathName.c_str());
}

bool CDocument::DoSave(const char* path, bool replace) {
    std::string name = path ? path : "";
    if (name.empty()) {
        // The name goes into the dialog as the suggestion and comes back as the choice.
        name = m_strPathName.empty() ? GetNamingTitle() : m_strPathName;
        CWinApp* app = AfxGetApp();
        if (!app || !app->m_pDocManager ||
            !app->m_pDocManager->DoPromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                                  false, m_pDocTemplate)) {
            return false;
        }
    }
    CWaitCursor wait;
    // A failed write leaves the path and title as they were.
    if (!OnSaveDocument(name.c_str())) return false;
    if (replace) SetPathName(name.c_str());
    return true;
}

bool CDocument::OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) {
    if (HandleCommand(id, call, ui)) return true;
    // The document's own handlers come first; the template sees only what they leave.
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, call, ui);
}

bool CDocument::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<CDocument>;
    static const Entry kCommands[] = {
        Entry::Command(ID_FILE_CLOSE, &CDocument::OnFileClose),
        Entry::Command(ID_FILE_SAVE, &CDocument::OnFileSave),
        Entry::Command(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || CCmdTarget::HandleCommand(id, call, ui);
}

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    // The document may be deleted here, so nothing may follow.
    OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    // A null path forces the name dialog even when the document already has a path.
    DoSave(nullptr);
}
