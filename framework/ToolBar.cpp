// The tool bar over the common control.
#include "framework/ToolBar.h"

#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "base/GreyedImage.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/DibPixels.h"
#include "framework/GdiObjects.h"
#include "framework/Resources.h"

namespace {

// Width of the gripper strip at the start of the bar.
constexpr int kGripperSize = 8;
constexpr WORD kToolBarResourceType = 241;
// Tool-bar bitmaps are drawn on light grey, which stands for the button face.
constexpr COLORREF kTransparentGrey = RGB(192, 192, 192);

// Passes an update handler's answers to the button with the command id in m_nID, not by index. The
// buttons are added without text, so SetText has nothing to change.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(bool on) override {
        m_bEnableChanged = true;
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
    }
    void SetCheck(int check) override {
        // Both messages go out each time so that one state clears the other: 1 sets checked and
        // clears indeterminate, 2 does the reverse, and 0 clears both.
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(check == 1 ? TRUE : FALSE, 0));
        m_pOther->SendMessage(TB_INDETERMINATE, m_nID, MAKELPARAM(check == 2 ? TRUE : FALSE, 0));
    }
    void SetRadio(bool on) override { SetCheck(on ? 1 : 0); }
    void SetText(const char*) override {}
};

}  // namespace

bool CToolBar::Create(CFrameWnd* frame, UINT id) {
    // The CCS styles stop the control from placing and sizing itself along the parent's edge,
    // which would work against the docking layout that asks CalcFixedLayout for the size.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN |
                  CCS_NORESIZE | CCS_NODIVIDER;
    RegisterBarClasses();
    HWND window = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", style, 0, 0, 0, 0, frame->m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr),
                                  nullptr);
    if (!window) return false;
    if (!SubclassWindow(window)) {
        ::DestroyWindow(window);
        return false;
    }
    // The control needs the structure size before the first button is added, as it was made with
    // CreateWindowEx.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Commands, tool tips and hot-item prompts go to the frame wherever the bar sits.
    SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(frame->m_hWnd));
    // Moves the first button right to leave the gripper strip free in a horizontal bar.
    SendMessage(TB_SETINDENT, kGripperSize);
    frame->AddControlBar(this);
    DockOn(CBRS_ALIGN_TOP);
    return true;
}

// Checks the resource, builds the images and then adds the buttons. The control takes a bitmap
// size only while it has no buttons, so TB_SETBITMAPSIZE has to precede TB_ADDBUTTONS.
bool CToolBar::LoadToolBar(UINT resourceId) {
    HINSTANCE resources = GetResourceInstance();
    HRSRC found = FindResourceA(resources, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(kToolBarResourceType));
    if (!found) return false;
    HGLOBAL loaded = LoadResource(resources, found);
    DWORD size = SizeofResource(resources, found);
    // windres lays a TOOLBAR statement out as 32-bit words: width, height, count, then the ids.
    const DWORD* data = loaded ? static_cast<const DWORD*>(LockResource(loaded)) : nullptr;
    if (!data || size < 3 * sizeof(DWORD)) return false;
    DWORD width = data[0], height = data[1], count = data[2];
    // Five ids need at least 8 words, or 32 bytes. A zero width must not pass, since
    // MakeImageLists divides by it.
    if (width == 0 || height == 0 || size < (3u + count) * sizeof(DWORD)) return false;
    // The id and the image size are stored before MakeImageLists runs because it reads both, as it
    // does again after a change of system colours.
    m_resourceId = resourceId;
    m_imageSize = CSize(static_cast<int>(width), static_cast<int>(height));
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
    if (!MakeImageLists()) return false;

    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (DWORD i = 0; i < count; ++i) {
        TBBUTTON button = {};
        button.idCommand = static_cast<int>(data[3 + i]);
        if (button.idCommand == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            // Only real buttons use up an image, as the strip has none for separators: ids 10, 0,
            // 11 give images 0 and 1 to 10 and 11.
            button.iBitmap = image++;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(button);
    }
    SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessage(TB_AUTOSIZE);
    return true;
}

// Builds both lists in local objects and touches the control and the members only once everything
// has succeeded, so a failure leaves the bar with the images it had.
bool CToolBar::MakeImageLists() {
    CBitmap strip;
    if (!strip.LoadBitmap(m_resourceId)) return false;
    const int width = m_imageSize.cx, height = m_imageSize.cy;
    BITMAP info = {};
    // The strip must hold at least one whole image.
    if (!GetObjectA(strip, sizeof info, &info) || info.bmWidth < width || info.bmHeight < height) return false;
    // Read before the image list takes the bitmap: adding it may blacken the masked pixels.
    const std::vector<std::uint32_t> pixels = ReadPixels(strip, info.bmWidth, height);
    if (pixels.empty()) return false;
    // A strip 160 pixels wide with images 16 wide holds 10.
    const int count = info.bmWidth / width;
    CImageList images, disabledImages;
    if (!images.Create(width, height, ILC_COLOR24 | ILC_MASK, count, 0) || images.Add(strip, kTransparentGrey) < 0) {
        return false;
    }
    // The shadow and highlight colours are fixed into these pixels, which is why OnSysColorChange
    // has to build the lists anew.
    const std::vector<std::uint32_t> greyed =
        GreyedImages(pixels, info.bmWidth, height, width, DibColor(kTransparentGrey),
                     DibColor(GetSysColor(COLOR_BTNSHADOW)), DibColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    HBITMAP greyedStrip = MakeBitmap(greyed, info.bmWidth, height);
    const bool greyedAdded = greyedStrip && disabledImages.Create(width, height, ILC_COLOR24 | ILC_MASK, count, 0) &&
                             disabledImages.Add(greyedStrip, kTransparentGrey) >= 0;
    // The image list keeps its own copy of the pixels, so the strip is deleted whether or not it
    // was added.
    if (greyedStrip) DeleteObject(greyedStrip);
    if (!greyedAdded) return false;
    // The bar keeps drawing with the old lists until it has the new ones.
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGELIST>(images)));
    SendMessage(TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGELIST>(disabledImages)));
    m_images.DeleteImageList();
    // The control does not own its image lists. Detach moves the handle into the member, which has
    // to keep the list alive while the bar draws with it.
    m_images.m_hImageList = images.Detach();
    m_disabledImages.DeleteImageList();
    m_disabledImages.m_hImageList = disabledImages.Detach();
    return true;
}

int CToolBar::GetButtonCount() const {
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

// Returns 0 for a separator and also when the control has no button at the index, so callers can
// treat 0 as no command.
UINT CToolBar::GetItemID(int index) const {
    TBBUTTON button = {};
    if (!SendMessage(TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button))) return 0;
    return static_cast<UINT>(button.idCommand);
}

int CToolBar::CommandToIndex(UINT id) const {
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

bool CToolBar::IsButtonEnabled(UINT id) const {
    return SendMessage(TB_ISBUTTONENABLED, id) != 0;
}

bool CToolBar::IsButtonChecked(UINT id) const {
    return SendMessage(TB_ISBUTTONCHECKED, id) != 0;
}

CRect CToolBar::GetItemRect(int index) const {
    CRect rect;
    SendMessage(TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void CToolBar::SetWrapped(bool wrapped) {
    // CalcFixedLayout calls this on each run, so the work is done only when the direction changes.
    if (wrapped == m_wrapped) return;
    m_wrapped = wrapped;
    // One button or separator a row when the bar stands on the left or right side; separators
    // have no id of their own, so the states go by index.
    int count = GetButtonCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        SendMessage(TB_GETBUTTONINFOA, i, reinterpret_cast<LPARAM>(&info));
        // Starting from the state just read keeps the other bits, such as enabled and checked,
        // while the wrap bit changes.
        info.fsState = static_cast<BYTE>(wrapped ? (info.fsState | TBSTATE_WRAP) : (info.fsState & ~TBSTATE_WRAP));
        SendMessage(TB_SETBUTTONINFOA, i, reinterpret_cast<LPARAM>(&info));
    }
    SendMessage(TB_SETINDENT, wrapped ? 0 : kGripperSize);
    // The wrap states alone do not lay the buttons out again: the vertical style does.
    LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, wrapped ? (style | CCS_VERT) : (style & ~CCS_VERT));
    SendMessage(TB_AUTOSIZE);
}

// The direction is set first because the button rectangles depend on it. If the furthest edges are
// 200 and 22, a horizontal bar is 202 by 24; with 23 and 200, a vertical one is 25 by 210, the
// gripper's 8 added to its length. The horizontal case needs no such addition, since the indent is
// already in the button positions.
CSize CToolBar::CalcFixedLayout(bool horizontal, int) {
    SetWrapped(!horizontal);
    int count = GetButtonCount();
    // Starting at the gripper's width keeps room for the gripper even with no buttons.
    CSize size(kGripperSize, 0);
    for (int i = 0; i < count; ++i) {
        CRect item = GetItemRect(i);
        if (item.right > size.cx) size.cx = item.right;
        if (item.bottom > size.cy) size.cy = item.bottom;
    }
    if (!horizontal) size.cy += kGripperSize;
    // A little room around the buttons.
    return CSize(size.cx + 2, size.cy + 2);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
    CToolCmdUI ui;
    ui.m_pOther = this;
    int count = GetButtonCount();
    ui.m_nIndexMax = static_cast<UINT>(count);
    // The loop counts in the object's own m_nIndex, so a handler that gets the object sees the
    // position of its button.
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
        ui.m_nID = GetItemID(static_cast<int>(ui.m_nIndex));
        // Separators carry id 0 and have no command to ask about.
        if (ui.m_nID == 0) continue;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

// Uses the same condition as OnPaint, so a press starts a drag only where a gripper is drawn; the
// two must change together. The strip covers pixels 0 to 7, across the top of a wrapped bar and
// down the left of any other.
bool CToolBar::OnGripper(CPoint point) const {
    if (GetDockingSides() == 0 || IsFloating()) return false;
    return m_wrapped ? point.y < kGripperSize : point.x < kGripperSize;
}

void CToolBar::OnPaint() {
    // The control paints first, so the gripper lands on top of its drawing.
    CControlBar::OnPaint();
    if (GetDockingSides() == 0 || IsFloating()) return;
    // The gripper: two raised lines along the start of the bar.
    CClientDC dc(this);
    CRect client = GetClientRect();
    // Each line is 3 pixels thick, so they cover 2 to 4 and 5 to 7, within the strip of 8.
    for (int offset : {2, 5}) {
        CRect line = m_wrapped ? CRect(2, offset, client.right - 2, offset + 3)
                               : CRect(offset, 2, offset + 3, client.bottom - 2);
        dc.DrawEdge(&line, BDR_RAISEDINNER, BF_RECT);
    }
}

bool CToolBar::OnEraseBkgnd(HDC dc) {
    // The control leaves its background to its parent, which paints none behind its bars.
    CRect client = GetClientRect();
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

void CToolBar::OnSysColorChange() {
    CControlBar::OnSysColorChange();
    // The id stays 0 until LoadToolBar stores one, and before that there are no images to rebuild.
    if (m_resourceId) {
        MakeImageLists();
        Invalidate();
    }
}

// A press on the gripper starts a drag and is kept from the control. BeginDrag gets the point in
// screen coordinates, which do not shift when the bar moves.
void CToolBar::OnLButtonDown(UINT flags, CPoint point) {
    if (OnGripper(point)) {
        CPoint screen = point;
        ClientToScreen(&screen);
        BeginDrag(screen);
        return;
    }
    CControlBar::OnLButtonDown(flags, point);
}

bool CToolBar::OnSetCursor(HWND window, UINT hitTest, UINT message) {
    POINT cursor;
    // WM_SETCURSOR brings no position, so it is asked for and turned into the client coordinates
    // OnGripper expects.
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // The drag test keeps the move cursor when the pointer has left the strip during a drag.
    if (hitTest == HTCLIENT && (OnGripper(cursor) || IsDragging())) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
        return true;
    }
    return CControlBar::OnSetCursor(window, hitTest, message);
}
