// The "Find" and "Replace" blobs: their bytes, round trips through a profile store, clamping of
// loaded values, and damaged or refused images that leave the state as it was.
#include "document/FindSettings.h"
#include "document/ReplaceSettings.h"
#include "document/SearchHistory.h"
#include "document/SearchState.h"

#include "base/MemoryProfileStore.h"
#include "language/FuzzyVariantFile.h"
#include "settings/ProfileBlob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The settings under test are globals, so they are reset on both sides of each test: before it
// against values left by other tests, after it so that nothing set here leaks out.
class SearchSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFindSettings();
        ResetReplaceSettings();
    }
    void TearDown() override {
        ResetFindSettings();
        ResetReplaceSettings();
    }
};

// An archive built without bytes stores and one built over bytes loads. The same serialize
// function serves both directions, so the field order cannot differ between them.
Bytes StoreFind() {
    Archive archive;
    SerializeFindSettings(archive);
    return archive.Image();
}

Bytes StoreReplace() {
    Archive archive;
    SerializeReplaceSettings(archive);
    return archive.Image();
}

// True when the load went through; false when it threw.
bool LoadFind(const Bytes& image) {
    Archive archive(image.data(), image.size());
    try {
        SerializeFindSettings(archive);
        return true;
    } catch (const ArchiveException&) {
        return false;
    }
}

bool LoadReplace(const Bytes& image) {
    Archive archive(image.data(), image.size());
    try {
        SerializeReplaceSettings(archive);
        return true;
    } catch (const ArchiveException&) {
        return false;
    }
}

// Copying by iterators keeps the zero bytes inside an image, where a C string would end.
Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A "Find" image with the given option bytes (word, case, regex, fuzzy, then the 16 fuzzy bits,
// then incremental, close, mark kind, multi-file, the four scan switches).
std::string FindImage(const std::string& find, const std::string& options, const std::string& variant,
                      const std::string& filter, const std::string& histories) {
    // The header is a four-byte magic and a 16-bit version, low byte first. It holds a zero byte,
    // hence the explicit length of 6. Each string follows its length in one byte, so the texts
    // given here have to stay short.
    return std::string("CqFI\x01\x00", 6) + char(find.size()) + find + options + char(variant.size()) + variant +
           char(filter.size()) + filter + histories;
}

// Word and regex are on. FF 00 is 0x00FF, the upper half of g_fuzzyBits, so it stands for
// 0x00FF0000. Close is on, and the second scan switch, g_scanShowItem, is off.
const std::string kPlainOptions("\x01\x00\x01\x00" "\xFF\x00" "\x00\x01\x00\x00" "\x01\x00\x01\x01", 14);
// A 16-bit count of 2, the entries "ab" and "c" behind their length bytes, then a zero count for
// the filter history. The literal is split because "\x02ab" would be read as one hex escape.
const std::string kTwoHistories("\x02\x00" "\x02" "ab" "\x01" "c" "\x00\x00", 9);

TEST_F(SearchSettingsTest, FindGoldenBytes) {
    g_findString = "表示";  // 表 has the trail byte 5C
    g_searchWord = 1;
    g_searchRegex = 1;
    g_fuzzyBits = 0x00FF0000;
    g_closeWhenFound = 1;
    g_scanShowItem = 0;
    g_findHistory = {"ab", "c"};
    // Whatever the test did not set is expected at its reset value, such as the other three scan
    // switches at 1.
    const std::string expected = FindImage("表示", kPlainOptions, "", "", kTwoHistories);
    EXPECT_EQ(FromText(expected), StoreFind());
}

TEST_F(SearchSettingsTest, FindRoundTripsThroughTheProfile) {
    MemoryProfileStore store;
    g_findString = "foo";
    g_searchCase = 1;
    g_searchFuzzy = 1;
    g_fuzzyBits = 0x01230000;
    g_searchIncremental = 1;
    g_multiFileMode = 1;
    g_scanSkipTags = 0;
    g_scanFilter = "*.c *.h";
    SetVariantFilePath("C:\\異体字.txt");
    g_findHistory = {"foo", "bar"};
    g_filterHistory = {"*.c *.h"};
    ASSERT_TRUE(ProfileBlob("Find", SerializeFindSettings, true, "Workspace", &store));
    // Without this reset the checks below would pass on the values still in memory, even if the
    // load did nothing.
    ResetFindSettings();
    ASSERT_TRUE(ProfileBlob("Find", SerializeFindSettings, false, "Workspace", &store));
    EXPECT_EQ(g_findString, "foo");
    EXPECT_EQ(g_searchCase, 1);
    EXPECT_EQ(g_searchWord, 0);
    EXPECT_EQ(g_searchFuzzy, 1);
    EXPECT_EQ(g_fuzzyBits, 0x01230000u);
    EXPECT_EQ(g_searchIncremental, 1);
    EXPECT_EQ(g_multiFileMode, 1);
    EXPECT_EQ(g_scanSkipTags, 0);
    EXPECT_EQ(g_scanBackToSingle, 1);
    EXPECT_EQ(g_scanFilter, "*.c *.h");
    EXPECT_EQ(VariantFilePath(), "C:\\異体字.txt");
    EXPECT_EQ(g_findHistory, (SearchHistory{"foo", "bar"}));
    EXPECT_EQ(g_filterHistory, (SearchHistory{"*.c *.h"}));
}

TEST_F(SearchSettingsTest, FindLoadClampsSwitchesAndTheMarkKind) {
    // Switches of 2, 5, 7 and FF all have to come back as 1. The fuzzy bytes 01 00 become
    // 0x00010000, and the third byte of the next group is the mark kind.
    const std::string options("\x02\x00\xFF\x00" "\x01\x00" "\x07\x02\x02\x00" "\x05\x01\x01\x01", 14);
    ASSERT_TRUE(LoadFind(FromText(FindImage("x", options, "", "", std::string("\0\0\0\0", 4)))));
    EXPECT_EQ(g_searchWord, 1);
    EXPECT_EQ(g_searchRegex, 1);
    EXPECT_EQ(g_fuzzyBits, 0x00010000u);
    EXPECT_EQ(g_searchIncremental, 1);
    EXPECT_EQ(g_closeWhenFound, 1);
    // Only kind 1 can be set, so a stored 2 (kind 3) is brought back to it.
    EXPECT_EQ(g_markKindIndex, 0);
    EXPECT_EQ(g_scanSkipTags, 1);
}

TEST_F(SearchSettingsTest, FindHistoriesAreTrimmedToFifty) {
    std::string list("\x3C\x00", 2);  // 60 entries
    for (int i = 0; i < 60; ++i) list += "\x01" + std::string(1, char('A' + i));
    // The second copy is the filter history. It starts at its own count only if all 60 entries of
    // the first were read, so trimming must not cut the reading short.
    ASSERT_TRUE(LoadFind(FromText(FindImage("x", kPlainOptions, "", "", list + list))));
    ASSERT_EQ(g_findHistory.size(), kSearchHistoryLimit);
    EXPECT_EQ(g_findHistory.front(), "A");
    // Trimming drops the end of the list: entries 0 to 49 stay, the front one first.
    EXPECT_EQ(g_findHistory.back(), std::string(1, char('A' + 49)));
    EXPECT_EQ(g_filterHistory.size(), kSearchHistoryLimit);
}

struct DamagedCase {
    const char* name;
    std::string image;
};

// Every damaged image leaves every value as it was: nothing is applied from a partial read.
TEST_F(SearchSettingsTest, DamagedFindImagesChangeNothing) {
    const std::string good = FindImage("new", kPlainOptions, "v.txt", "*.c", kTwoHistories);
    // The header and "new" take 10 bytes, so a cut at 12 leaves two option bytes. Dropping the
    // last 3 bytes removes the "c" and the filter count, after all the options were read. In the
    // last row an entry claims 0x30, that is 48, bytes where only two follow.
    const DamagedCase cases[] = {
        {"Truncated in the options", good.substr(0, 12)},
        {"Truncated in the histories", good.substr(0, good.size() - 3)},
        {"History count beyond the image", FindImage("new", kPlainOptions, "", "", std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6))},
        {"String longer than the image", FindImage("new", kPlainOptions, "", "", std::string("\x01\x00\x30" "ab", 5))},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFindSettings();
        // A non-empty history tells a load that changed nothing from one that emptied the list.
        g_findHistory = {"old"};
        EXPECT_FALSE(LoadFind(FromText(c.image)));
        EXPECT_EQ(g_findString, "");
        EXPECT_EQ(g_searchWord, 0);
        EXPECT_EQ(g_closeWhenFound, 0);
        EXPECT_EQ(g_fuzzyBits, kDefaultFuzzyBits);
        EXPECT_EQ(g_scanShowItem, 1);
        EXPECT_EQ(VariantFilePath(), "");
        EXPECT_EQ(g_scanFilter, "");
        EXPECT_EQ(g_findHistory, SearchHistory{"old"});
    }
    // The undamaged image loads, so the failures above come from the damage and not from how the
    // images are built.
    EXPECT_TRUE(LoadFind(FromText(good)));
    EXPECT_EQ(g_findString, "new");
}

TEST_F(SearchSettingsTest, RefusedFindHeaderEmptiesTheHistoryAndKeepsTheOptions) {
    std::string version2 = FindImage("new", kPlainOptions, "", "", kTwoHistories);
    // Offset 4 is the low byte of the version, right after the magic.
    version2[4] = 2;
    std::string wrongMagic = FindImage("new", kPlainOptions, "", "", kTwoHistories);
    wrongMagic[0] = 'X';
    for (const std::string& image : {version2, wrongMagic}) {
        g_findHistory = {"old"};
        g_searchCase = 1;
        EXPECT_FALSE(LoadFind(FromText(image)));
        // Unlike damage further in, a refused header empties the find history, while the option
        // set above stays.
        EXPECT_TRUE(g_findHistory.empty());
        EXPECT_EQ(g_findString, "");
        EXPECT_EQ(g_searchCase, 1);
    }
}

TEST_F(SearchSettingsTest, DamagedBlobInTheProfileLeavesTheDefaults) {
    MemoryProfileStore store;
    // The options span bytes 10 to 23, so 20 bytes end inside them. The stored size matches the
    // shortened data, which leaves the damage to be found by the serializer.
    const std::string image = FindImage("new", kPlainOptions, "", "", kTwoHistories).substr(0, 20);
    store.SetInt("Workspace", "FindSize", static_cast<std::uint32_t>(image.size()));
    store.SetBinary("Workspace", "FindData0", image.data(), image.size());
    g_findString = "kept";
    // The failure comes back as a false result; no ArchiveException reaches the caller.
    EXPECT_FALSE(ProfileBlob("Find", SerializeFindSettings, false, "Workspace", &store));
    EXPECT_EQ(g_findString, "kept");
}

TEST_F(SearchSettingsTest, ReplaceGoldenBytesAndRoundTrip) {
    g_replaceString = "\\1x";
    g_replaceInitFromFind = 1;
    g_replaceAllRange = replace_range::kFromCaret;
    g_replaceHistory = {"y"};
    // After the header come the text with its length 3, four flag bytes and the history. The flags
    // read as 0x00000101: the low byte is g_replaceInitFromFind, the next one the range.
    const std::string expected("CSRQ\x01\x00" "\x03\\1x" "\x01\x01\x00\x00" "\x01\x00\x01y", 18);
    ASSERT_EQ(FromText(expected), StoreReplace());
    ResetReplaceSettings();
    ASSERT_TRUE(LoadReplace(FromText(expected)));
    EXPECT_EQ(g_replaceString, "\\1x");
    EXPECT_EQ(g_replaceInitFromFind, 1);
    EXPECT_EQ(g_replaceAllRange, replace_range::kFromCaret);
    EXPECT_EQ(g_replaceHistory, SearchHistory{"y"});
}

struct RangeCase {
    std::uint32_t flags;
    int range;
    int initFromFind;
};

TEST_F(SearchSettingsTest, ReplaceFlagsAreClamped) {
    // The range is the second byte and is capped at 2, so 0x300 gives 2. With all bits set, the
    // range is again 2 and the switch becomes 1.
    const RangeCase cases[] = {{0x000, 0, 0}, {0x101, 1, 1}, {0x200, 2, 0}, {0x300, 2, 0}, {0xFFFFFFFF, 2, 1}};
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.flags);
        std::string image("CSRQ\x01\x00" "\x00", 7);
        // The flags are written low byte first: 0x101 becomes 01 01 00 00.
        for (int i = 0; i < 4; ++i) image += char((c.flags >> (8 * i)) & 0xFF);
        image += std::string("\0\0", 2);
        ASSERT_TRUE(LoadReplace(FromText(image)));
        EXPECT_EQ(g_replaceAllRange, c.range);
        EXPECT_EQ(g_replaceInitFromFind, c.initFromFind);
    }
}

TEST_F(SearchSettingsTest, ReplaceHistoryIsTrimmedToFiftyAndDamageChangesNothing) {
    std::string list("\x34\x00", 2);  // 52 entries
    // The letters repeat after 26, so a full 50 entries also shows that loading does not merge
    // duplicates.
    for (int i = 0; i < 52; ++i) list += "\x01" + std::string(1, char('a' + i % 26));
    const std::string image = std::string("CSRQ\x01\x00" "\x01z" "\x00\x02\x00\x00", 12) + list;
    ASSERT_TRUE(LoadReplace(FromText(image)));
    EXPECT_EQ(g_replaceHistory.size(), kSearchHistoryLimit);

    ResetReplaceSettings();
    g_replaceHistory = {"old"};
    // Only the last entry's character is missing. By then "z" and range 2 have been read, yet
    // neither may show up in the globals.
    EXPECT_FALSE(LoadReplace(FromText(image.substr(0, image.size() - 1))));
    EXPECT_EQ(g_replaceString, "");
    EXPECT_EQ(g_replaceAllRange, replace_range::kWholeFile);
    EXPECT_EQ(g_replaceHistory, SearchHistory{"old"});

    std::string version2 = image;
    version2[4] = 2;
    EXPECT_FALSE(LoadReplace(FromText(version2)));
    // The list still held "old" from the failed load before, so it is the refused version that
    // empties it.
    EXPECT_TRUE(g_replaceHistory.empty());
}

}  // namespace
