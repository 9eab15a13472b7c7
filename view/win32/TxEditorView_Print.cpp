// The editor view's print run: the language's print settings into the printer's device mode,
// the page layout of a TxPrintJob and its pages drawn on the printer DC.
#include "view/win32/TxEditorView.h"

#include "base/ShowMessage.h"
#include "document/EditorDoc.h"
#include "framework/Document.h"
#include "framework/PrintInfo.h"
#include "framework/PrintSeams.h"
#include "language/LangMap.h"
#include "language/LangProperty.h"
#include "view/print/DocumentPrintText.h"
#include "view/print/TxPrintJob.h"
#include "view/win32/GdiPrintSurface.h"
#include "view/win32/TxPreviewDC.h"
#include "view/win32/TxPreviewView.h"

#include <ctime>
#include <memory>

namespace {

// Carries a print or preview run through the calls the framework makes in turn. OnPreparePrinting
// writes the language's settings into the application's shared device mode, OnBeginPrinting builds
// one TxPrintRun, OnPrint draws one page per call from it, and OnEndPrinting frees it. Duplex and
// orientation are read back from the device mode in OnBeginPrinting, so the layout follows what
// the printer is set to by then and not the language's settings alone. The page count is not known
// in advance: OnPrint learns from each page whether it was the last.
constexpr const char* kPreviewFailed = "印刷プレビューを表示できませんでした。";
constexpr const char* kStartBeyondEnd = "指定の印刷開始ページがファイルの終わりを越えています.";

// The document's language, or "TEXT" when it has none.
TxLangProperty* PrintLanguage(TxEditorDoc* doc) {
    // The settings come from the language map's entry with the bound language's name, not from the
    // bound language itself. The TEXT lookup can come back null too, so callers test the result.
    TxBindableLanguage* bound = doc ? doc->LanguageState().property : nullptr;
    TxLangProperty* property = bound ? LanguageMap().FindLanguage(bound->Name()) : nullptr;
    return property ? property : LanguageMap().FindLanguage("TEXT");
}

// Last write time in local time, or nothing when the path is empty, the file cannot be read or a
// conversion fails.
std::optional<std::tm> FileTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &st))
        return std::nullopt;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and
    // months from 1: March 2024 becomes 124 and 2. Both count weekdays from Sunday as 0.
    tm.tm_year = st.wYear - 1900;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_mday = st.wDay;
    tm.tm_hour = st.wHour;
    tm.tm_min = st.wMinute;
    tm.tm_sec = st.wSecond;
    tm.tm_wday = st.wDayOfWeek;
    return tm;
}

// Paper, orientation and duplex of the print settings into the application's device mode.
void ApplyDeviceMode(const PrintSettings& settings, bool direct) {
    HGLOBAL handle = AppPrinter().devMode;
    auto* mode = static_cast<DEVMODEA*>(handle ? GlobalLock(handle) : nullptr);
    if (!mode) return;
    // A size of 0 means there is no device value for the setting, and the printer's own paper
    // stays.
    if (int paper = DevicePaperSize(settings.paper)) {
        mode->dmPaperSize = static_cast<short>(paper);
        // A driver heeds a DEVMODE member only when its dmFields bit is set, so each value written
        // here sets its bit as well.
        mode->dmFields |= DM_PAPERSIZE;
    }
    if (settings.orientation == DMORIENT_PORTRAIT || settings.orientation == DMORIENT_LANDSCAPE) {
        mode->dmOrientation = static_cast<short>(settings.orientation);
        mode->dmFields |= DM_ORIENTATION;
    }
    if (settings.duplex >= DMDUP_SIMPLEX && settings.duplex <= DMDUP_HORIZONTAL) {
        // Read from the device mode after the orientation step, because the duplex value depends
        // on the final orientation. When the settings name no orientation, the printer's own one
        // decides.
        bool landscape = (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
        mode->dmDuplex = static_cast<short>(DeviceDuplexValue(settings.duplex, landscape));
        mode->dmFields |= DM_DUPLEX;
    }
    // A direct run prints one copy, whatever count the device mode still carried; otherwise the
    // count is left alone.
    if (direct) {
        mode->dmCopies = 1;
        mode->dmFields |= DM_COPIES;
    }
    GlobalUnlock(handle);
}

// The printer's duplex value (0 without one) and whether its page is portrait.
void ReadDeviceMode(int* duplex, bool* portrait) {
    *duplex = 0;
    *portrait = true;
    HGLOBAL handle = AppPrinter().devMode;
    auto* mode = static_cast<DEVMODEA*>(handle ? GlobalLock(handle) : nullptr);
    if (!mode) return;
    // Members whose dmFields bit is clear hold nothing meaningful, so the defaults set above stay
    // in force for them.
    if (mode->dmFields & DM_DUPLEX) *duplex = mode->dmDuplex;
    if (mode->dmFields & DM_ORIENTATION) *portrait = mode->dmOrientation != DMORIENT_LANDSCAPE;
    GlobalUnlock(handle);
}

}  // namespace

// Everything one run needs from OnBeginPrinting to OnEndPrinting, owned by the view through
// printRun. Members are destroyed in reverse order, so the job goes before the surface, settings
// and text it was built from; keep it declared last.
struct TxPrintRun {
    explicit TxPrintRun(TxEditorDoc& doc) : text(doc) {}
    DocumentPrintText text;
    PrintSettings settings;
    std::unique_ptr<GdiPrintSurface> surface;
    std::unique_ptr<TxPrintJob> job;
};

void TxEditorView::OnFilePrint(UINT id) {
    // OnPreparePrinting and OnBeginPrinting honour only a stream selection, so the mode is settled
    // before the run starts.
    SetSelectionMode(SELECTION_STREAM, true);
    const bool hideCursor = hideLineCursorInactive;
    hideLineCursorInactive = false;
    printBeyondEnd = false;
    {
        // Checks for outside changes to the file wait while the run is up.
        ModalScope modal;
        // The run's other overrides are called from inside this call, so the line cursor setting
        // is put back only after the last page.
        CView::OnFilePrint(id);
    }
    hideLineCursorInactive = hideCursor;
}

void TxEditorView::OnFilePrintPreview() {
    SetSelectionMode(SELECTION_STREAM, true);
    DoPrintPreview();
}

void TxEditorView::DoPrintPreview() {
    if (!TxPreviewView::Open(this)) ShowMessage(mb::kOk | mb::kIconError, "%s", kPreviewFailed);
}

bool TxEditorView::OnPreparePrinting(CPrintInfo* info) {
    TxLangProperty* language = PrintLanguage(GetEditorDoc());
    // The settings must be in the device mode before DoPreparePrinting, which works from it.
    // Without a default printer there is nothing to write to.
    if (language && LoadDefaultPrinter())
        ApplyDeviceMode(PrintSettings::FromBlock(language->print), info->m_bDirect);
    info->m_bSelectionAllowed = selectionMode == SELECTION_STREAM && HasSelection();
    return DoPreparePrinting(info);
}

void TxEditorView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    // Frees a run that was never ended, since printRun is about to be overwritten.
    EndPrintRun();
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) {
        info->m_bContinuePrinting = false;
        return;
    }
    printRun = new TxPrintRun(*doc);
    TxLangProperty* language = PrintLanguage(doc);
    LangPrintBlock defaults;
    printRun->settings = PrintSettings::FromBlock(language ? language->print : defaults);
    // A preview measures on its attribute DC (the printer's or a stand-in) and draws elsewhere.
    auto* preview = dynamic_cast<TxPreviewDC*>(dc);
    const HDC measure = preview ? preview->Attribute() : dc->GetSafeHdc();
    const PrintDeviceMetrics device = GdiPrintSurface::SheetOf(measure);
    int duplex;
    bool portrait;
    ReadDeviceMode(&duplex, &portrait);

    PrintHeaderInfo header;
    if (CDocument* document = GetDocument()) {
        header.path = document->GetPathName();
        header.title = document->GetNamingTitle();
    }
    header.fileTime = FileTime(header.path);
    std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now)) header.now = *local;

    // Measuring changes the DC's state, so it is saved here and restored below. MM_TEXT makes one
    // logical unit one device pixel, the same mapping OnPrepareDC sets for drawing.
    const int saved = SaveDC(measure);
    SetMapMode(measure, MM_TEXT);
    printRun->surface = std::make_unique<GdiPrintSurface>(measure, device, printRun->settings,
                                                          language ? language->fonts : DefaultPrintFonts());
    TextScanner* scanner = doc->LanguageState().scanner;
    printRun->job = std::make_unique<TxPrintJob>(printRun->settings, scanner, printRun->text, header, duplex, portrait);
    printRun->job->Begin(*printRun->surface);
    // A preview narrows itself to the selection whenever there is one; a real print does so only
    // when the selection was asked for.
    if (selectionMode == SELECTION_STREAM && HasSelection() && (info->m_bPreview || info->m_bSelection)) {
        TxFilePos start = selOriginPos, end = caretPos;
        if (end.line < start.line || (end.line == start.line && end.offset < start.offset)) std::swap(start, end);
        int last = end.line - (end.offset == 0 && end.line > start.line ? 1 : 0);
        printRun->job->SetLineRange(start.line, last);
    }
    RestoreDC(measure, saved);
    // A start page past the end of the text starts no job at all.
    if (!info->m_bPreview && info->m_nFromPage > 1 &&
        !printRun->job->ReachPage(static_cast<int>(info->m_nFromPage))) {
        // Stays set after the run ends, until the next OnFilePrint clears it.
        printBeyondEnd = true;
        info->m_bContinuePrinting = false;
        ShowMessage(mb::kOk | mb::kIconWarning, "%s", kStartBeyondEnd);
    }
}

void TxEditorView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CView::OnPrepareDC(dc, info);
    // Without print info the DC is for the screen and keeps what the base class set.
    if (!info) return;
    SetMapMode(*dc, MM_TEXT);
    dc->SetBkMode(TRANSPARENT);
}

void TxEditorView::OnPrint(CDC* dc, CPrintInfo* info) {
    if (!printRun || !printRun->job) return;
    int saved = dc->SaveDC();
    // The output is chosen anew for each page, as the DC passed in may differ from the one
    // measured in OnBeginPrinting.
    if (auto* preview = dynamic_cast<TxPreviewDC*>(dc))
        printRun->surface->SetOutput(*preview);
    else
        printRun->surface->SetOutput(*dc);
    switch (printRun->job->PrintPage(*printRun->surface, static_cast<int>(info->m_nCurPage))) {
    case TxPrintJob::PageResult::Last:
        // Makes the current page the maximum, which ends the framework's page loop after it.
        info->SetMaxPage(info->m_nCurPage);
        break;
    case TxPrintJob::PageResult::BeyondEnd:
        info->m_bContinuePrinting = false;
        break;
    case TxPrintJob::PageResult::More:
        break;
    }
    dc->RestoreDC(saved);
}

void TxEditorView::OnEndPrinting(CDC* dc, CPrintInfo* info) { EndPrintRun(); }

// May be called with no run up, as deleting null does nothing. The pointer is cleared so that a
// late OnPrint returns early.
void TxEditorView::EndPrintRun() {
    delete printRun;
    printRun = nullptr;
}
