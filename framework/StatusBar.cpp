// The status bar over the common control.
#include "framework/StatusBar.h"

#include <commctrl.h>

#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/Resources.h"
#include "framework/StatusLineFont.h"

namespace {

// Room beside an indicator's text for the pane's borders.
constexpr int kPanePadding = 10;

// Carries an update handler's answers to one pane. UpdatePaneAt sets m_nIndex, the overrides pass
// it to the bar's setters, and those redraw only when the value differs, so repeated idle updates
// cause no flicker.
class CStatusCmdUI : public CCmdUI {
public:
    explicit CStatusCmdUI(CStatusBar* bar) : m_bar(bar) {}
    void Enable(bool on) override {
        m_bEnableChanged = true;
        m_bar->EnablePane(static_cast<int>(m_nIndex), on);
    }
    void SetCheck(int check) override { m_bar->SetPaneCheck(static_cast<int>(m_nIndex), check != 0); }
    void SetRadio(bool on) override { SetCheck(on ? 1 : 0); }
    void SetText(const char* text) override { m_bar->SetPaneText(static_cast<int>(m_nIndex), text); }

private:
    CStatusBar* m_bar;
};

}  // namespace

// The window comes first, then its font, then the measured height, and only then does the bar join
// the frame, so a layout that calls CalcFixedLayout from there on finds the real height and not
// the initial 0.
bool CStatusBar::Create(CFrameWnd* frame, UINT id) {
    RegisterBarClasses();
    HWND window = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | WS_CLIPSIBLINGS, 0,
                                  0, 0, 0, frame->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window) return false;
    // Without a successful subclassing this object does not hold the window, so it has to be
    // destroyed through its raw handle.
    if (!SubclassWindow(window)) {
        ::DestroyWindow(window);
        return false;
    }
    // The bar takes the height of its font.
    if (m_font.CreateFontIndirect(StatusLineFont())) {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)));
    }
    // Nothing measures the height again later, so it has to be read after the font is in place.
    m_height = GetWindowRect().Height();
    frame->AddControlBar(this);
    DockOn(CBRS_ALIGN_BOTTOM);
    return true;
}

// Replaces the whole set of panes. The string of an id only gives the width: a text 30 pixels wide
// makes a pane of 40, while the pane's own text starts empty until SetPaneText fills it.
bool CStatusBar::SetIndicators(const UINT* ids, int count) {
    m_panes.clear();
    CClientDC dc(this);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    // Widths fit only if measured in the font the bar draws with. WM_GETFONT answers null when no
    // font was set, and the stock GUI font then stands in.
    CSelectObject selected(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < count; ++i) {
        Pane pane{ids[i], 0, std::string()};
        if (ids[i] != 0) {
            std::string sizing = LoadResourceString(ids[i]);
            if (sizing.empty()) return false;
            pane.width = dc.GetTextExtent(sizing.c_str(), static_cast<int>(sizing.size())).cx + kPanePadding;
        }
        m_panes.push_back(pane);
    }
    UpdateParts();
    // The parts must exist before text can be put in them, hence after UpdateParts.
    for (int i = 0; i < GetCount(); ++i) ShowPane(i);
    return true;
}

// Gives the first pane with the id, so 0 finds the first message pane, and -1 when there is none.
int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[i].id == id) return i;
    }
    return -1;
}

// Null counts as empty text, and unchanged text is a success without a redraw. With update false
// the text is only stored and appears when ShowPane next runs for the pane.
bool CStatusBar::SetPaneText(int index, const char* text, bool update) {
    if (index < 0 || index >= GetCount()) return false;
    std::string value = text ? text : "";
    if (m_panes[index].text == value) return true;
    m_panes[index].text = value;
    if (update) ShowPane(index);
    return true;
}

void CStatusBar::EnablePane(int index, bool enabled) {
    if (index < 0 || index >= GetCount() || m_panes[index].enabled == enabled) return;
    m_panes[index].enabled = enabled;
    ShowPane(index);
}

void CStatusBar::SetPaneCheck(int index, bool checked) {
    if (index < 0 || index >= GetCount() || m_panes[index].checked == checked) return;
    m_panes[index].checked = checked;
    ShowPane(index);
}

void CStatusBar::ShowPane(int index) {
    const Pane& pane = m_panes[index];
    // A disabled pane keeps its text but shows none.
    const char* shown = pane.enabled ? pane.text.c_str() : "";
    // The low byte of the parameter is the part and the bits above it the drawing style: pane 2,
    // checked, gives 0x0202.
    WPARAM style = static_cast<WPARAM>(index) | (pane.checked ? SBT_POPOUT : 0);
    SendMessage(SB_SETTEXTA, style, reinterpret_cast<LPARAM>(shown));
}

void CStatusBar::UpdateParts() {
    // OnSize can come before SetIndicators has made panes, and edges.back() needs at least one
    // element.
    if (m_panes.empty()) return;
    // Right edges, from the last pane (which runs to the end, size grip included) back to the
    // first, the message pane, which takes whatever the indicators leave.
    std::vector<int> edges(m_panes.size());
    // With a client width of 500, a scroll bar width of 17 and panes of 0, 40 and 50, x starts at
    // 483 and the edges become 393, 433 and -1.
    int x = GetClientRect().Width() - GetSystemMetrics(SM_CXVSCROLL);
    edges.back() = -1;
    for (int i = GetCount() - 2; i >= 0; --i) {
        x -= m_panes[i + 1].width;
        // In a narrow window the edge stops at 0, because -1 would tell the control to run that
        // part to the right end.
        edges[i] = x > 0 ? x : 0;
    }
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void CStatusBar::OnSize(UINT type, int cx, int cy) {
    CControlBar::OnSize(type, cx, cy);
    UpdateParts();
}

CSize CStatusBar::CalcFixedLayout(bool, int length) {
    return CSize(length, m_height);
}

void CStatusBar::UpdatePane(UINT id, CCmdTarget* target) {
    const int index = CommandToIndex(id);
    if (index >= 0) UpdatePaneAt(static_cast<UINT>(index), target);
}

// The index is not checked here: UpdatePane looks it up first, and OnUpdateCmdUI counts only up to
// GetCount().
void CStatusBar::UpdatePaneAt(UINT index, CCmdTarget* target) {
    CStatusCmdUI ui(this);
    ui.m_pOther = this;
    ui.m_nIndexMax = static_cast<UINT>(GetCount());
    ui.m_nIndex = index;
    ui.m_nID = m_panes[index].id;
    // Panes keep their state when nobody handles them.
    ui.DoUpdate(target, false);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, bool) {
    for (UINT index = 0; index < static_cast<UINT>(GetCount()); ++index) UpdatePaneAt(index, target);
}
