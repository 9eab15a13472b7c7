// The preview tool bar's buttons.
#include "view/win32/TxPreviewBar.h"

#include "framework/CmdUI.h"
#include "resources/PreviewResources.h"
#include "view/win32/TxPreviewView.h"

#include <algorithm>
#include <string>

namespace {

// Builds a bar of push buttons for the print preview and links it to the frame and the pages
// window. Create docks the bar at the top, and OnCreate makes the buttons from a table. Clicks are
// posted to the frame as commands, button states come back through the command routing, and paging
// keys and the wheel are passed on to the pages window.
constexpr int kBarHeight = 32;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 4;
constexpr int kButtonPadding = 16;

struct ButtonText {
    UINT id;
    const char* text;
};
// The order here is the order from left to right on the bar.
constexpr ButtonText kButtons[] = {
    {ID_PREVIEW_PRINT, "印刷..."},      {ID_PREVIEW_NEXT, "次ページ"},  {ID_PREVIEW_PREVIOUS, "前ページ"},
    {ID_PREVIEW_PAGES, "2ページ"},      {ID_PREVIEW_ZOOM_IN, "拡大"},   {ID_PREVIEW_ZOOM_OUT, "縮小"},
    {ID_PREVIEW_CLOSE, "閉じる"},
};

// A button's state from the command routing.
class ButtonCmdUI : public CCmdUI {
public:
    explicit ButtonCmdUI(HWND button) : m_button(button) {}
    void Enable(bool on) override {
        m_bEnableChanged = true;
        // EnableWindow is called only on a real change, so repeated updates do not redraw the
        // button.
        if ((::IsWindowEnabled(m_button) != FALSE) != on) ::EnableWindow(m_button, on);
    }
    void SetCheck(int) override {}
    void SetRadio(bool) override {}
    void SetText(const char* text) override {
        // Compared first for the same reason: setting the same text would repaint the button at
        // each update.
        if (CWnd::WindowText(m_button) != text) ::SetWindowTextA(m_button, text);
    }

private:
    HWND m_button;
};

}  // namespace

bool TxPreviewBar::Create(CFrameWnd* frame, HWND pages) {
    m_pages = pages;
    const char* windowClass = RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE), nullptr);
    // Created with an empty rectangle; the height comes from CalcFixedLayout.
    if (!CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), frame, IDW_PREVIEW_BAR))
        return false;
    frame->AddControlBar(this);
    DockOn(CBRS_ALIGN_TOP);
    return true;
}

int TxPreviewBar::OnCreate(CREATESTRUCTA* cs) {
    if (CControlBar::OnCreate(cs) == -1) return -1;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    int x = kButtonGap;
    for (const ButtonText& button : kButtons) {
        // Wide enough for the longer text of the pages button too.
        SIZE size{};
        // The length is in bytes: one for the digit and two for each of the three kana, 7 in all.
        GetTextExtentPoint32A(dc, "2ページ", 7, &size);
        SIZE own{};
        GetTextExtentPoint32A(dc, button.text, static_cast<int>(std::char_traits<char>::length(button.text)), &own);
        // With a text 50 pixels wide the button is 66 wide, and the next one starts at 4 + 66 + 4
        // = 74.
        const int width = std::max(size.cx, own.cx) + kButtonPadding;
        HWND window = CreateWindowExA(0, "BUTTON", button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x,
                                      (kBarHeight - kButtonHeight) / 2, width, kButtonHeight, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.id)), GetModuleHandleA(nullptr),
                                      nullptr);
        // Leaves the loop and not the method, so the font and the DC are still given back; the
        // count below then makes creation fail.
        if (!window) break;
        ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        m_buttons.push_back(window);
        x += width + kButtonGap;
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    return m_buttons.size() == sizeof kButtons / sizeof kButtons[0] ? 0 : -1;
}

// The buttons carry their command ids as child window ids, so no lookup table is needed.
HWND TxPreviewBar::Button(UINT id) const { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); }

CSize TxPreviewBar::CalcFixedLayout(bool horizontal, int length) {
    // Only the thickness is fixed, at 32 pixels; the length is taken as given.
    return horizontal ? CSize(length, kBarHeight) : CSize(kBarHeight, length);
}

void TxPreviewBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
    for (HWND button : m_buttons) {
        ButtonCmdUI ui(button);
        // The id read back from the button decides which command's handler sets its state.
        ui.m_nID = static_cast<UINT>(::GetDlgCtrlID(button));
        ui.m_pOther = this;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

bool TxPreviewBar::OnCommand(WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) != BN_CLICKED || !m_pDockSite) return false;
    // Posted: a command may close the preview, and this bar with it.
    ::PostMessageA(m_pDockSite->m_hWnd, WM_COMMAND, MAKEWPARAM(LOWORD(wParam), 0), 0);
    return true;
}

bool TxPreviewBar::PreTranslateMessage(MSG* message) {
    // Only messages for the bar's own children are looked at, as when a clicked button holds the
    // focus; without this the paging keys would stop there.
    if (!::IsWindow(m_pages) || !::IsChild(m_hWnd, message->hwnd)) return false;
    const bool forPages = (message->message == WM_KEYDOWN && TxPreviewView::TakesKey(static_cast<UINT>(message->wParam))) ||
                          message->message == WM_MOUSEWHEEL;
    if (!forPages) return false;
    ::SendMessageA(m_pages, message->message, message->wParam, message->lParam);
    // True ends the handling of the message, so the button does not react to the key as well.
    return true;
}
