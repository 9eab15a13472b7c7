// The real program's status line: the caret panes follow a go-to message from another process at
// once, with no input after it, and a message shows whole, nothing cut off below its baseline.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/StatusLineFont.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/ScreenCopy.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kGoToLine = 0x7401;
constexpr UINT kCompleteWord = 35312;
constexpr int kMessagePane = 0;
constexpr int kPositionPane = 1;
constexpr int kCodePane = 2;

std::string WaitForPane(const ProgramProbe& probe, int pane, const std::string& expected) {
    std::string text;
    for (int i = 0; i < 100 && (text = probe.StatusText(pane)) != expected; ++i) {
        probe.Sync();
        Sleep(50);
    }
    return text;
}

TEST(StatusLineProgram, AGoToMessageFromAnotherProcessShowsInTheCaretPanesAtOnce) {
    std::string text;
    for (int line = 1; line <= 100; ++line) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", line);
        text += std::string("行") + number + " 日本語\r\n";
    }
    const std::string path = TempFile("velin-status-goto.txt", text);
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_EQ(WaitForPane(probe, kPositionPane, "1 行 1 列"), "1 行 1 列");
    ASSERT_EQ(WaitForPane(probe, kCodePane, "8D73"), "8D73");  // 行

    // Sent, so the program has handled it when the call returns; nothing else reaches it before
    // the panes are read. Column 7 of line 60 is 日.
    LRESULT result = -1;
    ASSERT_TRUE(probe.Send(kGoToLine, 60, 7, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(probe.StatusText(kPositionPane), "60 行 7 列");
    EXPECT_EQ(probe.StatusText(kCodePane), "93FA");

    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// Which pixels are ink (darker than mid grey), row by row.
struct InkMask {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const { return ink[static_cast<size_t>(y) * width + x]; }
    bool operator==(const InkMask& other) const {
        return width == other.width && height == other.height && ink == other.ink;
    }
};

InkMask InkOf(int width, int height, const std::vector<DWORD>& pixels) {
    InkMask mask{width, height, {}};
    for (DWORD p : pixels) mask.ink.push_back(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 0x80);
    return mask;
}

// The text as GDI draws it in the status line's font, black on white, cropped to its ink.
InkMask ReferenceInk(const std::string& text) {
    const LOGFONTA statusFont = StatusLineFont();
    HFONT font = CreateFontIndirectA(&statusFont);
    const int width = 400, height = 40;
    const InkMask drawn = InkOf(width, height, DrawPixels(width, height, [&](HDC dc) {
                                    PatBlt(dc, 0, 0, width, height, WHITENESS);
                                    HGDIOBJ old = SelectObject(dc, font);
                                    SetBkMode(dc, TRANSPARENT);
                                    TextOutA(dc, 10, 10, text.data(), static_cast<int>(text.size()));
                                    SelectObject(dc, old);
                                }));
    DeleteObject(font);
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!drawn.At(x, y)) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    InkMask cropped{std::max(right - left, 0), std::max(bottom - top, 0), {}};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) cropped.ink.push_back(drawn.At(x, y));
    }
    return cropped;
}

// Whether the reference's ink shows whole somewhere in the picture, pixel for pixel.
bool ShowsWhole(const InkMask& picture, const InkMask& reference) {
    for (int top = 0; top + reference.height <= picture.height; ++top) {
        for (int left = 0; left + reference.width <= picture.width; ++left) {
            bool same = true;
            for (int y = 0; same && y < reference.height; ++y) {
                for (int x = 0; same && x < reference.width; ++x) {
                    same = picture.At(left + x, top + y) == reference.At(x, y);
                }
            }
            if (same) return true;
        }
    }
    return false;
}

// A message with letters that reach below the baseline (an underscore among them) shows in the
// message pane as GDI draws it in the status line's font, which draws the underscore: nothing
// below the baseline is cut off or left out.
TEST(StatusLineProgram, AMessageShowsWholeBelowItsBaseline) {
    const std::string path = TempFile("velin-status-descent.c", "int py_gj, py_gjq;\r\n\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-l2 \"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("p"));
    ASSERT_TRUE(probe.SendCommand(kCompleteWord));
    const std::string message = "補完候補: py_gj";
    ASSERT_EQ(WaitForPane(probe, kMessagePane, message), message);
    ASSERT_TRUE(probe.Sync());

    const InkMask reference = ReferenceInk(message);
    ASSERT_GT(reference.height, 0);
    // The font draws the underscore: the message does not look as it would with a blank there.
    EXPECT_FALSE(reference == ReferenceInk("補完候補: py gj"));
    const ProbeScreenshot bar = probe.Screenshot(probe.FindChild("msctls_statusbar32"));
    EXPECT_TRUE(ShowsWhole(InkOf(bar.width, bar.height, bar.pixels), reference));

    ASSERT_TRUE(probe.PressKey(VK_ESCAPE));
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
