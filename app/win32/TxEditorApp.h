// The editor's application: start-up in its fixed order, the command line, the open policy
// that opens a file here or in a further instance, and exit.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/win32/TxWinApp.h"

class CVelinPadDoc;
class TxSettings;

class TxEditorApp : public TxWinApp {
public:
    TxEditorApp();
    ~TxEditorApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    void ParseCommandLine(CCommandLineInfo& info) override;
    bool ProcessShellCommand(CCommandLineInfo& info) override;

    // The open policy in front of the framework's open and new.
    CDocument* OpenDocumentFile(const char* path) override;
    void OnFileNew() override;
    void OnAppAbout();
    // The options sheet on the page it last closed on.
    void OnOptions();

    // Starts this program again on path (null: a new document), reading it in kanjiCode (0:
    // detected); false when path does not exist or the start failed.
    bool StartNewInstance(const char* path, int kanjiCode = 0);
    // Asks the open document to look for changes made to its file outside; not while one such
    // check is running.
    void CheckDocumentExternal();
    // Runs the waiting messages, then idle work; a quit message is left for the main loop.
    void PumpPendingMessages();
    // Applies the language settings to the open document again (flags: the layout's).
    void ReapplyLanguageSettings(int flags);

    // The document in the main window, null before there is one.
    CVelinPadDoc* ActiveDocument() const;
    const TxCommandLine& CommandLine() const { return commandLine_; }

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    bool StartUp();
    void GoToStartPosition();
    // The message of an open that cannot start another instance.
    void ReportCannotOpen(const char* path);

    std::unique_ptr<TxSettings> settings_;
    TxCommandLine commandLine_;
    bool oleReady_ = false;
    bool checkingExternal_ = false;
};

// The application object.
TxEditorApp* GetEditorApp();
