// The options sheet, its language copies and the delivery of the queued changes.
#include "app/win32/options/TxOptionSheet.h"

#include "settings/Settings.h"
#include "app/win32/CVelinPadDoc.h"
#include "app/win32/options/TxColorOptionPage.h"
#include "app/win32/options/TxEditorOptionPage.h"
#include "app/win32/options/TxExtmapOptionPage.h"
#include "app/win32/options/TxLayoutOptionPage.h"
#include "framework/DocManager.h"
#include "framework/DocTemplate.h"
#include "framework/PropertyPage.h"
#include "framework/TxMessages.h"
#include "framework/WinApp.h"
#include "settings/SettingRow.h"

#include <vector>

namespace {

// Runs the options dialog over copies of the registered languages. ShowOptionsSheet builds the
// sheet and its pages and has the languages copied before the dialog opens. After OK the pages
// have queued their messages, and ApplyChanges merges the copies that differ before it delivers
// them, so that the receivers find the new settings in place. After a cancel the copies are simply
// dropped with the sheet.
TxSettingRow& OptionsPositionRow() {
    static TxSettingRow row("Workspace", "OptPos", "");
    return row;
}

// The page active when the sheet last closed, for this run only.
int g_lastOptionsPage = 0;

// The open documents' titles follow the full-path option.
void UpdatePathTitles() {
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pDocManager) return;
    for (CDocTemplate* docTemplate : app->m_pDocManager->GetTemplates()) {
        for (CDocument* document : docTemplate->GetOpenDocuments()) {
            if (auto* editorDocument = dynamic_cast<CVelinPadDoc*>(document)) editorDocument->UpdatePathTitle();
        }
    }
}

}  // namespace

TxOptionSheet::TxOptionSheet(CWnd* parent) : TxPropertySheet("オプション設定", parent) {
    showNewDelete = 1;
    positionRow = &OptionsPositionRow();
}

TxOptionSheet::~TxOptionSheet() = default;

bool TxOptionSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == kNewButtonId || id == kDeleteButtonId) {
        // The active page gets the click as its own WM_COMMAND. The sheet counts it as handled
        // even if that page ignores it.
        if (CPropertyPage* page = GetActivePage()) ::SendMessageA(page->m_hWnd, WM_COMMAND, wParam, lParam);
        return true;
    }
    return TxPropertySheet::OnCommand(wParam, lParam);
}

void TxOptionSheet::CopyLanguages() {
    std::vector<TxLangProperty*> all;
    LanguageMap().GetAllLanguages(all);
    for (TxLangProperty* language : all) {
        auto copy = std::make_unique<TxLangProperty>(language->name);
        language->CopySettings(*copy, false);
        // These three are set beside CopySettings; the merge back in ApplyChanges calls
        // CopySettings alone.
        copy->title = language->title;
        copy->extensions = language->extensions;
        copy->tabWidth = language->tabWidth;
        langCopies[language->name] = std::move(copy);
    }
}

void TxOptionSheet::ApplyChanges(HWND mainWindow) {
    bool languageChanged = false;
    for (auto& entry : langCopies) {
        TxLangProperty* registered = LanguageMap().FindLanguage(entry.first);
        // A language that is no longer registered, or whose copy is equal, is skipped, so that
        // only real changes are marked.
        if (!registered || LangSettingsEqual(*entry.second, *registered)) continue;
        entry.second->CopySettings(*registered, false);
        registered->MarkChanged();
        languageChanged = true;
    }
    // The merge above needs no window; only the messages do.
    if (!mainWindow) return;
    // A changed language calls for this message even when no page queued it. It goes first, and
    // the loop below skips it so that it is sent only once.
    if (pendingMessages.Has(WM_TX_DOCSETTINGSCHANGED) || languageChanged) {
        ::SendMessageA(mainWindow, WM_TX_DOCSETTINGSCHANGED, pendingMessages.Flags(WM_TX_DOCSETTINGSCHANGED), 0);
    }
    for (const auto& entry : pendingMessages.Entries()) {
        const UINT message = entry.first;
        const WPARAM flags = entry.second;
        if (message == WM_TX_DOCSETTINGSCHANGED) continue;
        // Posted and not sent, so the delivery does not wait for it to be handled.
        if (message == WM_TX_CHECKEXTERNAL) {
            ::PostMessageA(mainWindow, message, flags, 0);
            continue;
        }
        ::SendMessageA(mainWindow, message, flags, 0);
        // The send before this reached the main window alone; its child windows are told here.
        CWnd::SendMessageToDescendants(mainWindow, message, flags, 0, true);
    }
}

// path names the document the command came from; no page uses it.
bool ShowOptionsSheet(int page, const char*, CWnd* mainWindow) {
    if (!g_settings) return false;
    if (!mainWindow) mainWindow = AfxGetMainWnd();
    TxOptionSheet sheet(mainWindow);
    TxEditorOptionPage editorPage(g_settings);
    TxLayoutOptionPage layoutPage(g_settings);
    TxExtmapOptionPage extensionPage(g_settings);
    TxColorOptionPage colorPage(g_settings);
    sheet.AddPage(&editorPage);
    sheet.AddPage(&layoutPage);
    sheet.AddPage(&extensionPage);
    sheet.AddPage(&colorPage);
    sheet.SetActivePage(page < 0 ? g_lastOptionsPage : page);
    sheet.CopyLanguages();
    // The extension page reads the copies through this pointer while it initialises, so they must
    // be made and linked before DoModal.
    extensionPage.languages = &sheet.langCopies;

    const bool ok = sheet.DoModal() == IDOK;
    if (ok) {
        sheet.ApplyChanges(mainWindow ? mainWindow->m_hWnd : nullptr);
        if (editorPage.openPolicyChanged) g_settings->SaveOpenPolicy();
        if (editorPage.fullPathTitleChanged) UpdatePathTitles();
    }
    // Remembered after a cancel too; a negative value means no page to remember and keeps the
    // earlier one.
    if (sheet.lastPage >= 0) g_lastOptionsPage = sheet.lastPage;
    return ok;
}
