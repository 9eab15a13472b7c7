// The real program driven from another process reads its file again: the File menu's submenu,
// reached with the keys, reads it in EUC after a question on the modified document (いいえ keeps
// the typed text), and without a file the submenu is greyed (read from the menu's pixels, as a
// user sees it); a reload of a file that shrank below the window's top row shows the file's
// lines, with and without the automatic reload; each item reads the file in its code, and the
// submenu's check mark and the code pane follow.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

const char kFrameName[] = " - VelinPad";
constexpr int kCodePane = 4;
constexpr UINT kReopenEuc = 35006;
// The text of the files, as Shift JIS; the files hold it in EUC-JP and UTF-8 (bytes from Python's codecs).
const char kText[] = "日本語のテキスト\r\n漢字コード\r\n";
const char kEucBytes[] =
    "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\r\n\xB4\xC1\xBB\xFA\xA5\xB3\xA1\xBC\xA5\xC9\r\n";
const char kUtf8Bytes[] =
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\r\n"
    "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89\r\n";

// The rows of a menu picture that hold anything but the menu's and the highlight's background,
// each with the leftmost x that does, and whether its left half holds pure black (enabled text;
// a submenu's arrow on the right is left out).
struct MenuRow {
    int top = 0;
    int bottom = 0;
    int left = INT_MAX;
    bool black = false;
};

std::vector<MenuRow> MenuRows(const ProbeScreenshot& shot) {
    auto rgb = [](COLORREF c) { return static_cast<DWORD>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
    const DWORD background = rgb(GetSysColor(COLOR_MENU));
    const DWORD highlight = rgb(GetSysColor(COLOR_HIGHLIGHT));
    std::vector<MenuRow> rows;
    int lastInk = -10;
    for (int y = 3; y < shot.height - 3; ++y) {
        int left = INT_MAX;
        bool black = false;
        for (int x = 3; x < shot.width - 3; ++x) {
            const DWORD pixel = shot.At(x, y) & 0xFFFFFF;
            if (pixel == background || pixel == highlight) continue;
            left = std::min(left, x);
            black = black || (pixel == 0 && x < shot.width / 2);
        }
        if (left == INT_MAX) continue;
        // A gap of a few pixels (under a mnemonic's line) stays within one item.
        if (y - lastInk > 3) rows.push_back(MenuRow{y, y, left, false});
        MenuRow& row = rows.back();
        row.bottom = y;
        row.left = std::min(row.left, left);
        row.black = row.black || black;
        lastInk = y;
    }
    return rows;
}

// The open menus of the program, leftmost first.
std::vector<HWND> OpenMenus(const ProgramProbe& probe) {
    std::vector<HWND> menus;
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w; w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == probe.ProcessId() && IsWindowVisible(w)) menus.push_back(w);
    }
    std::sort(menus.begin(), menus.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return menus;
}

// The rows of the count-th open menu once it shows at least wanted rows.
std::vector<MenuRow> ShownRows(const ProgramProbe& probe, std::size_t count, std::size_t wanted) {
    std::vector<MenuRow> rows;
    for (int attempt = 0; attempt < 50; ++attempt) {
        probe.Sync();
        const std::vector<HWND> menus = OpenMenus(probe);
        if (menus.size() >= count) {
            rows = MenuRows(probe.Screenshot(menus[count - 1]));
            if (rows.size() >= wanted) return rows;
        }
        Sleep(40);
    }
    return rows;
}

// Esc until the program has left the menus: the first closes the submenu, the next the File
// menu, and one more the menu bar's highlight.
bool LeaveMenus(const ProgramProbe& probe) {
    for (int press = 0; press < 4 && probe.InMenuMode(); ++press) {
        if (!probe.SendKey(VK_ESCAPE)) return false;
    }
    return !probe.InMenuMode();
}

std::string AllText(const ProgramProbe& probe) {
    if (!probe.PressKey('A', {VK_CONTROL}) || !probe.PressKey('C', {VK_CONTROL})) return "(no keys)";
    probe.Sync();
    return ProgramProbe::ClipboardText();
}

class ReopenProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramProbe::ClearSettings(); }
    void TearDown() override { ProgramProbe::ClearSettings(); }
};

TEST_F(ReopenProgramTest, AModifiedDocumentAsksFirst) {
    const std::string path = OnDisk(TempFile("velin-reopen-modified.txt", kEucBytes));
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-ks \"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.PressKey(VK_HOME, {VK_CONTROL}));
    ASSERT_TRUE(probe.Type("x"));
    ASSERT_EQ(probe.Title(), path + " *" + kFrameName);
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "いいえ" : "はい");
        ASSERT_TRUE(probe.SendKey('F', {VK_MENU}));
        ASSERT_TRUE(probe.SendKey('K'));
        ASSERT_TRUE(probe.SendKey('E'));
        const ProbeDialog question = probe.WaitForDialog(
            [](const ProbeDialog& d) { return d.text.find("ドキュメントが変更されています") != std::string::npos; });
        ASSERT_TRUE(question.window) << "no question came";
        EXPECT_EQ(question.text, "ドキュメントが変更されています.\nそれでもファイルを読み直しますか?");
        ProgramProbe::Answer(question, answer);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(question.window));
        ASSERT_TRUE(probe.Sync());
        if (answer == IDNO) {
            EXPECT_EQ(probe.Title(), path + " *" + kFrameName);
            EXPECT_EQ(probe.StatusText(kCodePane), "SJIS");
            EXPECT_EQ(AllText(probe).substr(0, 1), "x");
        } else {
            EXPECT_EQ(probe.Title(), path + kFrameName);
            EXPECT_EQ(probe.StatusText(kCodePane), "EUC");
            EXPECT_EQ(AllText(probe), kText);
        }
    }
    EXPECT_TRUE(probe.Close(IDNO));
    EXPECT_EQ(FileBytes(path), kEucBytes);
    DeleteFileA(path.c_str());
}

TEST_F(ReopenProgramTest, WithoutAFileTheSubmenuIsGreyedAndTheCommandDoesNothing) {
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.Type("typed"));
    const std::string title = probe.Title();
    ASSERT_TRUE(probe.SendKey('F', {VK_MENU}));
    // 新規作成, 開く, 上書き保存, 名前を付けて保存, then the reopen submenu.
    const std::vector<MenuRow> rows = ShownRows(probe, 1, 5);
    ASSERT_TRUE(LeaveMenus(probe));
    ASSERT_GE(rows.size(), 5u);
    EXPECT_TRUE(rows[1].black) << "開く is drawn enabled";
    EXPECT_FALSE(rows[4].black) << "the reopen submenu is drawn greyed";
    ASSERT_TRUE(probe.SendCommand(kReopenEuc));
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(probe.Title(), title);
    EXPECT_EQ(AllText(probe), "typed");
    EXPECT_TRUE(probe.Close(IDNO));
}

// The row of the reopen submenu, opened with the keys, that holds the check mark: the one whose
// ink starts well left of all the others (the mark stands before the names); -1 if none does.
// The highlighted row is drawn in the menu's own colour, so the rows are read twice: with the
// first row highlighted (rows 1-5 show) and, after Up, with the last (rows 0-4 show).
int CheckedReopenRow(const ProgramProbe& probe) {
    if (!probe.SendKey('F', {VK_MENU}) || !probe.SendKey('K')) return -1;
    const std::vector<MenuRow> lower = ShownRows(probe, 2, 5);
    std::vector<MenuRow> upper;
    if (lower.size() == 5 && probe.SendKey(VK_UP)) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            upper = ShownRows(probe, 2, 5);
            if (upper.size() == 5 && upper[0].top < lower[0].top) break;
            Sleep(40);
        }
    }
    if (!LeaveMenus(probe)) return -1;
    if (lower.size() != 5 || upper.size() != 5 || upper[0].top >= lower[0].top) return -1;
    std::vector<int> lefts = {upper[0].left};
    for (const MenuRow& row : lower) lefts.push_back(row.left);
    int checked = -1;
    int left = INT_MAX;
    int nextLeft = INT_MAX;
    for (int i = 0; i < 6; ++i) {
        if (lefts[i] < left) {
            nextLeft = left;
            left = lefts[i];
            checked = i;
        } else {
            nextLeft = std::min(nextLeft, lefts[i]);
        }
    }
    // The names' own first pixels differ by a pixel or two; a mark stands well before them.
    return nextLeft - left >= 4 ? checked : -1;
}

// Chooses the item of the reopen submenu by its mnemonic, and closes the load report that a file
// read in a code it is not in brings.
void ChooseReopen(const ProgramProbe& probe, char key) {
    ASSERT_TRUE(probe.SendKey('F', {VK_MENU}));
    ASSERT_TRUE(probe.SendKey('K'));
    ASSERT_TRUE(probe.SendKey(key));
    ASSERT_TRUE(probe.Sync());
    for (const ProbeDialog& dialog : probe.Dialogs()) {
        if (dialog.text.find("読み込み中に正しくない文字") == std::string::npos &&
            dialog.text.find("Shift JIS で表せない") == std::string::npos) {
            continue;
        }
        ProgramProbe::Answer(dialog, IDOK);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(dialog.window));
    }
    ASSERT_TRUE(probe.Sync());
}

struct CheckStep {
    char key;  // the submenu's mnemonic; 0 for the file as the program opened it
    int checkedRow;
    const char* codePane;
    bool readsRight;  // the text is the file's
};

TEST_F(ReopenProgramTest, EachItemReadsTheFileInItsCodeAndTheCheckFollows) {
    const std::string path = OnDisk(TempFile("velin-reopen-check.txt", kEucBytes));
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-ks \"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    // The item under the keys tells in the status line what it does.
    ASSERT_TRUE(probe.SendKey('F', {VK_MENU}));
    ASSERT_TRUE(probe.SendKey('K'));
    ASSERT_TRUE(probe.SendKey(VK_DOWN));
    EXPECT_EQ(probe.StatusText(0), "作業中のファイルを EUC として読み直します");
    ASSERT_TRUE(LeaveMenus(probe));
    const CheckStep steps[] = {
        {0, 0, "SJIS", false},  {'E', 1, "EUC", true},        {'J', 2, "JIS", false},
        {'8', 3, "UTF-8N", false}, {'U', 4, "Unicode LE", false}, {'7', 5, "UTF-7", false},
        {'S', 0, "SJIS", false}, {'E', 1, "EUC", true},
    };
    for (const CheckStep& step : steps) {
        SCOPED_TRACE(step.codePane);
        if (step.key) {
            ChooseReopen(probe, step.key);
            EXPECT_TRUE(probe.Dialogs().empty()) << probe.Dialogs().front().text;
        }
        EXPECT_EQ(probe.StatusText(kCodePane), step.codePane);
        EXPECT_EQ(CheckedReopenRow(probe), step.checkedRow);
        if (step.readsRight) {
            EXPECT_EQ(AllText(probe), kText);
        } else if (step.key) {
            EXPECT_NE(AllText(probe), kText);
        }
        EXPECT_EQ(probe.Title(), path + kFrameName);
    }
    EXPECT_TRUE(probe.Close(IDNO));
    EXPECT_EQ(FileBytes(path), kEucBytes);
    DeleteFileA(path.c_str());
}

TEST_F(ReopenProgramTest, AUtf8FileReadsRightUnderUtf8AndItsCheckedItemReadsNothingAgain) {
    const std::string path = OnDisk(TempFile("velin-reopen-utf8.txt", kUtf8Bytes));
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-ks \"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    ChooseReopen(probe, '8');
    EXPECT_EQ(probe.StatusText(kCodePane), "UTF-8N");
    EXPECT_EQ(CheckedReopenRow(probe), 3);
    EXPECT_EQ(AllText(probe), kText);
    // The code the file is already read in: no question, the typed text stays.
    ASSERT_TRUE(probe.PressKey(VK_HOME, {VK_CONTROL}));
    ASSERT_TRUE(probe.Type("z"));
    ChooseReopen(probe, '8');
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(probe.Title(), path + " *" + kFrameName);
    EXPECT_EQ(AllText(probe).substr(0, 1), "z");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

struct ShrunkReload {
    const char* name;
    DWORD autoReload;
};

const ShrunkReload kShrunkReloads[] = {{"AskedReload", 0}, {"AutomaticReload", 1}};

class ShrunkReloadProgram : public ReopenProgramTest, public ::testing::WithParamInterface<ShrunkReload> {};

TEST_P(ShrunkReloadProgram, ShowsTheLinesOfTheFile) {
    const ShrunkReload& c = GetParam();
    std::string lines;
    for (int line = 1; line <= 20000; ++line) lines += "line " + std::to_string(line) + "\r\n";
    const std::string path = OnDisk(TempFile("velin-reload-shrunk.txt", lines));
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Morvale\\VelinPad\\Settings", "AutoLoad", REG_DWORD,
                              &c.autoReload, sizeof c.autoReload),
              ERROR_SUCCESS);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.PressKey(VK_END, {VK_CONTROL}));
    ASSERT_EQ(probe.StatusText(1).rfind("20001 行", 0), 0u) << probe.StatusText(1);
    TempFile("velin-reload-shrunk.txt", "first\r\nsecond\r\n");
    ASSERT_EQ(FileBytes(path), "first\r\nsecond\r\n") << "the file is held";
    // What the window system sends when the user comes back to the program.
    ASSERT_TRUE(probe.Post(WM_ACTIVATEAPP, TRUE, 0));
    if (!c.autoReload) {
        const ProbeDialog question = probe.WaitForDialog(
            [](const ProbeDialog& d) { return d.text.find("が外部で更新されています") != std::string::npos; });
        ASSERT_TRUE(question.window) << "no question came";
        ProgramProbe::Answer(question, IDYES);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(question.window));
    }
    ASSERT_TRUE(probe.Sync());
    EXPECT_NE(probe.StatusText(0).find("ファイルを開きました. ( 3行, 15バイト )"), std::string::npos)
        << probe.StatusText(0);
    EXPECT_EQ(probe.StatusText(1).rfind("3 行 1 列", 0), 0u) << probe.StatusText(1);
    // The window shows the file's lines as it does from the file's start: as much black text as
    // after Ctrl+Home (the caret's blink aside), not the end-of-file mark alone.
    HWND view = GetDlgItem(GetDlgItem(probe.MainWindow(), AFX_IDW_PANE_FIRST), AFX_IDW_PANE_FIRST);
    ASSERT_NE(view, nullptr);
    auto textPixels = [&] {
        const ProbeScreenshot shot = probe.Screenshot(view);
        return shot.Count(RECT{0, 0, shot.width, shot.height}, RGB(0, 0, 0));
    };
    const int reloaded = textPixels();
    ASSERT_TRUE(probe.PressKey(VK_HOME, {VK_CONTROL}));
    ASSERT_TRUE(probe.Sync());
    const int fromTheStart = textPixels();
    EXPECT_GT(fromTheStart, 50);
    EXPECT_NEAR(reloaded, fromTheStart, fromTheStart / 10);
    EXPECT_EQ(AllText(probe), "first\r\nsecond\r\n");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Reloads, ShrunkReloadProgram, ::testing::ValuesIn(kShrunkReloads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
