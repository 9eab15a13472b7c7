// The archive's byte layout and its refusals of broken images.
#include "base/Archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pins the archive's bytes against images written out by hand, so a change of layout fails even if
// writing and reading still agree with each other. An Archive made without arguments writes and
// gives its bytes through Image(); one made from a pointer and a size reads. Most tests write,
// compare, then read the same image back, and some check that nothing remains. The broken images
// go the other way: they are only read, and must end in an ArchiveException with the expected
// cause.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    // Taking ints lets a list mix hex values and characters such as 'a' without a narrowing error;
    // the cast then keeps the low eight bits.
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

TEST(Archive, IntegersAreLittleEndian) {
    Archive out;
    out.WriteU8(0x12);
    out.WriteU16(0x3456);
    out.WriteU32(0x789ABCDE);
    out.WriteI32(-2);
    // There is no padding: 1 + 2 + 4 + 4 bytes make 11. 0x3456 is stored as 56 34, and -2 as FE FF
    // FF FF in two's complement.
    EXPECT_EQ(out.Image(), Bytes({0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF}));

    Archive in(out.Image().data(), out.Image().size());
    EXPECT_EQ(in.ReadU8(), 0x12);
    EXPECT_EQ(in.ReadU16(), 0x3456);
    EXPECT_EQ(in.ReadU32(), 0x789ABCDEu);
    EXPECT_EQ(in.ReadI32(), -2);
    EXPECT_EQ(in.Remaining(), 0u);
}

struct StringCase {
    const char* name;
    std::size_t length;
    // Only the length bytes that come before the text, not the text itself.
    std::vector<std::uint8_t> prefix;
};

class ArchiveStringPrefix : public ::testing::TestWithParam<StringCase> {};

TEST_P(ArchiveStringPrefix, WritesTheFrameworkPrefixAndReadsItBack) {
    const StringCase& c = GetParam();
    std::string text(c.length, 'x');
    Archive out;
    out.WriteString(text);
    const std::vector<std::uint8_t>& image = out.Image();
    // The size is asserted first because the next line takes prefix.size() bytes from the image
    // and must not run past its end.
    ASSERT_EQ(image.size(), c.prefix.size() + c.length);
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + c.prefix.size()), c.prefix);

    Archive in(image.data(), image.size());
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_EQ(in.Remaining(), 0u);
}

// A field of all ones announces that a wider length follows, so 255 and 65535 cannot use the
// narrower form themselves. 254 is the single byte FE, 255 is FF and then the 16-bit FF 00, and
// 65535 is FF, FF FF and then four bytes. 70000 is 0x00011170, stored as 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ArchiveStringPrefix,
    ::testing::Values(StringCase{"Empty", 0, Bytes({0x00})}, StringCase{"OneByteMax", 254, Bytes({0xFE})},
                      StringCase{"FirstSixteenBit", 255, Bytes({0xFF, 0xFF, 0x00})},
                      StringCase{"SixteenBitMax", 65534, Bytes({0xFF, 0xFE, 0xFF})},
                      StringCase{"FirstThirtyTwoBit", 65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
                      StringCase{"Large", 70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

TEST(Archive, StringBytesArePassedThroughUnchanged) {
    // In code page 932 the second byte of 表 is 0x5C, the same as a backslash, so any handling of
    // escapes would damage this text.
    const std::string sjis = "漢字\\表";
    Archive out;
    out.WriteString(sjis);
    Archive in(out.Image().data(), out.Image().size());
    EXPECT_EQ(in.ReadString(), sjis);
}

struct BrokenCase {
    const char* name;
    std::vector<std::uint8_t> image;
    // Tells data that runs out (kEndOfFile) from a complete header that is refused (kBadIndex).
    ArchiveException::Cause cause;
};

class ArchiveBrokenImage : public ::testing::TestWithParam<BrokenCase> {};

// Each image is read as: header (magic 0x11223344, newest version 2), then one string.
TEST_P(ArchiveBrokenImage, ThrowsTheArchiveException) {
    const BrokenCase& c = GetParam();
    Archive in(c.image.data(), c.image.size());
    try {
        // Either read may throw, depending on the image; reaching FAIL means both accepted it.
        in.ReadHeader(0x11223344, 2);
        in.ReadString();
        FAIL() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), c.cause);
    }
}

// Version 2 equals the newest accepted and passes, so the string cases get beyond the header,
// while 3 is refused. StringLongerThanImage claims 5 bytes and has 2. HugeStringLength claims
// 0xFFFFFFFF with one byte left, and must still report the end of the data instead of failing in
// an allocation. CutInsideLengthPrefix announces a 16-bit length but holds only one byte of it.
INSTANTIATE_TEST_SUITE_P(
    Images, ArchiveBrokenImage,
    ::testing::Values(
        BrokenCase{"Empty", {}, ArchiveException::kEndOfFile},
        BrokenCase{"HalfMagic", Bytes({0x44, 0x33}), ArchiveException::kEndOfFile},
        BrokenCase{"WrongMagic", Bytes({0x45, 0x33, 0x22, 0x11, 0x01, 0x00, 0x00}), ArchiveException::kBadIndex},
        BrokenCase{"NewerVersion", Bytes({0x44, 0x33, 0x22, 0x11, 0x03, 0x00, 0x00}), ArchiveException::kBadIndex},
        BrokenCase{"StringLongerThanImage", Bytes({0x44, 0x33, 0x22, 0x11, 0x02, 0x00, 0x05, 'a', 'b'}),
                   ArchiveException::kEndOfFile},
        BrokenCase{"HugeStringLength",
                   Bytes({0x44, 0x33, 0x22, 0x11, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}),
                   ArchiveException::kEndOfFile},
        BrokenCase{"CutInsideLengthPrefix", Bytes({0x44, 0x33, 0x22, 0x11, 0x02, 0x00, 0xFF, 0x10}),
                   ArchiveException::kEndOfFile}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(Archive, HeaderGivesTheStoredVersion) {
    Archive out;
    out.WriteHeader(0x49545241, 1);
    EXPECT_EQ(out.Image(), Bytes({0x41, 0x52, 0x54, 0x49, 0x01, 0x00}));
    Archive in(out.Image().data(), out.Image().size());
    // The argument is an upper limit; the version returned is the stored 1, not the 3 passed in.
    EXPECT_EQ(in.ReadHeader(0x49545241, 3), 1);
}

TEST(Archive, WrongDirectionIsRefused) {
    Archive out;
    EXPECT_THROW(out.ReadU8(), ArchiveException);
    const std::uint8_t byte = 0;
    // The image has a byte left to read, so the refused write is due to the archive's direction
    // and not to an empty image.
    Archive in(&byte, 1);
    EXPECT_THROW(in.WriteU8(1), ArchiveException);
}

}  // namespace
