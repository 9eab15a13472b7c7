// The visual-style probe and the WinHelp entry of property pages.
#include "app/win32/ShellHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Swaps the help caller for a recorder that copies each call into the shared g_help, so
// ShowModuleHelp can be checked against a table of cases without opening WinHelp. A separate test
// compares IsVisualStyleActive with the theme library's own answer.
struct HelpCall {
    std::string file;
    UINT command = 0;
    ULONG_PTR data = 0;
    int count = 0;
};

HelpCall g_help;

BOOL RecordHelp(HWND, const char* file, UINT command, ULONG_PTR data) {
    g_help.file = file;
    g_help.command = command;
    g_help.data = data;
    ++g_help.count;
    return TRUE;
}

class ModuleHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // g_help outlives each test, so without this reset the count of an earlier case would
        // carry over.
        g_help = HelpCall();
        previous_ = SetHelpCaller(RecordHelp);
        char path[MAX_PATH];
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        expectedFile_ = path;
        // Swaps whatever follows the last dot: "C:\t\app.exe" gives "C:\t\app.HLP".
        expectedFile_ = expectedFile_.substr(0, expectedFile_.rfind('.')) + ".HLP";
    }
    void TearDown() override { SetHelpCaller(previous_); }
    HelpCaller previous_ = nullptr;
    std::string expectedFile_;
};

struct HelpCase {
    const char* name;
    unsigned helpId;
    int resourceId;
    bool shown;
    ULONG_PTR context;
};

class ModuleHelpCaseTest : public ModuleHelpTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(ModuleHelpCaseTest, ContextIdAndFile) {
    const HelpCase& c = GetParam();
    EXPECT_EQ(ShowModuleHelp(c.helpId, c.resourceId, nullptr), c.shown);
    EXPECT_EQ(g_help.count, c.shown ? 1 : 0);
    // With no call recorded, g_help holds only its defaults, so the rest has nothing to compare.
    if (!c.shown) return;
    EXPECT_EQ(g_help.file, expectedFile_);
    EXPECT_EQ(g_help.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(g_help.data, c.context);
}

// A nonzero help id is passed on as it is; otherwise the context is 0x20000 plus the resource id:
// 130 is 0x82, giving 0x20082, while -0x20000 sums to 0 and shows nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ModuleHelpCaseTest, ::testing::Values(
    HelpCase{"BothZeroShowsNothing", 0, 0, false, 0},
    HelpCase{"ResourceThatWouldGiveZero", 0, -0x20000, false, 0},
    HelpCase{"ResourceIdGoesAboveTheDialogBase", 0, 130, true, 0x20082},
    HelpCase{"HelpIdWins", 77, 130, true, 77}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisualStyle, NeverLoadsTheThemeLibraryAndAgreesWithIt) {
    // Taken before the probe runs, since the test must tell a library the probe loaded from one
    // already there.
    bool loadedBefore = GetModuleHandleA("uxtheme.dll") != nullptr;
    bool active = IsVisualStyleActive();
    EXPECT_EQ(GetModuleHandleA("uxtheme.dll") != nullptr, loadedBefore);
    if (!loadedBefore) {
        EXPECT_FALSE(active);
    }

    HMODULE theme = LoadLibraryA("uxtheme.dll");
    ASSERT_NE(theme, nullptr);
    using IsAppThemedFunction = BOOL(WINAPI*)();
    auto isAppThemed = reinterpret_cast<IsAppThemedFunction>(
        reinterpret_cast<void*>(GetProcAddress(theme, "IsAppThemed")));
    ASSERT_NE(isAppThemed, nullptr);
    // Asked again now that the library is surely loaded, so the probe has to match IsAppThemed
    // whether themes are on or off.
    EXPECT_EQ(IsVisualStyleActive(), isAppThemed() != 0);
    FreeLibrary(theme);
}

}  // namespace
