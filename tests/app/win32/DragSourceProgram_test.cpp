// Text dragged from another program onto the real program with the mouse: a drag source of this
// test process offers CF_TEXT and CF_UNICODETEXT with copy only, move only or both effects, the
// pointer is driven with SendInput, and the text goes in each time while the source learns the
// effect it allowed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/DragSourceWindow.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr int kPaneId = 0xE900;  // the splitter in the frame, and its first pane inside it

class DragSourceProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramProbe::ClearSettings(); }
    void TearDown() override { ProgramProbe::ClearSettings(); }
};

TEST_F(DragSourceProgramTest, TextFromAnotherProgramGoesInWhateverEffectsItAllows) {
    const std::string path = TempFile("velin-drag-source.txt", "abc\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    HWND view = GetDlgItem(GetDlgItem(probe.MainWindow(), kPaneId), kPaneId);
    ASSERT_TRUE(view);
    RECT client;
    GetClientRect(view, &client);
    // Below the text: the drop goes to the end of the last line.
    POINT target{client.right / 2, client.bottom / 2};
    ClientToScreen(view, &target);

    const struct {
        const char* name;
        DWORD allowed;
        DWORD learned;
        const wchar_t* text;
        const char* bytes;
    } cases[] = {
        {"copy only", DROPEFFECT_COPY, DROPEFFECT_COPY, L"\u30b3\u30d4\u30fc", "コピー"},
        {"move only", DROPEFFECT_MOVE, DROPEFFECT_MOVE, L"\u79fb\u52d5", "移動"},
        {"copy or move", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, L"\u4e21\u65b9", "両方"},
    };
    std::string expected = "abc\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragSourceWindow source(DragSourceWindow::Text(c.text), c.allowed);
        ASSERT_TRUE(source.DragTo(target)) << (source.Started() ? "the drag did not end" : "the press began no drag");
        EXPECT_EQ(source.Result(), DRAGDROP_S_DROP);
        EXPECT_EQ(source.Effect(), c.learned);
        expected += c.bytes;
        ASSERT_TRUE(probe.Activate());
        ASSERT_TRUE(probe.PressKey('S', {VK_CONTROL}));
        std::string saved;
        for (int i = 0; i < 100 && (saved = FileBytes(path)) != expected; ++i) Sleep(50);
        EXPECT_EQ(saved, expected);
    }
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
