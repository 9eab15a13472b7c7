// The document manager.
#include "framework/DocManager.h"

#include <commdlg.h>

#include "base/PathUtil.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "resources/CommandIds.h"

// Holds the document templates and passes the file commands on to them. The manager owns what
// AddDocTemplate is given, so a template must be allocated with new and added only once. New and
// open use the first template, while saving and closing walk the list in the order added. Opening
// by path first checks whether that file is the open document, and if so activates its frame
// instead of loading it again.
CDocManager::~CDocManager() {
    for (CDocTemplate* docTemplate : m_templates) delete docTemplate;
}

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate) {
    m_templates.push_back(docTemplate);
}

bool CDocManager::DoPromptFileName(std::string& fileName, UINT titleId, DWORD flags, bool open,
                                   CDocTemplate* docTemplate) {
    // The filter: the template's own type (when it names one), then all files.
    std::string filter;
    std::string name, extension;
    if (docTemplate && docTemplate->GetDocString(name, CDocTemplate::filterName) &&
        docTemplate->GetDocString(extension, CDocTemplate::filterExt)) {
        // The dialog expects pairs of display name and pattern, each ended by a null character.
        // The name Text with the extension .txt adds Text and *.txt, so the extension must bring
        // its own dot.
        filter += name + '\0' + "*" + extension + '\0';
    }
    // The second null at the end closes the whole list.
    filter += LoadResourceString(AFX_IDS_ALLFILTER) + '\0' + "*.*" + '\0' + '\0';
    std::string title = LoadResourceString(titleId);

    char buffer[MAX_PATH] = {};
    // Cuts a proposed name that is longer than the buffer, leaving room for the final null.
    lstrcpynA(buffer, fileName.c_str(), sizeof buffer);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    CWnd* owner = AfxGetMainWnd();
    dialog.hwndOwner = owner ? owner->m_hWnd : nullptr;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = sizeof buffer;
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.Flags = flags | OFN_EXPLORER | OFN_PATHMUSTEXIST | (open ? OFN_FILEMUSTEXIST : 0);
    bool chosen = open ? GetOpenFileNameA(&dialog) != FALSE : GetSaveFileNameA(&dialog) != FALSE;
    // When the user cancels, the caller's name stays unchanged.
    if (chosen) fileName = buffer;
    return chosen;
}

void CDocManager::OnFileNew() {
    if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
    std::string fileName;
    if (!DoPromptFileName(fileName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, true, nullptr)) return;
    AfxGetApp()->OpenDocumentFile(fileName.c_str());
}

CDocument* CDocManager::OpenDocumentFile(const char* path) {
    if (m_templates.empty()) return nullptr;
    CDocTemplate* docTemplate = m_templates.front();
    if (path && *path) {
        // The file that is open already is only brought to the front.
        std::string full = path;
        // Makes the path full before the comparison, so that a relative spelling of the open file
        // can match too.
        FullPath(full);
        CDocument* open = docTemplate->GetOpenDocument();
        // A document with an empty path never matches. Letter case is ignored, as Windows file
        // names do.
        if (open && !open->GetPathName().empty() &&
            CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, open->GetPathName().c_str(), -1, full.c_str(), -1) ==
                CSTR_EQUAL) {
            if (!open->GetViews().empty()) {
                if (CFrameWnd* frame = open->GetViews().front()->GetParentFrame()) frame->ActivateFrame();
            }
            return open;
        }
    }
    return docTemplate->OpenDocumentFile(path);
}

bool CDocManager::SaveAllModified() {
    for (CDocTemplate* docTemplate : m_templates) {
        // The first refusal ends the walk, and later templates are not asked.
        if (!docTemplate->SaveAllModified()) return false;
    }
    return true;
}

void CDocManager::CloseAllDocuments(bool endSession) {
    for (CDocTemplate* docTemplate : m_templates) docTemplate->CloseAllDocuments(endSession);
}
