// Each plug-in library loaded for real, the way the program loads it: version, language table,
// a scanner for every id with all seven operations, the keyword list filled into the caller's heap,
// the scanner deleted and the library freed, twice over.
#include <windows.h>

#include "language/KeywordStringList.h"
#include "language/PluginInterface.h"
#include "language/TextScanner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The library name serves both as the DLL's file name and as the end of the test's name.
// languageCount is the number of table rows before the end mark.
struct PluginCase {
    const char* library;
    int languageCount;
    bool everyScannerBuilt;  // false while some of the library's scanners answer null
};

void PrintTo(const PluginCase& c, std::ostream* out) { *out << c.library; }

template <class Function>
Function Export(HMODULE module, const char* name) {
    // GetProcAddress answers null for a name that is not exported, so the caller checks each
    // result before calling it.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class PluginLoadTest : public ::testing::TestWithParam<PluginCase> {};

void ExerciseScanner(TextScanner& scanner, const char* id) {
    // The last two bytes form one character in code page 932, and the second of them has the code
    // of a backslash.
    const char line[] = "echo Hello & rem <b>x</b> /* y */ \"z\" \x95\x5C";
    ScanContext context{};
    context.cur = line;
    // The terminating zero is left out, so the scanner must stop at end and not rely on a zero
    // byte.
    context.end = line + sizeof line - 1;
    context.state = 1;
    for (int calls = 0; context.cur < context.end; ++calls) {
        // Each call must consume something, so there cannot be more calls than bytes. The limit
        // turns an endless loop into a failure.
        ASSERT_LT(calls, static_cast<int>(sizeof line)) << id;
        ASSERT_GT(scanner.ScanToken(&context), 0) << id;
    }
    EXPECT_EQ(scanner.ScanToken(&context), 0) << id;
    EXPECT_GE(context.state, 1) << id;
    EXPECT_LE(context.state, kMaxScanState) << id;
    // The results of this call and the next are ignored, as they only have to run without
    // crashing.
    scanner.IsWordChar('a');
    scanner.GetHelp("copy", 1);
    scanner.AddKeyword("velinword", FgUserKeyword1);
    {
        KeywordStringList list;
        int count = scanner.EnumKeywords("velin", &list, 1);
        EXPECT_EQ(count, list.Count()) << id;
        ASSERT_GE(list.items.size(), 1u) << id;
        bool found = false;
        // Either spelling is accepted, since a scanner may store its keywords in upper case.
        for (const std::string& item : list.items) found = found || item == "velinword" || item == "VELINWORD";
        EXPECT_TRUE(found) << id;
    }
    scanner.ResetKeywords();
    KeywordStringList after;
    scanner.EnumKeywords("velin", &after, 1);
    // An empty list is right only while no built-in word begins with "velin".
    EXPECT_TRUE(after.items.empty()) << id;
}

TEST_P(PluginLoadTest, LoadsCreatesRunsDeletesAndFreesTwice) {
    const PluginCase& c = GetParam();
    std::string path = std::string(VELIN_BUILD_DIR) + "\\dist\\share\\" + c.library + ".dll";
    // The second round repeats everything after the library was freed, so its setup must also work
    // a second time.
    for (int round = 0; round < 2; ++round) {
        HMODULE module = LoadLibraryA(path.c_str());
        ASSERT_NE(module, nullptr) << path << " error " << GetLastError();
        // These are the decorated stdcall names of 32-bit Windows, where the number after @ is the
        // size of the arguments in bytes: 4 for the one pointer, otherwise 0.
        auto getVersion = Export<LxGetVersionFn>(module, "_LxGetVersion@0");
        auto getTable = Export<LxGetLangTableFn>(module, "_LxGetLangTable@0");
        auto getTagPattern = Export<LxGetTagPatternFn>(module, "_LxGetTagPattern@0");
        auto create = Export<LxCreateTextScannerFn>(module, "_LxCreateTextScanner@4");
        ASSERT_TRUE(getVersion && getTable && getTagPattern && create) << c.library;
        EXPECT_EQ(getVersion(), 512);
        getTagPattern();
        EXPECT_EQ(create(nullptr), nullptr);
        EXPECT_EQ(create(" "), nullptr);
        EXPECT_EQ(create("no such language"), nullptr);
        const LanguageRecord* table = getTable();
        ASSERT_NE(table, nullptr);
        int count = 0;
        // The table ends at the row whose id is null, and that row is not counted.
        for (const LanguageRecord* row = table; row->id; ++row, ++count) {
            TextScanner* scanner = create(row->id);
            if (c.everyScannerBuilt) {
                EXPECT_NE(scanner, nullptr) << row->id;
            }
            if (!scanner) continue;
            ExerciseScanner(*scanner, row->id);
            // This must happen before FreeLibrary, which can unmap the code that the scanner's
            // destructor needs.
            delete scanner;
        }
        EXPECT_EQ(count, c.languageCount);
        EXPECT_TRUE(FreeLibrary(module)) << c.library;
    }
}

const PluginCase kPlugins[] = {
    {"lx_web", 17, false},
    {"lx_perl5", 1, false},
    {"lx_batch", 1, true},
};

INSTANTIATE_TEST_SUITE_P(Plugins, PluginLoadTest, ::testing::ValuesIn(kPlugins),
                         [](const ::testing::TestParamInfo<PluginCase>& info) { return info.param.library; });

}  // namespace
