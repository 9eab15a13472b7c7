// The options sheet in the real program: opened from its menu command, the wrap column and the
// text background changed like a user would, OK; the view shows both at once, and both are still
// there after the program is closed and started again, in every pane of a split window. A row deleted from the extension map
// unbinds the open file's language, and the list shows the rows left at once. Kinsoku characters changed on the layout page wrap the text
// after a restart. The wrap modes chosen in every order, the window resized between, each wrap
// where they should at once.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Sjis.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kOptions = 32791;
constexpr UINT kSplitRows = 40007;
// The splitter is the frame's first pane; its panes are numbered by row and column.
constexpr int kFirstPane = 0xE900, kSecondRowPane = 0xE910;
constexpr int kLayoutPage = 1;
constexpr int kColorPage = 3;
constexpr int kWrapNone = 1616;
constexpr int kWrapColumnMode = 1617;
constexpr int kWrapWindowOnce = 1618;
constexpr int kWrapWindow = 1619;
constexpr int kWrapColumn = 1620;
constexpr int kLineStartSet = 1608;
constexpr int kPositionPane = 1;
constexpr UINT kMoveUp = 35251, kMoveDown = 35253;
constexpr int kColorList = 1023;
constexpr int kExtensionPage = 2;
constexpr int kExtensionList = 1062;
constexpr int kSheetDeleteButton = 11;
constexpr int kTextBackgroundItem = 1;
// The red, green and blue fields of the system colour dialog.
constexpr int kColorRed = 706, kColorGreen = 707, kColorBlue = 708;

constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kKeyword = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNewBackground = RGB(255, 255, 192);

struct Search {
    int id;
    HWND found;
};

BOOL CALLBACK MatchId(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (GetDlgCtrlID(window) != search->id || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// The visible control of this id anywhere under the sheet (its pages are child dialogs).
HWND SheetControl(HWND sheet, int id) {
    Search search = {id, nullptr};
    EnumChildWindows(sheet, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ShowPage(HWND sheet, int page, int controlId) {
    SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
    for (int tries = 0; tries < 100; ++tries) {
        if (HWND control = SheetControl(sheet, controlId)) return control;
        Sleep(50);
    }
    return nullptr;
}

ProbeDialog WaitForOtherDialog(const ProgramProbe& probe, HWND known) {
    for (int tries = 0; tries < 200; ++tries) {
        for (const ProbeDialog& dialog : probe.Dialogs()) {
            if (dialog.window != known) return dialog;
        }
        Sleep(50);
    }
    return {};
}

// The columns of the text area: where the middle pixel row of the view has the background colour
// (the margin left of it and the area beyond a fixed wrap have their own).
RECT TextArea(const ProbeScreenshot& shot, COLORREF color) {
    const DWORD background = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    RECT area = {0, 0, 0, shot.height};
    int x = 0;
    while (x < shot.width && shot.At(x, shot.height / 2) != background) ++x;
    area.left = x;
    while (x < shot.width && shot.At(x, shot.height / 2) == background) ++x;
    area.right = x;
    return area;
}

// Rows of text in the area: runs of screen rows holding text pixels, each with the width from its
// leftmost to its rightmost text pixel.
std::vector<int> TextRowWidths(const ProbeScreenshot& shot, const RECT& area) {
    std::vector<int> widths;
    bool inRow = false;
    int first = 0, last = 0;
    for (int y = 0; y < shot.height; ++y) {
        int rowFirst = -1, rowLast = -1;
        for (int x = area.left; x < area.right; ++x) {
            if (shot.At(x, y) != kText) continue;
            if (rowFirst < 0) rowFirst = x;
            rowLast = x;
        }
        if (rowFirst >= 0) {
            first = inRow ? std::min(first, rowFirst) : rowFirst;
            last = inRow ? std::max(last, rowLast) : rowLast;
            inRow = true;
        } else if (inRow) {
            widths.push_back(last - first + 1);
            inRow = false;
        }
    }
    if (inRow) widths.push_back(last - first + 1);
    return widths;
}

// Focuses the list row of this extension; the list lives in the program, so what the messages
// point at is written into its memory.
bool FocusExtensionRow(const ProgramProbe& probe, HWND list, const char* extension) {
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, probe.ProcessId());
    if (!process) return false;
    struct Block {
        LVFINDINFOA find;
        LVITEMA item;
        char text[16];
    };
    auto* remote = static_cast<Block*>(VirtualAllocEx(process, nullptr, sizeof(Block), MEM_COMMIT, PAGE_READWRITE));
    Block block = {};
    lstrcpynA(block.text, extension, sizeof block.text);
    block.find.flags = LVFI_STRING;
    block.find.psz = remote->text;
    block.item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    block.item.state = LVIS_FOCUSED | LVIS_SELECTED;
    bool done = remote && WriteProcessMemory(process, remote, &block, sizeof block, nullptr);
    LRESULT row = -1;
    if (done) {
        SendMessageTimeoutA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&remote->find),
                            SMTO_ABORTIFHUNG, 5000, reinterpret_cast<PDWORD_PTR>(&row));
        done = row >= 0 && SendMessageTimeoutA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                                               reinterpret_cast<LPARAM>(&remote->item), SMTO_ABORTIFHUNG, 5000, nullptr);
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return done;
}

// The first column of every list row, read through the program's memory.
std::vector<std::string> RowTexts(const ProgramProbe& probe, HWND list) {
    std::vector<std::string> texts;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, probe.ProcessId());
    if (!process) return texts;
    struct Block {
        LVITEMA item;
        char text[64];
    };
    auto* remote = static_cast<Block*>(VirtualAllocEx(process, nullptr, sizeof(Block), MEM_COMMIT, PAGE_READWRITE));
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; remote && row < count; ++row) {
        Block block = {};
        block.item.pszText = remote->text;
        block.item.cchTextMax = sizeof block.text;
        if (!WriteProcessMemory(process, remote, &block, sizeof block, nullptr)) break;
        SendMessageTimeoutA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&remote->item),
                            SMTO_ABORTIFHUNG, 5000, nullptr);
        if (!ReadProcessMemory(process, remote, &block, sizeof block, nullptr)) break;
        block.text[sizeof block.text - 1] = '\0';
        texts.push_back(block.text);
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return texts;
}

int ListRow(HWND list, UINT state) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), state));
}

std::string StoredText(const char* name) {
    char text[4096] = "";
    DWORD size = sizeof text;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Morvale\\VelinPad\\Settings", name, RRF_RT_REG_SZ, nullptr, text,
                     &size) != ERROR_SUCCESS) {
        return "";
    }
    return text;
}

DWORD StoredWrapColumn() {
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Morvale\\VelinPad\\Settings", "LayoutWidth", RRF_RT_REG_DWORD,
                     nullptr, &data, &size) != ERROR_SUCCESS) {
        return 0;
    }
    return data;
}

HWND ViewOf(const ProgramProbe& probe) {
    RECT frame;
    GetWindowRect(probe.MainWindow(), &frame);
    return WindowFromPoint(POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
}

// A 150-digit line and a 10-digit one: wrapped at 30 columns, five rows of thirty digits.
const char kFile[] =
    "012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
    "012345678901234567890123456789012345678901234567890123456789\r\n"
    "0123456789\r\n";

// The text area in the new background, wrapped at thirty columns.
void ExpectOptionsShown(const ProbeScreenshot& shot, const char* when) {
    const RECT area = TextArea(shot, kNewBackground);
    const int size = (area.right - area.left) * shot.height;
    ASSERT_GT(size, 0) << when;
    EXPECT_LT(shot.Count(area, kWhite), size / 100) << when;
    EXPECT_GT(shot.Count(area, kNewBackground), size * 9 / 10) << when;
    const std::vector<int> widths = TextRowWidths(shot, area);
    ASSERT_EQ(widths.size(), 6u) << when;
    // Every row runs from a "0" to a "9": thirty digits are twenty cells wider than ten. The
    // caret may add a pixel column to the first row.
    for (std::size_t row = 0; row < 5; ++row) EXPECT_NEAR(widths[row], widths[1], 2) << when << " row " << row;
    const int ten = widths.back();
    const double cell = (widths[1] - ten) / 20.0;
    EXPECT_GT(ten, 8 * cell) << when;
    EXPECT_LE(ten, 10 * cell) << when;
}

TEST(OptionsProgram, WrapColumnAndColourChangedInTheSheetShowAtOnceAndSurviveARestart) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin_options.txt", kFile);
    {
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
        ASSERT_TRUE(probe.Sync());
        ASSERT_TRUE(probe.Activate());
        HWND view = ViewOf(probe);
        ASSERT_NE(view, probe.MainWindow());
        ProbeScreenshot before = probe.Screenshot(view);
        EXPECT_EQ(before.Count(RECT{0, 0, before.width, before.height}, kNewBackground), 0);
        const std::vector<int> widthsBefore = TextRowWidths(before, TextArea(before, kWhite));
        ASSERT_GE(widthsBefore.size(), 2u);
        EXPECT_GT(widthsBefore.front(), 4 * widthsBefore.back()) << "wrapped at the window before";

        ASSERT_TRUE(probe.SendCommand(kSplitRows));
        HWND splitter = GetDlgItem(probe.MainWindow(), kFirstPane);
        HWND panes[2] = {GetDlgItem(splitter, kFirstPane), GetDlgItem(splitter, kSecondRowPane)};
        ASSERT_TRUE(panes[0] && panes[1]);
        // The new pane opens on the last row; both panes show the text from its top.
        SendMessageA(panes[1], WM_VSCROLL, SB_TOP, 0);

        probe.PostCommand(kOptions);
        const ProbeDialog sheet = probe.WaitForDialog();
        ASSERT_TRUE(sheet.window);

        HWND mode = ShowPage(sheet.window, kLayoutPage, kWrapColumnMode);
        ASSERT_TRUE(mode);
        SendMessageA(mode, BM_CLICK, 0, 0);
        SetWindowTextA(SheetControl(sheet.window, kWrapColumn), "30");

        HWND list = ShowPage(sheet.window, kColorPage, kColorList);
        ASSERT_TRUE(list);
        SendMessageA(list, LB_SETCURSEL, kTextBackgroundItem, 0);
        PostMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(kColorList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
        const ProbeDialog colors = WaitForOtherDialog(probe, sheet.window);
        ASSERT_TRUE(colors.window);
        SetDlgItemInt(colors.window, kColorRed, GetRValue(kNewBackground), FALSE);
        SetDlgItemInt(colors.window, kColorGreen, GetGValue(kNewBackground), FALSE);
        SetDlgItemInt(colors.window, kColorBlue, GetBValue(kNewBackground), FALSE);
        ProgramProbe::Answer(colors, IDOK);
        for (int tries = 0; tries < 100 && IsWindow(colors.window); ++tries) Sleep(50);
        ASSERT_FALSE(IsWindow(colors.window));

        ProgramProbe::Answer(sheet, IDOK);
        for (int tries = 0; tries < 100 && IsWindow(sheet.window); ++tries) Sleep(50);
        ASSERT_FALSE(IsWindow(sheet.window));
        ASSERT_TRUE(probe.Sync());
        for (HWND pane : panes) {
            UpdateWindow(pane);
            ExpectOptionsShown(probe.Screenshot(pane), pane == panes[0] ? "after OK, upper pane" : "after OK, lower pane");
        }
        std::vector<std::string> shown;
        EXPECT_TRUE(probe.Close(IDCANCEL, &shown));
        EXPECT_TRUE(shown.empty()) << shown.front();
    }
    EXPECT_EQ(StoredWrapColumn(), 30u);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Sync());
    ASSERT_TRUE(probe.Activate());
    HWND view = ViewOf(probe);
    ExpectOptionsShown(probe.Screenshot(view), "after a restart");
    EXPECT_TRUE(probe.Close(IDCANCEL));
    ProgramProbe::ClearSettings();
    DeleteFileA(path.c_str());
}

// The characters that may not start a row, changed on the layout page, wrap the text after a
// restart: a "。" taken out of the set no longer hangs on the full row before it.
TEST(OptionsProgram, KinsokuCharactersChangedInTheSheetWrapAfterARestart) {
    ProgramProbe::ClearSettings();
    // Thirty letters fill a row at column 30; the "。" after them starts the next row unless it hangs.
    const std::string path = TempFile("velin_kinsoku.txt", std::string(30, 'a') + "。b\r\n");
    {
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
        ASSERT_TRUE(probe.Sync());
        probe.PostCommand(kOptions);
        const ProbeDialog sheet = probe.WaitForDialog();
        ASSERT_TRUE(sheet.window);
        HWND mode = ShowPage(sheet.window, kLayoutPage, kWrapColumnMode);
        ASSERT_TRUE(mode);
        SendMessageA(mode, BM_CLICK, 0, 0);
        SetWindowTextA(SheetControl(sheet.window, kWrapColumn), "30");
        HWND lineStart = SheetControl(sheet.window, kLineStartSet);
        ASSERT_TRUE(lineStart);
        // The edit lives in the program: its text is asked for and set by message.
        char shown[4096] = "";
        SendMessageA(lineStart, WM_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown));
        std::string set = shown;
        const std::size_t period = set.find("。");
        ASSERT_NE(period, std::string::npos) << "the built-in set holds the period";
        set.erase(period, std::string("。").size());
        SendMessageA(lineStart, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(set.c_str()));
        ProgramProbe::Answer(sheet, IDOK);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(sheet.window));
        ASSERT_TRUE(probe.Activate());
        ASSERT_TRUE(probe.SendCommand(kMoveDown));
        probe.Post(WM_NULL, 0, 0);
        ASSERT_TRUE(probe.Sync());
        EXPECT_EQ(probe.StatusText(kPositionPane), "1 行 31 列") << "after OK";
        // Back at the start, where the next run opens the file.
        ASSERT_TRUE(probe.SendCommand(kMoveUp));
        EXPECT_TRUE(probe.Close(IDCANCEL));
    }
    EXPECT_EQ(StoredText("Gyoto").find("。"), std::string::npos);
    EXPECT_NE(StoredText("Gyoto").find("、"), std::string::npos);

    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    // Down from the text's start goes to the second row: it begins with the "。".
    ASSERT_TRUE(probe.SendCommand(kMoveDown));
    probe.Post(WM_NULL, 0, 0);
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(probe.StatusText(kPositionPane), "1 行 31 列") << "after a restart";
    EXPECT_TRUE(probe.Close(IDCANCEL));
    ProgramProbe::ClearSettings();
    DeleteFileA(path.c_str());
}

// The wrap column the view shows for a line longer than the window, as the caret tells it: Down
// from the line's start lands at the start of its second row, or on the next line when it does
// not wrap (0). The caret goes back to the start.
int ShownWrapColumn(const ProgramProbe& probe) {
    if (!probe.SendCommand(kMoveDown)) return -1;
    probe.Post(WM_NULL, 0, 0);
    if (!probe.Sync()) return -1;
    const std::string position = probe.StatusText(kPositionPane);
    if (!probe.SendCommand(kMoveUp)) return -1;
    // "L 行 C 列": the two numbers.
    std::vector<int> numbers;
    const char* end = position.c_str() + position.size();
    for (const char* p = position.c_str(); p < end;) {
        if (*p < '0' || *p > '9') {
            p = sjis::NextChar(p, end);
            continue;
        }
        char* after = nullptr;
        numbers.push_back(static_cast<int>(std::strtol(p, &after, 10)));
        p = after;
    }
    if (numbers.size() != 2) return -1;
    const int line = numbers[0], column = numbers[1];
    return line == 2 && column == 1 ? 0 : line == 1 ? column - 1 : -1;
}

// Chooses a wrap mode on the layout page (the fixed one at column 12) and presses OK.
void ChooseWrapMode(const ProgramProbe& probe, int mode) {
    probe.PostCommand(kOptions);
    const ProbeDialog sheet = probe.WaitForDialog();
    ASSERT_TRUE(sheet.window);
    HWND button = ShowPage(sheet.window, kLayoutPage, mode);
    ASSERT_TRUE(button);
    SendMessageA(button, BM_CLICK, 0, 0);
    if (mode == kWrapColumnMode) SetWindowTextA(SheetControl(sheet.window, kWrapColumn), "12");
    ProgramProbe::Answer(sheet, IDOK);
    ASSERT_TRUE(ProgramProbe::WaitUntilGone(sheet.window));
    ASSERT_TRUE(probe.Sync());
}

// A 300-digit line. The four modes are chosen in an order that goes once from each mode to each
// other one, and the window changes width before each choice: no wrapping, the fixed column, the
// window's width of the moment, and once at the window's width as it was when chosen.
TEST(OptionsProgram, EveryWrapModeChosenInTheSheetWrapsWhereItShould) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin_wrap_modes.txt", std::string(300, '7') + "\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    HWND main = probe.MainWindow();
    const int widths[2] = {900, 520};
    int size = 0;
    auto resize = [&] {
        size = 1 - size;
        SetWindowPos(main, nullptr, 0, 0, widths[size], 600, SWP_NOZORDER | SWP_NOACTIVATE);
        return probe.Sync();
    };
    // The window's width in wrap columns at both sizes, as the mode that follows it gives them.
    ChooseWrapMode(probe, kWrapWindow);
    int windowColumns[2] = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(resize());
        windowColumns[size] = ShownWrapColumn(probe);
    }
    ASSERT_GT(windowColumns[0], windowColumns[1] + 10);
    ASSERT_GT(windowColumns[1], 12 + 10);

    const struct {
        const char* name;
        int id;
    } modes[] = {{"none", kWrapNone}, {"fixed", kWrapColumnMode}, {"once", kWrapWindowOnce}, {"window", kWrapWindow}};
    enum { kNone, kFixed, kOnce, kWindow };
    const int order[] = {kNone, kOnce, kFixed, kWindow, kOnce, kNone, kWindow, kFixed, kNone, kFixed, kOnce, kWindow};
    int previous = kWindow;
    int onceColumn = 0;
    std::vector<std::string> failures;
    for (int mode : order) {
        ASSERT_TRUE(resize());
        const int kept = ShownWrapColumn(probe);
        const int keptExpected[] = {0, 12, onceColumn, windowColumns[size]};
        if (kept != keptExpected[previous])
            failures.push_back(std::string(modes[previous].name) + " after a resize: " + std::to_string(kept));
        ASSERT_NO_FATAL_FAILURE(ChooseWrapMode(probe, modes[mode].id));
        if (mode == kOnce) onceColumn = windowColumns[size];
        const int column = ShownWrapColumn(probe);
        const int expected[] = {0, 12, onceColumn, windowColumns[size]};
        if (column != expected[mode])
            failures.push_back(std::string(modes[previous].name) + " to " + modes[mode].name + ": " +
                               std::to_string(column) + " for " + std::to_string(expected[mode]));
        previous = mode;
    }
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    EXPECT_TRUE(probe.Close(IDCANCEL));
    ProgramProbe::ClearSettings();
    DeleteFileA(path.c_str());
}

TEST(OptionsProgram, DeletingTheExtensionRowOfTheOpenFileUnbindsItsLanguage) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin_options.c", "int main(void) { return sizeof(int); }\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Sync());
    ASSERT_TRUE(probe.Activate());
    HWND view = ViewOf(probe);
    ProbeScreenshot before = probe.Screenshot(view);
    EXPECT_GT(before.Count(RECT{0, 0, before.width, before.height}, kKeyword), 40) << "keywords of C";

    probe.PostCommand(kOptions);
    const ProbeDialog sheet = probe.WaitForDialog();
    ASSERT_TRUE(sheet.window);
    HWND list = ShowPage(sheet.window, kExtensionPage, kExtensionList);
    ASSERT_TRUE(list);
    ASSERT_TRUE(FocusExtensionRow(probe, list, "c"));
    const LRESULT rows = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    SendMessageA(GetDlgItem(sheet.window, kSheetDeleteButton), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), rows - 1);
    ProgramProbe::Answer(sheet, IDOK);
    for (int tries = 0; tries < 100 && IsWindow(sheet.window); ++tries) Sleep(50);
    ASSERT_FALSE(IsWindow(sheet.window));
    ASSERT_TRUE(probe.Sync());
    UpdateWindow(view);

    ProbeScreenshot after = probe.Screenshot(view);
    EXPECT_EQ(after.Count(RECT{0, 0, after.width, after.height}, kKeyword), 0) << "no keywords without a language";
    EXPECT_GT(after.Count(RECT{0, 0, after.width, after.height}, kText), 40) << "the text is still there";
    EXPECT_TRUE(probe.Close(IDCANCEL));
    ProgramProbe::ClearSettings();
    DeleteFileA(path.c_str());
}

// Delete pressed on the last entry row (End, Up: the list scrolls back by a row) and on a middle
// one: the list holds the rows without the deleted one, the right row is selected, and what the
// screen shows once the list has painted is what it draws afresh.
TEST(OptionsProgram, DeletingAnExtensionRowShowsTheListAtOnce) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin_options_delete.txt", "abc\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    probe.PostCommand(kOptions);
    const ProbeDialog sheet = probe.WaitForDialog();
    ASSERT_TRUE(sheet.window);
    HWND list = ShowPage(sheet.window, kExtensionPage, kExtensionList);
    ASSERT_TRUE(list);
    const std::size_t count = RowTexts(probe, list).size();
    ASSERT_GT(count, static_cast<std::size_t>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0))) << "the list scrolls";
    ASSERT_TRUE(probe.Click(list, POINT{5, 30}));
    struct Deletion {
        const char* name;
        std::vector<WORD> keys;
    };
    const Deletion deletions[] = {
        {"last", {VK_END, VK_UP}},
        {"middle", [&] {
             std::vector<WORD> keys(count / 2, VK_DOWN);
             keys.insert(keys.begin(), VK_HOME);
             return keys;
         }()},
    };
    std::vector<std::string> failures;
    for (const Deletion& d : deletions) {
        for (WORD key : d.keys) ASSERT_TRUE(probe.PressKey(key));
        std::vector<std::string> expected = RowTexts(probe, list);
        const int row = ListRow(list, LVNI_FOCUSED);
        ASSERT_GE(row, 0) << d.name;
        const bool lastEntry = row == static_cast<int>(expected.size()) - 2;
        ASSERT_TRUE(probe.PressKey(VK_DELETE));
        UpdateWindow(list);
        ASSERT_TRUE(probe.Sync());
        const ProbeScreenshot shown = probe.Screenshot(list);
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        ASSERT_TRUE(probe.Sync());
        const ProbeScreenshot drawn = probe.Screenshot(list);
        expected.erase(expected.begin() + row);
        if (RowTexts(probe, list) != expected) failures.push_back(std::string(d.name) + ": rows");
        const int selected = ListRow(list, LVNI_SELECTED);
        if (selected != (lastEntry ? row - 1 : row)) {
            failures.push_back(std::string(d.name) + ": row " + std::to_string(selected) + " selected");
        }
        if (shown.pixels.empty() || shown.pixels != drawn.pixels) failures.push_back(std::string(d.name) + ": picture");
    }
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    ProgramProbe::Answer(sheet, IDCANCEL);
    ASSERT_TRUE(ProgramProbe::WaitUntilGone(sheet.window));
    EXPECT_TRUE(probe.Close(IDNO));
    ProgramProbe::ClearSettings();
    DeleteFileA(path.c_str());
}

}  // namespace

namespace {

constexpr int kEditorPage = 0;
constexpr int kEditorList = 1048;

// Every value of the program's settings key, by name, with its type and bytes.
std::vector<std::pair<std::string, std::string>> StoredSettings() {
    std::vector<std::pair<std::string, std::string>> values;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Morvale\\VelinPad\\Settings", 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return values;
    }
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameSize = sizeof name, type = 0, size = 0;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::string data(size, '\0');
        nameSize = sizeof name;
        RegEnumValueA(key, index, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        values.push_back({name, std::to_string(type) + ":" + data});
    }
    RegCloseKey(key);
    std::sort(values.begin(), values.end());
    return values;
}

struct CheckListRun {
    std::vector<int> checksBefore;  // the rows as the sheet opened
    std::vector<int> checksAfter;   // the rows as the sheet opened again after OK
    int selected = -1;              // the row selected after the presses
    std::vector<std::pair<std::string, std::string>> stored;  // after the program closed
};

std::vector<int> RowChecks(HWND list) {
    std::vector<int> checks;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) checks.push_back(SendMessageA(list, LB_GETITEMDATA, row, 0) ? 1 : 0);
    return checks;
}

// Opens the options on the editor page, clicks the text of row 1, presses the keys, OK; then
// opens them once more to read the rows back and closes the program.
void RunCheckList(const std::vector<WORD>& keys, CheckListRun* run) {
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    ASSERT_TRUE(probe.Activate());
    for (int opening = 0; opening < 2; ++opening) {
        probe.PostCommand(kOptions);
        const ProbeDialog sheet = probe.WaitForDialog();
        ASSERT_TRUE(sheet.window);
        HWND list = ShowPage(sheet.window, kEditorPage, kEditorList);
        ASSERT_TRUE(list);
        if (opening == 1) {
            run->checksAfter = RowChecks(list);
            ProgramProbe::Answer(sheet, IDCANCEL);
        } else {
            run->checksBefore = RowChecks(list);
            RECT row;
            SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
            ASSERT_TRUE(probe.Click(list, POINT{row.left + 120, (row.top + row.bottom) / 2}));
            for (WORD key : keys) ASSERT_TRUE(probe.SendKey(key));
            run->selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
            ASSERT_TRUE(probe.SendKey(VK_RETURN));
        }
        for (int tries = 0; tries < 100 && IsWindow(sheet.window); ++tries) Sleep(50);
        ASSERT_FALSE(IsWindow(sheet.window));
    }
    EXPECT_TRUE(probe.Close(IDCANCEL));
    run->stored = StoredSettings();
}

// Row 1 selected by a click on its text, Space pressed with the real keyboard: each press
// toggles that row alone and the selection stays on it, however the rows' texts begin.
TEST(OptionsProgram, SpaceInTheEditorCheckListTogglesTheSelectedRowAlone) {
    CheckListRun okAlone;
    ASSERT_NO_FATAL_FAILURE(RunCheckList({}, &okAlone));
    ASSERT_EQ(okAlone.checksBefore.size(), 63u);
    EXPECT_EQ(okAlone.checksAfter, okAlone.checksBefore);
    EXPECT_EQ(okAlone.selected, 1);

    const struct {
        const char* name;
        std::vector<WORD> keys;
        std::vector<int> toggled;
        int selected;
    } cases[] = {
        {"Space once", {VK_SPACE}, {1}, 1},
        {"Space twice", {VK_SPACE, VK_SPACE}, {}, 1},
        {"Space, Down, Space", {VK_SPACE, VK_DOWN, VK_SPACE}, {1, 2}, 2},
        {"five rows walked with Space twice on each", {VK_SPACE, VK_SPACE, VK_DOWN, VK_SPACE, VK_SPACE, VK_DOWN,
         VK_SPACE, VK_SPACE, VK_DOWN, VK_SPACE, VK_SPACE, VK_UP, VK_SPACE, VK_SPACE}, {}, 3},
    };
    for (const auto& row : cases) {
        CheckListRun run;
        ASSERT_NO_FATAL_FAILURE(RunCheckList(row.keys, &run)) << row.name;
        std::vector<int> expected = okAlone.checksBefore;
        for (int toggled : row.toggled) expected[toggled] = !expected[toggled];
        EXPECT_EQ(run.checksAfter, expected) << row.name;
        EXPECT_EQ(run.selected, row.selected) << row.name;
        if (row.toggled.empty()) EXPECT_EQ(run.stored, okAlone.stored) << row.name << ": the stored options";
        else EXPECT_NE(run.stored, okAlone.stored) << row.name << ": the stored options";
    }
    ProgramProbe::ClearSettings();
}

// With the list scrolled sideways its boxes scroll off with the rows: a click near the list's left
// edge lands on a row's text and only selects it; scrolled back, the same click is on the box.
TEST(OptionsProgram, ClickNearTheLeftOfTheScrolledEditorCheckListOnlySelects) {
    const struct {
        const char* name;
        WORD scroll;
        int row;
        bool toggles;
    } cases[] = {
        {"scrolled right, row 1", SB_PAGERIGHT, 1, false},
        {"scrolled right, row 3", SB_PAGERIGHT, 3, false},
        {"scrolled back, row 2", SB_LEFT, 2, true},
    };
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    ASSERT_TRUE(probe.Activate());
    probe.PostCommand(kOptions);
    const ProbeDialog sheet = probe.WaitForDialog();
    ASSERT_TRUE(sheet.window);
    HWND list = ShowPage(sheet.window, kEditorPage, kEditorList);
    ASSERT_TRUE(list);
    for (const auto& row : cases) {
        SendMessageA(list, WM_HSCROLL, MAKEWPARAM(row.scroll, 0), 0);
        RECT item;
        ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, row.row, reinterpret_cast<LPARAM>(&item)), LB_ERR) << row.name;
        const int boxWidth = item.bottom - item.top;
        std::vector<int> expected = RowChecks(list);
        if (row.toggles) expected[row.row] = !expected[row.row];
        ASSERT_TRUE(probe.Click(list, POINT{boxWidth / 2, (item.top + item.bottom) / 2})) << row.name;
        EXPECT_EQ(RowChecks(list), expected) << row.name;
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), row.row) << row.name;
    }
    ProgramProbe::Answer(sheet, IDCANCEL);
    for (int tries = 0; tries < 100 && IsWindow(sheet.window); ++tries) Sleep(50);
    EXPECT_FALSE(IsWindow(sheet.window));
    EXPECT_TRUE(probe.Close(IDCANCEL));
    ProgramProbe::ClearSettings();
}

}  // namespace
