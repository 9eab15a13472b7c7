// Commands from menus, accelerators and the tool bar reach view, document, frame and
// application in that order; keys and characters reach the active view as code page 932 bytes.
#include <windows.h>
#include <commctrl.h>

#include "framework/TxMessages.h"
#include "tests/framework/win32/SampleAppFixture.h"

namespace {

struct RoutingCase {
    const char* name;
    UINT id;
    const char* handledBy;  // the log line, or "" when nobody takes the command
};

const RoutingCase kRoutingCases[] = {
    {"ViewOnly", ID_EDIT_COPY, "view copy"},
    {"DocumentOnly", ID_EDIT_UNDO, "document undo"},
    {"FrameOnly", ID_WINDOW_SPLIT_ROWS, "frame split rows"},
    {"ApplicationOnly", ID_APP_ABOUT, "app about"},
    {"ViewBeforeAll", ID_EDIT_PASTE, "view paste"},
    {"DocumentBeforeFrameAndApplication", ID_EDIT_SELECT_ALL, "document select all"},
    {"FrameBeforeApplication", ID_EDIT_FIND, "frame find"},
    {"RangeHandlerGetsTheId", ID_FILE_PRINT_DIRECT, "view print 57608"},
    {"Nobody", ID_EDIT_REPLACE, ""},
};

class CommandRouting : public SampleAppTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(CommandRouting, TheFirstTargetWithAHandlerRunsTheCommandOnce) {
    Command(GetParam().id);
    std::vector<std::string> expected;
    if (*GetParam().handledBy) expected.push_back(GetParam().handledBy);
    EXPECT_EQ(SampleLog(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sample, CommandRouting, ::testing::ValuesIn(kRoutingCases),
                         [](const ::testing::TestParamInfo<RoutingCase>& info) { return info.param.name; });

class Routing : public SampleAppTest {};

TEST_F(Routing, TheActivePaneTakesTheCommand) {
    SplitFour();
    Splitter().SetActivePane(1, 1);
    EXPECT_EQ(Frame()->GetActiveView(), Pane(1, 1));
    Command(ID_EDIT_COPY);
    EXPECT_EQ(SampleLog(), std::vector<std::string>{"view copy"});
}

TEST_F(Routing, AToolBarButtonClickIsACommand) {
    // The tool bar sends BN_CLICKED with its own handle to the frame.
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_UNDO, BN_CLICKED),
                         reinterpret_cast<LPARAM>(Frame()->m_toolBar.m_hWnd));
    EXPECT_EQ(SampleLog(), std::vector<std::string>{"document undo"});
}

TEST_F(Routing, OtherControlNotificationsAreNotCommands) {
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_UNDO, EN_CHANGE),
                         reinterpret_cast<LPARAM>(Frame()->m_toolBar.m_hWnd));
    EXPECT_TRUE(SampleLog().empty());
}

TEST_F(Routing, AcceleratorsAreTranslatedInTheLoop) {
    SampleView* view = Pane(0, 0);
    {
        KeyHeld control(VK_CONTROL);
        PostMessageA(view->m_hWnd, WM_KEYDOWN, 'C', 0x002E0001);
        RunPendingMessages(*m_app);
    }
    EXPECT_EQ(SampleLog(), std::vector<std::string>{"view copy"});
    // The translated key does not reach the view as a key.
    EXPECT_TRUE(view->m_keys.empty());
}

TEST_F(Routing, KeysWithoutAnAcceleratorReachTheView) {
    SampleView* view = Pane(0, 0);
    PostMessageA(view->m_hWnd, WM_KEYDOWN, VK_DOWN, 0x01500001);
    RunPendingMessages(*m_app);
    EXPECT_EQ(view->m_keys, std::vector<UINT>{VK_DOWN});
    EXPECT_TRUE(SampleLog().empty());
}

TEST_F(Routing, FunctionKeyAcceleratorSwitchesPanes) {
    SplitFour();
    Splitter().SetActivePane(0, 0);
    PostMessageA(Pane(0, 0)->m_hWnd, WM_KEYDOWN, VK_F6, 0x00400001);
    RunPendingMessages(*m_app);
    EXPECT_EQ(Frame()->GetActiveView(), Pane(0, 1));
    {
        KeyHeld shift(VK_SHIFT);
        PostMessageA(Pane(0, 1)->m_hWnd, WM_KEYDOWN, VK_F6, 0x00400001);
        RunPendingMessages(*m_app);
    }
    EXPECT_EQ(Frame()->GetActiveView(), Pane(0, 0));
}

TEST_F(Routing, AWideCharacterReachesTheAnsiWindowAsShiftJisBytes) {
    // Wine converts the character for the ANSI window procedure in code page 932.
    SampleView* view = Pane(0, 0);
    SendMessageW(view->m_hWnd, WM_CHAR, 0x3042, 1);  // HIRAGANA LETTER A
    SendMessageW(view->m_hWnd, WM_CHAR, L'x', 1);
    EXPECT_EQ(view->m_chars, "あx");
    EXPECT_FALSE(IsWindowUnicode(view->m_hWnd));
}

TEST_F(Routing, PrivateMessagesReachTheFrameHandler) {
    Frame()->SendMessage(WM_TX_GOTOLINE, 10, 3);
    ASSERT_EQ(Frame()->m_gotoLines.size(), 1u);
    EXPECT_EQ(Frame()->m_gotoLines[0], std::make_pair(WPARAM(10), LPARAM(3)));
}

TEST_F(Routing, SendToDescendantsReachesEveryPane) {
    SplitFour();
    // WM_CHAR with the same byte to the frame's whole tree: every view gets it once.
    Frame()->SendMessageToDescendants(WM_CHAR, 'z', 1);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) EXPECT_EQ(Pane(r, c)->m_chars, "z") << r << "," << c;
    }
}

TEST_F(Routing, HandleLookupFindsTheObjectAndNothingElse) {
    EXPECT_EQ(CWnd::FromHandle(Frame()->m_hWnd), Frame());
    EXPECT_EQ(CWnd::FromHandle(Frame()->m_toolBar.m_hWnd), &Frame()->m_toolBar);
    EXPECT_EQ(CWnd::FromHandle(GetDesktopWindow()), nullptr);
}

}  // namespace
