// The framework's print procedure for a view: the print dialog or the default printer, the
// spooler's document and pages, and the view's steps between them.
#include "framework/Document.h"
#include "framework/FocusKeeper.h"
#include "framework/FrameWnd.h"
#include "framework/PrintInfo.h"
#include "framework/PrintSeams.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "base/ShowMessage.h"
#include "base/win32/FocusStamp.h"
#include "resources/CommandIds.h"

#include <commdlg.h>

#include <string>
#include <vector>

namespace {

// Takes a print job from the menu command to the spooler: OnFilePrint fills a print info,
// DoPreparePrinting puts a printer DC into it, and RunPrint brackets the pages with start and end
// calls and deletes the DC at the end. The printer choice lives in the two global memory handles
// of AppPrinter(), which the setup dialog, the print dialog and the default lookup replace through
// KeepSelection. While pages run, PrintStatus disables the frame and pumps messages, so that a
// cancel reaches RunPrint through a single flag.
constexpr const char* kNoPrinter = "プリンタが見つかりません。プリンタを設定してから印刷してください。";
constexpr const char* kPrintFailed = "印刷を開始できませんでした。";
constexpr const char* kStatusCaption = "印刷";
constexpr const char* kStatusPrinting = "印刷しています:";
constexpr const char* kStatusPage = "ページ %u";
constexpr const char* kStatusCancel = "キャンセル";

// Control ids inside the in-memory template. ShowPage finds its line by kStatusPageId, while the
// fixed heading gets 0xFFFF because nothing looks it up.
constexpr int kStatusDocumentId = 100;
constexpr int kStatusPrinterId = 101;
constexpr int kStatusPageId = 102;

// The print-status box: what is printed where, the page under way, and Cancel, which stops the
// run at the next page or when the spooler next asks.
class PrintStatus {
public:
    // s_current is set before the dialog is created because Proc and AbortProc are plain callbacks
    // with no object of their own. If creation fails, m_window stays null, which every later use
    // tests for, and the run goes on without a box.
    PrintStatus(HWND owner, const std::string& document, const std::string& printer) : m_owner(owner) {
        s_current = this;
        std::vector<WORD> dialog = Template(document, printer);
        m_window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<DLGTEMPLATE*>(dialog.data()),
                                              owner, &Proc, 0);
        if (m_window) {
            HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
            // The template names no font, so the controls would otherwise show the old system
            // font. A stock font needs no deleting.
            for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            // The template leaves out WS_VISIBLE, so the box first appears with its fonts set.
            // UpdateWindow paints it at once, since no messages are pumped until the first
            // Continue.
            ShowWindow(m_window, SW_SHOW);
            UpdateWindow(m_window);
        }
        // The user works in the box only, until the run ends.
        if (m_owner) EnableWindow(m_owner, FALSE);
    }
    ~PrintStatus() {
        // The owner is enabled before the box goes away. In the other order Windows would find the
        // owner disabled and could activate another program's window.
        if (m_owner) EnableWindow(m_owner, TRUE);
        if (m_window) DestroyWindow(m_window);
        s_current = nullptr;
    }
    PrintStatus(const PrintStatus&) = delete;
    PrintStatus& operator=(const PrintStatus&) = delete;

    void ShowPage(UINT page) {
        char text[64];
        wsprintfA(text, kStatusPage, page);
        if (m_window) SetDlgItemTextA(m_window, kStatusPageId, text);
    }
    // Lets the box take its messages; false once the user cancelled.
    bool Continue() {
        MSG message;
        while (!m_cancelled && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The quit message was taken from the queue here, so it is posted again for the
                // application's main loop. The break keeps this loop from swallowing it a second
                // time.
                PostQuitMessage(static_cast<int>(message.wParam));
                m_cancelled = true;
                break;
            }
            // IsDialogMessageA gives the box its keyboard handling, and Escape arrives in Proc as
            // IDCANCEL. Messages for other windows are still dispatched, so those windows can
            // repaint during the run.
            if (!m_window || !IsDialogMessageA(m_window, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            // Cancel greys itself with its click.
            KeepFocusUsable();
        }
        return !m_cancelled;
    }
    // GDI calls this while it spools; FALSE aborts the job. With no box alive the job simply
    // continues.
    static BOOL CALLBACK AbortProc(HDC, int) { return s_current ? s_current->Continue() : TRUE; }

private:
    // Only records the cancel. The box stays until the destructor, because RunPrint still uses it
    // while it unwinds.
    static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_INITDIALOG) return TRUE;
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && s_current) {
            s_current->m_cancelled = true;
            EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
            return TRUE;
        }
        return FALSE;
    }

    static void Align(std::vector<WORD>& out) {
        // Each item of a dialog template must start on a DWORD boundary, which here means an even
        // number of WORDs: after 15 words one zero is added, after 16 none.
        if (out.size() % 2) out.push_back(0);
    }
    static void Text(std::vector<WORD>& out, const std::string& text) {
        // The length -1 makes the count include the terminating null, which the template format
        // needs. If the conversion fails, the single zero element stands as an empty string.
        int count = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
        std::vector<wchar_t> wide(static_cast<size_t>(count > 0 ? count : 1));
        if (count > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), count);
        out.insert(out.end(), wide.begin(), wide.end());
    }
    static void Item(std::vector<WORD>& out, DWORD style, short x, short y, short cx, short cy, WORD id, WORD windowClass,
                     const std::string& text) {
        Align(out);
        const DWORD fullStyle = style | WS_CHILD | WS_VISIBLE;
        // The order is fixed by the item layout: style, extended style, position and size, id. The
        // 0xFFFF then says that a predefined class number follows instead of a class name.
        out.insert(out.end(), {LOWORD(fullStyle), HIWORD(fullStyle), 0, 0, static_cast<WORD>(x), static_cast<WORD>(y),
                               static_cast<WORD>(cx), static_cast<WORD>(cy), id, 0xFFFF, windowClass});
        Text(out, text);
        out.push_back(0);  // no creation data
    }
    // A dialog template in memory, so the framework needs no resource of the program.
    static std::vector<WORD> Template(const std::string& document, const std::string& printer) {
        std::vector<WORD> out;
        const DWORD style = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION;
        // The 5 is the item count and must match the number of Item calls below. The last two
        // zeros mean no menu and the standard dialog class.
        out.insert(out.end(), {LOWORD(style), HIWORD(style), 0, 0, 5, 0, 0, 180, 84, 0, 0});
        Text(out, kStatusCaption);
        constexpr WORD kButton = 0x0080, kStatic = 0x0082;
        Item(out, SS_LEFT, 8, 6, 164, 10, 0xFFFF, kStatic, kStatusPrinting);
        // SS_NOPREFIX shows an ampersand in a document or printer name as it is, instead of
        // underlining the next letter.
        Item(out, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 8, 18, 164, 10, kStatusDocumentId, kStatic, document);
        Item(out, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 8, 30, 164, 10, kStatusPrinterId, kStatic, printer);
        Item(out, SS_LEFT, 8, 44, 164, 10, kStatusPageId, kStatic, "");
        // Centred in the box: (180 - 50) / 2 = 65.
        Item(out, BS_DEFPUSHBUTTON | WS_TABSTOP, 65, 62, 50, 14, IDCANCEL, kButton, kStatusCancel);
        return out;
    }

    static PrintStatus* s_current;
    HWND m_owner;
    HWND m_window = nullptr;
    // Set by Cancel or by WM_QUIT and not cleared again, so each later Continue returns false at
    // once.
    bool m_cancelled = false;
};
PrintStatus* PrintStatus::s_current = nullptr;

// "Device on port" of the printer a DC draws on, from the kept choice.
std::string PrinterName() {
    PrinterSelection& printer = AppPrinter();
    auto* names = static_cast<DEVNAMES*>(printer.devNames ? GlobalLock(printer.devNames) : nullptr);
    if (!names) return std::string();
    const char* base = reinterpret_cast<const char*>(names);
    std::string text = base + names->wDeviceOffset;
    // DEVNAMES holds offsets from its own start, not pointers. A device "Printer A" on port
    // "LPT1:" gives "Printer A (LPT1:)"; an empty port adds nothing.
    if (names->wOutputOffset && base[names->wOutputOffset]) text += std::string(" (") + (base + names->wOutputOffset) + ")";
    GlobalUnlock(printer.devNames);
    return text;
}

// Keeps the handles the dialog returned, freeing those it replaced.
void KeepSelection(HGLOBAL devMode, HGLOBAL devNames) {
    PrinterSelection& printer = AppPrinter();
    // The dialog may hand back the same handle it was given, so a handle is freed only when it
    // differs; otherwise the kept choice would point to freed memory.
    if (printer.devMode && printer.devMode != devMode) GlobalFree(printer.devMode);
    if (printer.devNames && printer.devNames != devNames) GlobalFree(printer.devNames);
    printer.devMode = devMode;
    printer.devNames = devNames;
}

// A DC on the kept printer, for printing without the dialog.
HDC CreateSelectedPrinterDc() {
    PrinterSelection& printer = AppPrinter();
    // Both callers run LoadDefaultPrinter first, so devNames is set by now. The names must stay
    // locked until CreateDCA has read them.
    auto* names = static_cast<DEVNAMES*>(GlobalLock(printer.devNames));
    if (!names) return nullptr;
    const char* base = reinterpret_cast<const char*>(names);
    // Without a DEVMODE the driver's default settings apply.
    auto* mode = static_cast<DEVMODEA*>(printer.devMode ? GlobalLock(printer.devMode) : nullptr);
    HDC dc = CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
    if (mode) GlobalUnlock(printer.devMode);
    GlobalUnlock(printer.devNames);
    return dc;
}

// The system's print or print-setup dialog, a modal loop, with the focus given back after it.
BOOL ShowPrintDialog(PRINTDLGA* dialog) {
    ModalScope modal;
    // Taken before the dialog opens, because the dialog moves the focus to itself.
    HWND focus = GetFocus();
    const BOOL chosen = Printing().printDialog(dialog);
    ReturnFocusNow(focus);
    return chosen;
}

}  // namespace

bool LoadDefaultPrinter() {
    if (AppPrinter().devNames) return true;
    if (!Printing().hasDefaultPrinter()) return false;
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    // Fills in the default printer's handles without showing a dialog. Both handles must be null
    // on entry, which the zero initialisation ensures.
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
    // On Cancel the earlier choice stays as it was.
    if (ShowPrintDialog(&dialog)) KeepSelection(dialog.hDevMode, dialog.hDevNames);
}

void CView::OnFilePrint(UINT id) {
    CPrintInfo info;
    info.m_bDirect = id == ID_FILE_PRINT_DIRECT;
    RunPrint(info);
}

void CView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    // Ends a run whose length is not known in advance. With a last page of 3 and a chosen range of
    // 2 to 10, pages 2 and 3 print, and page 4 clears the flag before it is started.
    if (info && !info->m_bPreview && info->m_nCurPage > info->GetMaxPage()) info->m_bContinuePrinting = false;
    OnPrepareDC(dc);
}

bool CView::DoPreparePrinting(CPrintInfo* info) {
    if (info->m_bPreview) {
        // Preview goes ahead even with no printer; the DC is then null.
        info->m_hDC = LoadDefaultPrinter() ? CreateSelectedPrinterDc() : nullptr;
        return true;
    }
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
    // RunPrint has no copy loop, so copies and collation are left to the driver. PD_RETURNDC makes
    // the dialog create the DC, which RunPrint later deletes.
    dialog.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | (info->m_bSelectionAllowed ? 0 : PD_NOSELECTION);
    dialog.nMinPage = 1;
    dialog.nMaxPage = 0xFFFF;
    dialog.nFromPage = 1;
    dialog.nToPage = 0xFFFF;
    dialog.nCopies = 1;
    if (!ShowPrintDialog(&dialog)) {
        // Cancelled says nothing; a failure (no printer at all) says so.
        if (Printing().dialogError() != 0) ShowMessage(mb::kOk | mb::kIconError, "%s", kNoPrinter);
        return false;
    }
    KeepSelection(dialog.hDevMode, dialog.hDevNames);
    info->m_hDC = dialog.hDC;
    info->m_bSelection = (dialog.Flags & PD_SELECTION) != 0;
    // Without a page range the info keeps the limits it came with.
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
    // dc only borrows the handle; info.m_hDC remains the copy that is deleted below.
    dc.Attach(info.m_hDC);
    dc.SetPrinting(true);
    OnBeginPrinting(&dc, &info);
    bool started = false;
    const std::string title = GetDocument() ? GetDocument()->GetNamingTitle() : std::string();
    // OnBeginPrinting can call the job off by clearing this flag. OnEndPrinting still runs then,
    // as it does when the spooler refuses the document.
    if (info.m_bContinuePrinting) {
        DOCINFOA document{};
        document.cbSize = sizeof document;
        document.lpszDocName = title.c_str();
        started = Printing().startDoc(dc, &document) > 0;
        if (!started) ShowMessage(mb::kOk | mb::kIconError, "%s", kPrintFailed);
    }
    if (started) {
        CFrameWnd* frame = GetTopLevelFrame();
        PrintStatus status(frame ? frame->m_hWnd : nullptr, title, PrinterName());
        Printing().setAbortProc(dc, &PrintStatus::AbortProc);
        bool failed = false;
        for (info.m_nCurPage = info.m_nFromPage; info.m_nCurPage <= info.m_nToPage; ++info.m_nCurPage) {
            // Comes before startPage because it decides whether this page exists at all. Leaving
            // here is a normal end, so the document is finished and not aborted.
            OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting) break;
            status.ShowPage(info.m_nCurPage);
            if (!status.Continue() || Printing().startPage(dc) <= 0) {
                failed = true;
                break;
            }
            OnPrint(&dc, &info);
            if (Printing().endPage(dc) <= 0 || !status.Continue()) {
                failed = true;
                break;
            }
        }
        // Cancel and spooler errors discard the job, while running out of pages completes it. The
        // status box lives to the end of this block, so the frame is enabled again before
        // OnEndPrinting.
        if (failed)
            Printing().abortDoc(dc);
        else
            Printing().endDoc(dc);
    }
    OnEndPrinting(&dc, &info);
    // Detached first, so that dc no longer holds the handle when it is deleted.
    dc.Detach();
    DeleteDC(info.m_hDC);
    info.m_hDC = nullptr;
}
