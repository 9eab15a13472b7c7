// The program's document manager.
#include "app/win32/TxDocManager.h"

#include <cstring>

#include "app/FileFilter.h"
#include "app/KanjiCodeLists.h"
#include "app/win32/CVelinPadDoc.h"
#include "app/win32/TxOpenSaveDialog.h"
#include "base/PathUtil.h"
#include "base/TextUtil.h"
#include "document/DocumentFile.h"
#include "framework/FrameWnd.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "language/LangMap.h"
#include "settings/SettingRow.h"
#include "settings/Settings.h"

namespace {

// Prompts for a file name to open or save and carries the choices made there to the next file
// operation. The front document supplies the language, which shapes the filter list and the
// proposed extension, and the kanji code shown for a save. After OK, the filter and open code go
// to the settings, while codes and line ends go to globals.
TxSettingRow rowFilterIndex("Workspace", "FilterIndex", 0);
TxSettingRow rowOpenEncoding("Workspace", "OpenEncoding", 0);

// "MiscEdit6" bit 5: a saved name takes the chosen filter's extension.
bool AddsFilterExtension() { return g_settings && (g_settings->miscEdit[5] & 0x20) != 0; }

// Null when the main window is not a frame or its active document is of another class.
CVelinPadDoc* FrontDocument() {
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return frame ? dynamic_cast<CVelinPadDoc*>(frame->GetActiveDocument()) : nullptr;
}

std::vector<TxFilterLanguage> FilterLanguages() {
    std::vector<TxLangProperty*> all;
    LanguageMap().GetAllLanguages(all);
    std::vector<TxFilterLanguage> languages;
    for (const TxLangProperty* language : all) languages.push_back({language->name, language->title, language->extensions});
    return languages;
}

int Collate(const char* a, const char* b) { return std::strcoll(a, b); }

}  // namespace

bool TxDocManager::DoPromptFileName(std::string& fileName, UINT titleId, DWORD flags, bool open, CDocTemplate*) {
    CVelinPadDoc* document = FrontDocument();
    // Stands when there is no front document or it has no language.
    std::string languageName = "TEXT";
    if (document && document->LanguageState().property) languageName = document->LanguageState().property->Name();

    std::string extension;
    if (const char* dot = PathExtension(fileName.c_str())) extension = dot;
    if (extension.empty() && document && document->GetPathName().empty()) {
        // Stays when the language is not found or its list yields no first entry.
        std::string firstExtension = "txt";
        if (TxLangProperty* language = LanguageMap().FindLanguage(languageName)) {
            const char* cursor = language->extensions.c_str();
            std::string item;
            // A leading dot is dropped because one is added below: ".c" and "c" both turn "doc1"
            // into "doc1.c".
            if (NextListToken(cursor, item) && !item.empty()) firstExtension = item[0] == '.' ? item.substr(1) : item;
        }
        if (!AddsFilterExtension()) fileName += "." + firstExtension;
    }

    std::string filter;
    int filterIndex = rowFilterIndex.GetInt();
    const int entries = BuildFileFilter(filter, FilterLanguages(), languageName.c_str(), &filterIndex,
                                        extension.empty() ? nullptr : extension.c_str(), &Collate);
    const std::string title = LoadResourceString(titleId);
    TxOpenSaveDialog dialog(open, AddsFilterExtension() ? "" : nullptr, fileName.c_str(),
                            flags | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), AfxGetMainWnd());
    // The remembered index counts from 0, the dialog's from 1: a stored 2 is shown as 3 and saved
    // as 2 again. Clamping keeps an outdated index within the filters built this time.
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(Clamp(filterIndex + 1, 1, entries));
    // Only the pointer is stored, so title must live until DoModal returns.
    if (!title.empty()) dialog.m_ofn.lpstrTitle = title.c_str();
    if (open) {
        dialog.codeIndex = rowOpenEncoding.GetInt();
    } else {
        // Each save starts at the first line-end choice; the last one is not remembered.
        dialog.lineEndIndex = 0;
        dialog.SetKanjiCode(document ? document->GetKanjiCode() : 0);
    }
    // Cancel leaves the remembered filter and codes as they were.
    if (dialog.DoModal() != IDOK) return false;

    rowFilterIndex.SetInt(static_cast<int>(dialog.m_ofn.nFilterIndex) - 1);
    fileName = dialog.GetPathName();
    if (open) {
        rowOpenEncoding.SetInt(dialog.codeIndex);
        g_nextOpenEncoding = dialog.GetKanjiCode();
        FixNameCase(fileName);
    } else {
        const int code = dialog.GetKanjiCode();
        // A code equal to the document's own leaves the global untouched; without a document there
        // is nothing to compare, so the choice is passed on.
        if (!document || code != document->GetKanjiCode()) g_nextSaveEncoding = code;
        g_nextSaveLineEnd = LineEndChoiceAt(dialog.lineEndIndex);
    }
    return true;
}
