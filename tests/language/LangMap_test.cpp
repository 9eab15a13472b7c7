// The language map: the "LM" archive byte for byte, version 1 with the built-in merge, the
// reserved blob name and case variants, refusals that leave the stored blob alone, pruning.
#include "language/LangMap.h"

#include "language/ExtensionMap.h"
#include "language/TextScanner.h"
#include "settings/ProfileBlob.h"

#include "language/LangTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lang_test::LangRegistryTest;

// Feeds the shared language map from byte images, stored blobs and language tables, then compares
// the names it holds. Load hands an image straight to Serialize, where damage surfaces as an
// exception; StoreBlob puts the same kind of image into the profile, so that PersistLanguageMap
// meets it as it would at start-up. The map outlives a single step, so tests reset or empty it
// before they rely on its contents. Names returns the keys in map order, which the expected lists
// depend on.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& item : LanguageMap().All()) names.push_back(item.first);
    return names;
}

// Builds the image by hand so that the writer is not checked against itself. Version 2 with {"C"}
// gives 4C 4D 02 00, 01 00 00 00, 01 43. The count fills just its low byte and each name has a
// one-byte length, so keep both small.
std::vector<std::uint8_t> Image(int version, const std::vector<std::string>& names) {
    std::vector<std::uint8_t> image = {0x4C, 0x4D, static_cast<std::uint8_t>(version), 0x00,
                                       static_cast<std::uint8_t>(names.size()), 0, 0, 0};
    for (const std::string& name : names) {
        image.push_back(static_cast<std::uint8_t>(name.size()));
        image.insert(image.end(), name.begin(), name.end());
    }
    return image;
}

// An archive made over existing bytes makes Serialize read; one made without data, as in the
// golden test, makes it write. Exceptions pass through to the caller.
void Load(const std::vector<std::uint8_t>& image) {
    Archive archive(image.data(), image.size());
    LanguageMap().Serialize(archive);
}

// Writes the bytes as they are, with no Serialize in between, so a blob that the map itself would
// never produce can be stored.
bool StoreBlob(const char* name, const std::vector<std::uint8_t>& image) {
    return ProfileBlob(name, [&image](Archive& a) { a.WriteBytes(image.data(), image.size()); }, true, "LangMode");
}

class LangMapTest : public LangRegistryTest {};

TEST_F(LangMapTest, StoresTheGoldenBytesAndReadsThemBack) {
    ResetLanguageMap();
    Archive archive;
    LanguageMap().Serialize(archive);
    const std::vector<std::uint8_t> golden = Image(2, {"C", "C++", "MAIL", "TEXT"});
    EXPECT_EQ(archive.Image(), golden);
    Load(golden);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "C++", "MAIL", "TEXT"}));
    // The archive carries names alone, so an entry read from it has not loaded its settings yet.
    EXPECT_FALSE(LanguageMap().All().at("C")->IsLoaded());
}

struct VersionCase {
    const char* name;
    int version;
    std::vector<std::string> stored;
    std::vector<std::string> expected;
};

class LangMapVersion : public LangRegistryTest, public ::testing::WithParamInterface<VersionCase> {};

// Version 1 with {"Perl5"} gains the four built-ins and ends with five names, while version 2 with
// the same list stays at one. The MAIL test ignores case, so a stored "mail" also stops the merge.
TEST_P(LangMapVersion, MergesTheBuiltInLanguagesOnlyIntoVersionOneWithoutMail) {
    Load(Image(GetParam().version, GetParam().stored));
    EXPECT_EQ(Names(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LangMapVersion,
    ::testing::Values(VersionCase{"V1WithoutMail", 1, {"Perl5"}, {"C", "C++", "MAIL", "Perl5", "TEXT"}},
                      VersionCase{"V1WithMail", 1, {"MAIL", "Perl5"}, {"MAIL", "Perl5"}},
                      VersionCase{"V1WithLowerCaseMail", 1, {"mail"}, {"mail"}},
                      VersionCase{"V2WithoutMail", 2, {"Perl5"}, {"Perl5"}},
                      VersionCase{"ReservedNameInAnyCase", 2, {"Langs", "LANGS", "Perl5"}, {"Perl5"}},
                      VersionCase{"CaseVariantsAreOne", 2, {"Perl5", "PERL5", "perl5"}, {"Perl5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The image is 8 + 6 + 6 = 20 bytes. From a cut at 14 on, Perl5 is complete and just Batch is
// damaged, yet the map must still hold its four built-ins: names may replace the map after the
// whole image has been read, not one by one.
TEST_F(LangMapTest, DamagedImagesThrowAndLeaveTheMapAsItWas) {
    ResetLanguageMap();
    const std::vector<std::uint8_t> image = Image(2, {"Perl5", "Batch"});
    for (std::size_t size = 0; size < image.size(); ++size) {
        std::vector<std::uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(Load(cut), ArchiveException) << size;
        EXPECT_EQ(Names().size(), 4u) << size;
    }
    // Claims 0xFFFFFFFF names but holds one. The reader has to run into the end of the data rather
    // than reserve room for the count.
    std::vector<std::uint8_t> huge = {0x4C, 0x4D, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'X'};
    try {
        Load(huge);
        // Without this line a load that throws nothing would let the test pass.
        ADD_FAILURE() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::kEndOfFile);
    }
}

struct RefusalCase {
    const char* name;
    std::vector<std::uint8_t> image;
};

class LangMapRefusal : public LangRegistryTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LangMapRefusal, ResetsToTheBuiltInsAndWritesTheBlobAnew) {
    ASSERT_TRUE(StoreBlob("Langs", GetParam().image));
    // Stored before the refusal, so that the built-in C has settings of its own in the profile.
    // The width of 6 shows whether they were read or replaced by defaults.
    TxLangProperty c("C");
    c.title = "C";
    c.extensions = "c h";
    c.tabWidth = 6;
    ASSERT_TRUE(ProfileObjectBlob("LangMode", "C", c, true));
    // Kept so that the store further down can be shown to replace the refused bytes.
    const auto langs = profile_.GetBinary("LangMode", "LangsData0");
    EXPECT_FALSE(PersistLanguageMap(false));
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "C++", "MAIL", "TEXT"}));
    // The built-in C reads its stored settings instead of writing defaults over them.
    EXPECT_EQ(LanguageMap().FindLanguage("C")->tabWidth, 6);
    const auto storedC = profile_.GetBinary("LangMode", "CData0");
    EXPECT_TRUE(PersistLanguageMap(true));
    EXPECT_NE(profile_.GetBinary("LangMode", "LangsData0"), langs);
    EXPECT_EQ(profile_.GetBinary("LangMode", "CData0"), storedC);
    // Imitates a new run: the map is emptied and the earlier refused reading forgotten, so the
    // next call has to read the blob just written.
    LanguageMap().RemoveAll();
    ForgetLanguageMapReading();
    EXPECT_TRUE(PersistLanguageMap(false));
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "C++", "MAIL", "TEXT"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, LangMapRefusal,
                         ::testing::Values(RefusalCase{"WrongMagic", {0x4C, 0x50, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}},
                                           RefusalCase{"NewerVersion", {0x4C, 0x4D, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LangMapTest, PersistStoresTheMapAndEveryChangedProperty) {
    ResetLanguageMap();
    // The field is assigned without a call to MarkChanged here; persisting still has to write MAIL
    // and clear its changed flag.
    LanguageMap().FindLanguage("MAIL")->tabWidth = 5;
    ASSERT_TRUE(PersistLanguageMap(true));
    EXPECT_TRUE(profile_.GetInt("LangMode", "MAILSize").has_value());
    EXPECT_FALSE(LanguageMap().FindLanguage("mail")->IsChanged());
    // With the map emptied, the names and the width of 5 below can come from nowhere but the
    // store.
    LanguageMap().RemoveAll();
    ASSERT_TRUE(PersistLanguageMap(false));
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "C++", "MAIL", "TEXT"}));
    EXPECT_EQ(LanguageMap().FindLanguage("MAIL")->tabWidth, 5);
    EXPECT_EQ(LanguageMap().FindLanguage("MAIL")->title, "メール");
}

TEST_F(LangMapTest, MergeAddsNewLanguagesAndUpdatesKnownOnes) {
    ResetLanguageMap();
    ExtensionMap().RemoveAll();
    const LanguageRecord rows[] = {
        {"Perl5", "Perl", "pl pm", 40},
        {"perl5", "Other case", "x", 4},
        {"langs", "Reserved", "lg", 4},
        {"C", "C again", "c h", 4},
        {nullptr, nullptr, nullptr, 0},
    };
    EXPECT_EQ(LanguageMap().MergeLanguageTable(nullptr, "lx_none.dll"), 0);
    // One of the four rows counts as new: "perl5" is Perl5 in another case, "langs" is reserved
    // and C is already there. The width of 40 is held to 32.
    EXPECT_EQ(LanguageMap().MergeLanguageTable(rows, "lx_perl5.dll"), 1);
    TxLangProperty* perl = LanguageMap().FindLanguage("PERL5");
    ASSERT_NE(perl, nullptr);
    EXPECT_EQ(perl->name, "Perl5");
    EXPECT_EQ(perl->tabWidth, 32);
    // The second row is the same language: it takes the row's title and extensions.
    EXPECT_EQ(perl->title, "Other case");
    EXPECT_EQ(perl->extensions, "x");
    EXPECT_TRUE(perl->IsLoaded());
    EXPECT_TRUE(perl->IsChanged());
    EXPECT_EQ(LanguageMap().FindLanguage("Langs"), nullptr);
    // Merging registers just the first extension of a new language, so "pl" is entered and "pm" is
    // not.
    ASSERT_NE(ExtensionMap().Find("pl"), nullptr);
    EXPECT_EQ(ExtensionMap().Find("pl")->language, "Perl5");
    EXPECT_EQ(ExtensionMap().Find("pm"), nullptr);
    EXPECT_EQ(ExtensionMap().Find("lg"), nullptr);
    EXPECT_EQ(ExtensionMap().Find("c"), nullptr);  // C was not new
    TxLangProperty* c = LanguageMap().FindLanguage("C");
    EXPECT_EQ(c->title, "C again");
    EXPECT_EQ(c->modulePath, "lx_perl5.dll");
    // This looks through the languages' own extension lists, and the second row has replaced "pl
    // pm" with "x".
    EXPECT_EQ(LanguageMap().FindByExtension(".PM"), nullptr);
    EXPECT_EQ(LanguageMap().FindByExtension("x"), perl);
}

TEST_F(LangMapTest, PruneKeepsBuiltInsAndUnderscoreNames) {
    ResetLanguageMap();
    const LanguageRecord rows[] = {
        {"_mylang", "Mine", "", 4}, {"Foo", "Foo", "foo", 4}, {"Bar", "Bar", "bar", 4}, {nullptr, nullptr, nullptr, 0}};
    LanguageMap().MergeLanguageTable(rows, "");
    // Names are compared without case, so "bar" keeps Bar. Foo is not provided and goes, while
    // _mylang stays for its leading underscore. That name also sorts first, because '_' (0x5F)
    // lies below the lower-case letters.
    LangNameSet provided = {"bar"};
    LanguageMap().PruneLanguages(provided);
    EXPECT_EQ(Names(), (std::vector<std::string>{"_mylang", "Bar", "C", "C++", "MAIL", "TEXT"}));
}

}  // namespace
