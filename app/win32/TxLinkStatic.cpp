// The link control.
#include "app/win32/TxLinkStatic.h"

#include <string>

#include "framework/Resources.h"
#include "resources/ShellResources.h"

namespace {

// One flag serves all link controls of the process. Setting it repaints nothing by itself: a link
// changes colour at its next paint.
bool g_visited = false;
HCURSOR g_handCursor = nullptr;

// A COLORREF holds blue in its highest used byte, 0xBBGGRR, so 0xFF0000 is full blue and not red.
constexpr COLORREF kLinkColor = 0xFF0000;
constexpr COLORREF kVisitedColor = 0x800000;

}  // namespace

bool TxLinkStatic::Visited() { return g_visited; }

void TxLinkStatic::MarkVisited() { g_visited = true; }

// BeginPaint and EndPaint have to stay paired; without them the area would remain invalid and
// WM_PAINT would keep coming. The parent's font is borrowed, so the old one is selected back
// before the end.
void TxLinkStatic::Paint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    HWND parent = ::GetParent(m_hWnd);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(parent, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, g_visited ? kVisitedColor : kLinkColor);
    char text[1024] = {};
    ::GetWindowTextA(m_hWnd, text, sizeof text);
    ::DrawTextA(dc, text, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    if (oldFont) ::SelectObject(dc, oldFont);
    ::EndPaint(m_hWnd, &paint);
}

LRESULT TxLinkStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETCURSOR:
        // Loaded at the first use and then kept. If loading fails, the base class sets its cursor
        // and the next message tries again.
        if (!g_handCursor) g_handCursor = ::LoadCursorA(GetResourceInstance(), MAKEINTRESOURCEA(IDC_HAND_CURSOR));
        if (g_handCursor) {
            ::SetCursor(g_handCursor);
            // TRUE tells the system that the cursor is set and ends further processing, which
            // could replace it.
            return TRUE;
        }
        break;
    default: break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
