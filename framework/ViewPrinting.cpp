// The framework's print procedure for a view: the print dialog or the default printer, the
// spooler's document and pages, and the view's steps between them.
#include "framework/Document.h"
#include "framework/PrintInfo.h"
#include "framework/PrintSeams.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "base/ShowMessage.h"
#include "resources/CommandIds.h"

#include <commdlg.h>

#include <string>

namespace {

constexpr const char* kNoPrinter = "プリンタが見つかりません。プリンタを設定してから印刷してください。";
constexpr const char* kPrintFailed = "印刷を開始できませんでした。";

// Keeps the handles the dialog returned, freeing those it replaced.
void KeepSelection(HGLOBAL devMode, HGLOBAL devNames) {
    PrinterSelection& printer = AppPrinter();
    if (printer.devMode && printer.devMode != devMode) GlobalFree(printer.devMode);
    if (printer.devNames && printer.devNames != devNames) GlobalFree(printer.devNames);
    printer.devMode = devMode;
    printer.devNames = devNames;
}

// A DC on the kept printer, for printing without the dialog.
HDC CreateSelectedPrinterDc() {
    PrinterSelection& printer = AppPrinter();
    auto* names = static_cast<DEVNAMES*>(GlobalLock(printer.devNames));
    if (!names) return nullptr;
    const char* base = reinterpret_cast<const char*>(names);
    auto* mode = static_cast<DEVMODEA*>(printer.devMode ? GlobalLock(printer.devMode) : nullptr);
    HDC dc = CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
    if (mode) GlobalUnlock(printer.devMode);
    GlobalUnlock(printer.devNames);
    return dc;
}

}  // namespace

bool LoadDefaultPrinter() {
    if (AppPrinter().devNames) return true;
    if (!Printing().hasDefaultPrinter()) return false;
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.Flags = PD_RETURNDEFAULT;
    if (!Printing().printDialog(&dialog)) return false;
    KeepSelection(dialog.hDevMode, dialog.hDevNames);
    return true;
}

void CWinApp::OnFilePrintSetup() {
    if (!AppPrinter().devNames && !Printing().hasDefaultPrinter()) {
        ShowMessage(mb::kOk | mb::kIconError, "%s", kNoPrinter);
        return;
    }
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    dialog.hDevMode = AppPrinter().devMode;
    dialog.hDevNames = AppPrinter().devNames;
    dialog.Flags = PD_PRINTSETUP;
    BOOL chosen;
    {
        ModalScope modal;
        chosen = Printing().printDialog(&dialog);
    }
    if (chosen) KeepSelection(dialog.hDevMode, dialog.hDevNames);
}

void CView::OnFilePrint(UINT id) {
    CPrintInfo info;
    info.m_bDirect = id == ID_FILE_PRINT_DIRECT;
    RunPrint(info);
}

void CView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    if (info && !info->m_bPreview && info->m_nCurPage > info->GetMaxPage()) info->m_bContinuePrinting = false;
    OnPrepareDC(dc);
}

bool CView::DoPreparePrinting(CPrintInfo* info) {
    if (info->m_bDirect) {
        if (!LoadDefaultPrinter() || !(info->m_hDC = CreateSelectedPrinterDc())) {
            ShowMessage(mb::kOk | mb::kIconError, "%s", kNoPrinter);
            return false;
        }
        info->m_nCopies = 1;
        return true;
    }
    if (!AppPrinter().devNames && !Printing().hasDefaultPrinter()) {
        ShowMessage(mb::kOk | mb::kIconError, "%s", kNoPrinter);
        return false;
    }
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetSafeHwnd();
    dialog.hDevMode = AppPrinter().devMode;
    dialog.hDevNames = AppPrinter().devNames;
    dialog.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | (info->m_bSelectionAllowed ? 0 : PD_NOSELECTION);
    dialog.nMinPage = 1;
    dialog.nMaxPage = 0xFFFF;
    dialog.nFromPage = 1;
    dialog.nToPage = 0xFFFF;
    dialog.nCopies = 1;
    BOOL chosen;
    {
        ModalScope modal;
        chosen = Printing().printDialog(&dialog);
    }
    if (!chosen) {
        // Cancelled says nothing; a failure (no printer at all) says so.
        if (Printing().dialogError() != 0) ShowMessage(mb::kOk | mb::kIconError, "%s", kNoPrinter);
        return false;
    }
    KeepSelection(dialog.hDevMode, dialog.hDevNames);
    info->m_hDC = dialog.hDC;
    info->m_bSelection = (dialog.Flags & PD_SELECTION) != 0;
    if (dialog.Flags & PD_PAGENUMS) {
        info->m_nFromPage = dialog.nFromPage;
        info->m_nToPage = dialog.nToPage;
    }
    info->m_nCopies = dialog.nCopies;
    return info->m_hDC != nullptr;
}

void CView::RunPrint(CPrintInfo& info) {
    if (!OnPreparePrinting(&info)) return;
    CDC dc;
    dc.Attach(info.m_hDC);
    dc.SetPrinting(true);
    OnBeginPrinting(&dc, &info);
    bool started = false;
    if (info.m_bContinuePrinting) {
        std::string title = GetDocument() ? GetDocument()->GetTitle() : std::string();
        DOCINFOA document{};
        document.cbSize = sizeof document;
        document.lpszDocName = title.c_str();
        started = Printing().startDoc(dc, &document) > 0;
        if (!started) ShowMessage(mb::kOk | mb::kIconError, "%s", kPrintFailed);
    }
    if (started) {
        bool failed = false;
        for (info.m_nCurPage = info.m_nFromPage; info.m_nCurPage <= info.m_nToPage; ++info.m_nCurPage) {
            OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting) break;
            if (Printing().startPage(dc) <= 0) {
                failed = true;
                break;
            }
            OnPrint(&dc, &info);
            if (Printing().endPage(dc) <= 0) {
                failed = true;
                break;
            }
        }
        if (failed)
            Printing().abortDoc(dc);
        else
            Printing().endDoc(dc);
    }
    OnEndPrinting(&dc, &info);
    dc.Detach();
    DeleteDC(info.m_hDC);
    info.m_hDC = nullptr;
}
