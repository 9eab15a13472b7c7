// The program's resources as Windows reads them: each string of the command table arrives as
// the code page 932 form of its UTF-8 text; the menu, accelerators and tool bar load, carry the
// editor's commands and agree with each other.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/Resources.h"
#include "resources/CommandIds.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// UTF-8 to code page 932 by the system's own tables, with C escapes of the table resolved.
std::string ToCodePage932(const std::string& utf8) {
    std::string unescaped;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Only a backslash followed by n is resolved, and other escapes are copied as they stand.
        // The four characters a, backslash, n, b become three: a, a line feed, b. A backslash at
        // the very end is kept.
        if (utf8[i] == '\\' && i + 1 < utf8.size() && utf8[i + 1] == 'n') {
            unescaped += '\n';
            ++i;
        } else {
            unescaped += utf8[i];
        }
    }
    // UTF-16 never needs more units than UTF-8 needs bytes, so the byte count is room enough. The
    // extra unit keeps &wide[0] valid for an empty string.
    std::wstring wide(unescaped.size() + 1, L'\0');
    // MB_ERR_INVALID_CHARS makes malformed UTF-8 give 0 units, and so an empty result, where
    // replacement characters might have hidden the mistake.
    int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, unescaped.data(),
                                    static_cast<int>(unescaped.size()), &wide[0], static_cast<int>(wide.size()));
    // A character of code page 932 takes at most two bytes, hence twice the units. The buffer is
    // then cut to the bytes really written.
    std::string narrow(units * 2 + 1, '\0');
    int bytes = WideCharToMultiByte(932, 0, wide.data(), units, &narrow[0], static_cast<int>(narrow.size()), nullptr,
                                    nullptr);
    narrow.resize(bytes);
    return narrow;
}

TEST(ProgramResources, EveryTableStringLoadsAsCodePage932) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    std::ifstream table(std::string(VELIN_TEST_DATA_DIR) + "/../../resources/commands.txt");
    ASSERT_TRUE(table.good());
    // The groups are the name, the id in hexadecimal or decimal, and the quoted text; further
    // words may follow. The raw string has the delimiter re because the pattern itself contains a
    // parenthesis followed by a quote, which would end a plain one.
    std::regex row(R"re(^(\w+)\s+(0x[0-9A-Fa-f]+|\d+)\s+"(.*?)"(\s+\S+)*\s*$)re");
    std::string line;
    int checked = 0;
    while (std::getline(table, line)) {
        std::smatch match;
        // Lines of another shape are skipped without a failure. The count at the end is what shows
        // that the pattern still fits the table.
        if (!std::regex_match(line, match, row)) continue;
        // Base 0 lets the prefix choose the base, so 0x10 is read as 16 and 10 as 10.
        UINT id = static_cast<UINT>(std::stoul(match[2].str(), nullptr, 0));
        EXPECT_EQ(LoadResourceString(id), ToCodePage932(match[3].str())) << match[1].str();
        ++checked;
    }
    EXPECT_GT(checked, 370);
}

TEST(ProgramResources, MenuAcceleratorsIconAndToolBarLoad) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    HINSTANCE resources = GetResourceInstance();
    HMENU menu = LoadMenuA(resources, MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuItemText(menu, 0), "ファイル(&F)");
    // A menu that is attached to no window is not freed by the system, so the test destroys it.
    DestroyMenu(menu);
    HACCEL accelerators = LoadAcceleratorsA(resources, MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(accelerators, nullptr);
    // With a null buffer and a count of 0 the call copies nothing and returns the number of
    // entries.
    EXPECT_GE(CopyAcceleratorTableA(accelerators, nullptr, 0), 10);
    DestroyAcceleratorTable(accelerators);
    EXPECT_NE(LoadIconA(resources, MAKEINTRESOURCEA(IDR_MAINFRAME)), nullptr);
    EXPECT_NE(FindResourceA(resources, MAKEINTRESOURCEA(IDR_TOOLBAR), MAKEINTRESOURCEA(241)), nullptr);
    EXPECT_EQ(ResourceStringField(LoadResourceString(IDR_MAINFRAME), 0), "VelinPad");
}

// An icon drawn on white at 16 x 16, one COLORREF a pixel.
std::vector<COLORREF> IconPixels(HICON icon) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen and not the memory DC: a new memory DC holds a monochrome bitmap,
    // and one made to match it would lose the icon's colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all = {0, 0, 16, 16};
    // A new bitmap's contents are undefined. The white ground gives transparent pixels a fixed
    // colour, so two drawings can be compared.
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(memory, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels.push_back(GetPixel(memory, x, y));
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Each icon of the program shows its own file's picture: icons compiled in two resource files
// would share image numbers, and the link would keep only one of each.
TEST(ProgramResources, EveryIconShowsItsOwnPicture) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    const struct {
        int id;
        const char* file;
    } kIcons[] = {{IDR_MAINFRAME, "VelinPad.ico"},
                  {306, "search/pattern-menu.ico"},
                  {311, "search/scan-first.ico"},
                  {312, "search/scan-previous.ico"},
                  {313, "search/scan-next.ico"},
                  {314, "search/scan-last.ico"},
                  {315, "search/replace-undo.ico"},
                  {316, "search/replace-redo.ico"},
                  {319, "search/fuzzy-settings.ico"}};
    const std::string folder = std::string(VELIN_TEST_DATA_DIR) + "/../../resources/images/";
    for (const auto& icon : kIcons) {
        // Both copies are asked for at 16 x 16, so that the same size is compared when an icon
        // file holds several.
        HICON loaded = static_cast<HICON>(
            LoadImageA(GetResourceInstance(), MAKEINTRESOURCEA(icon.id), IMAGE_ICON, 16, 16, 0));
        HICON drawn = static_cast<HICON>(
            LoadImageA(nullptr, (folder + icon.file).c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
        // A failed load ends the test here, since two null icons could compare equal and pass for
        // a match.
        ASSERT_NE(loaded, nullptr) << icon.file;
        ASSERT_NE(drawn, nullptr) << icon.file;
        EXPECT_EQ(IconPixels(loaded), IconPixels(drawn)) << icon.file;
        // Neither icon was loaded with LR_SHARED, so each belongs to this loop and is destroyed in
        // it.
        DestroyIcon(loaded);
        DestroyIcon(drawn);
    }
}

std::vector<ACCEL> ProgramAccelerators() {
    HACCEL table = LoadAcceleratorsA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    // The first call counts the entries and the second fills the vector. If the table does not
    // load the result is empty, and looking up a key in it then gives -1.
    std::vector<ACCEL> entries(table ? CopyAcceleratorTableA(table, nullptr, 0) : 0);
    if (table) CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
    if (table) DestroyAcceleratorTable(table);
    return entries;
}

// Returns the command of the first entry with exactly these modifiers and this virtual key, or -1
// if there is none.
int CommandOfKey(const std::vector<ACCEL>& entries, BYTE modifiers, WORD key) {
    for (const ACCEL& entry : entries) {
        // FNOINVERT only concerns highlighting the menu, so it is masked out. FVIRTKEY is
        // required, which leaves out entries given as characters. For Ctrl the wanted value is 8 |
        // 1 = 9, and an entry with flags 11 matches, as 11 without the 2 of FNOINVERT is 9. An
        // entry that also has Shift does not match.
        if ((entry.fVirt & ~FNOINVERT) == (modifiers | FVIRTKEY) && entry.key == key) return entry.cmd;
    }
    return -1;
}

// One key and the command it must send. A command of -1 says that the table must leave the key
// unbound.
struct KeyCase {
    const char* name;
    BYTE modifiers;
    WORD key;
    int command;
};

// Keys written in a table as punctuation, OEM keys and keys that never type a character.
const KeyCase kKeyCases[] = {
    {"CtrlCloseBracketMatchesBracket", FCONTROL, VK_OEM_6, 35235},
    {"CtrlShiftCloseBracketExtends", FCONTROL | FSHIFT, VK_OEM_6, 35236},
    {"CtrlShiftCommaSelectsInside", FCONTROL | FSHIFT, VK_OEM_COMMA, 35237},
    {"CtrlShiftPeriodSelectsWithBrackets", FCONTROL | FSHIFT, VK_OEM_PERIOD, 35238},
    {"CtrlZIsTheKeyUndo", FCONTROL, 'Z', 35272},
    {"CtrlYIsTheKeyRedo", FCONTROL, 'Y', 35273},
    {"ShiftDeleteCuts", FSHIFT, VK_DELETE, 57635},
    {"CtrlInsertCopies", FCONTROL, VK_INSERT, 57634},
    {"ShiftInsertPastes", FSHIFT, VK_INSERT, 57637},
    {"InsertTogglesOverwrite", 0, VK_INSERT, 35297},
    {"CtrlBackspaceDeletesWordLeft", FCONTROL, VK_BACK, 35270},
    {"ShiftBackspaceIsTheBackspaceCommand", FSHIFT, VK_BACK, 35271},
    {"AltShiftDownErasesRuleDown", FALT | FSHIFT, VK_DOWN, 35281},
    {"CtrlAltTSwapsCharacters", FCONTROL | FALT, 'T', 35398},
    {"CtrlAltF10CommentsLines", FCONTROL | FALT, VK_F10, 35418},
    {"CtrlShiftEnterRelayouts", FCONTROL | FSHIFT, VK_RETURN, 35374},
    {"F8IsStreamMode", 0, VK_F8, 35217},
    {"CtrlBOpensUrl", FCONTROL, 'B', ID_OPEN_URL},
    {"AltEnterShowsProperties", FALT, VK_RETURN, ID_FILE_PROPERTIES},
    {"PlainDeleteIsTheViewsOwnKey", 0, VK_DELETE, -1},
    {"PlainTabIsTyped", 0, VK_TAB, -1},
};

class ProgramKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ProgramKeys, SendTheirCommand) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    EXPECT_EQ(CommandOfKey(ProgramAccelerators(), GetParam().modifiers, GetParam().key), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(ProgramResources, NoKeyIsBoundTwice) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    std::vector<ACCEL> entries = ProgramAccelerators();
    // A key is its flags, without FNOINVERT, together with its code. insert reports false in
    // second when the pair is already there, and the message then names the command of the later
    // entry.
    std::set<std::pair<int, int>> keys;
    for (const ACCEL& entry : entries) {
        EXPECT_TRUE(keys.insert({entry.fVirt & ~FNOINVERT, entry.key}).second) << entry.cmd;
    }
    // The editor's 70 bindings and the frame's own six.
    EXPECT_EQ(entries.size(), 76u);
}

// A menu item's key text as the accelerator table spells it: modifiers and one key.
bool ParseKeyText(const std::string& text, BYTE* modifiers, WORD* key) {
    // Keys whose menu text is neither a letter nor F with a number. A new name on the menu has to
    // be added here, or its text fails to parse.
    static const std::map<std::string, WORD> kNamed = {
        {"Enter", VK_RETURN}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT}, {"Home", VK_HOME}, {"]", VK_OEM_6}};
    *modifiers = 0;
    // Each turn takes one modifier off the front. "Ctrl+Shift+]" sets FCONTROL, then FSHIFT, and
    // leaves "]", which the table turns into VK_OEM_6. An unknown modifier returns false, with the
    // flags found so far already stored and *key untouched.
    std::string rest = text;
    for (;;) {
        std::size_t plus = rest.find('+');
        // A plus that ends the text is no separator but the key itself, so the loop stops there.
        if (plus == std::string::npos || plus + 1 == rest.size()) break;
        std::string part = rest.substr(0, plus);
        if (part == "Ctrl") *modifiers |= FCONTROL;
        else if (part == "Shift") *modifiers |= FSHIFT;
        else if (part == "Alt") *modifiers |= FALT;
        else return false;
        rest = rest.substr(plus + 1);
    }
    // The virtual key codes of the letters A to Z are their ASCII codes. F keys are counted from
    // VK_F1: "F10" gives VK_F1 + 10 - 1, which is VK_F10.
    if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') *key = static_cast<WORD>(rest[0]);
    else if (rest.size() >= 2 && rest[0] == 'F' && std::isdigit(static_cast<unsigned char>(rest[1])))
        *key = static_cast<WORD>(VK_F1 + std::stoi(rest.substr(1)) - 1);
    else if (kNamed.count(rest)) *key = kNamed.at(rest);
    else return false;
    return true;
}

// Appends the id and text of each command, going down into a submenu at the place where it stands.
// The popup entries themselves are left out, and so are separators, whose id is 0.
void CollectMenu(HMENU menu, std::vector<std::pair<UINT, std::string>>* items) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) CollectMenu(sub, items);
        else if (GetMenuItemID(menu, i) != 0) items->push_back({GetMenuItemID(menu, i), MenuItemText(menu, i)});
    }
}

TEST(ProgramResources, MenuKeyTextsAreTheAcceleratorsOfTheirItems) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    HMENU menu = LoadMenuA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<UINT, std::string>> items;
    CollectMenu(menu, &items);
    DestroyMenu(menu);
    // The menu's undo and redo show the keys that send their twins.
    const std::map<UINT, int> twins = {{ID_EDIT_UNDO, ID_EDIT_UNDO_KEY}, {ID_EDIT_REDO, ID_EDIT_REDO_KEY}};
    std::vector<ACCEL> entries = ProgramAccelerators();
    int labelled = 0;
    for (const auto& [id, text] : items) {
        // A tab parts an item's label from its key text. Items without one show no key and are
        // passed over.
        std::size_t tab = text.find('\t');
        if (tab == std::string::npos) continue;
        const std::string keyText = text.substr(tab + 1);
        BYTE modifiers = 0;
        WORD key = 0;
        ASSERT_TRUE(ParseKeyText(keyText, &modifiers, &key)) << keyText;
        // Plain Delete is not in the accelerator table, so looking it up would give -1 and fail.
        // The item is not counted as labelled either.
        if (id == ID_EDIT_CLEAR) {
            EXPECT_EQ(keyText, "Delete");  // the view's own key, not an accelerator
            continue;
        }
        // An item with a twin must show the key bound to the twin's id; for others the key must
        // send the item's own id.
        const int expected = twins.count(id) ? twins.at(id) : static_cast<int>(id);
        EXPECT_EQ(CommandOfKey(entries, modifiers, key), expected) << keyText;
        ++labelled;
    }
    // Without this floor the test would also pass if no item had a key text at all.
    EXPECT_GT(labelled, 30);
}

TEST(ProgramResources, MenuAndToolBarOfferTheEditorCommands) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    HMENU menu = LoadMenuA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<UINT, std::string>> items;
    CollectMenu(menu, &items);
    DestroyMenu(menu);
    // The menu is checked for presence alone. Order and repeats do not matter here, unlike the
    // tool bar below, which is compared in order.
    std::set<UINT> onMenu;
    for (const auto& item : items) onMenu.insert(item.first);
    const UINT menuIds[] = {57643, 57644, 57635, 57634, 57637, 57632, 57642, 35209, 35235, 57636, 35205, 35206,
                            35307, 35308, 35207, 35208, 35309, 35310, 57641, 35105, 35106, 35107, 35138, 35131,
                            35115, 35116, 35117, 35118, 35119, 35120, 35121, 35122, 35109, 35113, 35133, 35114,
                            35212, 35374, 35201, 35202, 35203, 35204, 35101, 35102, 35103};
    for (UINT id : menuIds) EXPECT_TRUE(onMenu.count(id)) << id;

    HRSRC found = FindResourceA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_TOOLBAR), MAKEINTRESOURCEA(241));
    ASSERT_NE(found, nullptr);
    // The resource is read as DWORDs: the count of entries is at index 2 and the entries start at
    // index 3. An entry of 0 is a separator and is dropped, so the list holds real buttons. Memory
    // from LockResource belongs to the loaded module and is not freed.
    const DWORD* words = static_cast<const DWORD*>(LockResource(LoadResource(GetResourceInstance(), found)));
    std::vector<UINT> buttons;
    for (DWORD i = 0; i < words[2]; ++i) {
        if (words[3 + i] != 0) buttons.push_back(words[3 + i]);
    }
    const std::vector<UINT> expected = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 57643, 57644, 57635, 57634, 57637,
                                        57632, 57641, 57636, 35205, 35206, 35105, 35106, 35107, 35138, ID_OPEN_URL,
                                        ID_APP_ABOUT};
    EXPECT_EQ(buttons, expected);
    // One image per button in the strip.
    HBITMAP strip = LoadBitmapA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_TOOLBAR));
    BITMAP info = {};
    GetObjectA(strip, sizeof(info), &info);
    DeleteObject(strip);
    // Separators have no image. The 19 buttons at 16 pixels each make a strip 304 pixels wide; one
    // image too few or too many would shift or lose pictures.
    EXPECT_EQ(info.bmWidth, static_cast<LONG>(16 * expected.size()));
}

}  // namespace
