// The document class of the program's template: the framework's document around the editor
// core's, with the kanji code chosen for the next open, the command-line switches "lang=",
// "ro" and "rw", the document's status panes and its properties command.
#pragma once

#include <string>

#include "document/EditorDoc.h"
#include "framework/Document.h"

// The kanji code forced for the next open (the open dialog, the switch "k"); 0 detects.
extern int g_nextOpenEncoding;

class CVelinPadDoc : public CDocument, public TxEditorDoc {
public:
    CVelinPadDoc() = default;
    ~CVelinPadDoc() override = default;

    bool OnNewDocument() override;
    bool OnOpenDocument(const char* path) override;
    bool KeptContentsOnFailedOpen() const override { return ContentsGeneration() == generationBeforeOpen_; }
    bool OnSaveDocument(const char* path) override;
    void OnCloseDocument() override;
    void DeleteContents() override;
    // One flag for both halves: the core's edits set it, the framework asks it.
    bool IsModified() const override { return TxEditorDoc::IsModified(); }
    // The title carries " *" while the document is modified.
    void SetModifiedFlag(bool modified = true) override;
    // The title shows the full path or the file name, as the option has it.
    void SetPathName(const char* path, bool addToRecentFiles = true) override;
    std::string GetNamingTitle() const override;
    // Titles the document anew from its path after the option changed; a new document keeps its title.
    void UpdatePathTitle();
    // The full path and true, or the title without its modified mark and false when there is no path.
    bool GetPathOrTitle(std::string& name) const;
    // A file the program made read-only itself is saved in place, any other read-only file
    // under a new name.
    bool DoFileSave() override;
    // Asks for a name when there is none; refuses the file of another open document.
    bool DoSave(const char* path, bool replace = true) override;
    bool SaveModified() override;

    using CDocument::UpdateAllViews;
    using TxEditorDoc::UpdateAllViews;

    // Binds the loaded language of exactly this name for this run, not as the document's wish;
    // false when there is none.
    bool SetLanguageByName(const std::string& name);
    // Switches the edit prohibition; from then on the file's read-only attribute no longer does.
    void ForceEditProhibited(bool on);

    // The text is one empty line.
    bool IsEmpty() const;
    // Bytes of every line with its own line end.
    unsigned long GetTotalLength() const;

    void OnUpdatePanes(CCmdUI* ui);
    // The File menu's reopen commands: the file read again in the command's kanji code.
    void OnUpdateReopen(CCmdUI* ui);
    void OnReopen(UINT id);
    // The properties sheet of the document; what OK took applies at once.
    void OnProperties();

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    unsigned generationBeforeOpen_ = 0;
};
