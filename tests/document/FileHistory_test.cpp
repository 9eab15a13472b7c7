// The file history: its "TXFH" bytes, the most recent first with at most maximum entries,
// paths in either letter case as one entry, refused and damaged blobs.
#include "document/FileHistory.h"

#include "base/MemoryProfileStore.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pins the stored form of the file history and the way its list behaves. Store and LoadImage pass
// byte images through Serialize, while Open and Remember drive Update, so the tests reach the list
// through the same calls for storing, loading, opening and remembering. Expected images are put
// together by hand from a header and length-prefixed entries, then compared byte for byte or
// damaged on purpose. Most tests use a list of their own; the one for the settings part works on
// the shared FileHistory() and therefore fills it with odd values before loading.
std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// Serialize works in both directions: an archive made without data collects bytes, one made over
// an image (see LoadImage) supplies them.
std::vector<std::uint8_t> Store(TxFileHistory& history) {
    Archive archive;
    history.Serialize(archive);
    return archive.Image();
}

void LoadImage(TxFileHistory& history, const std::vector<std::uint8_t>& image) {
    Archive archive(image.data(), image.size());
    history.Serialize(archive);
}

// With the fourth argument true, Update writes the remembered language and tab width into its
// reference arguments; they are dropped here because only the order of the list matters.
void Open(TxFileHistory& history, const std::string& path) {
    std::string language;
    int tab = 0;
    history.Update(path, language, tab, true, false);
}

// With the fourth argument false, Update takes language and tab as the values to keep. The
// language comes by value because Update needs a string it can refer to, which a literal is not.
void Remember(TxFileHistory& history, const std::string& path, std::string language, int tab) {
    history.Update(path, language, tab, false, false);
}

// Header with display options 0, maximum 100 and count entries.
std::string Header(char count) {
    // The explicit length 18 keeps the zero bytes, which would otherwise end the string early. The
    // maximum therefore sits at offset 14 and the count at offset 18, the places later tests
    // overwrite.
    return std::string("TXFH\x01\x00" "\0\0\0\0" "\0\0\0\0" "\x64\0\0\0", 18) + std::string(1, count) +
           std::string(3, '\0');
}

TEST(FileHistory, GoldenBytesOfAShortAndALongPath) {
    const std::string shortPath = "C:\\表\\a.c";  // 表 has the trail byte 5C
    const std::string longPath = "C:\\" + std::string(297, 'x');  // 300 bytes: FF and 16 bits
    TxFileHistory history;
    Remember(history, longPath, "TEXT", 8);
    Remember(history, shortPath, "C", 4);
    // The path remembered last comes first. Its length byte 9 counts the kanji as two bytes, and
    // 300 is 0x012C, stored low byte first as 2C 01. The break before "C" is needed, since C is a
    // hex digit and would join the escape \x01.
    const std::string expected = Header(2) + "\x09" + shortPath + "\x01" "C" "\x04" + "\xFF\x2C\x01" + longPath +
                                 "\x04" "TEXT" "\x08";
    EXPECT_EQ(Bytes(expected), Store(history));

    TxFileHistory loaded;
    LoadImage(loaded, Bytes(expected));
    ASSERT_EQ(2u, loaded.GetEntries().size());
    EXPECT_EQ(shortPath, loaded.GetEntries().front().extension);
    EXPECT_EQ("C", loaded.GetEntries().front().language);
    EXPECT_EQ(4, loaded.GetEntries().front().tabWidth);
    EXPECT_EQ(longPath, loaded.GetEntries().back().extension);
    EXPECT_EQ(Bytes(expected), Store(loaded));
}

TEST(FileHistory, KeepsTheHundredMostRecentlyOpened) {
    TxFileHistory history;
    // Runs 101 times against the default maximum of 100, so exactly one entry, file0, has to fall
    // off the end.
    for (int i = 0; i <= 100; ++i) Open(history, "C:\\file" + std::to_string(i) + ".txt");
    ASSERT_EQ(100u, history.GetEntries().size());
    EXPECT_EQ("C:\\file100.txt", history.GetEntries().front().extension);
    EXPECT_EQ("C:\\file1.txt", history.GetEntries().back().extension);
    EXPECT_EQ(nullptr, history.Find("C:\\file0.txt"));
}

TEST(FileHistory, PathsInOtherLetterCaseAreOneEntry) {
    TxFileHistory history;
    Remember(history, "C:\\Dir\\Ａ.txt", "C", 4);  // full-width letters fold too
    Open(history, "C:\\other.txt");
    std::string language;
    int tab = 0;
    EXPECT_TRUE(history.Update("c:\\DIR\\ａ.TXT", language, tab, true, false));
    EXPECT_EQ("C", language);
    EXPECT_EQ(4, tab);
    ASSERT_EQ(2u, history.GetEntries().size());
    // The entry moved to the front but kept the spelling it was first stored with, not that of the
    // later call.
    EXPECT_EQ("C:\\Dir\\Ａ.txt", history.GetEntries().front().extension);
}

TEST(FileHistory, StoringKeepsThePlaceAndNoAddAddsNothing) {
    TxFileHistory history;
    Open(history, "a");
    Open(history, "b");
    Remember(history, "a", "PERL", 4);
    EXPECT_EQ("b", history.GetEntries().front().extension);
    // Values other than empty and 0, so that the last two checks show Update really clearing them.
    std::string language = "C";
    int tab = 2;
    EXPECT_FALSE(history.Update("c", language, tab, false, true));
    EXPECT_EQ(2u, history.GetEntries().size());
    // A new path being opened gives the caller empty values.
    EXPECT_TRUE(history.Update("d", language, tab, true, false));
    EXPECT_EQ("", language);
    EXPECT_EQ(0, tab);
}

struct RefusalCase {
    const char* name;
    std::string image;
};

// Both images are 22 bytes, as long as a header with no entries, so the refusal comes from the
// version or the magic and not from running out of data.
const RefusalCase kRefusals[] = {
    {"Version2", std::string("TXFH\x02\x00", 6) + std::string(16, '\0')},
    {"OtherMagic", std::string("TXFG\x01\x00", 6) + std::string(16, '\0')},
};

class FileHistoryRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FileHistoryRefusal, EmptiesTheListAndThrowsBadIndex) {
    TxFileHistory history;
    // Gives the list something to lose; an empty list would pass the last check without being
    // cleared.
    Open(history, "kept before");
    try {
        LoadImage(history, Bytes(GetParam().image));
        FAIL() << "accepted";
    } catch (const ArchiveException& error) {
        EXPECT_EQ(ArchiveException::kBadIndex, error.cause());
    }
    EXPECT_TRUE(history.GetEntries().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FileHistoryRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileHistory, RefusedBlobStartsWithTheDefaults) {
    MemoryProfileStore store;
    const std::string image = std::string("TXFH\x02\x00", 6) + std::string(16, '\0');
    store.SetInt("History", "FileHistSize", static_cast<std::uint32_t>(image.size()));
    store.SetBinary("History", "FileHistData0", image.data(), image.size());
    // Neither the maximum 5 nor the entry matches the defaults, so a load that left the old state
    // in place after the refusal would be noticed.
    FileHistory().SetMaximum(5);
    Open(FileHistory(), "stale");
    FileHistorySettingsPart().load(store);
    EXPECT_TRUE(FileHistory().GetEntries().empty());
    EXPECT_EQ(100, FileHistory().Maximum());
}

TEST(FileHistory, StoredMaximumIsClamped) {
    const std::pair<std::int32_t, int> cases[] = {{-5, 1}, {0, 1}, {100, 100}, {0x7FFFFFFF, 10000}};
    for (const auto& c : cases) {
        // One entry: path "a" with length 1, an empty language and tab width 0. The length 4 is
        // spelled out because two of the bytes are zero.
        std::string image = Header(1) + std::string("\x01" "a" "\x00" "\x00", 4);
        // Writes the maximum low byte first over offsets 14 to 17; -5 becomes FB FF FF FF and must
        // load as 1.
        for (int i = 0; i < 4; ++i) image[14 + i] = static_cast<char>((c.first >> (8 * i)) & 0xFF);
        TxFileHistory history;
        LoadImage(history, Bytes(image));
        EXPECT_EQ(c.second, history.Maximum()) << c.first;
        Open(history, "b");
        Open(history, "c");
        EXPECT_LE(history.GetEntries().size(), static_cast<std::size_t>(c.second));
    }
}

TEST(FileHistory, TruncatedAndHugeCountsThrow) {
    // A count of 0x7FFFFFFF with no entry bytes behind it; the other image announces a path of 5
    // bytes and holds 2.
    std::string huge = Header(0);
    huge[18] = '\xFF';
    huge[19] = '\xFF';
    huge[20] = '\xFF';
    huge[21] = '\x7F';
    const std::string truncated = Header(2) + "\x05" "ab";
    for (const std::string& image : {huge, truncated}) {
        TxFileHistory history;
        EXPECT_THROW(LoadImage(history, Bytes(image)), ArchiveException);
    }
}

}  // namespace
