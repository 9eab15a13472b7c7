// The document manager: the application's templates, the file dialog behind open and save-as,
// and new, open, save-all and close-all over every template.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Takes ownership of the template.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<CDocTemplate*>& GetTemplates() const { return m_templates; }

    // Asks for a file name with the open or save dialog; fileName holds the suggestion and
    // receives the choice. False when the user cancelled.
    virtual bool DoPromptFileName(std::string& fileName, UINT titleId, DWORD flags, bool open,
                                  CDocTemplate* docTemplate);
    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual CDocument* OpenDocumentFile(const char* path);
    virtual bool SaveAllModified();
    virtual void CloseAllDocuments(bool endSession);

private:
    std::vector<CDocTemplate*> m_templates;
};
