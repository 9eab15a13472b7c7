// The real program split 2 x 2: whatever scrolls one pane (the wheel, the caret at a line's end,
// a click on the shared scroll bar) keeps the panes that share its scroll bars level, and each
// shared bar's thumb stands where its panes are. Each pane's top row and left column are read
// back as a user would: a click on a fixed point of the pane, then the position pane.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "resources/CommandIds.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kSplitRows = 40007;
constexpr UINT kSplitColumns = 40008;
constexpr UINT kCycleLayout = 35374;
// The point of each pane that is clicked to read where it stands: right of the margin, below the
// ruler (both are the same in every pane).
constexpr POINT kReadPoint = {90, 30};

// 300 lines of 600 columns.
std::string LongLines() {
    std::string text;
    for (int line = 1; line <= 300; ++line) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", line);
        text += number;
        for (int column = 3; column < 600; ++column) text += static_cast<char>('a' + column % 26);
        text += "\r\n";
    }
    return text;
}

struct PanePlace {
    int line = 0;    // of the read point, 1-based
    int column = 0;  // of the read point, 1-based
};

class SplitPanesProgram : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = TempFile("velin-split-level.txt", LongLines());
        ProgramProbe::ClearSettings();
        // Both scroll bars, as the options page sets them.
        const DWORD bothBars = 0x300000;
        ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Morvale\\VelinPad\\Settings", "ScrlBars", REG_DWORD,
                                  &bothBars, sizeof bothBars),
                  ERROR_SUCCESS);
        ASSERT_TRUE(probe_.Start("\"" + path_ + "\""));
        ASSERT_TRUE(probe_.Activate());
        // Wrapping off: the long lines scroll sideways.
        for (int step = 0; step < 3 && probe_.StatusText(0) != "折り返し表示を止めました."; ++step) {
            ASSERT_TRUE(probe_.SendCommand(kCycleLayout));
        }
        ASSERT_EQ(probe_.StatusText(0), "折り返し表示を止めました.");
        ASSERT_TRUE(probe_.SendCommand(kSplitRows));
        ASSERT_TRUE(probe_.SendCommand(kSplitColumns));
        splitter_ = GetDlgItem(probe_.MainWindow(), AFX_IDW_PANE_FIRST);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                pane_[row][column] = GetDlgItem(splitter_, AFX_IDW_PANE_FIRST + row * 16 + column);
                ASSERT_NE(pane_[row][column], nullptr) << row << "," << column;
            }
        }
        ASSERT_TRUE(probe_.Sync());
    }

    void TearDown() override {
        EXPECT_TRUE(probe_.Close(IDNO));
        DeleteFileA(path_.c_str());
    }

    // A click on the read point; a second click on the same pane waits out the double-click time,
    // which would select a word.
    bool ClickPane(int row, int column) {
        if (lastClicked_ == pane_[row][column]) Sleep(GetDoubleClickTime() + 100);
        lastClicked_ = pane_[row][column];
        return probe_.Click(pane_[row][column], kReadPoint);
    }

    PanePlace Read(int row, int column) {
        PanePlace place;
        EXPECT_TRUE(ClickPane(row, column));
        // "%d 行 %d 列": the first two numbers.
        const std::string text = probe_.StatusText(1);
        const std::size_t second = text.find_first_of("0123456789", text.find(' '));
        EXPECT_NE(second, std::string::npos) << text;
        if (second == std::string::npos) return place;
        place.line = std::atoi(text.c_str());
        place.column = std::atoi(text.c_str() + second);
        return place;
    }

    int Thumb(UINT firstBar, int index) const {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        EXPECT_TRUE(GetScrollInfo(GetDlgItem(splitter_, firstBar + index), SB_CTL, &info));
        return info.nPos;
    }

    // Reads every pane; the panes of a row show the same rows, those of a column the same
    // columns, and the bars' thumbs stand at the panes' top row and left column (the read point
    // lies origin_ rows and columns into each pane).
    void ExpectLevel(const char* after) {
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) place_[row][column] = Read(row, column);
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(place_[i][0].line, place_[i][1].line) << "row " << i << " after " << after;
            EXPECT_EQ(place_[0][i].column, place_[1][i].column) << "column " << i << " after " << after;
            EXPECT_EQ(Thumb(AFX_IDW_VSCROLL_FIRST, i), place_[i][1].line - origin_.line)
                << "vertical bar " << i << " after " << after;
            EXPECT_EQ(Thumb(AFX_IDW_HSCROLL_FIRST, i), place_[1][i].column - origin_.column)
                << "horizontal bar " << i << " after " << after;
        }
    }

    ProgramProbe probe_;
    std::string path_;
    HWND splitter_ = nullptr;
    HWND pane_[2][2] = {};
    HWND lastClicked_ = nullptr;
    PanePlace place_[2][2];
    PanePlace origin_;
};

TEST_F(SplitPanesProgram, EveryScrollOfAPaneKeepsThePanesOfItsBarsLevel) {
    // The upper left pane stands at the text's start.
    origin_ = Read(0, 0);
    ExpectLevel("the split");
    const char* names[2][2] = {{"upper left", "upper right"}, {"lower left", "lower right"}};

    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int before = place_[row][column].line;
            RECT client;
            GetClientRect(pane_[row][column], &client);
            ASSERT_TRUE(probe_.Wheel(pane_[row][column], POINT{client.right / 2, client.bottom / 2}, -WHEEL_DELTA));
            const std::string after = std::string("a wheel notch over the ") + names[row][column] + " pane";
            ExpectLevel(after.c_str());
            EXPECT_GT(place_[row][column].line, before) << after;
        }
    }

    // A click on the lower bar's down arrow moves both lower panes by one row, not two.
    HWND lowerBar = GetDlgItem(splitter_, AFX_IDW_VSCROLL_FIRST + 1);
    RECT bar;
    GetClientRect(lowerBar, &bar);
    const int before = place_[1][0].line;
    ASSERT_TRUE(probe_.Click(lowerBar, POINT{bar.right / 2, bar.bottom - bar.right / 2}));
    lastClicked_ = lowerBar;
    ExpectLevel("a click on the lower bar's arrow");
    EXPECT_EQ(place_[1][0].line, before + 1);

    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int left = place_[row][column].column;
            ASSERT_TRUE(ClickPane(row, column));
            ASSERT_TRUE(probe_.PressKey(VK_END));
            const std::string after = std::string("End in the ") + names[row][column] + " pane";
            ExpectLevel(after.c_str());
            // The first End of a column scrolls it to the lines' end.
            if (row == 0) EXPECT_GT(place_[row][column].column, left + 400) << after;
        }
    }
}

}  // namespace
