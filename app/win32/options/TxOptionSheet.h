// The options dialog: the editor, layout, extension-map and colour pages over the settings
// record and copies of the languages; after OK the copies are merged back and the queued change
// messages go to the main window.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/options/OptionChangeQueue.h"
#include "app/win32/TxPropertySheet.h"
#include "language/LangMap.h"

class TxOptionSheet : public TxPropertySheet {
public:
    using LangCopies = std::map<std::string, std::unique_ptr<TxLangProperty>, LangNameLess>;

    explicit TxOptionSheet(CWnd* parent);
    ~TxOptionSheet() override;

    // A copy of every registered language.
    void CopyLanguages();
    // Merges changed language copies into the registered ones and delivers the queued messages to
    // mainWindow (sent to it and its descendants; WM_TX_CHECKEXTERNAL posted to it alone).
    void ApplyChanges(HWND mainWindow);

    LangCopies langCopies;
    OptionChangeQueue pendingMessages;

protected:
    // The new and delete buttons belong to the page shown.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The options dialog on page (negative: the page active when it last closed in this run), over
// the loaded settings record. mainWindow receives the change messages (null: the main window).
// True when it was closed with OK.
bool ShowOptionsSheet(int page, const char* path, CWnd* mainWindow = nullptr);
