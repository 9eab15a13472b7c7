// Dropped files as text, from real drops built here over real files: which items are taken,
// the quoting of several, the beep that ends the list, and the edit control that takes them.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/win32/DropFiles.h"
#include "app/win32/TxEdit.h"
#include "framework/UiSeams.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// A drop of ANSI paths, as the shell hands it to WM_DROPFILES.
HDROP MakeDrop(const std::vector<std::string>& paths) {
    // One byte beyond the header is reserved for the empty string that ends the list, and each
    // path adds its length plus its own terminator. Two paths of 10 and 12 bytes need the header
    // plus 1 + 11 + 13 bytes.
    std::size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& path : paths) size += path.size() + 1;
    // The zero fill writes the closing empty string, because the copy loop below stops after the
    // last path's own terminator. Without it a reader of the list would run on past the last name.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is an offset from the start of the structure, not a pointer, so the names must begin
    // directly behind the header, where cursor starts.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = FALSE;
    char* cursor = reinterpret_cast<char*>(header + 1);
    for (const std::string& path : paths) {
        memcpy(cursor, path.c_str(), path.size() + 1);
        cursor += path.size() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// The message beep seam takes a plain function with no object to keep state in, so the count is a
// global that SetUp sets back to zero before each test.
int g_beeps = 0;
BOOL CountBeep(UINT) {
    ++g_beeps;
    return TRUE;
}

// The files are made once per suite, not per test. The table class below derives from this one and
// forms a suite of its own, so the folder is built and removed once for each of the two.
class DropFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        s_folder = std::string(temp) + "velin_drop_test\\";
        CreateDirectoryA(s_folder.c_str(), nullptr);
        for (const char* name : {"a.txt", "b.txt", "tool.EXE", "h.txt", "s.txt", "漢字.txt"}) {
            HANDLE file = CreateFileA((s_folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            CloseHandle(file);
        }
        // Hidden and system sit on separate files, so that each flag of the table is tried without
        // the other attribute interfering.
        SetFileAttributesA((s_folder + "h.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
        SetFileAttributesA((s_folder + "s.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
        CreateDirectoryA((s_folder + "dir").c_str(), nullptr);
    }
    static void TearDownTestSuite() {
        for (const char* name : {"a.txt", "b.txt", "tool.EXE", "h.txt", "s.txt", "漢字.txt"}) {
            // The attributes are cleared before deleting, and the folder goes last, since
            // RemoveDirectoryA only removes an empty one.
            SetFileAttributesA((s_folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA((s_folder + name).c_str());
        }
        RemoveDirectoryA((s_folder + "dir").c_str());
        RemoveDirectoryA(s_folder.c_str());
    }
    void SetUp() override {
        g_beeps = 0;
        Ui().messageBeep = CountBeep;
    }

    // The text with every {name} replaced by the item's full path.
    static std::string Expand(std::string text) {
        // Each pass searches from the beginning again, so the loop ends only when no opening brace
        // is left. Every one needs its closing brace, and the folder's path must contain none. For
        // "{a.txt}" open is 0 and close is 6, so seven characters give way to the folder and
        // "a.txt".
        for (std::size_t open; (open = text.find('{')) != std::string::npos;) {
            std::size_t close = text.find('}', open);
            text.replace(open, close - open + 1, s_folder + text.substr(open + 1, close - open - 1));
        }
        return text;
    }
    // Names are not checked against the disk, which lets a case drop an item such as gone.txt that
    // does not exist.
    static HDROP Drop(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(s_folder + name);
        return MakeDrop(paths);
    }

    UiSeamsScope seams;
    static std::string s_folder;
};

std::string DropFilesTest::s_folder;

// The items are names inside the test folder, and text is written in the brace form that Expand
// fills in.
struct DropCase {
    const char* name;
    std::vector<std::string> items;
    int flags;
    const char* text;
    int accepted;
    int beeps;
};

class DropFilesToTextTable : public DropFilesTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropFilesToTextTable, TakesTheItemsTheFlagsAllow) {
    const DropCase& c = GetParam();
    // The old content shows that the text is replaced even when nothing is accepted: the refused
    // cases expect it empty, not "old".
    std::string text = "old";
    EXPECT_EQ(DropFilesToText(Drop(c.items), text, c.flags), c.accepted);
    EXPECT_EQ(text, Expand(c.text));
    EXPECT_EQ(g_beeps, c.beeps);
}

using namespace dropflag;

// A missing item is passed over silently, while one the flags refuse beeps once and stops the
// list, so b.txt behind "dir" is not taken. Quotes depend on how many items were taken, not
// dropped: gone.txt with a.txt gives a.txt bare.
INSTANTIATE_TEST_SUITE_P(
    Table, DropFilesToTextTable,
    ::testing::Values(
        DropCase{"OneFileUnquoted", {"a.txt"}, kFiles, "{a.txt}", 1, 0},
        DropCase{"TwoFilesQuoted", {"a.txt", "b.txt"}, kFiles | kSeveral, "\"{a.txt}\" \"{b.txt}\"", 2, 0},
        DropCase{"ThreeFilesQuoted", {"a.txt", "b.txt", "漢字.txt"}, kFiles | kSeveral,
                 "\"{a.txt}\" \"{b.txt}\" \"{漢字.txt}\"", 3, 0},
        DropCase{"SecondWithoutSeveralBeeps", {"a.txt", "b.txt"}, kFiles, "{a.txt}", 1, 1},
        DropCase{"FolderRefused", {"dir"}, kFiles, "", 0, 1},
        DropCase{"FolderTaken", {"dir"}, kFolders, "{dir}", 1, 0},
        DropCase{"FileRefusedByFolderFlag", {"a.txt"}, kFolders, "", 0, 1},
        DropCase{"HiddenRefused", {"h.txt"}, kFiles, "", 0, 1},
        DropCase{"HiddenTaken", {"h.txt"}, kFiles | kHidden, "{h.txt}", 1, 0},
        DropCase{"SystemRefused", {"s.txt"}, kFiles, "", 0, 1},
        DropCase{"SystemTaken", {"s.txt"}, kFiles | kSystem, "{s.txt}", 1, 0},
        DropCase{"ProgramTaken", {"tool.EXE"}, kFiles | kProgramsOnly, "{tool.EXE}", 1, 0},
        DropCase{"NonProgramRefused", {"a.txt"}, kFiles | kProgramsOnly, "", 0, 1},
        DropCase{"MissingItemSkipped", {"gone.txt", "a.txt"}, kFiles | kSeveral, "{a.txt}", 1, 0},
        DropCase{"RefusedItemEndsTheList", {"a.txt", "dir", "b.txt"}, kFiles | kSeveral, "{a.txt}", 1, 1},
        DropCase{"KanjiName", {"漢字.txt"}, kFiles, "{漢字.txt}", 1, 0}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(DropFilesTest, TheEditControlTakesTheDroppedText) {
    HWND window = CreateWindowExA(0, "EDIT", "before", WS_POPUP, 0, 0, 200, 30, nullptr, nullptr, nullptr, nullptr);
    TxEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(window));
    // The drop flags also govern whether the window accepts files: zero leaves the extended style
    // off, and flags that allow something turn it on.
    edit.SetDropFlags(0);
    EXPECT_FALSE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    edit.SetDropFlags(kFiles | kSeveral);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(Drop({"a.txt", "b.txt"})), 0);
    EXPECT_EQ(edit.WindowText(), Expand("\"{a.txt}\" \"{b.txt}\""));
    // A drop that takes nothing leaves the text.
    SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(Drop({"dir"})), 0);
    EXPECT_EQ(edit.WindowText(), Expand("\"{a.txt}\" \"{b.txt}\""));
    // The single beep belongs to the folder, which kFiles | kSeveral does not allow; the first
    // drop was taken whole and made none.
    EXPECT_EQ(g_beeps, 1);
}

}  // namespace
