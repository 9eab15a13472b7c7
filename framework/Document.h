// A document: its title, path and modified flag, its views and the updates it sends them,
// and the new, open, save and close paths with the question to save changes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/CmdTarget.h"
#include "framework/Object.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title);
    // The document's name in questions and print jobs: the title without what a derived
    // document shows in it besides the name.
    virtual std::string GetNamingTitle() const { return m_strTitle; }
    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the file name); enters it in the recent-file list.
    virtual void SetPathName(const char* path, bool addToRecentFiles = true);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // Views, in the order they were added.
    const std::vector<CView*>& GetViews() const { return m_views; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    // Calls OnUpdate of every view but sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const char* path);
    // Asked after OnOpenDocument failed: true when the document still holds what it held before
    // (the file could not even be opened), so that it is left as it is rather than started over.
    virtual bool KeptContentsOnFailedOpen() const { return false; }
    virtual bool OnSaveDocument(const char* path);
    // Destroys the document's frames and, unless m_bAutoDelete is clear, the document.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Asks "save changes?" when modified; false when the user cancelled or the save failed.
    virtual bool SaveModified();
    // False when closing frame must not go ahead (the last frame of a modified document).
    virtual bool CanCloseFrame(CFrameWnd* frame);
    virtual void PreCloseFrame(CFrameWnd* frame) {}
    // Saves to path, or asks for a name first when path is null; replace makes it the document's path.
    virtual bool DoSave(const char* path, bool replace = true);
    virtual bool DoFileSave();
    virtual void OnChangedViewList();

    bool OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) override;

    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    bool m_bAutoDelete = true;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    std::vector<CView*> m_views;
};
