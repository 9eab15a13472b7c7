// The real program driven from another process, with the keys a user presses: the frame's title
// with the file's full path (or its name, as the option has it) and " *" while modified, the open
// and save dialogs that take a typed name and Enter at once and refuse one too long for a path
// while keeping it, and a start on a file that cannot be opened, which says so before the program ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kOptions = 32791;
constexpr int kEditorOptionList = 1048;
constexpr int kFullPathTitleRow = 3;
const char kSettingsKey[] = "Software\\Morvale\\VelinPad\\Settings";
const char kFrameName[] = " - VelinPad";
// The explorer dialog's name field: combo 1148 with an edit inside, or edit 1152.
constexpr int kNameCombo = 1148, kNameEdit = 1152;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The file dialog's name field when it (or the edit inside its combo) has the focus, else the
// focus window's own id.
int FocusedControl(HWND focus) {
    for (HWND window = focus; window; window = GetParent(window)) {
        const int id = GetDlgCtrlID(window);
        if (id == kNameCombo || id == kNameEdit) return id;
    }
    return focus ? GetDlgCtrlID(focus) : 0;
}

class FileTitleProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramProbe::ClearSettings(); }
    void TearDown() override { ProgramProbe::ClearSettings(); }
};

TEST_F(FileTitleProgramTest, TheTitleShowsTheFullPathAndTheMarkWhileModified) {
    const std::string path = OnDisk(TempFile("velin-title-full.txt", "abc\r\n"));
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    EXPECT_EQ(probe.Title(), path + kFrameName);
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("x"));
    EXPECT_EQ(probe.Title(), path + " *" + kFrameName);
    ASSERT_TRUE(probe.PressKey('S', {VK_CONTROL}));
    EXPECT_EQ(WaitForFile(path, "xabc\r\n"), "xabc\r\n");
    EXPECT_EQ(probe.Title(), path + kFrameName);
    // Undone to the saved text and typed again: the mark goes and comes back with the changes.
    ASSERT_TRUE(probe.Type("y"));
    EXPECT_EQ(probe.Title(), path + " *" + kFrameName);
    ASSERT_TRUE(probe.PressKey('Z', {VK_CONTROL}));
    EXPECT_EQ(probe.Title(), path + kFrameName);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(FileTitleProgramTest, WithTheOptionOffTheTitleShowsTheFileNameAndFollowsTheOptionsPage) {
    const std::string path = OnDisk(TempFile("velin-title-name.txt", "abc\r\n"));
    // The option as the program keeps it between runs.
    const DWORD off = 0;
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kSettingsKey, "FullTitle", REG_DWORD, &off, sizeof off),
              ERROR_SUCCESS);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    EXPECT_EQ(probe.Title(), FileName(path) + kFrameName);
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("x"));
    EXPECT_EQ(probe.Title(), FileName(path) + " *" + kFrameName);

    // The row checked on the editor page with the space bar, then OK: the open file's title
    // shows the whole path at once, still marked.
    probe.PostCommand(kOptions);
    const ProbeDialog sheet = probe.WaitForDialog();
    ASSERT_TRUE(sheet.window);
    HWND list = nullptr;
    for (int i = 0; i < 100 && !list; ++i, Sleep(50)) {
        HWND page = FindWindowExA(sheet.window, nullptr, "#32770", nullptr);
        if (page) list = GetDlgItem(page, kEditorOptionList);
    }
    ASSERT_TRUE(list);
    SendMessageA(list, LB_SETCURSEL, kFullPathTitleRow, 0);
    DWORD ours = GetCurrentThreadId();
    DWORD theirs = GetWindowThreadProcessId(list, nullptr);
    AttachThreadInput(ours, theirs, TRUE);
    SetForegroundWindow(sheet.window);
    SetFocus(list);
    AttachThreadInput(ours, theirs, FALSE);
    const LRESULT before = SendMessageA(list, LB_GETITEMDATA, kFullPathTitleRow, 0);
    ASSERT_TRUE(probe.PressKey(VK_SPACE));
    // Keys come after posted messages: OK waits until the row shows the key was taken.
    for (int i = 0; i < 100 && SendMessageA(list, LB_GETITEMDATA, kFullPathTitleRow, 0) == before; ++i) Sleep(50);
    ASSERT_NE(SendMessageA(list, LB_GETITEMDATA, kFullPathTitleRow, 0), before);
    ProgramProbe::Answer(sheet, IDOK);
    ASSERT_TRUE(ProgramProbe::WaitUntilGone(sheet.window));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(probe.Title(), path + " *" + kFrameName);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// The keys a user presses in a new document, for the save dialog and then the open dialog:
// the name typed where the focus is, and Enter.
TEST_F(FileTitleProgramTest, TheQuestionOnClosingNamesANewDocumentWithoutTheMark) {
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("typed"));
    EXPECT_EQ(probe.Title(), std::string("無題 *") + kFrameName);
    std::vector<std::string> shown;
    EXPECT_TRUE(probe.Close(IDNO, &shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("無題 への変更を保存しますか?"), std::string::npos) << shown[0];
}

TEST_F(FileTitleProgramTest, TheFileDialogsTakeATypedNameAndEnter) {
    const std::string saved = TempPath("velin-title-typed.txt");
    const std::string other = OnDisk(TempFile("velin-title-other.txt", "other\r\n"));
    DeleteFileA(saved.c_str());
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    EXPECT_EQ(probe.Title(), std::string("無題") + kFrameName);
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("typed"));
    EXPECT_EQ(probe.Title(), std::string("無題 *") + kFrameName);

    struct {
        const char* name;
        WORD key;
        std::string path;
    } const steps[] = {
        {"save", 'S', saved},
        {"open", 'O', other},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(probe.PressKey(step.key, {VK_CONTROL}));
        const ProbeDialog dialog = probe.WaitForDialog();
        ASSERT_TRUE(dialog.window);
        HWND focus = nullptr;
        for (int i = 0; i < 100 && !(focus = probe.FocusWindow()); ++i) Sleep(50);
        const int focused = FocusedControl(focus);
        if (focused != kNameCombo && focused != kNameEdit) {
            // Typed elsewhere, the name would not be the one saved or opened.
            ProgramProbe::Answer(dialog, IDCANCEL);
            FAIL() << "the focus is on control " << focused;
        }
        ASSERT_TRUE(probe.Type(step.path));
        ASSERT_TRUE(probe.PressKey(VK_RETURN));
        if (!ProgramProbe::WaitUntilGone(dialog.window)) {
            ProgramProbe::Answer(dialog, IDCANCEL);
            ADD_FAILURE() << "Enter left the dialog open";
        }
        ASSERT_TRUE(probe.Sync());
    }
    EXPECT_EQ(WaitForFile(saved, "typed"), "typed");
    EXPECT_EQ(probe.Title(), other + kFrameName);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(saved.c_str());
    DeleteFileA(other.c_str());
}

// The text of the file dialog's name field.
std::string NameFieldText(HWND dialog) {
    HWND field = GetDlgItem(dialog, kNameCombo);
    if (!field) field = GetDlgItem(dialog, kNameEdit);
    char text[1024] = {};
    SendMessageA(field, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(FileTitleProgramTest, ANameLongerThanAPathIsRefusedAndTheTextStays) {
    // Folders that exist, and a name in them that makes 281 characters.
    std::string longName = TempPath("velin-long");
    CreateDirectoryA(longName.c_str(), nullptr);
    for (char letter : {'a', 'b'}) {
        longName += "\\" + std::string(100, letter);
        CreateDirectoryA(longName.c_str(), nullptr);
    }
    longName += "\\";
    longName += std::string(281 - 4 - longName.size(), 'f') + ".txt";
    ASSERT_EQ(281u, longName.size());
    const std::string path = OnDisk(TempFile("velin-long-open.txt", "kept\r\n"));
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("typed "));

    struct {
        const char* name;
        UINT command;
        bool clickOk;  // the dialog's own button rather than Enter
    } const steps[] = {
        {"save as", 57604, true},
        {"open", 57601, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        probe.PostCommand(step.command);
        const ProbeDialog dialog = probe.WaitForDialog();
        ASSERT_TRUE(dialog.window);
        HWND focus = nullptr;
        for (int i = 0; i < 100 && !(focus = probe.FocusWindow()); ++i) Sleep(50);
        const int focused = FocusedControl(focus);
        if (focused != kNameCombo && focused != kNameEdit) {
            ProgramProbe::Answer(dialog, IDCANCEL);
            FAIL() << "the focus is on control " << focused;
        }
        ASSERT_TRUE(probe.Type(longName));
        if (step.clickOk) {
            HWND ok = GetDlgItem(dialog.window, IDOK);
            RECT area;
            GetClientRect(ok, &area);
            probe.Click(ok, POINT{area.right / 2, area.bottom / 2});
        } else {
            probe.PressKey(VK_RETURN);
        }
        const ProbeDialog refusal = probe.WaitForDialog(
            [&](const ProbeDialog& shown) { return shown.window != dialog.window; });
        ASSERT_TRUE(refusal.window) << "no word came";
        EXPECT_EQ(refusal.text, "ファイル名が長すぎます.\nフォルダを含めて 259 バイトまでの名前にしてください.");
        ProgramProbe::Answer(refusal, IDOK);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(refusal.window));
        ASSERT_TRUE(probe.Answers());
        // The dialog stays open with the name as typed, for the user to shorten.
        EXPECT_TRUE(IsWindowVisible(dialog.window));
        EXPECT_EQ(longName, NameFieldText(dialog.window));
        ProgramProbe::Answer(dialog, IDCANCEL);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(dialog.window));
        ASSERT_TRUE(probe.Sync());
    }
    EXPECT_TRUE(probe.Running());
    EXPECT_EQ(probe.Title(), path + " *" + kFrameName);
    ASSERT_TRUE(probe.PressKey('S', {VK_CONTROL}));
    EXPECT_EQ(WaitForFile(path, "typed kept\r\n"), "typed kept\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(FileTitleProgramTest, AStartOnAFileThatCannotBeOpenedSaysSoAndEnds) {
    const std::string path = TempPath("velin-title-missing.txt");
    DeleteFileA(path.c_str());
    ASSERT_FALSE(Exists(path));
    ProgramProbe probe;
    ASSERT_TRUE(probe.Launch("\"" + path + "\""));
    const ProbeDialog box = probe.WaitForDialog(30000);
    ASSERT_TRUE(box.window) << "no word came";
    EXPECT_EQ(box.caption, "VelinPad");
    EXPECT_EQ(box.text, "ファイルを開くことができません.\n" + path);
    EXPECT_TRUE(probe.Running()) << "the program waits for the answer";
    ProgramProbe::Answer(box, IDOK);
    ASSERT_TRUE(probe.WaitForExit());
    EXPECT_NE(probe.ExitCode(), 0u);
    EXPECT_FALSE(probe.MainWindow());
}

}  // namespace
