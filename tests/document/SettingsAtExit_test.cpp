// What the settings write at exit: every blob the program reads, damaged each way, falls back,
// takes a change by the user and is written anew with it, and the plug-ins' languages stay; a
// blob this process left alone keeps what another running copy stored meanwhile; the file
// history merges with the stored one.
#include "base/MemoryProfileStore.h"
#include "document/DocumentSettings.h"
#include "document/FileHistory.h"
#include "document/FindSettings.h"
#include "document/ReplaceSettings.h"
#include "language/ExtensionMap.h"
#include "language/LangMap.h"
#include "language/LangModuleScan.h"
#include "language/LangProperty.h"
#include "language/TextScanner.h"
#include "settings/OptionVariables.h"
#include "settings/SettingRow.h"
#include "settings/Settings.h"

#include "language/LangTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

SettingsPlatform Platform() {
    SettingsPlatform platform;
    platform.modulePath = "C:\\VelinPad\\bin\\VelinPad.exe";
    return platform;
}

// One run of the program over the store: the load and the module scan at its start, the save
// at its exit.
class ProgramRun {
public:
    ProgramRun() {
        settings_.LoadSettings(Platform());
        DiscoverLanguageModules();
    }
    ~ProgramRun() {
        settings_.SaveSettings();
        ReleaseSettingRows();
    }
    TxSettings& settings() { return settings_; }

private:
    TxSettings settings_;
};

TxLangProperty& LanguageC() {
    TxLangProperty* property = LanguageMap().FindLanguage("C");
    property->Load();
    return *property;
}

void OpenInHistory(const std::string& path, std::string language, int tab) {
    FileHistory().Update(path, language, tab, false, false);
}

std::string HistoryLanguage(const std::string& path) {
    const TxExtensionEntry* entry = FileHistory().Find(path);
    return entry ? entry->language : "<none>";
}

std::vector<std::string> HistoryPaths() {
    std::vector<std::string> paths;
    for (const TxExtensionEntry& entry : FileHistory().GetEntries()) paths.push_back(entry.extension);
    return paths;
}

struct StoredBlob {
    const char* name;
    const char* section;
    const char* key;
    std::size_t versionAt;  // the version's offset: after a 16-bit or a 32-bit magic
    std::function<void(TxSettings&)> change;
    std::function<bool(TxSettings&)> changed;
};

const StoredBlob kBlobs[] = {
    {"ItemColor", "Workspace", "ItemColor", 4, [](TxSettings& s) { s.items[10].color = 0x123456; },
     [](TxSettings& s) { return s.items[10].color == 0x123456; }},
    {"Find", "Workspace", "Find", 4, [](TxSettings&) { g_scanFilter = "*.zz"; },
     [](TxSettings&) { return g_scanFilter == "*.zz"; }},
    {"Replace", "Workspace", "Replace", 4, [](TxSettings&) { g_replaceString = "zz"; },
     [](TxSettings&) { return g_replaceString == "zz"; }},
    {"ExtMap", "Workspace", "ExtMap", 2, [](TxSettings&) { ExtensionMap().Set("zz", "C", 4); },
     [](TxSettings&) { return ExtensionMap().Find("zz") != nullptr; }},
    {"FileHist", "History", "FileHist", 4, [](TxSettings&) { OpenInHistory("C:\\a.zz", "C", 4); },
     [](TxSettings&) { return HistoryLanguage("C:\\a.zz") == "C"; }},
    {"Langs", "LangMode", "Langs", 2,
     [](TxSettings&) {
         static const LanguageRecord rows[] = {{"ZZ", "ZZ", "zz", 4}, {nullptr, nullptr, nullptr, 0}};
         LanguageMap().MergeLanguageTable(rows, "lx_zz.kwd");
     },
     [](TxSettings&) { return LanguageMap().FindLanguage("ZZ") != nullptr; }},
    // A language's own blob, which also holds its print settings.
    {"LanguageC", "LangMode", "C", 2,
     [](TxSettings&) {
         LanguageC().tabWidth = 7;
         LanguageC().print.text = "zz";
     },
     [](TxSettings&) { return LanguageC().tabWidth == 7 && LanguageC().print.text == "zz"; }},
};

// Damage to the image, or to its first stored chunk alone (the size value left as it was), as a
// crash or a hand edit of the registry leaves it.
enum class Damage { kBroken, kShort, kLong, kOtherVersion, kChunkRandom, kChunkHalf, kChunk300Longer };

struct DamageCase {
    const char* name;
    Damage damage;
};

const DamageCase kDamages[] = {
    {"Broken", Damage::kBroken},
    {"Short", Damage::kShort},
    {"Long", Damage::kLong},
    {"OtherVersion", Damage::kOtherVersion},
    {"ChunkOfRandomBytes", Damage::kChunkRandom},
    {"ChunkCutToHalf", Damage::kChunkHalf},
    {"Chunk300BytesLonger", Damage::kChunk300Longer},
};

// The language a document opening the file takes, and whether it colours.
std::string OpenedLanguage(const std::string& path) {
    std::string name;
    int tab = 0;
    TxBindableLanguage* language = SelectLanguage(LanguageCatalog(), path, "", name, tab);
    if (!language) return "<none>";
    return language->GetScanner() ? name : name + " without a scanner";
}

struct BlobCase {
    const StoredBlob* blob;
    const DamageCase* damage;
};

std::vector<BlobCase> AllBlobCases() {
    std::vector<BlobCase> cases;
    for (const StoredBlob& blob : kBlobs) {
        for (const DamageCase& damage : kDamages) cases.push_back({&blob, &damage});
    }
    return cases;
}

// The share folder holds the three plug-ins, served by the test loader.
class SettingsAtExit : public lang_test::LangRegistryTest {
protected:
    SettingsAtExit() {
        for (const auto& [file, exports] : {std::pair{"lx_web.dll", lang_test::WebExports()},
                                            std::pair{"lx_perl5.dll", lang_test::PerlExports()},
                                            std::pair{"lx_batch.dll", lang_test::BatchExports()}}) {
            loader_.Add(file, exports);
            share_.Write(file);
        }
        RegisterFindSettings();
        RegisterReplaceSettings();
        RegisterLanguageSettings();
        RegisterFileHistorySettings();
    }
    ~SettingsAtExit() override {
        for (int slot = 0; slot < static_cast<int>(SettingsSlot::kCount); ++slot) {
            RegisterSettingsPart(static_cast<SettingsSlot>(slot), {});
        }
        FileHistory().ResetToDefaults();
        ResetFindSettings();
        ResetReplaceSettings();
    }

    std::vector<std::uint8_t> Image(const StoredBlob& blob) {
        return ReadProfileBlobImage(store, blob.section, blob.key).value_or(std::vector<std::uint8_t>());
    }

    void Put(const StoredBlob& blob, const std::vector<std::uint8_t>& image) {
        ASSERT_TRUE(ProfileBlob(
            blob.key, [&image](Archive& archive) { archive.WriteBytes(image.data(), image.size()); }, true,
            blob.section, &store));
    }

    void DamageBlob(const StoredBlob& blob, Damage damage) {
        std::vector<std::uint8_t> image = Image(blob);
        ASSERT_GT(image.size(), blob.versionAt + 2);
        const std::string chunkName = std::string(blob.key) + "Data0";
        std::vector<std::uint8_t> chunk = store.GetBinary(blob.section, chunkName.c_str()).value();
        std::mt19937 random(static_cast<unsigned>(chunk.size()));
        switch (damage) {
        case Damage::kBroken: image[0] = 'X', image[1] = 'X'; break;
        case Damage::kShort: image.resize(image.size() - 1); break;
        case Damage::kLong: image.insert(image.end(), 16, 0xEE); break;
        case Damage::kOtherVersion: image[blob.versionAt] = 0x7F, image[blob.versionAt + 1] = 0; break;
        case Damage::kChunkRandom:
            for (std::uint8_t& byte : chunk) byte = static_cast<std::uint8_t>(random());
            break;
        case Damage::kChunkHalf: chunk.resize(chunk.size() / 2); break;
        case Damage::kChunk300Longer: chunk.insert(chunk.end(), 300, 0xA5); break;
        }
        if (damage < Damage::kChunkRandom) {
            Put(blob, image);
            return;
        }
        ASSERT_TRUE(store.SetBinary(blob.section, chunkName.c_str(), chunk.data(), chunk.size()));
    }

    // The plug-ins' files open in their languages, coloured: by a first extension and by later ones.
    void ExpectPluginLanguages(const char* when) {
        EXPECT_EQ(OpenedLanguage("C:\\t.pl"), "Perl5") << when;
        EXPECT_EQ(OpenedLanguage("C:\\t.bat"), "Batch") << when;
        EXPECT_EQ(OpenedLanguage("C:\\t.cmd"), "Batch") << when;
        EXPECT_EQ(OpenedLanguage("C:\\t.html"), "HTML40") << when;
        EXPECT_EQ(OpenedLanguage("C:\\t.htm"), "HTML40") << when;
    }

    MemoryProfileStore& store = profile_;
};

class SettingsAtExitBlob : public SettingsAtExit, public ::testing::WithParamInterface<BlobCase> {};

TEST_P(SettingsAtExitBlob, IsWrittenAnewWithTheChangeAndReadBack) {
    const StoredBlob& blob = *GetParam().blob;
    { ProgramRun first; }
    DamageBlob(blob, GetParam().damage->damage);
    {
        ProgramRun damaged;
        ExpectPluginLanguages("at the damaged start");
        if (blob.name == std::string("LanguageC")) LanguageC();
        blob.change(damaged.settings());
    }
    {
        ProgramRun next;
        EXPECT_TRUE(blob.changed(next.settings()));
        ExpectPluginLanguages("at the next start");
    }
    // What is stored now reads as it is, with nothing left for a later exit to mend.
    const std::vector<std::uint8_t> written = Image(blob);
    { ProgramRun last; }
    EXPECT_EQ(Image(blob), written);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsAtExitBlob, ::testing::ValuesIn(AllBlobCases()),
                         [](const ::testing::TestParamInfo<BlobCase>& info) {
                             return std::string(info.param.blob->name) + info.param.damage->name;
                         });

class SettingsAtExitUntouched : public SettingsAtExit, public ::testing::WithParamInterface<StoredBlob> {};

// A run that changed nothing of a blob leaves the one another run stored while it ran.
TEST_P(SettingsAtExitUntouched, KeepsWhatAnotherRunStored) {
    const StoredBlob& blob = GetParam();
    const bool language = blob.name == std::string("LanguageC");
    { ProgramRun first; }
    const std::vector<std::uint8_t> before = Image(blob);
    {
        ProgramRun changing;
        if (language) LanguageC();
        blob.change(changing.settings());
    }
    const std::vector<std::uint8_t> theirs = Image(blob);
    ASSERT_NE(theirs, before);
    Put(blob, before);
    {
        ProgramRun untouched;
        if (language) LanguageC();
        Put(blob, theirs);
    }
    EXPECT_EQ(Image(blob), theirs);
    ProgramRun next;
    EXPECT_TRUE(blob.changed(next.settings()));
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsAtExitUntouched, ::testing::ValuesIn(kBlobs),
                         [](const ::testing::TestParamInfo<StoredBlob>& info) { return std::string(info.param.name); });

// Two windows: the one closed last puts the files it used on top and keeps the other's entries,
// with the language the other gave a file it only opened.
TEST_F(SettingsAtExit, TheFileHistoryIsMergedWithTheStoredOne) {
    {
        ProgramRun first;
        OpenInHistory("C:\\a.txt", "TEXT", 8);
        OpenInHistory("C:\\c.txt", "TEXT", 8);
        OpenInHistory("C:\\old.txt", "TEXT", 8);
    }
    // Window B starts and opens c.txt; then window A, over a.txt, changes its language and opens
    // e.txt, and closes first.
    std::string language;
    int tab = 0;
    TxFileHistory windowA;
    ASSERT_TRUE(ProfileBlob("FileHist", [&](Archive& archive) { windowA.Serialize(archive); }, false, "History",
                            &store));
    {
        ProgramRun windowB;
        FileHistory().Update("C:\\c.txt", language, tab, true, false);
        FileHistory().Update("C:\\a.txt", language, tab, true, false);
        {
            // A's exit, in the same store: its own history written over the stored one.
            windowA.MarkRead();
            std::string aLanguage = "C";
            int aTab = 4;
            windowA.Update("C:\\a.txt", aLanguage, aTab, false, false);
            windowA.Update("C:\\e.txt", language, tab, true, false);
            TxFileHistory stored;
            ASSERT_TRUE(ProfileBlob("FileHist", [&](Archive& archive) { stored.Serialize(archive); }, false,
                                    "History", &store));
            windowA.MergeOver(stored);
            ASSERT_TRUE(ProfileBlob("FileHist", [&](Archive& archive) { windowA.Serialize(archive); }, true,
                                    "History", &store));
        }
    }
    ProgramRun next;
    EXPECT_EQ(HistoryPaths(), (std::vector<std::string>{"C:\\a.txt", "C:\\c.txt", "C:\\e.txt", "C:\\old.txt"}));
    EXPECT_EQ(HistoryLanguage("C:\\a.txt"), "C");
    EXPECT_EQ(HistoryLanguage("C:\\e.txt"), "");
}

}  // namespace
