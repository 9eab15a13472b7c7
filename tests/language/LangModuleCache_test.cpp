// The module cache: the "DllMap" archive byte for byte, damaged images, refusals that keep
// the stored blob.
#include "language/LangModuleCache.h"

#include "settings/ProfileBlob.h"

#include "language/LangTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns module caches into these bytes and back, then damages the bytes: cut at every length,
// given an impossible count, or changed in one header byte. Store and Load both call Serialize,
// and the archive they build sets the direction. The remaining tests use LoadModuleCache and
// StoreModuleCache, which need a ProfileStoreScope alive around them.
const std::vector<std::uint8_t> kGolden = {
    0x89, 0x77, 0x44, 0x52, 0x01, 0x00,  // magic, version
    0x02, 0x00, 0x00, 0x00,              // count
    0x0C, 'l', 'x', '_', 'b', 'a', 't', 'c', 'h', '.', 'd', 'l', 'l',
    0x78, 0x56, 0x34, 0x12, 0x01, 0x00, 0x00, 0x00, 0x00,  // low, high, empty text
    0x0A, 'l', 'x', '_', 'x', 'y', 'z', '.', 'k', 'w', 'd',
    0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0x00,
};

std::vector<std::uint8_t> Store(TxModuleCache& cache) {
    Archive archive;
    cache.Serialize(archive);
    return archive.Image();
}

void Load(TxModuleCache& cache, const std::vector<std::uint8_t>& image) {
    Archive archive(image.data(), image.size());
    cache.Serialize(archive);
}

TEST(LangModuleCache, StoresTheGoldenBytesAndReadsThemBack) {
    TxModuleCache cache;
    // The golden bytes hold this name in lower case. The time is split into halves, low one first:
    // 0x0000000112345678 becomes 78 56 34 12, then 01 00 00 00.
    cache.Stamp("LX_Batch.DLL", 0x0000000112345678ull);
    cache.Stamp("lx_xyz.kwd", 0x89ABCDEFFFFFFFFFull);
    EXPECT_EQ(Store(cache), kGolden);
    TxModuleCache back;
    Load(back, kGolden);
    ASSERT_NE(back.Find("lx_batch.dll"), nullptr);
    EXPECT_EQ(back.Find("LX_XYZ.KWD")->Time(), 0x89ABCDEFFFFFFFFFull);
    EXPECT_EQ(Store(back), kGolden);
}

// The first entry ends at byte 32 of 52, so cuts from there on contain one complete stamp. It must
// not reach the cache, which keeps its single old entry.
TEST(LangModuleCache, DamagedImagesThrowAndKeepTheCache) {
    for (std::size_t size = 0; size < kGolden.size(); ++size) {
        TxModuleCache cache;
        cache.Stamp("kept.dll", 7);
        std::vector<std::uint8_t> cut(kGolden.begin(), kGolden.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(Load(cache, cut), ArchiveException) << size;
        EXPECT_NE(cache.Find("kept.dll"), nullptr) << size;
        EXPECT_EQ(cache.stamps.size(), 1u) << size;
    }
    // Keeps the magic and version and adds a count of 0x7FFFFFFF with no entries behind it, so
    // reading must fail at the end of the data.
    std::vector<std::uint8_t> huge(kGolden.begin(), kGolden.begin() + 6);
    for (std::uint8_t byte : {0xFF, 0xFF, 0xFF, 0x7F}) huge.push_back(byte);
    TxModuleCache cache;
    try {
        Load(cache, huge);
        ADD_FAILURE() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::kEndOfFile);
    }
}

struct RefusalCase {
    const char* name;
    std::size_t at;
    std::uint8_t value;
};

class LangModuleCacheRefusal : public ::testing::TestWithParam<RefusalCase> {
protected:
    LangModuleCacheRefusal() : scope_(profile_) {}

    // Declared before scope_, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the store outlives the scope.
    MemoryProfileStore profile_;
    ProfileStoreScope scope_;
};

TEST_P(LangModuleCacheRefusal, IsWrittenOverByTheNextScan) {
    std::vector<std::uint8_t> image = kGolden;
    // One byte changes and the rest stays well formed, so that byte alone causes the refusal.
    image[GetParam().at] = GetParam().value;
    ASSERT_TRUE(ProfileBlob("DllMap", [&image](Archive& a) { a.WriteBytes(image.data(), image.size()); }, true,
                            "LangDir"));
    TxModuleCache cache;
    // Through the profile a refused image is a false result with an empty cache, not an exception
    // as with Serialize.
    EXPECT_FALSE(LoadModuleCache(cache));
    EXPECT_TRUE(cache.stamps.empty());
    cache.Stamp("lx_new.dll", 1);
    EXPECT_TRUE(StoreModuleCache(cache));
    TxModuleCache back;
    ASSERT_TRUE(LoadModuleCache(back));
    EXPECT_NE(back.Find("lx_new.dll"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LangModuleCacheRefusal,
                         ::testing::Values(RefusalCase{"WrongMagic", 0, 0x88}, RefusalCase{"NewerVersion", 4, 0x02}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LangModuleCache, AStoredCacheLoadsBack) {
    MemoryProfileStore profile;
    ProfileStoreScope scope(profile);
    TxModuleCache cache;
    cache.Stamp("lx_web.dll", 42);
    ASSERT_TRUE(StoreModuleCache(cache));
    TxModuleCache back;
    ASSERT_TRUE(LoadModuleCache(back));
    EXPECT_EQ(back.Find("lx_web.dll")->Time(), 42u);
}

}  // namespace
