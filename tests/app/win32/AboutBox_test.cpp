// The about box in process: the link opens its address with the program's folder, turns dark
// blue for the rest of the run and shows the hand cursor; no browser is started.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/win32/TxAboutDialog.h"
#include "framework/Resources.h"
#include "support/win32/GuiTestSupport.h"

namespace {

constexpr int kLink = 1544;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kDarkBlue = 0x800000;

struct ShellCall {
    int count = 0;
    std::string file;
    std::string directory;
    int show = 0;
};
ShellCall g_call;

HINSTANCE RecordShellExecute(HWND, const char*, const char* file, const char*, const char* directory, int show) {
    ++g_call.count;
    g_call.file = file ? file : "";
    g_call.directory = directory ? directory : "";
    g_call.show = show;
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

// Pixels of the link's client area in one colour, read back from the screen.
int LinkPixels(HWND link, COLORREF color) {
    ::RedrawWindow(link, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    RECT client;
    ::GetClientRect(link, &client);
    HDC dc = ::GetDC(link);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (::GetPixel(dc, x, y) == color) ++count;
        }
    }
    ::ReleaseDC(link, dc);
    return count;
}

POINT HotSpot(HCURSOR cursor) {
    ICONINFO info = {};
    if (!cursor || !::GetIconInfo(cursor, &info)) return POINT{-1, -1};
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
        Ui().shellExecute = &RecordShellExecute;
        g_call = {};
    }

    UiSeamsScope seams;
};

TEST_F(AboutBoxTest, TheLinkOpensItsAddressAndStaysDarkBlue) {
    TxAboutDialog first;
    ASSERT_TRUE(first.Create(100));
    ::ShowWindow(first.m_hWnd, SW_SHOW);
    HWND link = first.GetDlgItem(kLink);
    ASSERT_TRUE(link);
    char address[256] = {};
    ::GetWindowTextA(link, address, sizeof address);
    EXPECT_EQ(std::string(address).rfind("https://", 0), 0u) << address;
    EXPECT_GT(LinkPixels(link, kBlue), 0);
    EXPECT_EQ(LinkPixels(link, kDarkBlue), 0);

    first.SendMessage(WM_COMMAND, MAKEWPARAM(kLink, STN_CLICKED), reinterpret_cast<LPARAM>(link));
    EXPECT_EQ(g_call.count, 1);
    EXPECT_EQ(g_call.file, address);
    EXPECT_EQ(g_call.directory, ProgramFolder());
    EXPECT_EQ(g_call.show, SW_SHOW);
    EXPECT_TRUE(TxLinkStatic::Visited());
    EXPECT_GT(LinkPixels(link, kDarkBlue), 0);
    EXPECT_EQ(LinkPixels(link, kBlue), 0);
    first.DestroyWindow();

    // A new box of the same run shows the used link.
    TxAboutDialog second;
    ASSERT_TRUE(second.Create(100));
    ::ShowWindow(second.m_hWnd, SW_SHOW);
    HWND again = second.GetDlgItem(kLink);
    EXPECT_GT(LinkPixels(again, kDarkBlue), 0);
    EXPECT_EQ(LinkPixels(again, kBlue), 0);

    // The hand cursor (hot spot at the finger tip, 6,0) over the link only.
    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    EXPECT_TRUE(::SendMessageA(again, WM_SETCURSOR, reinterpret_cast<WPARAM>(again), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    const POINT hot = HotSpot(::GetCursor());
    EXPECT_EQ(hot.x, 6);
    EXPECT_EQ(hot.y, 0);
    HWND ok = second.GetDlgItem(IDOK);
    ::SendMessageA(ok, WM_SETCURSOR, reinterpret_cast<WPARAM>(ok), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), arrow);
    second.DestroyWindow();
}

}  // namespace
