// The display toggle and cycle commands: the option each changes, its status text and mask.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "document/commands/LineSortCommand.h"
#include "settings/OptionVariables.h"
#include "view/DisplayToggles.h"

namespace {

// The toggles write global options, so the fixture saves them before each test and puts them back
// afterwards, even when an assertion ends the test early. An option that gets a toggle in this
// range has to be added to both methods, or its changed value leaks into later tests.
class DisplayTogglesTest : public ::testing::Test {
protected:
    void SetUp() override {
        marks = g_optShowMarks;
        cursor = g_optLineCursor;
        column = g_optColumnCursor;
        numbers = g_optLineNumberMode;
        rows = g_optNumberDisplayRows;
        changed = g_changedLineMode;
        ruler = g_optShowRuler;
        outer = g_optShowOuterArea;
        sort = g_sortIgnoreBlanks;
    }
    void TearDown() override {
        g_optShowMarks = marks;
        g_optLineCursor = cursor;
        g_optColumnCursor = column;
        g_optLineNumberMode = numbers;
        g_optNumberDisplayRows = rows;
        g_changedLineMode = changed;
        g_optShowRuler = ruler;
        g_optShowOuterArea = outer;
        g_sortIgnoreBlanks = sort;
    }
    // The marks are bits in an unsigned short, unlike the int options, so the table cannot point
    // to them with its int pointer and uses null instead.
    unsigned short marks;
    int cursor, column, numbers, rows, changed, ruler, outer, sort;
};

TEST_F(DisplayTogglesTest, EveryCommandSetsItsOptionAndTellsItsText) {
    // Some commands cycle and others set or toggle one value. 35110 steps the line cursor and
    // returns from 3 to 0, while 35122 goes straight to 2. The marks commands flip one bit and
    // keep the rest: 35109 turns 0x3 into 0x2.
    struct Case {
        int id;
        int* option;  // null: the marks bits
        int before;
        int after;
        const char* message;
        // Commands that change the same kind of display share a mask, such as 0x8 for the number
        // mode and the row counting. The sort option changes nothing on display and expects 0.
        unsigned mask;
    } cases[] = {
        {35109, nullptr, 0x0, 0x1, "改行/EOFを表示します.", 0x2},
        {35109, nullptr, 0x3, 0x2, "改行/EOFを表示しません.", 0x2},
        {35113, nullptr, 0x0, 0x2, "タブを表示します.", 0x2},
        {35114, nullptr, 0x4, 0x0, "全角スペースを表示しません.", 0x2},
        {35133, nullptr, 0x1, 0x9, "半角スペースを表示します.", 0x2},
        {35131, &g_optShowRuler, 0, 1, "ルーラーを表示します.", 0x80},
        {35131, &g_optShowRuler, 1, 0, "ルーラーを表示しません.", 0x80},
        {35132, &g_optShowOuterArea, 0, 1, "テキスト外領域を表示します.", 0x100},
        {35110, &g_optLineCursor, 0, 1, "行カーソルを下線で表示します.", 0x1},
        {35110, &g_optLineCursor, 2, 3, "行カーソルを背景色を変えて表示します.", 0x1},
        {35110, &g_optLineCursor, 3, 0, "行カーソルを表示しません.", 0x1},
        {35122, &g_optLineCursor, 0, 2, "行カーソルをボックスで表示します.", 0x1},
        {35120, &g_optLineCursor, 2, 0, "行カーソルを表示しません.", 0x1},
        {35137, &g_optColumnCursor, 1, 2, "桁カーソルをボックスで表示します.", 0x400},
        {35137, &g_optColumnCursor, 2, 0, "桁カーソルを表示しません.", 0x400},
        {35135, &g_optColumnCursor, 0, 1, "桁カーソルを縦線で表示します.", 0x400},
        {35111, &g_optLineNumberMode, 0, 1, "5・10行に行番号を表示します.", 0x8},
        {35111, &g_optLineNumberMode, 4, 0, "行番号を表示しません.", 0x8},
        {35117, &g_optLineNumberMode, 0, 2, "5・10・現在行に行番号を表示します.", 0x8},
        {35118, &g_optLineNumberMode, 0, 3, "すべての行に行番号を表示します.", 0x8},
        {35119, &g_optLineNumberMode, 0, 4, "すべての行に0付きで行番号を表示します.", 0x8},
        {35129, &g_optNumberDisplayRows, 1, 0, "ファイル行単位で行番号を表示します.", 0x8},
        {35130, &g_optNumberDisplayRows, 0, 1, "表示行単位で行番号を表示します.", 0x8},
        {35112, &g_changedLineMode, 0, 1, "変更のあった行に変更マーカーを表示します.", 0x20},
        {35112, &g_changedLineMode, 3, 0, "変更のあった行を表示しません.", 0x20},
        {35126, &g_changedLineMode, 0, 2, "変更のあった行の背景色を変えて表示します.", 0x20},
        {35127, &g_changedLineMode, 0, 3, "変更のあった行をマーカーと背景の両方で表示します.", 0x20},
        {35128, &g_sortIgnoreBlanks, 0, 1, "行頭の空白文字を無視して行順をソートします.", 0},
        {35128, &g_sortIgnoreBlanks, 1, 0, "行頭の空白文字も考慮に入れて行順をソートします.", 0},
    };
    for (const Case& c : cases) {
        // Each case sets its own starting value, so the rows do not depend on their order.
        if (c.option) *c.option = c.before;
        else g_optShowMarks = static_cast<unsigned short>(c.before);
        TxToggleResult r = ApplyDisplayToggle(c.id);
        // Ends the test here for an id that is not handled, before its message is read.
        ASSERT_TRUE(r.handled) << c.id;
        EXPECT_EQ(c.option ? *c.option : g_optShowMarks, c.after) << c.id;
        EXPECT_EQ(std::string(r.message), c.message) << c.id;
        EXPECT_EQ(r.mask, c.mask) << c.id;
    }
}

TEST_F(DisplayTogglesTest, EveryIdOfTheRangeIsACommandAndNoOtherIs) {
    // Both bounds belong to the range. The calls really switch the options; the fixture undoes
    // that.
    for (int id = kFirstDisplayToggle; id <= kLastDisplayToggle; ++id) {
        EXPECT_TRUE(ApplyDisplayToggle(id).handled) << id;
    }
    EXPECT_FALSE(ApplyDisplayToggle(kFirstDisplayToggle - 1).handled);
    EXPECT_FALSE(ApplyDisplayToggle(kLastDisplayToggle + 1).handled);
}

TEST_F(DisplayTogglesTest, AStoredValueOutOfRangeCyclesToZero) {
    // The line number modes run from 0 to 4. A stored 9 must not step on to 10, and the text has
    // to fit the new value 0.
    g_optLineNumberMode = 9;
    TxToggleResult r = ApplyDisplayToggle(35111);
    EXPECT_EQ(g_optLineNumberMode, 0);
    EXPECT_EQ(std::string(r.message), "行番号を表示しません.");
}

// During a drag only the change-line cycle, the sort option, the ruler and the outer area switch.
TEST_F(DisplayTogglesTest, OnlyTheListedTogglesWaitForADrag) {
    const std::set<int> switching = {35112, 35128, 35131, 35132};
    for (int id = kFirstDisplayToggle; id <= kLastDisplayToggle; ++id) {
        // The function is true for commands that are held back, so the expectation is the reverse
        // of membership in the set.
        EXPECT_EQ(DisplayToggleWaitsForDrag(id), !switching.count(id)) << id;
    }
    // Ids outside the range return false as well, so false alone does not show that an id is a
    // display toggle.
    EXPECT_FALSE(DisplayToggleWaitsForDrag(35108));
    EXPECT_FALSE(DisplayToggleWaitsForDrag(35311));
}

}  // namespace
