// The extension map: the "EM" archive byte for byte, look-up, refusals and damaged images.
#include "language/ExtensionMap.h"

#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "settings/ProfileBlob.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Serialize works in both directions and the archive decides which: one made without data collects
// bytes, and one made over an image, as in Load, is read from.
std::vector<std::uint8_t> Store(TxExtensionMap& map) {
    Archive archive;
    map.Serialize(archive);
    return archive.Image();
}

void Load(TxExtensionMap& map, const std::vector<std::uint8_t>& image) {
    Archive archive(image.data(), image.size());
    map.Serialize(archive);
}

TEST(ExtensionMap, StoresTheGoldenBytes) {
    TxExtensionMap map;
    map.Set("c", "C", 4);
    map.Set("txt", "MAIL", 8);
    // Numbers are stored low byte first and each string follows its length. That makes 8 bytes of
    // head, 5 for the first entry and 10 for the second.
    const std::vector<std::uint8_t> golden = {0x45, 0x4D, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00,  // magic, version, count
                                              0x01, 'c', 0x01, 'C', 0x04,                      // c -> C, 4
                                              0x03, 't', 'x', 't', 0x04, 'M', 'A', 'I', 'L', 0x08};
    EXPECT_EQ(Store(map), golden);
    TxExtensionMap back;
    Load(back, golden);
    ASSERT_NE(back.Find("txt"), nullptr);
    EXPECT_EQ(back.Find("txt")->language, "MAIL");
    EXPECT_EQ(back.Find("c")->tabWidth, 4);
    // Storing the loaded map again must give the same 23 bytes, which also covers the fields not
    // checked one by one.
    EXPECT_EQ(Store(back), golden);
}

// ExtensionMap() is shared by the whole process, so the test first puts the default entries back
// instead of relying on what earlier tests left.
TEST(ExtensionMap, FindDropsTheDotAndFoldsCase) {
    ResetExtensionMap();
    TxExtensionEntry* entry = ExtensionMap().Find(".CPP");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->language, "C++");
    EXPECT_EQ(ExtensionMap().Find("pas"), nullptr);
}

// The stored key is "HTM", yet both spellings find it and the entry reports "htm". Without folding
// the stored key as well, a look-up in small letters would miss it.
TEST(ExtensionMap, UpperCaseStoredExtensionsAreReachable) {
    const std::vector<std::uint8_t> image = {0x45, 0x4D, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
                                             0x03, 'H', 'T', 'M', 0x04, 'H', 'T', 'M', 'L', 0x02};
    TxExtensionMap map;
    Load(map, image);
    ASSERT_NE(map.Find("htm"), nullptr);
    EXPECT_EQ(map.Find("HTM")->extension, "htm");
}

struct BadImage {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

class ExtensionMapRefuses : public ::testing::TestWithParam<BadImage> {};

// A refused image must leave the map as it was. HugeCount shows why this needs care: its first
// entry is complete, so the reader has already taken in something valid by the time the data runs
// out.
TEST_P(ExtensionMapRefuses, WithTheArchiveExceptionAndKeepsTheMap) {
    TxExtensionMap map;
    map.Set("c", "C", 4);
    EXPECT_THROW(Load(map, GetParam().bytes), ArchiveException);
    ASSERT_EQ(map.Count(), 1u);
    EXPECT_NE(map.Find("c"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Images, ExtensionMapRefuses,
    ::testing::ValuesIn(std::vector<BadImage>{
        {"WrongMagic", {0x4C, 0x4D, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"NewerVersion", {0x45, 0x4D, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"Empty", {}},
        {"HugeCount", {0x45, 0x4D, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'c', 0x01, 'C', 0x04}},
        {"TruncatedEntry", {0x45, 0x4D, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 'c', 0x01}},
        {"HugeStringLength", {0x45, 0x4D, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    }),
    [](const ::testing::TestParamInfo<BadImage>& info) { return std::string(info.param.name); });

class ExtensionMapBlob : public ::testing::Test {
protected:
    // What was learned by the last reading is kept outside the fixture, so it is dropped before
    // and after each test, or one test's profile would influence the next.
    void SetUp() override { ForgetExtensionMapReading(); }
    void TearDown() override { ForgetExtensionMapReading(); }
    MemoryProfileStore store;
    // Declared after the store it refers to, so it is destroyed first and the store outlives its
    // use.
    ProfileStoreScope scope{store};
};

TEST_F(ExtensionMapBlob, RoundTripsThroughTheProfile) {
    ResetExtensionMap();
    ExtensionMap().Set("pl", "Perl5", 4);
    ASSERT_TRUE(PersistExtensionMap(true));
    // The map in memory is emptied so that "pl" can come back from the profile alone. The expected
    // five are the four defaults and this one.
    ExtensionMap().RemoveAll();
    ASSERT_TRUE(PersistExtensionMap(false));
    ASSERT_NE(ExtensionMap().Find("pl"), nullptr);
    EXPECT_EQ(ExtensionMap().Count(), 5u);
}

TEST_F(ExtensionMapBlob, MissingBlobResetsAndMayBeStored) {
    ExtensionMap().RemoveAll();
    // False says that nothing was read, but the four defaults have been put in place all the same.
    EXPECT_FALSE(PersistExtensionMap(false));
    EXPECT_EQ(ExtensionMap().Count(), 4u);
    EXPECT_TRUE(PersistExtensionMap(true));
}

TEST_F(ExtensionMapBlob, ARefusedBlobIsWrittenAnewWithTheDefaults) {
    // A map from a newer version of the program.
    const std::vector<std::uint8_t> newer = {0x45, 0x4D, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Writes the raw image under the name and section that PersistExtensionMap reads, without
    // going through a map.
    ASSERT_TRUE(ProfileBlob("ExtMap", [&](Archive& archive) { archive.WriteBytes(newer.data(), newer.size()); }, true,
                            "Workspace"));
    EXPECT_FALSE(PersistExtensionMap(false));
    EXPECT_NE(ExtensionMap().Find("cpp"), nullptr);
    EXPECT_TRUE(PersistExtensionMap(true));
    // Emptying the map and forgetting the reading make the last load prove that the defaults
    // reached the profile, not that they were still in memory.
    ExtensionMap().RemoveAll();
    ForgetExtensionMapReading();
    EXPECT_TRUE(PersistExtensionMap(false));
    EXPECT_EQ(ExtensionMap().Count(), 4u);
}

TEST_F(ExtensionMapBlob, AnUnchangedMapLeavesWhatAnotherProcessStored) {
    ResetExtensionMap();
    ASSERT_TRUE(PersistExtensionMap(true));
    // Reading back what was just stored sets the state against which a later store can tell that
    // nothing has changed.
    ASSERT_TRUE(PersistExtensionMap(false));
    // Another copy of the program stores its own map meanwhile.
    TxExtensionMap theirs;
    theirs.Set("pl", "Perl5", 4);
    ASSERT_TRUE(ProfileBlob("ExtMap", [&](Archive& archive) { theirs.Serialize(archive); }, true, "Workspace"));
    // Reports success although it leaves the profile alone. Had it written the unchanged map, the
    // next load would bring back "cpp" and lose "pl".
    EXPECT_TRUE(PersistExtensionMap(true));
    ASSERT_TRUE(PersistExtensionMap(false));
    EXPECT_NE(ExtensionMap().Find("pl"), nullptr);
    EXPECT_EQ(ExtensionMap().Find("cpp"), nullptr);
}

}  // namespace
