// Text dragged from another program onto the real program with the mouse: a drag source of this
// test process offers CF_TEXT and CF_UNICODETEXT with copy only, move only or both effects, the
// pointer is driven with SendInput, and the text goes in each time while the source learns the
// effect it allowed. Also Unicode text alone, file names beside a text with and without Ctrl, and
// a real XDND drag from an X client outside Wine.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "support/win32/DragSourceWindow.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr int kPaneId = 0xE900;  // the splitter in the frame, and its first pane inside it

class DragSourceProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramProbe::ClearSettings(); }
    void TearDown() override { ProgramProbe::ClearSettings(); }

    // Starts the program on the file; the screen point below its text, where a drop goes to the
    // end of the last line.
    bool StartOn(ProgramProbe& probe, const std::string& path, POINT* target) {
        if (!probe.Start("\"" + path + "\"")) return false;
        HWND view = GetDlgItem(GetDlgItem(probe.MainWindow(), kPaneId), kPaneId);
        if (!view) return false;
        RECT client;
        GetClientRect(view, &client);
        *target = POINT{client.right / 2, client.bottom / 2};
        ClientToScreen(view, target);
        return true;
    }
    // Ctrl+S (or Ctrl+Z first) in the program, then the file's bytes once they are the expected ones.
    static std::string Saved(ProgramProbe& probe, const std::string& path, const std::string& expected,
                             bool undoFirst = false) {
        if (!probe.Activate()) return "(not activated)";
        if (undoFirst) probe.PressKey('Z', {VK_CONTROL});
        probe.PressKey('S', {VK_CONTROL});
        std::string saved;
        for (int i = 0; i < 100 && (saved = FileBytes(path)) != expected; ++i) Sleep(50);
        return saved;
    }
};

TEST_F(DragSourceProgramTest, TextFromAnotherProgramGoesInWhateverEffectsItAllows) {
    const std::string path = TempFile("velin-drag-source.txt", "abc\r\n");
    ProgramProbe probe;
    POINT target;
    ASSERT_TRUE(StartOn(probe, path, &target));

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
        EXPECT_EQ(Saved(probe, path, expected), expected);
    }
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(DragSourceProgramTest, UnicodeTextAloneGoesInAndUndoTakesItBack) {
    const std::string path = TempFile("velin-drag-unicode.txt", "abc\r\n");
    ProgramProbe probe;
    POINT target;
    ASSERT_TRUE(StartOn(probe, path, &target));
    DragSourceWindow source(DragSourceWindow::UnicodeText(L"\u65e5\u672c\u8a9e text"),
                            DROPEFFECT_COPY | DROPEFFECT_MOVE);
    ASSERT_TRUE(source.DragTo(target)) << (source.Started() ? "the drag did not end" : "the press began no drag");
    EXPECT_EQ(source.Result(), DRAGDROP_S_DROP);
    EXPECT_EQ(source.Effect(), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(Saved(probe, path, "abc\r\n日本語 text"), "abc\r\n日本語 text");
    EXPECT_EQ(Saved(probe, path, "abc\r\n", true), "abc\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// Without Ctrl a drop of file names and a text is the text's; with Ctrl (the view's own drop
// tests) it is the file names'.
TEST_F(DragSourceProgramTest, FileNamesBesideTextLeaveTheDropWithoutCtrlToTheText) {
    const std::string path = TempFile("velin-drag-files.txt", "");
    ProgramProbe probe;
    POINT target;
    ASSERT_TRUE(StartOn(probe, path, &target));
    DragSourceWindow source(DragSourceWindow::FilesAndText({"C:\\data\\a.txt"}, "text"),
                            DROPEFFECT_COPY | DROPEFFECT_MOVE);
    ASSERT_TRUE(source.DragTo(target));
    EXPECT_EQ(source.Effect(), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(Saved(probe, path, "text"), "text");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

// The window system hands an X program's text drag on as CF_UNICODETEXT alone.
TEST_F(DragSourceProgramTest, TextDraggedFromAnXProgramGoesIn) {
    const std::string path = TempFile("velin-drag-xdnd.txt", "abc\r\n");
    ProgramProbe probe;
    POINT target;
    ASSERT_TRUE(StartOn(probe, path, &target));
    const std::string build = VELIN_BUILD_DIR;  // "Z:" and the build folder's own path
    const std::string result = build + "/tests/x11/xdnd-result.txt";
    DeleteFileA(result.c_str());
    const std::string utf8 = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e from X";
    std::string command = "\"" + build + "/tests/x11/velin-xdnd-source\" " + std::to_string(target.x) + " " +
                          std::to_string(target.y) + " " + Hex(utf8) + " \"" + result.substr(2) + "\"";
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        << GetLastError();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The X client is no Windows process to wait for: its result file tells when it is done.
    std::string outcome;
    for (int i = 0; i < 600 && (outcome = FileBytes(result)).find('\n') == std::string::npos; ++i) Sleep(50);
    EXPECT_EQ(outcome, "accepted 1 finished 1\n");
    // No input follows the drop here: the tool bar's Undo must come up all the same.
    HWND bar = probe.FindChild(TOOLBARCLASSNAMEA);
    DWORD_PTR undo = 0;
    for (int i = 0; i < 100 && !undo; ++i) {
        SendMessageTimeoutA(bar, TB_ISBUTTONENABLED, ID_EDIT_UNDO, 0, SMTO_NORMAL, 5000, &undo);
        if (!undo) Sleep(50);
    }
    EXPECT_NE(undo, 0u) << "the tool bar's Undo after the drop";
    EXPECT_EQ(Saved(probe, path, "abc\r\n日本語 from X"), "abc\r\n日本語 from X");
    EXPECT_EQ(Saved(probe, path, "abc\r\n", true), "abc\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
