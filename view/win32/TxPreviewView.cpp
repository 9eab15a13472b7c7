// The print preview window: page turning, zoom and the frame's preview mode.
#include "view/win32/TxPreviewView.h"

#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "resources/CommandIds.h"
#include "resources/PreviewResources.h"
#include "view/win32/GdiPrintSurface.h"
#include "view/win32/TxPreviewBar.h"
#include "view/win32/TxPreviewDC.h"

#include <algorithm>
#include <climits>

namespace {

// Posted to itself: the preview closes outside the handler of the command that asked for it.
constexpr UINT kClosePreview = WM_APP + 0x120;
constexpr int kScrollLine = 32;

constexpr COLORREF kBackground = 0x808080;
constexpr COLORREF kShadow = 0x404040;
constexpr int kShadowOffset = 3;

}  // namespace

TxPreviewView::TxPreviewView(CView* printView, CFrameWnd* frame)
    : m_printView(printView), m_printWindow(printView->m_hWnd), m_frame(frame) {
    m_info.m_bPreview = true;
}

bool TxPreviewView::Open(CView* printView) {
    CFrameWnd* frame = printView ? printView->GetParentFrame() : nullptr;
    HWND client = frame ? ::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST) : nullptr;
    if (!client) return false;
    auto* preview = new TxPreviewView(printView, frame);
    if (!preview->Begin()) {
        delete preview;
        return false;
    }
    // The frame's client steps aside for the preview.
    preview->m_client = client;
    ::SetWindowLongPtrA(client, GWLP_ID, IDW_PREVIEW_HIDDEN_CLIENT);
    const char* windowClass = RegisterWindowClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!preview->CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 0, 0), frame,
                           AFX_IDW_PANE_FIRST)) {
        // The window never came, so its object is still ours.
        ::SetWindowLongPtrA(client, GWLP_ID, AFX_IDW_PANE_FIRST);
        preview->End(true);
        delete preview;
        return false;
    }
    ::ShowWindow(client, SW_HIDE);
    // The frame's own bars and menu step aside first, so that the preview's bar stays.
    frame->BeginPreviewMode();
    auto* bar = new TxPreviewBar;
    if (bar->Create(frame, preview->m_hWnd)) {
        preview->m_bar = bar;
    } else {
        delete bar;
    }
    frame->SetActiveView(preview);
    frame->RecalcLayout();
    preview->SetFocus();
    preview->UpdateScrollBars();
    return true;
}

bool TxPreviewView::Begin() {
    if (!m_printView->OnPreparePrinting(&m_info)) return false;
    // Without a printer the pages are measured on a memory DC, at the virtual printer's size.
    if (m_info.m_hDC) {
        m_attribute.Attach(m_info.m_hDC);
    } else if (!m_attribute.CreateCompatibleDC(nullptr)) {
        return false;
    }
    m_attribute.SetPrinting(true);
    m_sheet = GdiPrintSurface::SheetOf(m_attribute);
    HDC screen = ::GetDC(nullptr);
    {
        TxPreviewDC begin(screen, m_attribute);
        m_printView->OnBeginPrinting(&begin, &m_info);
    }
    ::ReleaseDC(nullptr, screen);
    m_begun = true;
    m_modal = std::make_unique<ModalScope>(false);
    if (!m_info.m_bContinuePrinting) {
        End(true);
        return false;
    }
    if (m_info.GetMaxPage() != 0xFFFF) m_pages.EndsAt(static_cast<int>(m_info.GetMaxPage()));
    return true;
}

void TxPreviewView::End(bool restore) {
    if (m_ended) return;
    m_ended = true;
    if (m_begun && ::IsWindow(m_printWindow)) m_printView->OnEndPrinting(&m_attribute, &m_info);
    m_begun = false;
    m_modal.reset();
    if (m_info.m_hDC) {
        // The printer's DC came from the preparation; this object only borrowed it.
        m_attribute.Detach();
        DeleteDC(m_info.m_hDC);
        m_info.m_hDC = nullptr;
    }
    // Going away with the frame, the bar takes itself off the frame (and may already have).
    if (m_bar && restore) {
        if (m_bar->m_pDockSite) m_bar->m_pDockSite->RemoveControlBar(m_bar);
        m_bar->DestroyWindow();
    }
    m_bar = nullptr;
    // Going away, the frame puts its menu back itself, so that it is destroyed with it.
    if (!restore || !m_frame->m_hWnd) return;
    m_frame->EndPreviewMode();
    if (m_client) {
        if (m_hWnd) ::SetWindowLongPtrA(m_hWnd, GWLP_ID, 0);
        ::SetWindowLongPtrA(m_client, GWLP_ID, AFX_IDW_PANE_FIRST);
        ::ShowWindow(m_client, SW_SHOW);
    }
    m_frame->RecalcLayout();
    if (::IsWindow(m_printWindow)) {
        m_frame->SetActiveView(m_printView);
        ::SetFocus(m_printWindow);
    }
}

void TxPreviewView::OnDestroy() {
    // Taken down with the frame: the run still ends.
    End(false);
    CView::OnDestroy();
}

PreviewRequest TxPreviewView::Request() const {
    CRect client = GetClientRect();
    HDC screen = ::GetDC(nullptr);
    PreviewRequest request{client.Width(), client.Height(), GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY),
                           m_sheet, m_pages.shown, m_zoom, m_scrollX, m_scrollY};
    ::ReleaseDC(nullptr, screen);
    return request;
}

PreviewLayout TxPreviewView::Layout() const { return LayOutPreview(Request()); }

void TxPreviewView::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    CRect client = GetClientRect();
    // Drawn off screen first, so turning pages does not flicker.
    CDC memory;
    if (memory.CreateCompatibleDC(nullptr)) {
        HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1, client.Width()), std::max(1, client.Height()));
        HGDIOBJ old = memory.SelectObject(bitmap);
        OnDraw(&memory);
        ::BitBlt(dc, 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
        DeleteObject(bitmap);
    }
    EndPaint(m_hWnd, &paint);
}

void TxPreviewView::OnDraw(CDC* dc) {
    CRect client = GetClientRect();
    dc->FillSolidRect(client, kBackground);
    if (m_ended) return;
    const PreviewLayout layout = Layout();
    const int before = m_pages.last;
    for (int i = 0; i < layout.pageCount; ++i) {
        if (i == 1 && !m_pages.ShowsSecond()) break;
        DrawSheet(*dc, layout.pages[i], m_pages.current + i);
    }
    // The text's end turned up while drawing: the buttons and the scroll bar learn of it.
    if (m_pages.last != before) {
        UpdateScrollBars();
        Invalidate(false);
    }
}

void TxPreviewView::DrawSheet(CDC& dc, const PrintRect& sheet, int page) {
    const RECT paper{sheet.left, sheet.top, sheet.right, sheet.bottom};
    const RECT shadow{paper.left + kShadowOffset, paper.top + kShadowOffset, paper.right + kShadowOffset,
                      paper.bottom + kShadowOffset};
    dc.FillSolidRect(shadow, kShadow);
    dc.FillSolidRect(paper, RGB(255, 255, 255));

    m_info.m_nCurPage = static_cast<UINT>(page);
    m_info.m_bContinuePrinting = true;
    const int saved = dc.SaveDC();
    {
        TxPreviewDC preview(dc, m_attribute);
        m_printView->OnPrepareDC(&preview, &m_info);
        preview.MapPage(m_sheet, paper);
        if (m_info.m_bContinuePrinting) m_printView->OnPrint(&preview, &m_info);
    }
    dc.RestoreDC(saved);
    if (!m_info.m_bContinuePrinting) {
        m_pages.EndsAt(std::max(1, page - 1));
    } else if (m_info.GetMaxPage() != 0xFFFF) {
        m_pages.EndsAt(static_cast<int>(m_info.GetMaxPage()));
    }
    // The sheet's edge, drawn last so that nothing printed covers it.
    HGDIOBJ oldBrush = dc.SelectStockObject(NULL_BRUSH);
    HGDIOBJ oldPen = dc.SelectStockObject(BLACK_PEN);
    dc.Rectangle(paper);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void TxPreviewView::FindLastPage() {
    if (m_ended || m_pages.last > 0) return;
    // The pages after the current one are drawn off screen until the text's end turns up; each is
    // laid out once, as turning to it would.
    CDC offScreen;
    if (!offScreen.CreateCompatibleDC(nullptr)) return;
    const PrintRect sheet = Layout().pages[0];
    for (int page = m_pages.current + 1; m_pages.last == 0 && page < 0xFFFF; ++page)
        DrawSheet(offScreen, sheet, page);
}

void TxPreviewView::Changed() {
    UpdateScrollBars();
    Invalidate(false);
}

void TxPreviewView::UpdateScrollBars() {
    if (!m_hWnd) return;
    if (m_zoom > 0) {
        // A bar shown or hidden resizes the client area, and with it the pan's range: the bars
        // come first, the sizes after.
        const PreviewLayout before = Layout();
        ShowScrollBar(SB_HORZ, before.maxScrollX > 0);
        ShowScrollBar(SB_VERT, before.maxScrollY > 0);
    } else {
        // Whole pages: the vertical bar goes over the pages once their number is known.
        ShowScrollBar(SB_HORZ, false);
        ShowScrollBar(SB_VERT, m_pages.last > 1);
    }
    const PreviewLayout layout = Layout();
    m_scrollX = layout.scrollX;
    m_scrollY = layout.scrollY;
    CRect client = GetClientRect();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    if (m_zoom > 0) {
        // Zoomed, the bars pan over the page.
        info.nMax = layout.contentWidth - 1;
        info.nPage = static_cast<UINT>(std::max(0, client.Width()));
        info.nPos = m_scrollX;
        SetScrollInfo(SB_HORZ, &info);
        info.nMax = layout.contentHeight - 1;
        info.nPage = static_cast<UINT>(std::max(0, client.Height()));
        info.nPos = m_scrollY;
        SetScrollInfo(SB_VERT, &info);
        return;
    }
    if (m_pages.last > 1) {
        info.nMin = 1;
        info.nMax = m_pages.last;
        info.nPage = 1;
        info.nPos = m_pages.current;
        SetScrollInfo(SB_VERT, &info);
    }
}

void TxPreviewView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    Changed();
}

int TxPreviewView::OnMouseActivate(HWND topParent, UINT hitTest, UINT message) {
    // Clicks keep the preview active; the print view stays behind it.
    SetFocus();
    return MA_ACTIVATE;
}

namespace {

// The vertical scroll bar's code of a key the bar itself would answer; -1 for others (SB_LINEUP is 0).
int ScrollCodeOfKey(UINT key) {
    switch (key) {
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    case VK_UP: return SB_LINEUP;
    case VK_DOWN: return SB_LINEDOWN;
    default: return -1;
    }
}

}  // namespace

bool TxPreviewView::TakesKey(UINT key) {
    return key == VK_ESCAPE || key == VK_NEXT || key == VK_PRIOR || ScrollCodeOfKey(key) >= 0;
}

void TxPreviewView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_ESCAPE: OnClose(); break;
    case VK_NEXT: OnNext(); break;
    case VK_PRIOR: OnPrevious(); break;
    default:
        if (const int code = ScrollCodeOfKey(key); code >= 0) OnVScroll(static_cast<UINT>(code), 0, nullptr);
        else CView::OnKeyDown(key, repeat, flags);
        break;
    }
}

void TxPreviewView::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    ZoomAt(point);
}

// Each click of a quick pair zooms a step.
void TxPreviewView::OnLButtonDblClk(UINT flags, CPoint point) { ZoomAt(point); }

void TxPreviewView::ZoomAt(CPoint point) {
    const PreviewRequest request = Request();
    const PreviewLayout layout = LayOutPreview(request);
    const int sheet = PreviewSheetAt(layout, point.x, point.y);
    if (sheet < 0 || (sheet == 1 && !m_pages.ShowsSecond())) return;
    const PreviewZoomStep step = ZoomAtPoint(request, layout.pages[sheet], point.x, point.y);
    // Zoomed, the page clicked is the one shown.
    if (step.zoom > 0) m_pages.current += sheet;
    m_zoom = step.zoom;
    m_scrollX = step.scrollX;
    m_scrollY = step.scrollY;
    Changed();
}

bool TxPreviewView::OnMouseWheel(UINT flags, short delta, CPoint screenPoint) {
    m_wheel += delta;
    const int notches = m_wheel / WHEEL_DELTA;
    m_wheel -= notches * WHEEL_DELTA;
    if (notches == 0) return true;
    if (m_zoom == 0) {
        // Whole pages: a notch down turns to the next page.
        for (int i = 0; i < notches; ++i) OnPrevious();
        for (int i = 0; i > notches; --i) OnNext();
        return true;
    }
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int step = lines == WHEEL_PAGESCROLL ? GetClientRect().Height() : static_cast<int>(lines) * kScrollLine;
    m_scrollY -= notches * step;
    Changed();
    return true;
}

void TxPreviewView::OnVScroll(UINT code, UINT pos, HWND scrollBar) {
    if (m_zoom == 0) {
        switch (code) {
        case SB_LINEDOWN:
        case SB_PAGEDOWN: OnNext(); break;
        case SB_LINEUP:
        case SB_PAGEUP: OnPrevious(); break;
        case SB_TOP:
            m_pages.current = 1;
            Changed();
            break;
        case SB_BOTTOM:
            FindLastPage();
            if (m_pages.last > 0) {
                m_pages.current = m_pages.last;
                Changed();
            }
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            if (m_pages.last > 0) {
                m_pages.current = std::clamp(static_cast<int>(pos), 1, m_pages.last);
                Changed();
            }
            break;
        default: break;
        }
        return;
    }
    const int page = GetClientRect().Height();
    switch (code) {
    case SB_LINEDOWN: m_scrollY += kScrollLine; break;
    case SB_LINEUP: m_scrollY -= kScrollLine; break;
    case SB_PAGEDOWN: m_scrollY += page; break;
    case SB_PAGEUP: m_scrollY -= page; break;
    // Changed clamps the scroll to the zoomed page.
    case SB_TOP: m_scrollY = 0; break;
    case SB_BOTTOM: m_scrollY = INT_MAX / 2; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: m_scrollY = static_cast<int>(pos); break;
    default: return;
    }
    Changed();
}

void TxPreviewView::OnHScroll(UINT code, UINT pos, HWND scrollBar) {
    const int page = GetClientRect().Width();
    switch (code) {
    case SB_LINERIGHT: m_scrollX += kScrollLine; break;
    case SB_LINELEFT: m_scrollX -= kScrollLine; break;
    case SB_PAGERIGHT: m_scrollX += page; break;
    case SB_PAGELEFT: m_scrollX -= page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: m_scrollX = static_cast<int>(pos); break;
    default: return;
    }
    Changed();
}

bool TxPreviewView::OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) {
    if (HandleCommand(id, call, ui)) return true;
    switch (call) {
    case CmdCall::Update:
        // A command of the preview without an update of its own is enabled; nothing else runs
        // while the preview is up, as the pages show the text as it was when it opened.
        if (ui) ui->Enable(HandleCommand(id, CmdCall::HasHandler, ui));
        return true;
    case CmdCall::Run: return true;
    case CmdCall::HasHandler: return false;
    }
    return false;
}

bool TxPreviewView::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<TxPreviewView>;
    static const Entry kCommands[] = {
        Entry::Command(ID_PREVIEW_PRINT, &TxPreviewView::OnPrint),
        Entry::Command(ID_PREVIEW_NEXT, &TxPreviewView::OnNext),
        Entry::UpdateUI(ID_PREVIEW_NEXT, &TxPreviewView::OnUpdateNext),
        Entry::Command(ID_PREVIEW_PREVIOUS, &TxPreviewView::OnPrevious),
        Entry::UpdateUI(ID_PREVIEW_PREVIOUS, &TxPreviewView::OnUpdatePrevious),
        Entry::Command(ID_PREVIEW_PAGES, &TxPreviewView::OnPages),
        Entry::UpdateUI(ID_PREVIEW_PAGES, &TxPreviewView::OnUpdatePages),
        Entry::Command(ID_PREVIEW_ZOOM_IN, &TxPreviewView::OnZoomIn),
        Entry::UpdateUI(ID_PREVIEW_ZOOM_IN, &TxPreviewView::OnUpdateZoomIn),
        Entry::Command(ID_PREVIEW_ZOOM_OUT, &TxPreviewView::OnZoomOut),
        Entry::UpdateUI(ID_PREVIEW_ZOOM_OUT, &TxPreviewView::OnUpdateZoomOut),
        Entry::Command(ID_PREVIEW_CLOSE, &TxPreviewView::OnClose),
    };
    return DispatchCommand(*this, kCommands, id, call, ui);
}

LRESULT TxPreviewView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kClosePreview) return CView::WindowProc(message, wParam, lParam);
    Close(wParam != 0);
    return 0;
}

void TxPreviewView::Close(bool print) {
    CFrameWnd* frame = m_frame;
    End(true);
    DestroyWindow();
    // Printing from the preview goes to the print view, with the print dialog.
    if (print && frame->m_hWnd) ::PostMessageA(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
}

void TxPreviewView::CloseOver(CFrameWnd* frame) {
    HWND client = frame && frame->m_hWnd ? ::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST) : nullptr;
    if (auto* preview = dynamic_cast<TxPreviewView*>(CWnd::FromHandle(client))) preview->Close(false);
}

void TxPreviewView::OnNext() {
    if (!m_pages.CanGoNext()) return;
    m_pages.Next();
    Changed();
}

void TxPreviewView::OnPrevious() {
    if (!m_pages.CanGoPrevious()) return;
    m_pages.Previous();
    Changed();
}

void TxPreviewView::OnPages() {
    m_pages.shown = m_pages.shown == 1 ? 2 : 1;
    Changed();
}

void TxPreviewView::OnZoomIn() {
    m_zoom = std::min(m_zoom + 1, kPreviewMaxZoom);
    Changed();
}

void TxPreviewView::OnZoomOut() {
    m_zoom = std::max(m_zoom - 1, 0);
    Changed();
}

void TxPreviewView::OnClose() { PostMessage(kClosePreview, 0, 0); }
void TxPreviewView::OnPrint() { PostMessage(kClosePreview, 1, 0); }

void TxPreviewView::OnUpdateNext(CCmdUI* ui) { ui->Enable(m_pages.CanGoNext()); }
void TxPreviewView::OnUpdatePrevious(CCmdUI* ui) { ui->Enable(m_pages.CanGoPrevious()); }
void TxPreviewView::OnUpdatePages(CCmdUI* ui) {
    ui->SetText(m_pages.shown == 1 ? "2ページ" : "1ページ");
    ui->Enable(m_zoom == 0);
}
void TxPreviewView::OnUpdateZoomIn(CCmdUI* ui) { ui->Enable(m_zoom < kPreviewMaxZoom); }
void TxPreviewView::OnUpdateZoomOut(CCmdUI* ui) { ui->Enable(m_zoom > 0); }
