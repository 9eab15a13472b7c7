// The tool bar as the screen shows it in the editor's frame: the button face behind and after the
// buttons, images on transparent backgrounds, and greyed images for disabled buttons.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "framework/DibPixels.h"
#include "framework/Resources.h"
#include "framework/ToolBar.h"
#include "resources/CommandIds.h"
#include "settings/ColorTable.h"
#include "support/win32/EditorRig.h"
#include "support/win32/GuiTestSupport.h"

namespace {

constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr COLORREF kBitmapBackground = RGB(192, 192, 192);

// One image of the tool-bar bitmap, as drawn in the resource.
struct Image {
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[y * kImageWidth + x]; }
};

Image ResourceImage(int index) {
    Image image;
    HBITMAP strip = ::LoadBitmapA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_TOOLBAR));
    if (!strip) return image;
    BITMAP info = {};
    ::GetObjectA(strip, sizeof info, &info);
    BITMAPINFO header = TopDownDibInfo(info.bmWidth, info.bmHeight);
    std::vector<DWORD> bits(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, strip, 0, info.bmHeight, bits.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(strip);
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const DWORD v = bits[static_cast<size_t>(y) * info.bmWidth + index * kImageWidth + x];
            image.pixels.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
        }
    }
    return image;
}

class ToolBarDrawing : public editor_rig::SharedRigTest {
protected:
    static CToolBar& Bar() { return Frame()->toolBar; }

    // The bar with its buttons brought up to date and painted afresh.
    static ClientPixels Shot() {
        App().OnIdle(0);
        ::RedrawWindow(Bar().m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return ReadClientPixels(Bar().m_hWnd);
    }
    static CRect ButtonRect(UINT id) { return Bar().GetItemRect(Bar().CommandToIndex(id)); }
    static int ImageIndex(UINT id) {
        TBBUTTON button = {};
        Bar().SendMessage(TB_GETBUTTON, Bar().CommandToIndex(id), reinterpret_cast<LPARAM>(&button));
        return button.iBitmap;
    }
    // Where the button's image sits on screen: the offset at which every drawn pixel of the
    // image shows unchanged. False when there is none.
    static bool FindImage(const ClientPixels& shot, const CRect& button, const Image& image, POINT* at) {
        for (int top = button.top; top + kImageHeight <= button.bottom; ++top) {
            for (int left = button.left; left + kImageWidth <= button.right; ++left) {
                bool matches = true;
                for (int y = 0; y < kImageHeight && matches; ++y) {
                    for (int x = 0; x < kImageWidth && matches; ++x) {
                        const COLORREF c = image.At(x, y);
                        matches = c == kBitmapBackground || shot.At(left + x, top + y) == c;
                    }
                }
                if (matches) {
                    *at = {left, top};
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(ToolBarDrawing, TheBarIsTheButtonFaceBehindAndAfterTheButtons) {
    Load("abc");
    const ClientPixels shot = Shot();
    ASSERT_GT(shot.width, 0);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const CRect last = Bar().GetItemRect(Bar().GetButtonCount() - 1);
    ASSERT_LT(last.right + 4, shot.width) << "the frame is wider than the buttons";
    int after = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = last.right + 2; x < shot.width; ++x) after += shot.At(x, y) != face;
    }
    EXPECT_EQ(after, 0) << "pixels after the buttons that are not the button face";
    // Each button's corners are the face too: flat buttons show the bar through them.
    int corners = 0;
    for (int i = 0; i < Bar().GetButtonCount(); ++i) {
        const CRect r = Bar().GetItemRect(i);
        for (POINT p : {POINT{r.left + 1, r.top + 1}, POINT{r.right - 2, r.bottom - 2}}) {
            corners += shot.At(p.x, p.y) != face;
        }
    }
    EXPECT_EQ(corners, 0);
}

TEST_F(ToolBarDrawing, AnEnabledImageSitsOnTheFace) {
    Load("abc");
    const ClientPixels shot = Shot();
    ASSERT_TRUE(Bar().IsButtonEnabled(ID_EDIT_FIND));
    const Image image = ResourceImage(ImageIndex(ID_EDIT_FIND));
    POINT at = {};
    ASSERT_TRUE(FindImage(shot, ButtonRect(ID_EDIT_FIND), image, &at)) << "the find image shows as drawn";
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    int background = 0, notFace = 0;
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            if (image.At(x, y) != kBitmapBackground) continue;
            ++background;
            notFace += shot.At(at.x + x, at.y + y) != face;
        }
    }
    EXPECT_GT(background, 0);
    EXPECT_EQ(notFace, 0) << "background pixels of the image that are not the face";
}

// Undo with nothing to undo and cut with nothing selected are disabled: their images are greyed,
// drawn in the shadow and highlight colours on the face, not left out.
TEST_F(ToolBarDrawing, DisabledImagesAreGreyedNotBlank) {
    Load("abc");
    const ClientPixels shot = Shot();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const std::set<COLORREF> grey = {face, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT)};
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT}) {
        SCOPED_TRACE(id);
        ASSERT_FALSE(Bar().IsButtonEnabled(id));
        const CRect r = ButtonRect(id);
        std::set<COLORREF> colors;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) colors.insert(shot.At(x, y));
        }
        EXPECT_GT(colors.size(), 1u) << "the disabled image is not uniform";
        EXPECT_TRUE(colors.count(::GetSysColor(COLOR_BTNSHADOW)));
        for (COLORREF c : colors) EXPECT_TRUE(grey.count(c)) << std::hex << c;
    }
}

// System colours changed for a scope, as the desktop's settings change them: every top-level
// window is told. The views read the system's colours meanwhile, as the program's do.
class SystemColorsChanged {
public:
    SystemColorsChanged(int element, COLORREF color, int element2, COLORREF color2)
        : elements_{element, element2}, before_{::GetSysColor(element), ::GetSysColor(element2)},
          source_(SetSystemColorSource([](int index) { return static_cast<std::uint32_t>(::GetSysColor(index)); })) {
        const COLORREF changed[] = {color, color2};
        ok_ = ::SetSysColors(2, elements_, changed) != 0;
    }
    ~SystemColorsChanged() {
        ::SetSysColors(2, elements_, before_);
        SetSystemColorSource(source_);
    }
    bool Ok() const { return ok_; }

private:
    INT elements_[2];
    COLORREF before_[2];
    SystemColorSource source_;
    bool ok_ = false;
};

// The frame passes the change on: the greyed images take the new shadow colour and the views
// their new window colour.
TEST_F(ToolBarDrawing, ASystemColourChangeReachesTheBarAndTheViews) {
    Load("abc");
    const COLORREF shadow = RGB(0x90, 0x30, 0x30);
    const COLORREF window = RGB(0xF0, 0xF8, 0xE0);
    ClientPixels bar, view;
    {
        SystemColorsChanged changed(COLOR_BTNSHADOW, shadow, COLOR_WINDOW, window);
        ASSERT_TRUE(changed.Ok());
        Pump();
        bar = Shot();
        ::InvalidateRect(View()->m_hWnd, nullptr, FALSE);
        ::UpdateWindow(View()->m_hWnd);
        view = ReadClientPixels(View()->m_hWnd);
    }
    Pump();
    const CRect undo = ButtonRect(ID_EDIT_UNDO);
    int shaded = 0;
    for (int y = undo.top; y < undo.bottom; ++y) {
        for (int x = undo.left; x < undo.right; ++x) shaded += bar.At(x, y) == shadow;
    }
    EXPECT_GT(shaded, 10) << "the disabled undo image in the new shadow colour";
    ASSERT_GT(view.width, 0);
    EXPECT_EQ(view.At(view.width - 2, view.height - 2), window) << "the text's background";
}

}  // namespace
