// Completion in the real program: a prefix typed in a C file completed from the language's
// keywords at once, and from the document's words through the pop-up list, which never takes the
// focus; then the file saved and its bytes compared.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileSave = 0xE103;
constexpr UINT kCompleteKeyword = 35295;
constexpr UINT kCompleteWord = 35312;
const char kCompletePopupClass[] = "VelinPadCompletePopup";

TEST(CompleteProgram, KeywordAndWordCompletionReachTheSavedFile) {
    const std::string path = TempFile("velin-complete-e2e.c", "int counter, country;\r\n\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-l2 \"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    const HWND view = probe.FocusWindow();
    ASSERT_NE(view, nullptr);

    // One keyword begins with "whi": it goes in at once.
    ASSERT_TRUE(probe.Type("whi"));
    ASSERT_TRUE(probe.SendCommand(kCompleteKeyword));
    EXPECT_EQ(probe.FindTopLevel(kCompletePopupClass), nullptr);
    ASSERT_TRUE(probe.Type(" (cou"));

    // Two words of the document begin with "cou": the list opens beside the caret.
    ASSERT_TRUE(probe.SendCommand(kCompleteWord));
    ASSERT_TRUE(probe.Sync());
    const HWND popup = probe.FindTopLevel(kCompletePopupClass);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(probe.FocusWindow(), view);
    EXPECT_EQ(GetForegroundWindow(), probe.MainWindow());
    EXPECT_EQ(probe.StatusText(0), "補完候補: counter");
    // Narrowing while the focus stays on the view, then Enter takes the one left.
    ASSERT_TRUE(probe.Type("ntr"));
    EXPECT_EQ(probe.FocusWindow(), view);
    EXPECT_EQ(probe.StatusText(0), "補完候補: country");
    ASSERT_TRUE(probe.PressKey(VK_RETURN));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(probe.FindTopLevel(kCompletePopupClass), nullptr);
    ASSERT_TRUE(probe.Type(")"));

    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(FileBytes(path), "int counter, country;\r\nwhile (country)\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// The window system sends the wheel to the window under the pointer: over the list, the list scrolls
// and carries its selection by the wheel's rows (10 a notch), as when the text beside it has the pointer.
TEST(CompleteProgram, TheWheelOverTheListMovesItsSelectionByTheWheelsRows) {
    std::string words;
    for (int i = 0; i < 200; ++i) {
        char word[16];
        wsprintfA(word, "w%03d ", i);
        words += word;
        if (i % 10 == 9) words += "\r\n";
    }
    const std::string path = TempFile("velin-complete-wheel.txt", words + "\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-l21 \"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    const HWND view = probe.FocusWindow();
    ASSERT_TRUE(probe.Type("w"));
    ASSERT_TRUE(probe.SendCommand(kCompleteWord));
    ASSERT_TRUE(probe.Sync());
    const HWND popup = probe.FindTopLevel(kCompletePopupClass);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(GetWindowLongA(popup, GWL_STYLE) & WS_VSCROLL, 0) << "the list needs a scroll bar";
    EXPECT_EQ(probe.StatusText(0), "補完候補: w000");

    RECT list;
    GetClientRect(popup, &list);
    const POINT middle{list.right / 2, list.bottom / 2};
    ASSERT_TRUE(probe.Wheel(popup, middle, -WHEEL_DELTA));
    EXPECT_EQ(probe.StatusText(0), "補完候補: w010");
    ASSERT_TRUE(probe.Wheel(popup, middle, -WHEEL_DELTA));
    EXPECT_EQ(probe.StatusText(0), "補完候補: w020");
    ASSERT_TRUE(probe.Wheel(popup, middle, WHEEL_DELTA));
    EXPECT_EQ(probe.StatusText(0), "補完候補: w010");
    EXPECT_EQ(probe.FocusWindow(), view);

    ASSERT_TRUE(probe.PressKey(VK_ESCAPE));
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
