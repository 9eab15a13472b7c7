// Document templates.
#include "framework/DocTemplate.h"

#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/Resources.h"
#include "framework/View.h"
#include "framework/WaitCursor.h"
#include "framework/WinApp.h"
#include "resources/CommandIds.h"

// Creates a document, its frame and its view from three factories and one resource id, and opens
// or starts documents in the single-document form. OpenDocumentFile ties the steps together: it
// settles or creates the document, finds or creates the frame, fills the contents and only then
// runs the views' first update. Template and document point at each other through m_pOnlyDoc and
// m_pDocTemplate, so AddDocument, RemoveDocument and the destructors must keep both ends in step.
CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_nIDResource(resourceId),
      m_documentFactory(std::move(document)),
      m_frameFactory(std::move(frame)),
      m_viewFactory(std::move(view)) {}

// False means the field came out empty; out is overwritten even then, so a caller must supply its
// own fallback, as SetDefaultTitle does.
bool CDocTemplate::GetDocString(std::string& out, DocStringIndex index) const {
    out = ResourceStringField(LoadResourceString(m_nIDResource), index);
    return !out.empty();
}

CDocument* CDocTemplate::CreateNewDocument() {
    CDocument* document = m_documentFactory ? m_documentFactory() : nullptr;
    // AddDocument is virtual: in the single-document form this also records the document as
    // m_pOnlyDoc.
    if (document) AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other) {
    CFrameWnd* frame = m_frameFactory ? m_frameFactory() : nullptr;
    if (!frame) return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = m_viewFactory;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    // A failed creation must not delete the object behind this function's back.
    frame->m_bAutoDelete = false;
    bool loaded = frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context);
    frame->m_bAutoDelete = true;
    if (!loaded) {
        frame->DestroyWindow();
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible) {
    frame->InitialUpdateFrame(document, makeVisible);
}

std::vector<CDocument*> CDocTemplate::GetOpenDocuments() const {
    std::vector<CDocument*> documents;
    if (CDocument* document = GetOpenDocument()) documents.push_back(document);
    return documents;
}

void CDocTemplate::AddDocument(CDocument* document) {
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
    // A document that now belongs to another template keeps its pointer.
    if (document->m_pDocTemplate == this) document->m_pDocTemplate = nullptr;
}

void CDocTemplate::SetDefaultTitle(CDocument* document) {
    std::string title;
    if (!GetDocString(title, fileNewName)) title = LoadResourceString(AFX_IDS_UNTITLED);
    document->SetTitle(title.c_str());
}

bool CDocTemplate::SaveAllModified() {
    CDocument* document = GetOpenDocument();
    // No open document counts as nothing to save, so the answer is true.
    return !document || document->SaveModified();
}

void CDocTemplate::CloseAllDocuments(bool) {
    // OnCloseDocument asks no question; unsaved changes have to be settled through SaveAllModified
    // first.
    if (CDocument* document = GetOpenDocument()) document->OnCloseDocument();
}

CSingleDocTemplate::~CSingleDocTemplate() {
    // A document that outlives the template would otherwise call RemoveDocument on a destroyed
    // object from its own destructor.
    if (m_pOnlyDoc) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::AddDocument(CDocument* document) {
    m_pOnlyDoc = document;
    CDocTemplate::AddDocument(document);
}

void CSingleDocTemplate::RemoveDocument(CDocument* document) {
    if (m_pOnlyDoc == document) m_pOnlyDoc = nullptr;
    CDocTemplate::RemoveDocument(document);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, bool makeVisible) {
    CDocument* document = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool documentCreated = false;
    bool frameCreated = false;
    if (document) {
        // The one document is reused: its changes are settled first.
        if (!document->SaveModified()) return nullptr;
        // The first view's frame is reused; a document left without views gets a new frame below.
        if (!document->GetViews().empty()) frame = document->GetViews().front()->GetParentFrame();
    } else {
        document = CreateNewDocument();
        if (!document) return nullptr;
        documentCreated = true;
    }
    if (!frame) {
        // Until the frame has its views, the document must not close itself.
        bool autoDelete = document->m_bAutoDelete;
        // A creation that adds a view and then loses it would empty the view list, and the
        // document would delete itself while this function still uses it.
        document->m_bAutoDelete = false;
        frame = CreateNewFrame(document, nullptr);
        document->m_bAutoDelete = autoDelete;
        if (!frame) {
            // The document's destructor calls RemoveDocument, which also resets m_pOnlyDoc. A
            // document that existed before the call is kept.
            if (documentCreated) delete document;
            return nullptr;
        }
        frameCreated = true;
    }

    if (!path) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            if (frameCreated) frame->DestroyWindow();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        if (!document->OnOpenDocument(path)) {
            if (frameCreated) {
                frame->DestroyWindow();
            } else if (!document->KeptContentsOnFailedOpen()) {
                // The old contents are gone: the document starts over as a new one.
                SetDefaultTitle(document);
                document->OnNewDocument();
            }
            return nullptr;
        }
        // The path, title and recent-file entry change only after a successful load.
        document->SetPathName(path);
    }

    CWinApp* app = AfxGetApp();
    // Only the first frame becomes the main window; a later one leaves it alone.
    if (frameCreated && app && !app->m_pMainWnd) app->m_pMainWnd = frame;
    // This comes after loading so that the views first update from the finished contents.
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}
