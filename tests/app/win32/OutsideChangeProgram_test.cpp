// The question about a file changed outside, in the real program with a second one that saves
// the same file: a click that activates the window, on its title bar or into its text, brings
// the question once the window system's loop for that click is over, and the question takes a
// real click on its buttons; the window stays where it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileSave = 0xE103;

// A point of a window's title bar, in its client coordinates, as Click takes them.
POINT TitleBarPoint(HWND window) {
    RECT frame = {};
    GetWindowRect(window, &frame);
    POINT client = {0, 0};
    ClientToScreen(window, &client);
    // Between the frame's top and the menu bar: the caption, away from its buttons.
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION);
    POINT point = {frame.left + (frame.right - frame.left) / 3,
                   frame.top + GetSystemMetrics(SM_CYFRAME) + captionHeight / 2};
    point.x -= client.x;
    point.y -= client.y;
    return point;
}

POINT TextPoint(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

struct ActivatingClick {
    const char* name;
    POINT (*where)(HWND);
    bool onTheFrame;  // the point is in the frame's own coordinates, else the view's
};

const ActivatingClick kClicks[] = {
    {"on the title bar", TitleBarPoint, true},
    {"into the text", TextPoint, false},
};

TEST(OutsideChangeProgram, AnActivatingClickAsksOnceItsLoopIsOverAndTheQuestionTakesClicks) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin-outside-click.txt", "first line\r\nsecond line\r\n");
    ProgramProbe mine;
    ASSERT_TRUE(mine.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ProgramProbe other;
    ASSERT_TRUE(other.Start("\"" + path + "\""));
    // Side by side, so that neither covers the other.
    SetWindowPos(mine.MainWindow(), nullptr, 0, 0, 480, 400, SWP_NOZORDER);
    SetWindowPos(other.MainWindow(), nullptr, 500, 0, 480, 400, SWP_NOZORDER);
    ASSERT_TRUE(mine.Activate());
    HWND view = mine.FocusWindow();
    ASSERT_TRUE(view);
    ASSERT_TRUE(mine.Type("x"));

    for (const ActivatingClick& c : kClicks) {
        SCOPED_TRACE(c.name);
        // The other window saves the file, and stays active.
        ASSERT_TRUE(other.Activate());
        ASSERT_TRUE(other.Type("y"));
        ASSERT_TRUE(other.SendCommand(kFileSave));
        ASSERT_TRUE(other.Dialogs().empty());
        RECT before = {};
        GetWindowRect(mine.MainWindow(), &before);

        HWND target = c.onTheFrame ? mine.MainWindow() : view;
        ASSERT_TRUE(mine.Click(target, c.where(target)));
        const ProbeDialog question = mine.WaitForDialog();
        ASSERT_NE(question.window, nullptr) << "the change was not reported";
        EXPECT_NE(question.text.find("しかしエディタ内でも"), std::string::npos) << question.text;
        EXPECT_FALSE(mine.InMoveOrSize()) << "asked inside the move loop";

        // いいえ, by a real click: the edited text stays.
        HWND no = GetDlgItem(question.window, IDNO);
        ASSERT_NE(no, nullptr);
        RECT button = {};
        GetClientRect(no, &button);
        ASSERT_TRUE(mine.Click(no, {button.right / 2, button.bottom / 2}));
        const bool answered = ProgramProbe::WaitUntilGone(question.window);
        if (!answered) ProgramProbe::Answer(question, IDNO);
        EXPECT_TRUE(answered) << "the question did not take the click";

        // The pointer moves on with no button held: the window does not follow it.
        ASSERT_TRUE(mine.Click(other.MainWindow(), TextPoint(other.MainWindow())));
        ASSERT_TRUE(mine.Sync());
        RECT after = {};
        GetWindowRect(mine.MainWindow(), &after);
        EXPECT_TRUE(EqualRect(&before, &after)) << "moved to " << after.left << "," << after.top;
        EXPECT_FALSE(mine.InMoveOrSize());
        EXPECT_FALSE(mine.HoldsMouse());
        EXPECT_TRUE(mine.Dialogs().empty()) << "asked twice";
    }
    EXPECT_TRUE(other.Close(IDNO));
    EXPECT_TRUE(mine.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
