// Every dialog template of the program, created hidden: each visible label, check box, radio
// button, group box and push button shows its whole text in its own font, clear of its neighbours.
// Then the dialogs as the real program shows them: their list rows and combo entries (with long
// search histories), the look of their disabled icon buttons, and where they open.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/win32/RegistryProfileStore.h"
#include "document/FindSettings.h"
#include "document/ReplaceSettings.h"
#include "document/SearchHistory.h"
#include "framework/Resources.h"
#include "resources/CommandIds.h"
#include "resources/OptionsDialogIds.h"
#include "resources/SearchResources.h"
#include "resources/ShellResources.h"
#include "resources/TransformResources.h"
#include "settings/ProfileBlob.h"
#include "support/win32/GuiTestSupport.h"
#include "support/win32/ProgramProbe.h"

namespace {

// A control the table measures with another text than its template's: one the dialog gives it.
struct ShownText {
    int id;
    const char* text;
};

// A control the check leaves out, and why.
struct LeftOut {
    int id;
    const char* reason;
};

struct TemplateRow {
    int id;
    const char* name;
    std::vector<ShownText> shown;
    std::vector<LeftOut> leftOut;
};

const char* const kLeader = "its dotted leader runs up to the settings button, which cuts it by design";

const std::vector<TemplateRow>& Templates() {
    static const std::vector<TemplateRow> rows = {
        {IDD_ABOUT, "IDD_ABOUT", {}, {}},
        {IDD_OPTIONS_EDITOR, "IDD_OPTIONS_EDITOR", {}, {}},
        {IDD_OPTIONS_COLORS, "IDD_OPTIONS_COLORS", {}, {}},
        {IDD_OPTIONS_EXTENSIONS, "IDD_OPTIONS_EXTENSIONS", {}, {}},
        {IDD_OPTIONS_LAYOUT, "IDD_OPTIONS_LAYOUT", {{IDC_OPT_WRAP_RANGE, "(10～5000)"}}, {}},
        {IDD_OPEN_SAVE_CHOICES, "IDD_OPEN_SAVE_CHOICES", {}, {}},
        {IDD_GOTO_LINE, "IDD_GOTO_LINE", {}, {}},
        {IDD_REPLACE, "IDD_REPLACE", {{IDC_FIND_MULTI_FILE, "単一ﾌｧｲﾙ(&M)<<"}}, {{IDC_FIND_FUZZY, kLeader}}},
        {IDD_FIND, "IDD_FIND", {{IDC_FIND_MULTI_FILE, "単一ﾌｧｲﾙ(&M)<<"}}, {{IDC_FIND_FUZZY, kLeader}}},
        {IDD_EDITOR_PROPERTIES, "IDD_EDITOR_PROPERTIES", {{IDC_PROP_INDENT, "オートインデント(&I)"}}, {}},
        {IDD_CONTROL_CODE, "IDD_CONTROL_CODE", {}, {}},
        {IDD_WIDTH_CONVERT, "IDD_WIDTH_CONVERT", {}, {}},
        {IDD_FIND_FUZZY, "IDD_FIND_FUZZY", {}, {}},
        {IDD_YES_ALL, "IDD_YES_ALL", {}, {}},
    };
    return rows;
}

BOOL CALLBACK CollectDialog(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    auto* ids = reinterpret_cast<std::set<int>*>(param);
    if (IS_INTRESOURCE(name)) ids->insert(static_cast<int>(reinterpret_cast<UINT_PTR>(name)));
    return TRUE;
}

INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The template's bytes with the dialog itself not visible.
std::vector<BYTE> HiddenTemplate(HMODULE module, int id) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const BYTE* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!bytes) return {};
    std::vector<BYTE> copy(bytes, bytes + SizeofResource(module, found));
    WORD signature = 0;
    std::copy(copy.begin() + 2, copy.begin() + 4, reinterpret_cast<BYTE*>(&signature));
    DWORD* style = reinterpret_cast<DWORD*>(copy.data() + (signature == 0xFFFF ? 12 : 0));
    *style &= ~static_cast<DWORD>(WS_VISIBLE);
    return copy;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The room a control gives its text, or -1 for a control without a text label.
int TextRoom(HWND control, HDC dc) {
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    RECT client;
    GetClientRect(control, &client);
    const std::string name = ClassOf(control);
    if (lstrcmpiA(name.c_str(), "Static") == 0) {
        const LONG type = style & SS_TYPEMASK;
        const bool text = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
                          type == SS_LEFTNOWORDWRAP;
        return text ? client.right : -1;
    }
    if (lstrcmpiA(name.c_str(), "Button") != 0 || (style & (BS_ICON | BS_BITMAP))) return -1;
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        // The raised edge and the focus rectangle inside it, on both sides.
        return client.right - 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        // The box, then half a digit's gap before the text.
        INT digit = 0;
        GetCharWidth32A(dc, '0', '0', &digit);
        return client.right - MulDiv(13, GetDeviceCaps(dc, LOGPIXELSX), 96) - digit / 2;
    }
    case BS_GROUPBOX: {
        // The caption sits between the frame's corners.
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        return client.right - 2 * metrics.tmAveCharWidth;
    }
    default: return -1;
    }
}

int TextWidth(HWND control, HDC dc, const std::string& text) {
    const bool noPrefix = lstrcmpiA(ClassOf(control).c_str(), "Static") == 0 &&
                          (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX);
    RECT box = {0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0));
    return box.right - box.left;
}

RECT RectIn(HWND dialog, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The template and the control's id; a control without an id by where it lies.
std::string Name(const TemplateRow& row, HWND dialog, HWND control) {
    std::string name = std::string(row.name) + " " + std::to_string(GetDlgCtrlID(control));
    if (GetDlgCtrlID(control) != -1) return name;
    const RECT rect = RectIn(dialog, control);
    return name + " at (" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")";
}

bool IsGroupBox(HWND control) {
    return lstrcmpiA(ClassOf(control).c_str(), "Button") == 0 &&
           (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// One line per control of the dialog whose text does not fit or that lies under a neighbour.
void CheckDialog(const TemplateRow& row, HWND dialog, std::vector<std::string>& failures) {
    std::vector<HWND> shown;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) shown.push_back(child);
    }
    for (HWND control : shown) {
        const int id = GetDlgCtrlID(control);
        auto isLeftOut = [&](const LeftOut& out) { return out.id == id; };
        if (std::any_of(row.leftOut.begin(), row.leftOut.end(), isLeftOut)) continue;
        std::vector<std::pair<std::string, const char*>> texts;
        char text[256] = {};
        GetWindowTextA(control, text, sizeof text);
        texts.push_back({text, ""});
        for (const ShownText& other : row.shown) {
            if (other.id == id) texts.push_back({other.text, " (its run-time text)"});
        }
        HDC dc = GetDC(control);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
        const int room = TextRoom(control, dc);
        for (const auto& [label, which] : texts) {
            if (room < 0 || label.empty()) continue;
            const int width = TextWidth(control, dc, label);
            if (width > room) {
                failures.push_back(Name(row, dialog, control) + which + ": " + std::to_string(width) +
                                   " px of text in " + std::to_string(room) + " px");
            }
        }
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        if (room < 0 || IsGroupBox(control)) continue;
        const RECT own = RectIn(dialog, control);
        for (HWND other : shown) {
            RECT overlap;
            const RECT theirs = RectIn(dialog, other);
            if (other == control || IsGroupBox(other) || !IntersectRect(&overlap, &own, &theirs)) continue;
            failures.push_back(Name(row, dialog, control) + " lies under " + Name(row, dialog, other));
        }
    }
}

TEST(DialogLayout, EveryLabelShowsItsWholeText) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    HMODULE program = GetResourceInstance();
    std::set<int> dialogs;
    EnumResourceNamesA(program, reinterpret_cast<LPCSTR>(RT_DIALOG), &CollectDialog,
                       reinterpret_cast<LONG_PTR>(&dialogs));
    std::set<int> listed;
    for (const TemplateRow& row : Templates()) listed.insert(row.id);
    EXPECT_FALSE(dialogs.empty());
    EXPECT_EQ(listed, dialogs) << "every dialog template of the program has its row";

    HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    std::vector<std::string> failures;
    for (const TemplateRow& row : Templates()) {
        std::vector<BYTE> bytes = HiddenTemplate(program, row.id);
        HWND dialog = bytes.empty() ? nullptr
                                    : CreateDialogIndirectParamA(program, reinterpret_cast<DLGTEMPLATE*>(bytes.data()),
                                                                 host, &QuietDialog, 0);
        if (!dialog) {
            failures.push_back(std::string(row.name) + " not created");
            continue;
        }
        CheckDialog(row, dialog, failures);
        DestroyWindow(dialog);
    }
    DestroyWindow(host);
    std::string report;
    for (const std::string& failure : failures) report += failure + "\n";
    EXPECT_TRUE(failures.empty()) << report;
}

}  // namespace

// The same dialogs shown by the real program, filled as a user sees them: every list row and
// every combo entry, in the dialogs' font, can be read whole, in the list or its scrolled extent,
// in the dropped list and in the field of a combo that shows its selection; icon buttons show no
// colour while disabled; and every window lies inside the work area, with the main window at
// each corner of the screen.
namespace {

struct ShownWindow {
    const char* name;
    UINT command;  // posted to the main window to open it
    int pages;     // the pages of a sheet, each checked in turn
};

const ShownWindow kShownWindows[] = {
    {"Find", ID_EDIT_FIND, 1},
    {"Replace", ID_EDIT_REPLACE, 1},
    {"FuzzySettings", ID_FUZZY_SETTINGS, 1},
    {"GoToLine", ID_GOTO_LINE, 1},
    {"Properties", ID_FILE_PROPERTIES, 1},
    {"ControlCode", ID_INSERT_CONTROL_CODE, 1},
    {"WidthConversion", ID_NARROW_CHOOSE, 1},
    {"About", ID_APP_ABOUT, 1},
    {"Options", ID_APP_OPTIONS, 4},
    {"Open", ID_FILE_OPEN, 1},
    {"SaveAs", ID_FILE_SAVE_AS, 1},
};

// The colour page's buttons that open the program's file dialog.
constexpr int kColorPage = 3;
constexpr int kColorSaveButton = 1762, kColorLoadButton = 1763;

std::vector<HWND> VisibleDescendants(HWND top) {
    std::vector<HWND> found;
    EnumChildWindows(
        top,
        [](HWND window, LPARAM param) {
            if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The entry texts of a list box or a combo box of the program, read across the process (which
// hands them over in UTF-16).
std::vector<std::wstring> EntryTexts(HWND control, bool combo) {
    std::vector<std::wstring> texts;
    DWORD_PTR count = 0;
    SendMessageTimeoutW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count);
    for (int i = 0; i < static_cast<int>(count); ++i) {
        wchar_t text[512] = {};
        DWORD_PTR length = 0;
        SendMessageTimeoutW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 2000, &length);
        if (length == 0 || length >= 512) continue;
        SendMessageTimeoutW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 2000, nullptr);
        texts.push_back(text);
    }
    return texts;
}

std::string Narrow(const std::wstring& text) {
    char bytes[1024] = {};
    WideCharToMultiByte(932, 0, text.c_str(), -1, bytes, sizeof bytes - 1, nullptr, nullptr);
    return bytes;
}

// Measures texts in the font of the program's dialogs, from a template of its own made here.
class DialogFont {
public:
    DialogFont() {
        std::vector<BYTE> bytes = HiddenTemplate(GetResourceInstance(), IDD_GOTO_LINE);
        if (!bytes.empty()) {
            dialog_ = CreateDialogIndirectParamA(GetResourceInstance(), reinterpret_cast<DLGTEMPLATE*>(bytes.data()),
                                                 nullptr, &QuietDialog, 0);
        }
        dc_ = CreateCompatibleDC(nullptr);
        if (dialog_) old_ = SelectObject(dc_, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog_, WM_GETFONT, 0, 0)));
    }
    ~DialogFont() {
        if (old_) SelectObject(dc_, old_);
        DeleteDC(dc_);
        if (dialog_) DestroyWindow(dialog_);
    }
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    bool Ready() const { return dialog_ != nullptr; }
    int Widest(const std::vector<std::wstring>& texts, std::string* widestText) const {
        int widest = 0;
        for (const std::wstring& text : texts) {
            SIZE size = {};
            GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
            if (size.cx > widest) {
                widest = size.cx;
                *widestText = Narrow(text);
            }
        }
        return widest;
    }

private:
    HWND dialog_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

std::string Where(const std::string& window, HWND control) {
    return window + " " + ClassOf(control) + " " + std::to_string(GetDlgCtrlID(control));
}

// The room a list box gives its rows: its client width, or its horizontal extent when it scrolls.
void CheckListBox(const DialogFont& font, const std::string& window, HWND list, std::vector<std::string>& failures) {
    std::string widestText;
    const int widest = font.Widest(EntryTexts(list, false), &widestText);
    if (widest == 0) return;
    const LONG style = GetWindowLongA(list, GWL_STYLE);
    // The check list draws its text after a check box as wide as a row is high, and two pixels.
    const int textLeft = (style & LBS_OWNERDRAWFIXED) ? static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)) + 2 : 0;
    RECT client;
    GetClientRect(list, &client);
    int room = client.right;
    if (style & WS_HSCROLL) room = std::max(room, static_cast<int>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0)));
    std::printf("[ entries ] %s: widest row %d px after %d, room %d px\n", Where(window, list).c_str(), widest,
                textLeft, room);
    if (textLeft + widest > room) {
        failures.push_back(Where(window, list) + ": \"" + widestText + "\" " + std::to_string(textLeft + widest) +
                           " px in " + std::to_string(room) + " px");
    }
}

// The dropped list holds the widest entry beside its scroll bar; a drop-down list's field shows it
// beside the drop button.
void CheckComboBox(const DialogFont& font, const std::string& window, HWND combo, std::vector<std::string>& failures) {
    std::string widestText;
    const int widest = font.Widest(EntryTexts(combo, true), &widestText);
    if (widest == 0) return;
    const int edge = GetSystemMetrics(SM_CXEDGE), scroll = GetSystemMetrics(SM_CXVSCROLL);
    const int dropped = static_cast<int>(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0));
    RECT rect;
    GetWindowRect(combo, &rect);
    const int width = rect.right - rect.left;
    const int droppedRoom = std::max(dropped, width) - 2 * edge - scroll;
    // The file dialog's own file-type combo keeps the system's layout; its dropped list is the program's.
    const bool systemLayout = GetDlgCtrlID(combo) == 0x470;
    const bool showsEntry = (GetWindowLongA(combo, GWL_STYLE) & 3) == CBS_DROPDOWNLIST && !systemLayout;
    const int fieldRoom = width - 2 * edge - scroll - 2;
    std::printf("[ entries ] %s: widest entry %d px, combo %d px, dropped %d px\n", Where(window, combo).c_str(),
                widest, width, std::max(dropped, width));
    if (widest > droppedRoom) {
        failures.push_back(Where(window, combo) + " dropped: \"" + widestText + "\" " + std::to_string(widest) +
                           " px in " + std::to_string(droppedRoom) + " px");
    }
    if (showsEntry && widest > fieldRoom) {
        failures.push_back(Where(window, combo) + " field: \"" + widestText + "\" " + std::to_string(widest) +
                           " px in " + std::to_string(fieldRoom) + " px");
    }
}

// Pixels whose channels differ by more than a grey's do.
int ColouredPixels(const ProbeScreenshot& shot) {
    int coloured = 0;
    for (DWORD p : shot.pixels) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (std::max({r, g, b}) - std::min({r, g, b}) > 48) ++coloured;
    }
    return coloured;
}

void CheckControls(const ProgramProbe& probe, const DialogFont& font, const std::string& window, HWND top,
                   std::vector<std::string>& failures, int* disabledIcons) {
    for (HWND control : VisibleDescendants(top)) {
        const std::string name = ClassOf(control);
        if (lstrcmpiA(name.c_str(), "ListBox") == 0) CheckListBox(font, window, control, failures);
        if (lstrcmpiA(name.c_str(), "ComboBox") == 0) CheckComboBox(font, window, control, failures);
        const bool iconButton = lstrcmpiA(name.c_str(), "Button") == 0 &&
                                (GetWindowLongA(control, GWL_STYLE) & (BS_ICON | BS_BITMAP));
        if (!iconButton || IsWindowEnabled(control)) continue;
        ++*disabledIcons;
        const int coloured = ColouredPixels(probe.Screenshot(control));
        if (coloured > 0) failures.push_back(Where(window, control) + ": disabled, " + std::to_string(coloured) + " pixels in colour");
    }
}

RECT WorkArea() {
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

void CheckPlace(const std::string& window, HWND top, std::vector<std::string>& failures) {
    RECT rect, area = WorkArea();
    GetWindowRect(top, &rect);
    std::printf("[ place ] %s at (%ld, %ld)-(%ld, %ld)\n", window.c_str(), rect.left, rect.top, rect.right, rect.bottom);
    if (rect.left < area.left || rect.top < area.top || rect.right > area.right || rect.bottom > area.bottom) {
        failures.push_back(window + " at (" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" +
                           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ") leaves the work area");
    }
}

HWND WaitForNewActive(const ProgramProbe& probe, HWND known) {
    for (int i = 0; i < 200; ++i) {
        HWND active = probe.ActiveWindow();
        if (active && active != known && IsWindowVisible(active)) return active;
        Sleep(25);
    }
    return nullptr;
}

bool CloseWith(const ProgramProbe& probe, HWND window, WORD key) {
    probe.SendKey(key);
    for (int i = 0; i < 80 && IsWindow(window) && IsWindowVisible(window); ++i) Sleep(25);
    return !IsWindowVisible(window);
}

// The main window's top-left at each corner of the work area (and the middle), its size kept.
std::vector<std::pair<std::string, POINT>> MainWindowPlaces(HWND main) {
    RECT frame, area = WorkArea();
    GetWindowRect(main, &frame);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    return {{"top left", {area.left, area.top}},
            {"top right", {area.right - w, area.top}},
            {"bottom left", {area.left, area.bottom - h}},
            {"bottom right", {area.right - w, area.bottom - h}}};
}

class ShownDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramProbe::ClearSettings();
        ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    }
    void TearDown() override { ProgramProbe::ClearSettings(); }
};

// Histories of a user's earlier searches, longer than their combos are wide, stored where the
// program reads them at its start.
void StoreLongSearchHistories() {
    RegistryProfileStore store;
    ResetFindSettings();
    ResetReplaceSettings();
    g_findHistory = {"短い", "検索した文字列のうち長いものもドロップされたリストで最後まで読める"};
    g_filterHistory = {"*.txt;*.htm;*.html;*.cpp;*.h;*.pl;*.pm;*.bat;*.cmd;*.asp;*.aspx"};
    g_replaceHistory = {"置換後の文字列のうち長いものもドロップされたリストで最後まで読める"};
    ASSERT_TRUE(ProfileBlob("Find", SerializeFindSettings, true, "Workspace", &store));
    ASSERT_TRUE(ProfileBlob("Replace", SerializeReplaceSettings, true, "Workspace", &store));
    ResetFindSettings();
    ResetReplaceSettings();
}

TEST_F(ShownDialogs, EveryRowAndEntryReadsWholeAndDisabledIconsAreGrey) {
    DialogFont font;
    ASSERT_TRUE(font.Ready());
    StoreLongSearchHistories();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start(""));
    ASSERT_TRUE(probe.Activate());
    std::vector<std::string> failures;
    int disabledIcons = 0;
    for (const ShownWindow& row : kShownWindows) {
        probe.PostCommand(row.command);
        HWND top = WaitForNewActive(probe, probe.MainWindow());
        if (!top) {
            failures.push_back(std::string(row.name) + " did not open");
            continue;
        }
        for (int page = 0; page < row.pages; ++page) {
            if (row.pages > 1) {
                SendMessageA(top, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
                probe.Sync();
            }
            CheckControls(probe, font, std::string(row.name) + (row.pages > 1 ? " page " + std::to_string(page) : ""),
                          top, failures, &disabledIcons);
        }
        if (!CloseWith(probe, top, VK_ESCAPE)) failures.push_back(std::string(row.name) + " did not close on Esc");
    }
    EXPECT_TRUE(probe.Close(IDNO));
    // With regular expressions off the pattern buttons of both search dialogs are disabled, and
    // the replace dialog's undo and redo before any replacement.
    EXPECT_GE(disabledIcons, 4);
    std::string report;
    for (const std::string& failure : failures) report += failure + "\n";
    EXPECT_TRUE(failures.empty()) << report;
}

// The program starts afresh for each corner: a dialog keeps its place while the program runs.
TEST_F(ShownDialogs, EveryWindowOpensInsideTheWorkAreaFromEachCornerOfTheScreen) {
    std::vector<std::string> failures;
    for (int corner = 0; corner < 4; ++corner) {
        ProgramProbe::ClearSettings();
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start("-wn"));
        HWND main = probe.MainWindow();
        // Small enough to reach each corner.
        SetWindowPos(main, nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        const auto [where, place] = MainWindowPlaces(main)[corner];
        SetWindowPos(main, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ASSERT_TRUE(probe.Activate());
        probe.Sync();
        for (const ShownWindow& row : kShownWindows) {
            probe.PostCommand(row.command);
            HWND top = WaitForNewActive(probe, main);
            if (!top) {
                failures.push_back(std::string(row.name) + " did not open");
                continue;
            }
            CheckPlace(std::string(row.name) + ", main window " + where, top, failures);
            if (row.pages > 1) {
                // The colour page's own file dialogs, opened with their buttons.
                SendMessageA(top, PSM_SETCURSEL, kColorPage, 0);
                probe.Sync();
                for (int button : {kColorSaveButton, kColorLoadButton}) {
                    HWND pressed = nullptr;
                    for (HWND control : VisibleDescendants(top)) {
                        if (GetDlgCtrlID(control) == button) pressed = control;
                    }
                    if (!pressed) continue;
                    PostMessageA(pressed, BM_CLICK, 0, 0);
                    HWND files = WaitForNewActive(probe, top);
                    if (!files) {
                        failures.push_back(std::string(row.name) + ": no file dialog from " + std::to_string(button));
                        continue;
                    }
                    CheckPlace("the colour page's file dialog of " + std::to_string(button) + ", main window " + where,
                               files, failures);
                    CloseWith(probe, files, VK_ESCAPE);
                }
            }
            if (!CloseWith(probe, top, VK_ESCAPE)) failures.push_back(std::string(row.name) + " did not close on Esc");
        }
        EXPECT_TRUE(probe.Close(IDNO));
    }
    std::string report;
    for (const std::string& failure : failures) report += failure + "\n";
    EXPECT_TRUE(failures.empty()) << report;
}

}  // namespace
