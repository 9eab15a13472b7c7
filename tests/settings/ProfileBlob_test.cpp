// Profile blobs: chunking, exact chunk lengths, damaged sizes and failures reported to callers.
#include "settings/ProfileBlob.h"

#include "base/MemoryProfileStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Byte i is i * 7 + i / 256, cut to 8 bits. The second term shifts the pattern every 256 bytes, so
// the 1024-byte chunks start with 0, 4 and 8 and a swapped or repeated chunk shows up in a
// comparison.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
    return bytes;
}

// One serializer serves both directions. It holds a reference, so the string must outlive it.
ProfileSerializer RawBytes(std::string& bytes) {
    return [&bytes](Archive& archive) {
        if (archive.IsStoring()) {
            archive.WriteBytes(bytes.data(), bytes.size());
        } else {
            // Reads into a local string first: if ReadBytes throws, the caller's bytes keep their
            // old value.
            std::string loaded(archive.Remaining(), '\0');
            archive.ReadBytes(&loaded[0], loaded.size());
            bytes = loaded;
        }
    };
}

class ProfileBlobTest : public ::testing::Test {
protected:
    MemoryProfileStore store;
    // Declared after the store, so the scope ends before the store it points to is destroyed.
    ProfileStoreScope scope{store};
};

TEST_F(ProfileBlobTest, ThreeThousandBytesGoInChunksOf1024And1024And952) {
    std::string image = Pattern(3000);
    ASSERT_TRUE(ProfileBlob("Test", RawBytes(image), true));
    EXPECT_EQ(store.GetInt("Workspace", "TestSize"), 3000u);
    EXPECT_EQ(store.GetBinary("Workspace", "TestData0")->size(), 1024u);
    EXPECT_EQ(store.GetBinary("Workspace", "TestData1")->size(), 1024u);
    EXPECT_EQ(store.GetBinary("Workspace", "TestData2")->size(), 952u);
    // The size is a multiple of nothing here: 3000 - 2 * 1024 leaves 952, and no empty fourth
    // chunk may follow.
    EXPECT_FALSE(store.GetBinary("Workspace", "TestData3"));

    std::string loaded;
    ASSERT_TRUE(ProfileBlob("Test", RawBytes(loaded), false));
    EXPECT_EQ(loaded, image);
}

// The damage is a plain function pointer, so the lambdas in the table cannot capture anything.
struct DamageCase {
    const char* name;
    void (*damage)(MemoryProfileStore&);
};

class ProfileBlobDamage : public ProfileBlobTest, public ::testing::WithParamInterface<DamageCase> {};

// Each case first saves a good image and then spoils one stored value, so the failure can only
// come from that damage. A size of 3001, for instance, asks for a last chunk of 953 bytes where
// 952 are stored.
TEST_P(ProfileBlobDamage, LoadFailsAndLeavesTheObjectUntouched) {
    std::string image = Pattern(3000);
    ASSERT_TRUE(ProfileBlob("Test", RawBytes(image), true));
    GetParam().damage(store);
    std::string object = "untouched";
    EXPECT_FALSE(ProfileBlob("Test", RawBytes(object), false));
    EXPECT_EQ(object, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ProfileBlobDamage,
    ::testing::Values(
        DamageCase{"MissingLastChunk", [](MemoryProfileStore& s) { s.DeleteValue("Workspace", "TestData2"); }},
        DamageCase{"ShortLastChunk",
                   [](MemoryProfileStore& s) { s.SetBinary("Workspace", "TestData2", "abc", 3); }},
        DamageCase{"LongMiddleChunk",
                   [](MemoryProfileStore& s) {
                       // One byte over the full chunk length of 1024.
                       const std::string big(1025, 'x');
                       s.SetBinary("Workspace", "TestData1", big.data(), big.size());
                   }},
        DamageCase{"ChunkOfAnotherKind", [](MemoryProfileStore& s) { s.SetString("Workspace", "TestData0", "x"); }},
        DamageCase{"SizeMissing", [](MemoryProfileStore& s) { s.DeleteValue("Workspace", "TestSize"); }},
        DamageCase{"SizeZero", [](MemoryProfileStore& s) { s.SetInt("Workspace", "TestSize", 0); }},
        DamageCase{"SizeAllOnes", [](MemoryProfileStore& s) { s.SetInt("Workspace", "TestSize", 0xFFFFFFFF); }},
        DamageCase{"SizeLargerThanChunks", [](MemoryProfileStore& s) { s.SetInt("Workspace", "TestSize", 3001); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// 5000 bytes fill Data0 to Data4 and 2000 bytes only Data0 and Data1. The save does not delete the
// rest, so a load must stop at the stored size.
TEST_F(ProfileBlobTest, ALongerEarlierImageLeavesChunksThatAreNotRead) {
    std::string longImage = Pattern(5000);
    ASSERT_TRUE(ProfileBlob("Test", RawBytes(longImage), true, "History"));
    std::string shortImage = Pattern(2000);
    ASSERT_TRUE(ProfileBlob("Test", RawBytes(shortImage), true, "History"));
    EXPECT_TRUE(store.GetBinary("History", "TestData4"));
    std::string loaded;
    ASSERT_TRUE(ProfileBlob("Test", RawBytes(loaded), false, "History"));
    EXPECT_EQ(loaded, shortImage);
}

// The exception comes after four bytes went into the archive. Nothing may reach the store before
// the serializer has finished, and the caller sees false instead of the exception.
TEST_F(ProfileBlobTest, ASerializerThatThrowsWritesNothing) {
    auto failing = [](Archive& archive) {
        archive.WriteU32(1);
        throw ArchiveException(ArchiveException::kGeneric);
    };
    EXPECT_FALSE(ProfileBlob("Test", failing, true));
    EXPECT_EQ(store.ValueCount(), 0u);
}

TEST_F(ProfileBlobTest, AStoreThatRefusesIsReported) {
    std::string image = Pattern(10);
    // Serializing succeeds here, so the false result comes from the refused store writes.
    store.SetReadOnly(true);
    EXPECT_FALSE(ProfileBlob("Test", RawBytes(image), true));
}

TEST_F(ProfileBlobTest, ASerializerThatRefusesTheImageFailsTheLoad) {
    std::string image = Pattern(10);
    ASSERT_TRUE(ProfileBlob("Test", RawBytes(image), true));
    // The pattern starts with the bytes 0, 7, 14 and 21, which do not form this magic number, so
    // ReadHeader rejects an image whose chunks are all intact.
    auto refusing = [](Archive& archive) { archive.ReadHeader(0x12345678, 1); };
    EXPECT_FALSE(ProfileBlob("Test", refusing, false));
}

}  // namespace
