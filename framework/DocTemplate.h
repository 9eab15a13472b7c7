// Document templates: the resource id that names a document type's menu, icon, accelerators
// and strings, with the factories of its document, frame and view; the single-document form
// keeps one document and one frame and reuses both.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/CmdTarget.h"
#include "framework/CreateContext.h"

class CDocument;
class CFrameWnd;

using DocumentFactory = std::function<CDocument*()>;
using FrameFactory = std::function<CFrameWnd*()>;

class CDocTemplate : public CCmdTarget {
public:
    // Fields of the document string (resource id in the string table), separated by '\n'.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    ~CDocTemplate() override = default;

    UINT m_nIDResource;
    bool GetDocString(std::string& out, DocStringIndex index) const;

    virtual CDocument* CreateNewDocument();
    // A frame for document loaded from the resources (it is not shown yet).
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    // First updates of the frame's views, activation and showing.
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible = true);
    // Opens path (null: a new document); returns the document or null on failure.
    virtual CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) = 0;
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    virtual CDocument* GetOpenDocument() const = 0;
    // Every open document of this template (the one of GetOpenDocument unless told otherwise).
    virtual std::vector<CDocument*> GetOpenDocuments() const;
    virtual void SetDefaultTitle(CDocument* document);
    virtual bool SaveAllModified();
    virtual void CloseAllDocuments(bool endSession);

protected:
    DocumentFactory m_documentFactory;
    FrameFactory m_frameFactory;
    ViewFactory m_viewFactory;
};

class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) override;
    void AddDocument(CDocument* document) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* GetOpenDocument() const override { return m_pOnlyDoc; }

private:
    CDocument* m_pOnlyDoc = nullptr;
};
