// Module discovery in a temporary share folder, the plug-ins served by the test loader from
// the statically linked entry points: what rescans, what loads, the extension merge, pruning.
#include "language/LangModuleScan.h"

#include "base/KeyProbe.h"
#include "language/ExtensionMap.h"
#include "language/LangMap.h"
#include "language/LangModuleCache.h"
#include "language/TextScanner.h"

#include "language/LangTestSupport.h"
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lang_test::LangRegistryTest;

// Scans a folder holding three plug-ins and two files that must be passed over, and reads off the
// test loader how many libraries were opened and how many are still open. Most tests keep the
// module cache in the fixture and call ScanLanguageModules directly; the start-up tests call
// DiscoverLanguageModules, which keeps its cache in the profile. Both fill the shared language and
// extension maps, so the constructor resets these before each test. The Shift key is simulated
// through this flag, as the key probe is a plain function with no state of its own.
bool g_shiftDown = false;
bool ShiftProbe(os::ProbeKey key) { return key == os::ProbeKey::Shift && g_shiftDown; }

class LangModuleScanTest : public LangRegistryTest {
protected:
    // Installing the probe returns the one before it, which the destructor puts back so that later
    // tests do not see this fixture's Shift key.
    LangModuleScanTest() : previousProbe_(os::SetKeyProbe(&ShiftProbe)) {
        g_shiftDown = false;
        loader_.Add("lx_web.dll", lang_test::WebExports());
        loader_.Add("lx_perl5.dll", lang_test::PerlExports());
        loader_.Add("lx_batch.dll", lang_test::BatchExports());
        share_.Write("lx_web.dll");
        share_.Write("lx_perl5.dll");
        share_.Write("lx_batch.dll");
        // This file and other.dll must be ignored: the first scan may stamp just the three lx_
        // libraries.
        share_.Write("lx_notes.txt");
        share_.Write("other.dll");
        ResetLanguageMap();
        ResetExtensionMap();
    }
    ~LangModuleScanTest() override {
        os::SetKeyProbe(previousProbe_);
    }

    bool Has(const char* name) { return LanguageMap().FindLanguage(name) != nullptr; }
    // Gives a text for a missing extension too, so a failed comparison prints a readable value
    // instead of reading through a null pointer.
    std::string LanguageOf(const char* extension) {
        const TxExtensionEntry* entry = ExtensionMap().Find(extension);
        return entry ? entry->language : "<none>";
    }

    // Empty at the start of each test, so the first scan finds three files without a stamp.
    TxModuleCache cache_;

private:
    os::KeyProbe previousProbe_;
};

TEST_F(LangModuleScanTest, AFirstScanReadsEveryPluginOnceAndFreesIt) {
    EXPECT_TRUE(ScanLanguageModules(cache_));
    EXPECT_EQ(loader_.loads, 3);
    // The scan releases each library after reading its table, although the languages stay in the
    // map.
    EXPECT_EQ(loader_.live, 0);
    EXPECT_TRUE(Has("Perl5"));
    EXPECT_TRUE(Has("Batch"));
    EXPECT_TRUE(Has("HTML40"));
    EXPECT_TRUE(Has("C"));
    EXPECT_EQ(LanguageMap().FindLanguage("Batch")->modulePath, "lx_batch.dll");
    EXPECT_EQ(LanguageMap().FindLanguage("Batch")->title, "DOS Batch");
    EXPECT_EQ(LanguageOf("bat"), "Batch");
    EXPECT_EQ(LanguageOf("cmd"), "Batch");
    std::vector<std::string> stamped;
    for (const auto& item : cache_.stamps) stamped.push_back(item.first);
    EXPECT_EQ(stamped, (std::vector<std::string>{"lx_batch.dll", "lx_perl5.dll", "lx_web.dll"}));
}

TEST_F(LangModuleScanTest, NothingChangedLoadsNothing) {
    ASSERT_TRUE(ScanLanguageModules(cache_));
    loader_.loads = 0;
    EXPECT_FALSE(ScanLanguageModules(cache_));
    EXPECT_EQ(loader_.loads, 0);
}

struct ChangeCase {
    const char* name;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    void (*change)(const lang_test::TempFolder& share);
    bool perlStays;
    int modules;  // files loaded and stamped by the rescan
};

class LangModuleScanChange : public LangModuleScanTest, public ::testing::WithParamInterface<ChangeCase> {};

// A single changed file makes the scan load all of them again: touching lx_perl5.dll gives three
// loads, not one. LX_NEW.DLL counts as a load and a stamp even though the loader was given no
// exports for it. A deleted file loses its stamp, and its language is pruned.
TEST_P(LangModuleScanChange, RescansEveryModule) {
    ASSERT_TRUE(ScanLanguageModules(cache_));
    loader_.loads = 0;
    GetParam().change(share_);
    EXPECT_TRUE(ScanLanguageModules(cache_));
    EXPECT_EQ(loader_.loads, GetParam().modules);
    EXPECT_EQ(Has("Perl5"), GetParam().perlStays);
    EXPECT_EQ(cache_.stamps.size(), static_cast<std::size_t>(GetParam().modules));
    EXPECT_TRUE(Has("C++"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LangModuleScanChange,
    ::testing::Values(ChangeCase{"NewFile", [](const lang_test::TempFolder& s) { s.Write("LX_NEW.DLL"); }, true, 4},
                      ChangeCase{"ChangedTime", [](const lang_test::TempFolder& s) { s.Touch("lx_perl5.dll", 10); }, true, 3},
                      ChangeCase{"DeletedFile", [](const lang_test::TempFolder& s) { s.Remove("lx_perl5.dll"); }, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LangModuleScanTest, AnUnbindablePluginIsStampedAndNotRetried) {
    // Exports nothing but the version function, so the version matches and binding fails on the
    // rest.
    loader_.Add("lx_broken.dll", lang_test::Exports{{"_LxGetVersion@0", lang_test::Address(&lang_test::CurrentVersion)}});
    lang_test::Exports older = lang_test::BatchExports();
    older["_LxGetVersion@0"] = lang_test::Address(&lang_test::OlderVersion);
    loader_.Add("lx_older.dll", older);
    share_.Write("lx_broken.dll");
    share_.Write("lx_older.dll");
    // Removed so that Batch could come from nowhere but the older plug-in.
    share_.Remove("lx_batch.dll");
    ASSERT_TRUE(ScanLanguageModules(cache_));
    EXPECT_NE(cache_.Find("lx_broken.dll"), nullptr);
    EXPECT_NE(cache_.Find("LX_OLDER.DLL"), nullptr);
    // The older plug-in's table names Batch; a version mismatch registers nothing.
    EXPECT_FALSE(Has("Batch"));
    EXPECT_EQ(loader_.live, 0);
    loader_.loads = 0;
    // Both failures left a stamp, so the folder counts as unchanged and neither library is opened
    // again.
    EXPECT_FALSE(ScanLanguageModules(cache_));
    EXPECT_EQ(loader_.loads, 0);
}

TEST_F(LangModuleScanTest, NewLanguageGetsEveryExtensionAKnownOneOnlyTheLaterOnes) {
    // Cleared so that extensions already present cannot hide what the scan adds.
    ExtensionMap().RemoveAll();
    ASSERT_TRUE(ScanLanguageModules(cache_));
    EXPECT_EQ(LanguageOf("html"), "HTML40");
    EXPECT_EQ(LanguageOf("htm"), "HTML40");
    EXPECT_EQ(LanguageOf("shtml"), "HTML40");
    EXPECT_EQ(ExtensionMap().Find("htm")->tabWidth, 8);
    EXPECT_EQ(LanguageOf("asp"), "ASP(VBS)");  // the first of the three ASP languages in the table
    ExtensionMap().RemoveAll();
    // Forces a rescan while the language map still knows HTML40 and Perl5. The first extension of
    // each, "html" and "pl", now stays out, and the later ones return.
    share_.Touch("lx_web.dll", 10);
    ASSERT_TRUE(ScanLanguageModules(cache_));
    EXPECT_EQ(LanguageOf("html"), "<none>");
    EXPECT_EQ(LanguageOf("htm"), "HTML40");
    EXPECT_EQ(LanguageOf("shtml"), "HTML40");
    EXPECT_EQ(LanguageOf("pl"), "<none>");
    EXPECT_EQ(LanguageOf("pm"), "Perl5");
}

TEST_F(LangModuleScanTest, StartUpUsesTheStoredCacheUnlessShiftIsHeld) {
    EXPECT_TRUE(DiscoverLanguageModules());
    loader_.loads = 0;
    EXPECT_FALSE(DiscoverLanguageModules());
    EXPECT_EQ(loader_.loads, 0);
    g_shiftDown = true;
    // The files and the stored cache are as before, so Shift alone causes the three loads.
    EXPECT_TRUE(DiscoverLanguageModules());
    EXPECT_EQ(loader_.loads, 3);
}

// A run that ends abnormally after its scan must not leave a cache that stops the next scan
// beside maps without the plug-ins' languages: the scan stores the maps with the cache.
TEST_F(LangModuleScanTest, TheStartUpThatScannedStoresTheMapsWithTheCache) {
    ASSERT_TRUE(DiscoverLanguageModules());
    // The run ends here without its exit; the next one reads what the store holds.
    LanguageMap().RemoveAll();
    ExtensionMap().RemoveAll();
    // Without forgetting the earlier reading, the Persist calls below would not behave like those
    // of a new run.
    ForgetLanguageMapReading();
    ForgetExtensionMapReading();
    ASSERT_TRUE(PersistLanguageMap(false));
    ASSERT_TRUE(PersistExtensionMap(false));
    // A false result means that no scan ran, so the languages and extensions below come from the
    // stored maps.
    EXPECT_FALSE(DiscoverLanguageModules());
    EXPECT_TRUE(Has("Perl5"));
    EXPECT_TRUE(Has("Batch"));
    EXPECT_EQ(LanguageOf("pl"), "Perl5");
    EXPECT_EQ(LanguageOf("bat"), "Batch");
    EXPECT_EQ(LanguageOf("htm"), "HTML40");
}

TEST_F(LangModuleScanTest, AKeywordFileBecomesALanguageWithItsOwnScanner) {
    std::string definition;
    ASSERT_TRUE(scan_test::ReadFileBytes(VELIN_TEST_DATA_DIR "/keywords/lx_ckwd.kwd", definition));
    share_.Write("lx_ckwd.kwd", definition);
    EXPECT_TRUE(ScanLanguageModules(cache_));
    TxLangProperty* language = LanguageMap().FindLanguage("CKWD");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->title, "C (keyword file)");
    EXPECT_EQ(LanguageOf("c"), "C");  // a known extension stays with its language
    // Asked before KeywordScanner because a language's scanner is bound on demand.
    ASSERT_NE(language->GetScanner(), nullptr);
    EXPECT_NE(language->KeywordScanner(), nullptr);
}

}  // namespace
