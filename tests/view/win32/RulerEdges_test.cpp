// The edges of the ruler as the screen shows them: the caret's mark leaves nothing behind when the
// caret moves, and the band under the corner box takes the margin panel's colour.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "resources/CommandIds.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"
#include "support/win32/GuiTestSupport.h"

namespace {

class RulerEdges : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        SharedRigTest::SetUp();
        g_optMarkCaretLine = 1;
        Command(ID_VIEW_RULER);
    }
    void TearDown() override { Command(ID_VIEW_RULER); }

    // The first pane as the screen shows it, the system caret (drawn on the screen) hidden.
    static ClientPixels Screen() {
        ::UpdateWindow(View()->m_hWnd);
        ::HideCaret(View()->m_hWnd);
        ClientPixels shot = ReadClientPixels(View()->m_hWnd);
        ::ShowCaret(View()->m_hWnd);
        return shot;
    }
    static ClientPixels FreshPaint() {
        ::InvalidateRect(View()->m_hWnd, nullptr, FALSE);
        return Screen();
    }
    // Pixels of the ruler's rows that differ between two screens.
    static int RulerDifferences(const ClientPixels& a, const ClientPixels& b) {
        int count = 0;
        for (int y = 0; y < View()->RulerHeight(); ++y) {
            for (int x = 0; x < a.width; ++x) count += a.At(x, y) != b.At(x, y);
        }
        return count;
    }
};

TEST_F(RulerEdges, TheCaretMarkFollowsTheCaretWithoutATrail) {
    Load("abcdefghijklmnop\r\nqrstuvwxyz");
    ASSERT_GT(View()->RulerHeight(), 0);
    Caret(0, 3);
    Focus(View());
    ASSERT_TRUE(View()->DrawActive());
    FreshPaint();
    const struct {
        const char* name;
        UINT key;
    } moves[] = {{"right", VK_RIGHT}, {"right again", VK_RIGHT}, {"left", VK_LEFT}, {"end", VK_END},
                 {"home", VK_HOME}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        Key(move.key);
        const ClientPixels moved = Screen();
        EXPECT_EQ(RulerDifferences(moved, FreshPaint()), 0) << "ruler pixels the move left stale";
    }
}

TEST_F(RulerEdges, TheCornerBandHasTheMarginPanelsColour) {
    Load("one\r\ntwo\r\nthree");
    // A panel colour that nothing else on screen has.
    const std::uint32_t rulerBack = g_colorRulerBack;
    const COLORREF panel = RGB(0x30, 0x90, 0xC0);
    g_colorRulerBack = panel;
    Command(ID_VIEW_NUMBERS_ALL);
    const ClientPixels shot = FreshPaint();
    g_colorRulerBack = rulerBack;
    const int margin = View()->MarginWidth();
    const int ruler = View()->RulerHeight();
    ASSERT_GT(margin, 4);
    // The margin's panel below it shows that colour left of the numbers (the first row's cell
    // has the caret's sunken edge).
    ASSERT_EQ(shot.At(2, ruler + View()->LineHeight() + 3), panel);
    int other = 0;
    for (int y = ruler - 2; y < ruler; ++y) {
        for (int x = 0; x < margin - 2; ++x) other += shot.At(x, y) != panel;
    }
    EXPECT_EQ(other, 0) << "band pixels not in the margin's colour";
    Command(ID_VIEW_NUMBERS_NONE);
}

}  // namespace
