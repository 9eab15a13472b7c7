// Every dialog template of the program, created hidden: each visible label, check box, radio
// button, group box and push button shows its whole text in its own font, clear of its neighbours.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/Resources.h"
#include "resources/CommandIds.h"
#include "resources/OptionsDialogIds.h"
#include "resources/SearchResources.h"
#include "resources/ShellResources.h"
#include "resources/TransformResources.h"
#include "support/win32/GuiTestSupport.h"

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
