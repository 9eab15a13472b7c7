// The module scan and the language binding with the real plug-in libraries under Windows: every
// name, title and extension taken from a language table is still there after the library is freed.
#include <windows.h>

#include "language/ExtensionMap.h"
#include "language/LangEnvironment.h"
#include "language/LangMap.h"
#include "language/LangModuleCache.h"
#include "language/LangModuleScan.h"
#include "language/TextScanner.h"

#include "language/LangTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Copies three built plug-in libraries into a temporary share folder and runs the language code on
// them there. The fixture empties the global language and extension maps and redirects the share
// directory hook, then undoes this afterwards. One test scans the folder and reads the registered
// names once the libraries are gone; the other follows one library through binding, a token scan
// and release.
std::string g_share;
// The hook is set from the address of this function, which has no access to the fixture, so the
// path travels through g_share.
std::string Share() { return g_share; }

class LangPluginScanTest : public ::testing::Test {
protected:
    LangPluginScanTest() : scope_(profile_) {
        LanguageMap().RemoveAll();
        ExtensionMap().RemoveAll();
        // This form of copy_file throws on failure, so a library missing from the build's
        // dist/share folder fails the test during set-up.
        for (const char* name : {"lx_web.dll", "lx_perl5.dll", "lx_batch.dll"}) {
            std::filesystem::copy_file(std::filesystem::path(VELIN_BUILD_DIR) / "dist" / "share" / name,
                                       std::filesystem::path(share_.File(name)));
        }
        g_share = share_.Path();
        previous_ = g_pfnGetShareDirectory;
        g_pfnGetShareDirectory = &Share;
    }
    // The body runs before the members are destroyed, so the maps are emptied and the old hook is
    // back while the temporary folder and the profile scope still exist.
    ~LangPluginScanTest() override {
        LanguageMap().RemoveAll();
        ExtensionMap().RemoveAll();
        g_pfnGetShareDirectory = previous_;
    }

    // GetModuleHandleA takes no reference, so asking does not keep a library loaded. The full path
    // keeps a library of the same name from another folder from counting.
    bool Loaded(const char* name) { return GetModuleHandleA(share_.File(name).c_str()) != nullptr; }

    MemoryProfileStore profile_;
    // Must stay declared after profile_, from which it is constructed; it is then also destroyed
    // first.
    ProfileStoreScope scope_;
    lang_test::TempFolder share_;
    ShareDirectoryFn previous_;
};

TEST_F(LangPluginScanTest, NamesFromTheTablesOutliveTheLibraries) {
    TxModuleCache cache;
    ASSERT_TRUE(ScanLanguageModules(cache));
    EXPECT_EQ(cache.stamps.size(), 3u);
    // These checks come before the names are read: with a library still mapped, a pointer into its
    // table would work and the checks below would prove nothing.
    ASSERT_FALSE(Loaded("lx_web.dll"));
    ASSERT_FALSE(Loaded("lx_perl5.dll"));
    ASSERT_FALSE(Loaded("lx_batch.dll"));

    struct Expected {
        const char* id;
        const char* title;
        const char* module;
    };
    for (const Expected& e : {Expected{"Perl5", "Perl Ver5", "lx_perl5.dll"}, Expected{"Batch", "DOS Batch", "lx_batch.dll"},
                              Expected{"HTML40", "WWW HTML4.0 (W3C)", "lx_web.dll"},
                              Expected{"eRuby", "WWW eRuby", "lx_web.dll"}}) {
        TxLangProperty* property = LanguageMap().FindLanguage(e.id);
        ASSERT_NE(property, nullptr) << e.id;
        EXPECT_EQ(property->name, e.id);
        EXPECT_EQ(property->title, e.title);
        EXPECT_EQ(property->modulePath, e.module);
    }
    EXPECT_EQ(LanguageMap().FindLanguage("Perl5")->extensions, "pl pm cgi");
    ASSERT_NE(ExtensionMap().Find("cgi"), nullptr);
    EXPECT_EQ(ExtensionMap().Find("cgi")->language, "Perl5");
    EXPECT_EQ(ExtensionMap().Find("shtml")->language, "HTML40");
    // An exact total of 19, possible because the fixture empties the map before the scan.
    EXPECT_EQ(LanguageMap().Count(), 17u + 2u);
}

TEST_F(LangPluginScanTest, APropertyBindsItsPluginAndFreesItWithItsScanner) {
    TxModuleCache cache;
    ASSERT_TRUE(ScanLanguageModules(cache));
    {
        // The inner block ends the property's life before the last check, which expects the
        // library to be gone by then.
        TxLangProperty property("Batch");
        property.modulePath = "lx_batch.dll";
        property.MarkLoaded();
        TextScanner* scanner = property.GetScanner();
        ASSERT_NE(scanner, nullptr);
        EXPECT_TRUE(Loaded("lx_batch.dll"));
        const char line[] = "echo hello";
        ScanContext context{};
        context.cur = line;
        // sizeof counts the terminating NUL, so 11 - 1 leaves the 10 characters of the text.
        context.end = line + sizeof line - 1;
        context.state = 1;
        EXPECT_GT(scanner->ScanToken(&context), 0);
    }
    EXPECT_FALSE(Loaded("lx_batch.dll"));
}

}  // namespace
