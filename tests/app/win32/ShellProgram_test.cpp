// The real program driven from another process: start-up with a file and switches, the go-to-line
// message, saving in a kanji code chosen in the save dialog, the recent-file list, placement and
// bar state kept in the registry across runs, a further instance by the open policy, the about box.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileOpen = 0xE101;
constexpr UINT kFileSaveAs = 0xE104;
constexpr UINT kAppAbout = 0xE140;
constexpr UINT kGoToLine = 0x7401;
constexpr UINT kProperties = 35004;
constexpr UINT kOptions = 32791;
constexpr int kKanjiCodeCombo = 1588;
constexpr int kLineEndCombo = 1590;
const char kKey[] = "Software\\Morvale\\VelinPad";

std::string RegString(const char* section, const char* value) {
    char data[1024] = {};
    DWORD size = sizeof data;
    const std::string key = std::string(kKey) + "\\" + section;
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), value, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) {
        return "(none)";
    }
    return data;
}

DWORD RegNumber(const char* section, const char* value, DWORD fallback) {
    DWORD data = 0;
    DWORD size = sizeof data;
    const std::string key = std::string(kKey) + "\\" + section;
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), value, RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS) {
        return fallback;
    }
    return data;
}

void SetRegNumber(const char* section, const char* value, DWORD data) {
    const std::string key = std::string(kKey) + "\\" + section;
    RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), value, REG_DWORD, &data, sizeof data);
}

void SetRegString(const char* section, const char* value, const std::string& data) {
    const std::string key = std::string(kKey) + "\\" + section;
    RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), value, REG_SZ, data.c_str(), static_cast<DWORD>(data.size() + 1));
}

std::vector<BYTE> RegBinary(const char* section, const char* value) {
    std::vector<BYTE> data(4096);
    DWORD size = static_cast<DWORD>(data.size());
    const std::string key = std::string(kKey) + "\\" + section;
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), value, RRF_RT_REG_BINARY, nullptr, data.data(), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    data.resize(size);
    return data;
}

void SetRegBinary(const char* section, const char* value, const std::vector<BYTE>& data) {
    const std::string key = std::string(kKey) + "\\" + section;
    RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), value, REG_BINARY, data.data(), static_cast<DWORD>(data.size()));
}

// Twenty numbered Shift JIS lines: "行01 日本語" ...
std::string NumberedLines() {
    std::string text;
    for (int i = 1; i <= 20; ++i) {
        char number[8];
        wsprintfA(number, "%02d", i);
        text += std::string("行") + number + " 日本語\r\n";
    }
    return text;
}

// Numbered Shift JIS lines "行001 日本語" ... up to count.
std::string ManyLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        char number[8];
        wsprintfA(number, "%03d", i);
        text += std::string("行") + number + " 日本語\r\n";
    }
    return text;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK FindControl(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ControlSearch*>(param);
    if (GetDlgCtrlID(window) == search->id && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND DialogControl(HWND dialog, int id) {
    ControlSearch search{id, nullptr};
    EnumChildWindows(dialog, FindControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Picks an entry of a combo box as a user would: the selection, then its notification.
void ChooseEntry(HWND combo, int index) {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

// The explorer dialog's combos are Unicode windows: their text is read wide and turned into
// code page 932.
std::string ComboText(HWND combo) {
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (selected < 0) return "(none)";
    wchar_t wide[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(wide));
    char text[512] = {};
    WideCharToMultiByte(932, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

// A control's text asked of the control itself (another process's edit keeps no caption).
std::string ControlText(HWND control) {
    char text[1024] = {};
    SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// A status pane's text of a main window of any instance, read into a buffer of that program's
// own memory, large enough for any double-byte text.
std::string PaneText(HWND mainWindow, int pane) {
    HWND bar = FindWindowExA(mainWindow, nullptr, STATUSCLASSNAMEA, nullptr);
    DWORD id = 0;
    GetWindowThreadProcessId(mainWindow, &id);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
    if (!bar || !process) return "(no pane)";
    constexpr SIZE_T kSize = 1024;
    void* remote = VirtualAllocEx(process, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    std::string text(kSize, '\0');
    SIZE_T read = 0;
    DWORD_PTR ignored = 0;
    if (remote && SendMessageTimeoutA(bar, SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(remote),
                                      SMTO_NORMAL, 5000, &ignored)) {
        ReadProcessMemory(process, remote, &text[0], kSize, &read);
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    text.resize(read ? strnlen(text.c_str(), read) : 0);
    return text;
}

// Panes follow on idle: waits until the pane shows the text (or the bound passes) and returns it.
std::string WaitForPane(HWND mainWindow, int pane, const std::string& expected) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(mainWindow, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
        text = PaneText(mainWindow, pane);
        if (text == expected) break;
        Sleep(50);
    }
    return text;
}

std::string WaitForPane(const ProgramProbe& probe, int pane, const std::string& expected) {
    probe.Sync();
    return WaitForPane(probe.MainWindow(), pane, expected);
}

// Types a full path into the file dialog's name field and presses its OK button.
bool EnterFileName(const ProbeDialog& dialog, const std::string& path) {
    // The explorer dialog's name field is combo 1148 with an edit inside, or edit 1152.
    HWND name = DialogControl(dialog.window, 1148);
    if (!name) name = DialogControl(dialog.window, 1152);
    if (!name) return false;
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    ProgramProbe::Answer(dialog, IDOK);
    return true;
}

// Gives a path to the file dialog the command opens (Open, Save As) and waits until the
// program has handled it.
::testing::AssertionResult ChooseFile(const ProgramProbe& probe, UINT command, const std::string& path) {
    probe.PostCommand(command);
    const ProbeDialog dialog = probe.WaitForDialog();
    if (!dialog.window) return ::testing::AssertionFailure() << "no file dialog came";
    if (!EnterFileName(dialog, path)) return ::testing::AssertionFailure() << "the dialog has no name field";
    if (!probe.Sync()) return ::testing::AssertionFailure() << "the program did not answer";
    return ::testing::AssertionSuccess();
}

BOOL CALLBACK CountPane(HWND window, LPARAM param) {
    const int id = GetDlgCtrlID(window);
    if (id >= 0xE900 && id <= 0xE9FF && IsWindowVisible(window)) ++*reinterpret_cast<int*>(param);
    return TRUE;
}

// The editor panes inside the main window's splitter (itself the frame's first pane id).
int PaneCount(const ProgramProbe& probe) {
    HWND splitter = GetDlgItem(probe.MainWindow(), 0xE900);
    int count = 0;
    if (splitter) EnumChildWindows(splitter, CountPane, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The program's main windows of every process, as other programs find them.
std::vector<HWND> MainWindows() {
    std::vector<HWND> windows;
    for (HWND w = FindWindowExA(nullptr, nullptr, "VelinPadWindowClass", nullptr); w;
         w = FindWindowExA(nullptr, w, "VelinPadWindowClass", nullptr)) {
        windows.push_back(w);
    }
    return windows;
}

// Waits for a main window of another process whose title names the file; null when none came
// within the bound (other test programs may run beside this one, so windows are told by title).
HWND WaitForOtherInstance(const ProgramProbe& probe, const std::string& name, int rounds = 300) {
    for (int i = 0; i < rounds; ++i) {
        for (HWND w : MainWindows()) {
            char title[512] = {};
            GetWindowTextA(w, title, sizeof title);
            if (w != probe.MainWindow() && std::string(title).find(name) != std::string::npos) return w;
        }
        Sleep(100);
    }
    return nullptr;
}

// Closes a further instance by its own process, discarding its changes.
void CloseOtherInstance(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (process) {
        if (WaitForSingleObject(process, 20000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
        CloseHandle(process);
    }
}

class ShellProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramProbe::ClearSettings(); }
    void TearDown() override { ProgramProbe::ClearSettings(); }
};

TEST_F(ShellProgramTest, StartsOnAShiftJisFileAtTheLineAndColumnOfTheCommandLine) {
    const std::string path = TempFile("velin-shell-start.txt", NumberedLines());
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-l10.3 \"" + path + "\""));
    EXPECT_NE(probe.Title().find(FileName(path)), std::string::npos) << probe.Title();
    EXPECT_EQ(WaitForPane(probe, 1, "10 行 3 列"), "10 行 3 列");
    EXPECT_EQ(WaitForPane(probe, 4, "SJIS"), "SJIS");

    // Another process asks for line 15 (posted: the panes follow on idle); a column of 1 or less
    // keeps the line start.
    ASSERT_TRUE(probe.Post(kGoToLine, 15, 0));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(WaitForPane(probe, 1, "15 行 1 列"), "15 行 1 列");
    ASSERT_TRUE(probe.Post(kGoToLine, 2, 4));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(WaitForPane(probe, 1, "2 行 4 列"), "2 行 4 列");
    // Lines past the end and negative numbers move nothing.
    ASSERT_TRUE(probe.Post(kGoToLine, 999, 2));
    ASSERT_TRUE(probe.Post(kGoToLine, static_cast<WPARAM>(-3), 2));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(WaitForPane(probe, 1, "2 行 4 列"), "2 行 4 列");
    // A huge column ends at the line's end ("行02 日本語" is 11 columns).
    ASSERT_TRUE(probe.Post(kGoToLine, 3, 0x7FFFFFFF));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(WaitForPane(probe, 1, "3 行 12 列"), "3 行 12 列");

    EXPECT_TRUE(probe.Close(IDNO));
    EXPECT_EQ(probe.ExitCode(), 0u);
    DeleteFileA(path.c_str());
}

// Line 57 is 413 columns of "日本語abcd" and "xyz", far wider than the window: wrapped at the
// window's width, a go-to with a column counts the columns of the file line, not of a row.
TEST_F(ShellProgramTest, AGoToWithAColumnLandsOnThatColumnOfAWrappedLine) {
    std::string text = ManyLines(56);
    for (int i = 0; i < 41; ++i) text += "日本語abcd";
    text += "xyz\r\n" + ManyLines(10);
    const std::string path = TempFile("velin-shell-wrapped.txt", text);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-l57.200 \"" + path + "\""));
    EXPECT_EQ(WaitForPane(probe, 1, "57 行 200 列"), "57 行 200 列");
    // Wrapping at the window's width, whatever the start-up layout was.
    for (int step = 0; step < 3 && probe.StatusText(0).find("ウインドウ幅") == std::string::npos; ++step) {
        ASSERT_TRUE(probe.SendCommand(35374));
    }
    ASSERT_NE(probe.StatusText(0).find("ウインドウ幅"), std::string::npos) << probe.StatusText(0);
    EXPECT_EQ(WaitForPane(probe, 1, "57 行 200 列"), "57 行 200 列");
    ASSERT_TRUE(probe.Post(kGoToLine, 57, 300));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(WaitForPane(probe, 1, "57 行 300 列"), "57 行 300 列");
    // Column 202 is the second half of a double-byte character: the caret stands before it.
    ASSERT_TRUE(probe.Post(kGoToLine, 57, 202));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(WaitForPane(probe, 1, "57 行 201 列"), "57 行 201 列");
    ASSERT_TRUE(probe.Post(kGoToLine, 57, 999));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(WaitForPane(probe, 1, "57 行 414 列"), "57 行 414 列");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(ShellProgramTest, SwitchesForceTheKanjiCodeAndTheEditProhibition) {
    // "日本語" in UTF-8, read as UTF-8 only because of the switch.
    const std::string path = TempFile("velin-shell-utf8.txt", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-k8 -ro \"" + path + "\""));
    EXPECT_EQ(WaitForPane(probe, 4, "UTF-8N"), "UTF-8N");
    EXPECT_EQ(WaitForPane(probe, 5, "編禁"), "編禁");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(ShellProgramTest, TheLanguageSwitchBindsAKnownLanguageForThisRunOnly) {
    const std::string path = TempFile("velin-shell-lang.txt", "int main() {}\r\n");
    std::string loaded;
    {
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start("\"" + path + "\""));
        loaded = WaitForPane(probe, 3, "");
        EXPECT_TRUE(probe.Close(IDNO));
    }
    ASSERT_NE(loaded, "Perl5");
    {
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start("-LANG=Perl5 \"" + path + "\""));
        EXPECT_EQ(WaitForPane(probe, 3, "Perl5"), "Perl5");
        // The properties do not show it as the user's choice, and OK keeps it.
        probe.PostCommand(kProperties);
        const ProbeDialog dialog = probe.WaitForDialog();
        ASSERT_TRUE(dialog.window);
        HWND languageBox = DialogControl(dialog.window, 3040);
        HWND languages = DialogControl(dialog.window, 3022);
        ASSERT_TRUE(languageBox && languages);
        EXPECT_EQ(SendMessageA(languageBox, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_FALSE(IsWindowEnabled(languages));
        ProgramProbe::Answer(dialog, IDOK);
        ASSERT_TRUE(probe.Sync());
        EXPECT_EQ(WaitForPane(probe, 3, "Perl5"), "Perl5");
        EXPECT_TRUE(probe.Close(IDNO));
    }
    // The file history did not keep it: a plain start reads the file as before.
    {
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start("\"" + path + "\""));
        EXPECT_EQ(WaitForPane(probe, 3, loaded), loaded);
        EXPECT_TRUE(probe.Close(IDNO));
    }
    // A name no language has leaves the document as loaded.
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-lang=NoSuchLanguage \"" + path + "\""));
    EXPECT_EQ(WaitForPane(probe, 3, loaded), loaded);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(ShellProgramTest, SplitCommandsDivideAndJoinThePanes) {
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    EXPECT_EQ(PaneCount(probe), 1);
    ASSERT_TRUE(probe.SendCommand(40007));
    EXPECT_EQ(PaneCount(probe), 2);
    ASSERT_TRUE(probe.SendCommand(40008));
    EXPECT_EQ(PaneCount(probe), 4);
    // With two rows the same command removes the row that is not active.
    ASSERT_TRUE(probe.SendCommand(40007));
    EXPECT_EQ(PaneCount(probe), 2);
    ASSERT_TRUE(probe.SendCommand(40007));
    EXPECT_EQ(PaneCount(probe), 4);
    ASSERT_TRUE(probe.SendCommand(40006));
    EXPECT_EQ(PaneCount(probe), 1);
    EXPECT_TRUE(probe.Close(IDNO));
}

TEST_F(ShellProgramTest, SplittingTwoRowsIntoColumnsGivesEachRightPaneItsRowsView) {
    const std::string path = TempFile("velin-shell-split.txt", ManyLines(150));
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.SendCommand(40007));
    ASSERT_EQ(PaneCount(probe), 2);
    // To the lower pane, which scrolls to line 90 with the caret on column 4.
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.PressKey(VK_F6));
    ASSERT_TRUE(probe.Post(kGoToLine, 90, 4));
    ASSERT_TRUE(probe.Sync());
    ASSERT_EQ(WaitForPane(probe, 1, "90 行 4 列"), "90 行 4 列");
    ASSERT_TRUE(probe.SendCommand(40008));
    ASSERT_EQ(PaneCount(probe), 4);

    // The lower right pane shows the lower left pane's text and takes its caret.
    HWND splitter = GetDlgItem(probe.MainWindow(), 0xE900);
    HWND lowerLeft = GetDlgItem(splitter, 0xE910);
    HWND lowerRight = GetDlgItem(splitter, 0xE911);
    ASSERT_TRUE(lowerLeft && lowerRight);
    // Pixels that differ between the two panes, once both have painted (within a bound).
    int differing = 0;
    int height = 0;
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(probe.Sync());
        Sleep(100);
        const ProbeScreenshot left = probe.Screenshot(lowerLeft);
        const ProbeScreenshot right = probe.Screenshot(lowerRight);
        ASSERT_EQ(left.height, right.height);
        height = left.height;
        const int width = std::min(left.width, right.width) - 4;
        differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) differing += left.At(x, y) != right.At(x, y);
        }
        if (differing < 3 * height) break;
    }
    // Only the blinking caret may tell them apart.
    EXPECT_LT(differing, 3 * height);
    ASSERT_TRUE(probe.PressKey(VK_F6));
    EXPECT_EQ(WaitForPane(probe, 1, "90 行 4 列"), "90 行 4 列");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(ShellProgramTest, SaveAsOfAnUntitledDocumentAddsTheChosenFiltersExtension) {
    const std::string bare = TempPath("velin-shell-newfile");
    const std::string named = TempPath("velin-shell-named.dat");
    for (const std::string& file : {bare, bare + ".txt", named, named + ".txt"}) DeleteFileA(file.c_str());
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("abc"));
    ASSERT_TRUE(ChooseFile(probe, kFileSaveAs, bare));
    EXPECT_EQ(FileBytes(bare + ".txt"), "abc");
    EXPECT_FALSE(FileExists(bare));
    // A typed extension stays as it is.
    ASSERT_TRUE(ChooseFile(probe, kFileSaveAs, named));
    EXPECT_EQ(FileBytes(named), "abc");
    EXPECT_FALSE(FileExists(named + ".txt"));
    EXPECT_NE(probe.Title().find(FileName(named)), std::string::npos) << probe.Title();
    EXPECT_TRUE(probe.Close(IDNO));
    for (const std::string& file : {bare + ".txt", named}) DeleteFileA(file.c_str());
}

TEST_F(ShellProgramTest, SaveAsWritesTheKanjiCodeAndLineEndChosenInTheDialog) {
    const std::string source = TempFile("velin-shell-sjis.txt", "日本語\r\nかな\r\n");
    const std::string target = TempPath("velin-shell-euc.txt");
    DeleteFileA(target.c_str());
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + source + "\""));
    probe.PostCommand(kFileSaveAs);
    const ProbeDialog dialog = probe.WaitForDialog();
    ASSERT_TRUE(dialog.window);
    HWND codes = DialogControl(dialog.window, kKanjiCodeCombo);
    HWND lineEnds = DialogControl(dialog.window, kLineEndCombo);
    ASSERT_TRUE(codes && lineEnds);
    EXPECT_EQ(ComboText(codes), "Shift JIS");
    EXPECT_EQ(ComboText(lineEnds), "そのまま");
    ChooseEntry(codes, 1);     // "EUC"
    ChooseEntry(lineEnds, 2);  // "LF"
    ASSERT_TRUE(EnterFileName(dialog, target));
    ASSERT_TRUE(probe.Sync());
    // Python's euc_jp codec gives these bytes for "日本語" and "かな".
    EXPECT_EQ(FileBytes(target), "\xC6\xFC\xCB\xDC\xB8\xEC\n\xA4\xAB\xA4\xCA\n");
    EXPECT_EQ(WaitForPane(probe, 4, "EUC"), "EUC");
    EXPECT_NE(probe.Title().find(FileName(target)), std::string::npos) << probe.Title();
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(source.c_str());
    DeleteFileA(target.c_str());
}

TEST_F(ShellProgramTest, TheOpenDialogOffersTheRememberedCodeAndNoLineEndChoice) {
    SetRegNumber("Workspace", "OpenEncoding", 5);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    probe.PostCommand(kFileOpen);
    const ProbeDialog dialog = probe.WaitForDialog();
    ASSERT_TRUE(dialog.window);
    HWND codes = DialogControl(dialog.window, kKanjiCodeCombo);
    ASSERT_TRUE(codes);
    EXPECT_EQ(ComboText(codes), "UTF-8/8N");
    EXPECT_EQ(DialogControl(dialog.window, kLineEndCombo), nullptr) << "the line-end choice is hidden";
    ProgramProbe::Answer(dialog, IDCANCEL);
    ASSERT_TRUE(probe.Sync());
    EXPECT_TRUE(probe.Close(IDNO));
}

TEST_F(ShellProgramTest, RecentFilesPlacementAndBarsSurviveARestart) {
    const std::string path = TempFile("velin-shell-recent.txt", "abc\r\n");
    {
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start("\"" + path + "\""));
        SetWindowPos(probe.MainWindow(), nullptr, 40, 50, 700, 500, SWP_NOZORDER);
        ASSERT_TRUE(probe.Sync());
        ASSERT_TRUE(probe.Close(IDNO));
    }
    EXPECT_EQ(RegString("Recent File List", "File1"), path);
    EXPECT_EQ(RegString("Workspace", "WinSize"), "40 50 740 550");
    EXPECT_EQ(RegNumber("Workspace", "WinMax", 99), 0u);
    EXPECT_EQ(RegNumber("Workspace", "BarState", 99), 3u);

    // Maximised with both bars hidden; closing while maximised keeps the normal rectangle.
    SetRegNumber("Workspace", "WinMax", 1);
    SetRegNumber("Workspace", "BarState", 0);
    {
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start(""));
        EXPECT_TRUE(IsZoomed(probe.MainWindow()));
        HWND status = probe.FindChild("msctls_statusbar32");
        EXPECT_TRUE(!status || !IsWindowVisible(status));
        HWND tools = probe.FindChild("ToolbarWindow32");
        EXPECT_TRUE(!tools || !IsWindowVisible(tools));
        ASSERT_TRUE(probe.Close(IDNO));
    }
    EXPECT_EQ(RegNumber("Workspace", "WinMax", 99), 1u);
    EXPECT_EQ(RegString("Workspace", "WinSize"), "40 50 740 550");
    EXPECT_EQ(RegNumber("Workspace", "BarState", 99), 0u);

    // "-wn" wins over the stored maximised state; far-off values are pulled onto the desktop.
    SetRegString("Workspace", "WinSize", "90000 -90000 90100 -89990");
    SetRegNumber("Workspace", "BarState", 3);
    {
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start("-wn"));
        EXPECT_FALSE(IsZoomed(probe.MainWindow()));
        RECT rect = {};
        GetWindowRect(probe.MainWindow(), &rect);
        RECT work = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_EQ(rect.left, work.right - (work.right - work.left) / 8);
        EXPECT_EQ(rect.top, work.top);
        EXPECT_EQ(rect.right - rect.left, 128);
        // Hiding the tool bar leaves the status bar alone.
        probe.PostCommand(32857);
        ASSERT_TRUE(probe.Sync());
        ASSERT_TRUE(probe.Close(IDNO));
    }
    EXPECT_EQ(RegNumber("Workspace", "BarState", 99), 1u);
    DeleteFileA(path.c_str());
}

TEST_F(ShellProgramTest, NoMruKeepsTheFileOutOfTheRecentList) {
    const std::string path = TempFile("velin-shell-nomru.txt", "abc\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-nomru \"" + path + "\""));
    ASSERT_TRUE(probe.Close(IDNO));
    EXPECT_EQ(RegString("Recent File List", "File1"), "(none)");
    DeleteFileA(path.c_str());
}

TEST_F(ShellProgramTest, PolicyOneOpensAnotherFileInAFurtherInstance) {
    SetRegNumber("Settings", "HowStart", 1);
    const std::string first = TempFile("velin-shell-first.txt", "first\r\n");
    const std::string second = TempFile("velin-shell-second.txt", "second\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + first + "\""));

    ASSERT_TRUE(ChooseFile(probe, kFileOpen, second));

    // The new instance shows the second file; this one keeps the first.
    HWND other = WaitForOtherInstance(probe, FileName(second));
    ASSERT_TRUE(other) << "no further instance showed the file";
    EXPECT_NE(probe.Title().find(FileName(first)), std::string::npos) << probe.Title();
    CloseOtherInstance(other);

    // The open file again, in other letters, only stays in front here.
    std::string same = first;
    for (char& c : same) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    ASSERT_TRUE(ChooseFile(probe, kFileOpen, same));
    EXPECT_FALSE(WaitForOtherInstance(probe, FileName(first), 20));
    for (const ProbeDialog& left : probe.Dialogs()) ADD_FAILURE() << left.caption << ": " << left.text;
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(first.c_str());
    DeleteFileA(second.c_str());
}

TEST_F(ShellProgramTest, TheCodeChosenForAFileOpenedElsewhereIsNotUsedForTheNextOpenHere) {
    SetRegNumber("Settings", "HowStart", 2);
    const std::string first = TempFile("velin-shell-p2-first.txt", "first\r\n");
    const std::string second = TempFile("velin-shell-p2-second.txt", "second\r\n");
    const std::string third = TempFile("velin-shell-p2-third.txt", "日本語\r\nかな\r\n");
    SetRegString("Recent File List", "File1", third);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + first + "\""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("x"));

    // Modified: the file chosen with "EUC" opens in a further instance.
    probe.PostCommand(kFileOpen);
    const ProbeDialog dialog = probe.WaitForDialog();
    ASSERT_TRUE(dialog.window);
    HWND codes = DialogControl(dialog.window, kKanjiCodeCombo);
    ASSERT_TRUE(codes);
    ChooseEntry(codes, 2);  // "EUC"
    ASSERT_TRUE(EnterFileName(dialog, second));
    ASSERT_TRUE(probe.Sync());
    HWND other = WaitForOtherInstance(probe, FileName(second));
    ASSERT_TRUE(other);
    CloseOtherInstance(other);

    // Saved, the document makes room: the recent file opens here, detected as Shift JIS.
    ASSERT_TRUE(probe.SendCommand(0xE103));
    ASSERT_TRUE(probe.SendCommand(0xE111));
    EXPECT_NE(probe.Title().find(FileName(third)), std::string::npos) << probe.Title();
    EXPECT_EQ(WaitForPane(probe, 4, "SJIS"), "SJIS");
    EXPECT_TRUE(probe.Close(IDNO));
    for (const std::string& file : {first, second, third}) DeleteFileA(file.c_str());
}

// A file read in the kanji code chosen in the open dialog, opened in a further instance.
struct CodeForOtherWindowCase {
    const char* name;
    const char* bytes;
    int entry;  // of the open dialog's kanji-code list
    const char* pane;
};

const CodeForOtherWindowCase kCodesForOtherWindow[] = {
    {"UTF-8 file read as Shift JIS", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\r\n", 1, "SJIS"},
    {"EUC file read as Shift JIS", "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xCA\xB8\r\n", 1, "SJIS"},
    {"UTF-8 file detected", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\r\n", 0, "UTF-8N"},
};

TEST_F(ShellProgramTest, TheCodeChosenInTheOpenDialogReachesTheFurtherInstance) {
    SetRegNumber("Settings", "HowStart", 1);
    const std::string first = TempFile("velin-shell-code-first.txt", "first\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + first + "\""));
    for (const CodeForOtherWindowCase& c : kCodesForOtherWindow) {
        SCOPED_TRACE(c.name);
        const std::string path = TempFile("velin-shell-code-other.txt", c.bytes);
        probe.PostCommand(kFileOpen);
        const ProbeDialog dialog = probe.WaitForDialog();
        ASSERT_TRUE(dialog.window);
        HWND codes = DialogControl(dialog.window, kKanjiCodeCombo);
        ASSERT_TRUE(codes);
        ChooseEntry(codes, c.entry);
        ASSERT_TRUE(EnterFileName(dialog, path));
        ASSERT_TRUE(probe.Sync());
        HWND other = WaitForOtherInstance(probe, FileName(path));
        ASSERT_TRUE(other) << "no further instance showed the file";
        EXPECT_EQ(WaitForPane(other, 4, c.pane), c.pane);
        CloseOtherInstance(other);
        // This window keeps its own file, read as it was.
        EXPECT_NE(probe.Title().find(FileName(first)), std::string::npos) << probe.Title();
        EXPECT_EQ(WaitForPane(probe, 4, "SJIS"), "SJIS");
        DeleteFileA(path.c_str());
    }
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(first.c_str());
}

std::vector<std::string> RecentFiles() {
    std::vector<std::string> names;
    for (int i = 1; i <= 4; ++i) {
        const std::string name = RegString("Recent File List", ("File" + std::to_string(i)).c_str());
        if (name != "(none)") names.push_back(name);
    }
    return names;
}

// Two windows of the program: the one closed last writes only what it changed itself, so the
// language, the open policy and the file that the other window changed and opened survive it.
TEST_F(ShellProgramTest, AWindowClosedLastKeepsWhatTheOtherWindowChanged) {
    const std::string a = TempFile("velin-two-a.txt", "int main() {}\r\n");
    const std::string c = TempFile("velin-two-c.txt", "c\r\n");
    const std::string e = TempFile("velin-two-e.txt", "e\r\n");
    std::string loaded;
    {
        // An earlier run has stored every setting.
        ProgramProbe first;
        ASSERT_TRUE(first.Start("\"" + a + "\""));
        loaded = WaitForPane(first, 3, "");
        ASSERT_TRUE(first.Close(IDNO));
    }
    ASSERT_NE(loaded, "Perl5");
    {
        ProgramProbe windowA;
        ProgramProbe windowB;
        ASSERT_TRUE(windowA.Start("\"" + a + "\""));
        ASSERT_TRUE(windowB.Start("\"" + c + "\""));

        windowA.PostCommand(kProperties);
        const ProbeDialog properties = windowA.WaitForDialog();
        ASSERT_TRUE(properties.window);
        HWND languageBox = DialogControl(properties.window, 3040);
        HWND languages = DialogControl(properties.window, 3022);
        ASSERT_TRUE(languageBox && languages);
        SendMessageA(languageBox, BM_CLICK, 0, 0);
        const LRESULT perl = SendMessageA(languages, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>("Perl"));
        ASSERT_GE(perl, 0);
        ChooseEntry(languages, static_cast<int>(perl));
        ProgramProbe::Answer(properties, IDOK);
        ASSERT_TRUE(windowA.Sync());
        ASSERT_EQ(WaitForPane(windowA, 3, "Perl5"), "Perl5");

        windowA.PostCommand(kOptions);
        const ProbeDialog sheet = windowA.WaitForDialog();
        ASSERT_TRUE(sheet.window);
        HWND policy = DialogControl(sheet.window, 1804);
        ASSERT_TRUE(policy);
        ChooseEntry(policy, 2);
        ProgramProbe::Answer(sheet, IDOK);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(sheet.window));
        ASSERT_TRUE(windowA.Sync());
        EXPECT_EQ(RegNumber("Settings", "HowStart", 99), 2u);

        ASSERT_TRUE(ChooseFile(windowA, kFileOpen, e));
        EXPECT_NE(windowA.Title().find(FileName(e)), std::string::npos) << windowA.Title();
        ASSERT_TRUE(windowA.Close(IDNO));
        ASSERT_TRUE(windowB.Close(IDNO));
    }
    EXPECT_EQ(RegNumber("Settings", "HowStart", 99), 2u);
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{c, e, a}));
    ProgramProbe next;
    ASSERT_TRUE(next.Start("\"" + a + "\""));
    EXPECT_EQ(WaitForPane(next, 3, "Perl5"), "Perl5");
    EXPECT_TRUE(next.Close(IDNO));
    for (const std::string& file : {a, c, e}) DeleteFileA(file.c_str());
}

// A first start scans the plug-ins; killed before its exit, it has stored what the scan found.
TEST_F(ShellProgramTest, AStartKilledAfterTheFirstScanLeavesEveryPluginLanguage) {
    const std::string perl = TempFile("velin-scan.pl", "print 1;\r\n");
    const std::string batch = TempFile("velin-scan.bat", "echo 1\r\n");
    {
        ProgramProbe first;
        ASSERT_TRUE(first.Start("\"" + perl + "\""));
        ASSERT_EQ(WaitForPane(first, 3, "Perl5"), "Perl5");
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, first.ProcessId());
        ASSERT_TRUE(process);
        TerminateProcess(process, 9);
        CloseHandle(process);
        ASSERT_TRUE(first.WaitForExit());
    }
    EXPECT_NE(RegNumber("Workspace", "ExtMapSize", 0), 0u);
    EXPECT_NE(RegNumber("LangMode", "LangsSize", 0), 0u);
    for (const auto& [path, language] : {std::pair{perl, "Perl5"}, std::pair{batch, "Batch"}}) {
        ProgramProbe next;
        ASSERT_TRUE(next.Start("\"" + path + "\""));
        EXPECT_EQ(WaitForPane(next, 3, language), language) << path;
        EXPECT_TRUE(next.Close(IDNO));
    }
    DeleteFileA(perl.c_str());
    DeleteFileA(batch.c_str());
}

// A language or extension map damaged as a crash or a hand edit leaves it (a chunk of random
// bytes of its own length, cut to half, 300 bytes too long) gives what a first start gives: the
// plug-ins' files open in their languages at that start and at the next.
TEST_F(ShellProgramTest, ADamagedLanguageOrExtensionMapKeepsThePluginLanguages) {
    const std::string perl = TempFile("velin-maps.pl", "print 1;\r\n");
    const std::string batch = TempFile("velin-maps.bat", "echo 1\r\n");
    {
        ProgramProbe first;
        ASSERT_TRUE(first.Start("\"" + perl + "\""));
        ASSERT_EQ(WaitForPane(first, 3, "Perl5"), "Perl5");
        ASSERT_TRUE(first.Close(IDNO));
    }
    const struct {
        const char* section;
        const char* chunk;
    } maps[] = {{"Workspace", "ExtMapData0"}, {"LangMode", "LangsData0"}};
    std::vector<std::vector<BYTE>> sound;
    for (const auto& map : maps) {
        sound.push_back(RegBinary(map.section, map.chunk));
        ASSERT_GT(sound.back().size(), 8u) << map.chunk;
    }
    const struct {
        const char* name;
        std::vector<BYTE> (*damage)(std::vector<BYTE>);
    } damages[] = {
        {"random bytes",
         [](std::vector<BYTE> bytes) {
             unsigned seed = 71;
             for (BYTE& byte : bytes) byte = static_cast<BYTE>((seed = seed * 1103515245u + 12345u) >> 16);
             return bytes;
         }},
        {"cut to half",
         [](std::vector<BYTE> bytes) {
             bytes.resize(bytes.size() / 2);
             return bytes;
         }},
        {"300 bytes longer",
         [](std::vector<BYTE> bytes) {
             bytes.insert(bytes.end(), 300, 0x5A);
             return bytes;
         }},
    };
    for (std::size_t m = 0; m < std::size(maps); ++m) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(maps[m].chunk) + ", " + damage.name);
            // Both maps as the first run stored them, then one of them damaged.
            for (std::size_t i = 0; i < std::size(maps); ++i) SetRegBinary(maps[i].section, maps[i].chunk, sound[i]);
            SetRegBinary(maps[m].section, maps[m].chunk, damage.damage(sound[m]));
            {
                ProgramProbe damaged;
                ASSERT_TRUE(damaged.Start("\"" + perl + "\""));
                EXPECT_EQ(WaitForPane(damaged, 3, "Perl5"), "Perl5");
                ASSERT_TRUE(ChooseFile(damaged, kFileOpen, batch));
                EXPECT_EQ(WaitForPane(damaged, 3, "Batch"), "Batch");
                ASSERT_TRUE(damaged.Close(IDNO));
            }
            ProgramProbe next;
            ASSERT_TRUE(next.Start("\"" + batch + "\""));
            EXPECT_EQ(WaitForPane(next, 3, "Batch"), "Batch");
            ASSERT_TRUE(next.Close(IDNO));
        }
    }
    DeleteFileA(perl.c_str());
    DeleteFileA(batch.c_str());
}

// The height in pixels of the tallest run of pixel rows with text ink (black) outside the
// caret's columns.
int InkHeight(const ProbeScreenshot& shot, const RECT& caret) {
    int tallest = 0;
    int run = 0;
    for (int y = 0; y < shot.height; ++y) {
        bool ink = false;
        for (int x = 0; x < shot.width && !ink; ++x) {
            if (x >= caret.left - 2 && x < caret.right + 2) continue;
            ink = (shot.At(x, y) & 0xFFFFFF) == 0;
        }
        run = ink ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

// A stored font whose height disagrees with its size (one or two pixels, or the height of 30
// points, with 10.0 points stored) is drawn at its size: the view shows what it shows with the
// font the program stored itself, and the exit stores that font back.
TEST_F(ShellProgramTest, AStoredFontHeightThatDisagreesWithItsSizeGivesWayToTheSize) {
    const std::string path = TempFile("velin-font.txt", "日本語のテキスト ABC xyz 123\r\n");
    ProbeScreenshot reference;
    int referenceInk = 0;
    {
        ProgramProbe first;
        ASSERT_TRUE(first.Start("\"" + path + "\""));
        HWND view = first.FocusWindow();
        ASSERT_TRUE(view);
        reference = first.Screenshot(view);
        referenceInk = InkHeight(reference, first.CaretRect());
        ASSERT_TRUE(first.Close(IDNO));
    }
    const std::vector<BYTE> stored = RegBinary("Settings", "EditorFont");
    ASSERT_EQ(stored.size(), 64u);
    LONG tenths = 0;
    std::memcpy(&tenths, &stored[60], sizeof tenths);
    ASSERT_EQ(tenths, 100);
    // 10 points draw glyphs of about 10 pixels at the screen's 96 dots per inch.
    EXPECT_GE(referenceInk, 8);
    const LONG heights[] = {-1, -2, -MulDiv(300, 96, 720)};
    for (const LONG height : heights) {
        SCOPED_TRACE(height);
        std::vector<BYTE> damaged = stored;
        std::memcpy(&damaged[0], &height, sizeof height);
        SetRegBinary("Settings", "EditorFont", damaged);
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start("\"" + path + "\""));
        HWND view = probe.FocusWindow();
        ASSERT_TRUE(view);
        const ProbeScreenshot shot = probe.Screenshot(view);
        EXPECT_EQ(InkHeight(shot, probe.CaretRect()), referenceInk);
        EXPECT_EQ(shot.DifferingPixels(reference, probe.CaretRect()), 0);
        ASSERT_TRUE(probe.Close(IDNO));
        EXPECT_EQ(RegBinary("Settings", "EditorFont"), stored);
    }
    DeleteFileA(path.c_str());
}

// Where a window is left for the next start: its normal rectangle, maximised or not, its bars.
struct WindowPlace {
    const char* name;
    RECT normal;
    bool maximized;
    int bars;  // "BarState": 1 the status bar shown, 2 the tool bar
};

std::string PlaceText(const RECT& normal, bool maximized, int bars) {
    return std::to_string(normal.left) + " " + std::to_string(normal.top) + " " + std::to_string(normal.right) + " " +
           std::to_string(normal.bottom) + (maximized ? " maximised" : " normal") + " bars " + std::to_string(bars);
}

std::string PlaceText(const WindowPlace& place) { return PlaceText(place.normal, place.maximized, place.bars); }

// What the registry keeps for the next start.
std::string StoredPlace() {
    return RegString("Workspace", "WinSize") + (RegNumber("Workspace", "WinMax", 0) ? " maximised" : " normal") +
           " bars " + std::to_string(RegNumber("Workspace", "BarState", 99));
}

// Where the window is, maximised or not, with the bars it shows. A maximised window is restored
// by its title bar's command to show its normal rectangle, which another process cannot ask of it.
std::string ShownPlace(const ProgramProbe& probe) {
    auto shown = [&](const char* className) {
        HWND bar = probe.FindChild(className);
        return bar && IsWindowVisible(bar);
    };
    const int bars = (shown("ToolbarWindow32") ? 2 : 0) | (shown("msctls_statusbar32") ? 1 : 0);
    const bool maximized = IsZoomed(probe.MainWindow()) != 0;
    if (maximized) {
        probe.Post(WM_SYSCOMMAND, SC_RESTORE, 0);
        probe.Sync();
    }
    RECT normal = {};
    GetWindowRect(probe.MainWindow(), &normal);
    return PlaceText(normal, maximized, bars);
}

// Leaves the window at the place as a user does: moved and sized, maximised by the title bar's
// command, bars hidden by the View menu's commands.
void LeaveAt(const ProgramProbe& probe, const WindowPlace& place) {
    const RECT& r = place.normal;
    SetWindowPos(probe.MainWindow(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
    if (place.maximized) probe.Post(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    if (!(place.bars & 2)) probe.PostCommand(32857);
    if (!(place.bars & 1)) probe.PostCommand(0xE801);
    probe.Sync();
}

// Two and three windows closed in every order: the next start opens where the window closed
// last was, maximised or not as it was, with its bars, whether or not that window moved. The
// open policy changed in one window stays, whichever closes last.
TEST_F(ShellProgramTest, TheWindowClosedLastDecidesWhereTheNextStartOpens) {
    const std::string path = TempFile("velin-places.txt", "abc\r\n");
    // The first window stays where the stored rows put it; the others are moved.
    const WindowPlace kStored = {"stored", {100, 80, 700, 520}, false, 3};
    const WindowPlace kMoved = {"moved, no tool bar", {700, 500, 1200, 900}, false, 1};
    const WindowPlace kMaximized = {"maximised, no status bar", {200, 150, 800, 600}, true, 2};
    const std::vector<std::vector<WindowPlace>> groups = {{kStored, kMoved}, {kStored, kMoved, kMaximized}};
    for (const std::vector<WindowPlace>& places : groups) {
        std::vector<std::size_t> order(places.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        do {
            std::string orderText;
            for (std::size_t i : order) orderText += std::string(places[i].name) + "; ";
            SCOPED_TRACE("closed: " + orderText);
            SetRegString("Workspace", "WinSize", "100 80 700 520");
            SetRegNumber("Workspace", "WinMax", 0);
            SetRegNumber("Workspace", "BarState", 3);
            SetRegNumber("Settings", "HowStart", 0);
            std::vector<std::unique_ptr<ProgramProbe>> windows;
            for (std::size_t i = 0; i < places.size(); ++i) {
                windows.push_back(std::make_unique<ProgramProbe>());
                ASSERT_TRUE(windows.back()->Start("-nomru \"" + path + "\""));
                if (i > 0) LeaveAt(*windows.back(), places[i]);
            }
            ASSERT_EQ(ShownPlace(*windows[0]), PlaceText(kStored));
            if (places.size() == 2) {
                // The second window changes the open policy on the options sheet.
                windows[1]->PostCommand(kOptions);
                const ProbeDialog sheet = windows[1]->WaitForDialog();
                ASSERT_TRUE(sheet.window);
                HWND policy = DialogControl(sheet.window, 1804);
                ASSERT_TRUE(policy);
                ChooseEntry(policy, 2);
                ProgramProbe::Answer(sheet, IDOK);
                ASSERT_TRUE(ProgramProbe::WaitUntilGone(sheet.window));
            }
            for (std::size_t i : order) ASSERT_TRUE(windows[i]->Close(IDNO));
            const WindowPlace& last = places[order.back()];
            EXPECT_EQ(StoredPlace(), PlaceText(last));
            if (places.size() == 2) EXPECT_EQ(RegNumber("Settings", "HowStart", 99), 2u);
            ProgramProbe next;
            ASSERT_TRUE(next.Start("-nomru \"" + path + "\""));
            EXPECT_EQ(ShownPlace(next), PlaceText(last));
            ASSERT_TRUE(next.Close(IDNO));
        } while (std::next_permutation(order.begin(), order.end()));
    }
    DeleteFileA(path.c_str());
}

TEST_F(ShellProgramTest, PropertiesShowTheFileAndSwitchTheEditProhibition) {
    const std::string path = TempFile("velin-shell-props.txt", "abc\r\n日本\r\n\tx");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    EXPECT_EQ(WaitForPane(probe, 5, ""), "");
    probe.PostCommand(kProperties);
    const ProbeDialog dialog = probe.WaitForDialog();
    ASSERT_TRUE(dialog.window);
    EXPECT_EQ(dialog.caption, "エディタプロパティ");
    HWND pathEdit = DialogControl(dialog.window, 3015);
    ASSERT_TRUE(pathEdit);
    EXPECT_EQ(ControlText(pathEdit), path);
    HWND sizeText = DialogControl(dialog.window, 3016);
    ASSERT_TRUE(sizeText);
    EXPECT_EQ(ControlText(sizeText), "13") << "three and four bytes with their CR LF, and two";
    // A tab width of 1 is taken and kept.
    HWND tabBox = DialogControl(dialog.window, 3039);
    HWND tabWidth = DialogControl(dialog.window, 3020);
    ASSERT_TRUE(tabBox && tabWidth);
    SendMessageA(tabBox, BM_CLICK, 0, 0);
    SendMessageA(tabWidth, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1"));
    ProgramProbe::Answer(dialog, IDOK);
    ASSERT_TRUE(probe.Sync());
    EXPECT_TRUE(probe.Dialogs().empty());
    probe.PostCommand(kProperties);
    const ProbeDialog again = probe.WaitForDialog();
    ASSERT_TRUE(again.window);
    EXPECT_EQ(ControlText(DialogControl(again.window, 3020)), "1");
    HWND prohibit = DialogControl(again.window, 3017);
    ASSERT_TRUE(prohibit);
    SendMessageA(prohibit, BM_CLICK, 0, 0);
    ProgramProbe::Answer(again, IDOK);
    ASSERT_TRUE(probe.Sync());
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(WaitForPane(probe, 5, "編禁"), "編禁");
    // Laid out as 2: after "\tx" the caret is on column 4.
    ASSERT_TRUE(probe.Post(kGoToLine, 3, 99));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(WaitForPane(probe, 1, "3 行 4 列"), "3 行 4 列");
    EXPECT_TRUE(probe.Close(IDNO));
    EXPECT_NE(RegString("Workspace", "TxePropPos"), "(none)");
    DeleteFileA(path.c_str());
}

TEST_F(ShellProgramTest, PolicyThreeReplacesAnUntouchedUntitledDocumentOnly) {
    SetRegNumber("Settings", "HowStart", 3);
    const std::string first = TempFile("velin-shell-p3-first.txt", "first\r\n");
    const std::string second = TempFile("velin-shell-p3-second.txt", "second\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    ASSERT_TRUE(ChooseFile(probe, kFileOpen, first));
    EXPECT_NE(probe.Title().find(FileName(first)), std::string::npos) << probe.Title();
    EXPECT_FALSE(WaitForOtherInstance(probe, FileName(first), 10));

    // A file is open now: the next open starts a further instance.
    ASSERT_TRUE(ChooseFile(probe, kFileOpen, second));
    HWND other = WaitForOtherInstance(probe, FileName(second));
    ASSERT_TRUE(other);
    EXPECT_NE(probe.Title().find(FileName(first)), std::string::npos) << probe.Title();
    CloseOtherInstance(other);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(first.c_str());
    DeleteFileA(second.c_str());
}

TEST_F(ShellProgramTest, PolicyThreeOpensElsewhereAfterOneKeystroke) {
    SetRegNumber("Settings", "HowStart", 3);
    const std::string path = TempFile("velin-shell-p3-typed.txt", "typed\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("x"));
    ASSERT_TRUE(ChooseFile(probe, kFileOpen, path));
    HWND other = WaitForOtherInstance(probe, FileName(path));
    ASSERT_TRUE(other) << "the typed document must stay";
    EXPECT_EQ(probe.Title().find(FileName(path)), std::string::npos) << probe.Title();
    CloseOtherInstance(other);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(ShellProgramTest, AboutBoxAndOptionsOpenAndClose) {
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    probe.PostCommand(kAppAbout);
    const ProbeDialog dialog = probe.WaitForDialog();
    ASSERT_TRUE(dialog.window);
    EXPECT_EQ(dialog.caption, "Velin Pad バージョン情報");
    EXPECT_NE(dialog.text.find("VelinPad"), std::string::npos) << dialog.text;
    ProgramProbe::Answer(dialog, IDOK);
    ASSERT_TRUE(probe.Sync());
    EXPECT_TRUE(probe.Dialogs().empty());

    // The options command opens the options sheet; cancelling closes it.
    probe.PostCommand(kOptions);
    const ProbeDialog options = probe.WaitForDialog();
    ASSERT_TRUE(options.window);
    ProgramProbe::Answer(options, IDCANCEL);
    ASSERT_TRUE(probe.Sync());
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_TRUE(probe.Close(IDNO));
}

}  // namespace
