// The program's resources as Windows reads them: each string of the command table arrives as
// the code page 932 form of its UTF-8 text, and the menu, accelerators and tool bar load.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "framework/Resources.h"
#include "resources/CommandIds.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// UTF-8 to code page 932 by the system's own tables, with C escapes of the table resolved.
std::string ToCodePage932(const std::string& utf8) {
    std::string unescaped;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\\' && i + 1 < utf8.size() && utf8[i + 1] == 'n') {
            unescaped += '\n';
            ++i;
        } else {
            unescaped += utf8[i];
        }
    }
    std::wstring wide(unescaped.size() + 1, L'\0');
    int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, unescaped.data(),
                                    static_cast<int>(unescaped.size()), &wide[0], static_cast<int>(wide.size()));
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
    std::regex row(R"re(^(\w+)\s+(0x[0-9A-Fa-f]+|\d+)\s+"(.*)"\s*$)re");
    std::string line;
    int checked = 0;
    while (std::getline(table, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) continue;
        UINT id = static_cast<UINT>(std::stoul(match[2].str(), nullptr, 0));
        EXPECT_EQ(LoadResourceString(id), ToCodePage932(match[3].str())) << match[1].str();
        ++checked;
    }
    EXPECT_GT(checked, 60);
}

TEST(ProgramResources, MenuAcceleratorsIconAndToolBarLoad) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    HINSTANCE resources = GetResourceInstance();
    HMENU menu = LoadMenuA(resources, MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuItemText(menu, 0), "ファイル(&F)");
    DestroyMenu(menu);
    HACCEL accelerators = LoadAcceleratorsA(resources, MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(accelerators, nullptr);
    EXPECT_GE(CopyAcceleratorTableA(accelerators, nullptr, 0), 10);
    DestroyAcceleratorTable(accelerators);
    EXPECT_NE(LoadIconA(resources, MAKEINTRESOURCEA(IDR_MAINFRAME)), nullptr);
    EXPECT_NE(FindResourceA(resources, MAKEINTRESOURCEA(IDR_TOOLBAR), MAKEINTRESOURCEA(241)), nullptr);
    EXPECT_EQ(ResourceStringField(LoadResourceString(IDR_MAINFRAME), 0), "VelinPad");
}

}  // namespace
