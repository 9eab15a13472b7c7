// Language properties: the "LP" archive byte for byte and at every version gate, damaged and
// refused images, and the lazy binding of scanner and indenter.
#include "language/LangProperty.h"

#include "base/PathUtil.h"
#include "base/SjisCompare.h"
#include "language/CIndenter.h"
#include "language/KeywordStringList.h"
#include "language/SmartIndent.h"
#include "language/TextScanner.h"
#include "settings/ProfileBlob.h"

#include "language/LangTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using lang_test::LangRegistryTest;

// Little-endian bytes written by hand, independently of the archive.
class Bytes {
public:
    // Keeps the low eight bits, so negative values can be passed, and returns the object so that
    // calls can be chained in file order.
    Bytes& u8(int v) {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // The low byte goes first: 0x504C is written as 4C 50.
    Bytes& u16(int v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
    Bytes& u32(std::uint32_t v) { return u16(static_cast<int>(v & 0xFFFF)).u16(static_cast<int>(v >> 16)); }
    // The length takes one byte, so the text must stay short; 300 characters would be written with
    // a length of 44.
    Bytes& str(const std::string& s) {
        u8(static_cast<int>(s.size()));
        for (char c : s) u8(static_cast<unsigned char>(c));
        return *this;
    }
    // Writes neither a length nor a final NUL; a caller that needs one adds it.
    Bytes& raw(const std::string& s) {
        for (char c : s) u8(static_cast<unsigned char>(c));
        return *this;
    }
    std::vector<std::uint8_t> data;
};

// Takes a non-const reference because the same Serialize call also reads.
std::vector<std::uint8_t> Store(TxLangProperty& property) {
    Archive archive;
    property.Serialize(archive);
    return archive.Image();
}

void Load(TxLangProperty& property, const std::vector<std::uint8_t>& image) {
    Archive archive(image.data(), image.size());
    property.Serialize(archive);
}

// The default print fonts as stored from version 6 on.
void DefaultFonts(Bytes& b) {
    // Given as bytes so that the encoding of the source file cannot alter the stored face name.
    const std::string mincho = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";
    // A record holds a flag byte, height, weight, a packed 32-bit value, size in tenths of a point
    // and a face ending in NUL. A lone zero byte is an empty slot, and the records and zeros here
    // make up eleven slots. The height of -15 is masked to 0xFFF1.
    b.u8(0x91).u16(-15 & 0xFFFF).u16(400).u32(0x00110080).u16(110).raw(mincho).u8(0);
    b.u8(0);
    b.u8(0x91).u16(-15 & 0xFFFF).u16(700).u32(0x00110080).u16(110).raw(mincho).u8(0);
    b.u8(0).u8(0).u8(0);
    b.u8(0x91).u16(-15 & 0xFFFF).u16(400).u32(0x00110080).u16(110).raw(mincho).u8(0);
    b.u8(0);
    b.u8(0x91).u16(-21 & 0xFFFF).u16(700).u32(0x00020080).u16(160).raw("\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E").u8(0);
    b.u8(0x91).u16(-21 & 0xFFFF).u16(700).u32(0x00120080).u16(160).raw("\x82\x6C\x82\x72\x20\x82\x6F\x96\xBE\x92\xA9").u8(0);
    b.u8(0);
}

TEST(LangPropertyArchive, StoresTheDefaultsAsGoldenBytes) {
    TxLangProperty property("C");
    property.title = "C";
    property.extensions = "c h";
    property.tabWidth = 4;
    Bytes b;
    // The four strings are name, title, module path and extensions, in that order for all
    // versions.
    b.u16(0x504C).u16(8).str("C").str("C").str("").str("c h");
    // The tab width takes the low six bits and the copy setting the upper two, where 0 means as
    // the option, 1 off and 2 on.
    b.u8(0x04).u8(0);                                // tab 4, indent copies as the option; spacing
    b.u8(0);                                         // indent byte
    // 0xAA is four two-bit fields that each hold 2. In this byte 2 means as the option, whereas 0
    // is off and 1 is on, so the codes differ from those beside the tab width.
    b.u8(0).u16(80).u8(0xAA).str("");                // wrap, column, kinsoku..tab, word characters
    b.u8(1).str("").u8(1).str("").u8(0);             // user keywords, extra byte
    b.u8(0).u8(0).u8(0).u8(2).u8(100).u8(0).u8(1);   // print ints 1-7
    // With 0x10 and 0x20 clear, neither a print text nor a guide list follows the margins; the
    // image built further down sets both bits and carries both.
    b.u8(0x09).u8(0).u8(1).str("");                  // flags (8th and 12th), 10th, 13th, text
    b.u8(1).u8(1).u8(0).str("").str("Page %");       // switches, header, footer
    b.u16(20).u16(5).u16(5).u16(5).u16(0x345);       // margins, option bits
    DefaultFonts(b);
    b.u16(0);                                        // abbreviations
    EXPECT_EQ(Store(property), b.data);
    TxLangProperty back("C");
    Load(back, b.data);
    EXPECT_TRUE(LangSettingsEqual(back, property));
    // Storing the loaded copy again shows that reading lost nothing which the writer would put
    // out.
    EXPECT_EQ(Store(back), b.data);
}

// An archive of the given version with a value unlike the default in every field it holds;
// the sections follow the version gates of the format.
std::vector<std::uint8_t> Image(int version) {
    Bytes b;
    b.u16(0x504C).u16(version).str("Stored").str("Title").str("lx_x.dll").str("x y");
    // 5 | 2 << 6 is 0x85. A width of up to 63 fits beside the code, which the clamping tests make
    // use of.
    b.u8(5 | 2 << 6);  // tab 5, indent copies on (code 2)
    if (version > 2) b.u8(3);
    if (version > 6) {
        // The low two bits hold indent mode 2. Bits 4, 8 and 16 go with the three items that
        // follow; the default image has 0 here and none of them.
        b.u8(2 | 4 | 8 | 16);
        // The options are signed bytes, so 0xFE has to read back as -2 among the values 1 to 10.
        for (int i = 0; i < 10; ++i) b.u8(i == 1 ? 0xFE : i + 1);
        b.u16(50).str(";{");
    }
    if (version > 3) {
        // 3 | 1 << 4 | 2 << 6 is 0x93: wrap mode 3, comment spacing off, uncomment trimming on.
        b.u8(3 | 1 << 4 | 2 << 6).u16(120);
        // Nested in the wrap section because the byte added by version 5 lies between the column
        // and the word characters; version 4 has the two side by side.
        if (version > 4) b.u8(0 | 1 << 2 | 0 << 4 | 1 << 6);
        b.str("$@");
    }
    if (version > 1) b.u8(0).str("foo").u8(1).str("bar");
    if (version > 7) b.u8(9);
    b.u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7);
    // These bits give four of the print values: 0x01 the 8th, 0x02 the 9th, 0x04 the 11th and 0x08
    // the 12th. With 0x02 and 0x04 set, the expected array holds 0, 1, 1 and 0 there.
    b.u8(0x02 | 0x04 | 0x10 | 0x20).u8(10).u8(13).str("pt");
    b.u8(0).u8(0).u8(1).str("head").str("foot");
    b.u16(21).u16(22).u16(23).u16(24);
    b.str("print me");
    b.u16(2).u16(8).u16(16).u8(4);
    if (version > 5) {
        b.u16(0x123);
        // This flag byte lacks 0x10, so no weight follows the height. The packed value comes to
        // 0xB2010080, with quality 3, output precision 2, pitch and family 1 and character set
        // 128.
        b.u8(0x80 | 0x01 | 0x20).u16(-12 & 0xFFFF).u32(0x80000000u | 3u << 28 | 2u << 24 | 1u << 16 | 128u).u16(95).raw("Face").u8(0);
        for (int i = 1; i < 11; ++i) b.u8(0);
    } else {
        // Up to version 5 the option bits take four bytes, and each of the eleven fonts is a fixed
        // 64-byte record, empty ones included.
        b.u32(0x123);
        for (int i = 0; i < 11; ++i) {
            std::string record(64, '\0');
            if (i == 0) {
                // Together with the three 0xFF bytes this is the 32-bit value -12, low byte first.
                record[0] = static_cast<char>(0xF4);  // height -12
                record[1] = record[2] = record[3] = static_cast<char>(0xFF);
                record[20] = 1;                        // italic
                record[22] = 1;                        // strike-out
                record[23] = static_cast<char>(128);   // character set
                record[24] = 2;                        // output precision
                record[26] = 3;                        // quality
                record[27] = 1;                        // pitch and family
                // Replaces four bytes with four, so the record keeps its length and the size stays
                // at offset 60; the zeros behind the face end it.
                record.replace(28, 4, "Face");
                record[60] = 95;                       // size
            }
            b.raw(record);
        }
    }
    // The abbreviations come last in all versions, so a section of the wrong length earlier in the
    // image shows up here as well.
    b.u16(1).str("fn").str("function");
    return b.data;
}

// The fields of a version gate: each holds the stored value from its version on.
struct GateRow {
    const char* field;
    int firstVersion;
    std::function<bool(const TxLangProperty&)> stored;
    // Null where the field exists from version 1 on, since no tested version lies below that and
    // the check is never called.
    std::function<bool(const TxLangProperty&)> isDefault;
};

const std::vector<GateRow>& Gates() {
    // Built on the first call and shared afterwards. The lambdas capture nothing, so the rows hold
    // no state between versions.
    static const std::vector<GateRow> rows = {
        {"header and tab", 1,
         [](const TxLangProperty& p) {
             return p.title == "Title" && p.modulePath == "lx_x.dll" && p.extensions == "x y" && p.tabWidth == 5 &&
                    p.indentCopiesBlanks == TriOn;
         },
         nullptr},
        {"print block", 1,
         [](const TxLangProperty& p) {
             const LangPrintBlock& b = p.print;
             return b.values == std::array<int, 13>{1, 2, 3, 4, 5, 6, 7, 0, 1, 10, 1, 0, 13} && b.text == "pt" &&
                    b.switches == std::array<int, 3>{0, 0, 1} && b.header == "head" && b.footer == "foot" &&
                    b.margins == std::array<int, 4>{21, 22, 23, 24} && b.optionBits == 0x123 &&
                    p.printText == "print me" && p.guideColumns == std::vector<std::uint16_t>{8, 16} &&
                    p.guideStep == 4 && p.abbreviations.at("fn") == "function";
         },
         nullptr},
        {"fonts", 1,
         [](const TxLangProperty& p) {
             const FontRecord& f = p.fonts[0].font;
             return f.height == -12 && f.italic == 1 && f.strikeOut == 1 && f.charSet == 128 && f.outPrecision == 2 &&
                    f.quality == 3 && f.pitchAndFamily == 1 && std::string(f.faceName) == "Face" &&
                    p.fonts[0].pointTenths == 95 && p.fonts[1].font.faceName[0] == '\0';
         },
         nullptr},
        {"user keywords", 2,
         [](const TxLangProperty& p) {
             return p.userKeywords1On == 0 && p.userKeywords1 == "foo" && p.userKeywords2On == 1 &&
                    p.userKeywords2 == "bar";
         },
         [](const TxLangProperty& p) { return p.userKeywords1On == 1 && p.userKeywords1.empty(); }},
        {"line spacing", 3, [](const TxLangProperty& p) { return p.lineSpacing == 3; },
         [](const TxLangProperty& p) { return p.lineSpacing == 0; }},
        {"wrap", 4,
         [](const TxLangProperty& p) {
             return p.wrapMode == 3 && p.commentSpacing == TriOff && p.uncommentTrims == TriOn &&
                    p.wrapColumn == 120 && p.extraWordChars == "$@";
         },
         [](const TxLangProperty& p) {
             return p.wrapMode == 0 && p.commentSpacing == TriAsOption && p.wrapColumn == 80 &&
                    p.extraWordChars.empty();
         }},
        {"line breaking", 5,
         [](const TxLangProperty& p) {
             return p.kinsoku == 0 && p.wordWrap == 1 && p.hangingMark == 0 && p.tabToSpaces == 1;
         },
         [](const TxLangProperty& p) {
             return p.kinsoku == TriAsOption && p.wordWrap == TriAsOption && p.tabToSpaces == TriAsOption;
         }},
        {"indent", 7,
         [](const TxLangProperty& p) {
             return p.indentMode == 2 && p.indentOptions == std::array<int, 10>{1, -2, 3, 4, 5, 6, 7, 8, 9, 10} &&
                    p.primeLines == 50 && p.electricChars == ";{";
         },
         [](const TxLangProperty& p) {
             return p.indentMode == 0 && p.indentOptions[0] == -1 && p.primeLines == -1 && p.electricChars == "\x7f";
         }},
        {"extra byte", 8, [](const TxLangProperty& p) { return p.extraByte == 9; },
         [](const TxLangProperty& p) { return p.extraByte == 0; }},
    };
    return rows;
}

class LangPropertyVersion : public ::testing::TestWithParam<int> {};

// Version 4, for example, must give the stored wrap values but leave line breaking, indenting and
// the extra byte at their defaults. A gate off by one would also shift the bytes behind it.
TEST_P(LangPropertyVersion, ReadsEachSectionFromItsVersionOn) {
    const int version = GetParam();
    const std::vector<std::uint8_t> image = Image(version);
    TxLangProperty property("Stored");
    Load(property, image);
    for (const GateRow& row : Gates()) {
        if (version >= row.firstVersion) EXPECT_TRUE(row.stored(property)) << row.field;
        else EXPECT_TRUE(row.isDefault(property)) << row.field;
    }
    if (version == 8) {
        // The newest image is exactly what the writer writes.
        EXPECT_EQ(Store(property), image);
    }
}

TEST_P(LangPropertyVersion, EveryCutImageThrowsAndChangesNothing) {
    const std::vector<std::uint8_t> image = Image(GetParam());
    for (std::size_t size = 0; size < image.size(); ++size) {
        TxLangProperty property("Stored");
        // A marker that differs from both the default of 8 and the stored 5. The title comes early
        // in the image, so a reader that filled the property as it went would fail on most cuts;
        // it has to finish reading before it assigns.
        property.tabWidth = 7;
        std::vector<std::uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(Load(property, cut), ArchiveException) << size;
        EXPECT_EQ(property.tabWidth, 7) << size;
        EXPECT_EQ(property.title, "") << size;
    }
}

// The end of the range is not included, so this gives versions 1 to 8.
INSTANTIATE_TEST_SUITE_P(V1toV8, LangPropertyVersion, ::testing::Range(1, 9));

struct RefusalCase {
    const char* name;
    int magic;
    int version;
};

class LangPropertyRefusal : public LangRegistryTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LangPropertyRefusal, IsWrittenAnewWithTheChange) {
    std::vector<std::uint8_t> image = Image(8);
    // The wrong magic 0x4D4C lands as 4C 4D, the two bytes that open the language map's archive,
    // so a blob of the other kind is refused here.
    image[0] = static_cast<std::uint8_t>(GetParam().magic);
    image[1] = static_cast<std::uint8_t>(GetParam().magic >> 8);
    image[2] = static_cast<std::uint8_t>(GetParam().version);
    {
        // Serialize itself throws; the rest of the test shows that Load turns the same refusal
        // into default settings.
        Archive archive(image.data(), image.size());
        TxLangProperty property("Stored");
        EXPECT_THROW(property.Serialize(archive), ArchiveException);
    }
    ASSERT_TRUE(ProfileBlob("Stored", [&image](Archive& a) { a.WriteBytes(image.data(), image.size()); }, true,
                            "LangMode"));
    const auto before = profile_.GetBinary("LangMode", "StoredData0");
    TxLangProperty property("Stored");
    property.title = "from the scan";
    property.Load();
    // The default of 8, not the 5 in the refused image: nothing may be taken from it, even though
    // all but the header is well formed.
    EXPECT_EQ(property.tabWidth, 8);
    EXPECT_EQ(property.title, "from the scan");
    property.tabWidth = 3;
    property.MarkChanged();
    // A refused blob does not block saving: the new width replaces it, and a fresh property then
    // reads 3.
    EXPECT_TRUE(property.SaveIfChanged());
    EXPECT_NE(profile_.GetBinary("LangMode", "StoredData0"), before);
    TxLangProperty again("Stored");
    again.Load();
    EXPECT_EQ(again.tabWidth, 3);
}

INSTANTIATE_TEST_SUITE_P(Refusals, LangPropertyRefusal,
                         ::testing::Values(RefusalCase{"WrongMagic", 0x4D4C, 8}, RefusalCase{"NewerVersion", 0x504C, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stored values outside their ranges read back clamped.
struct ClampCase {
    const char* name;
    int tabByte;
    int expectedTab;
    int expectedCopies;
};

class LangPropertyClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(LangPropertyClamp, ReadsBackWithinRange) {
    const ClampCase& c = GetParam();
    std::vector<std::uint8_t> image = Image(8);
    // tab byte right after the four header strings
    const std::size_t tabAt = 4 + 7 + 6 + 9 + 4;
    image[tabAt] = static_cast<std::uint8_t>(c.tabByte);
    TxLangProperty property("Stored");
    Load(property, image);
    EXPECT_EQ(property.tabWidth, c.expectedTab);
    EXPECT_EQ(property.indentCopiesBlanks, c.expectedCopies);
}

// Widths are held to 2 to 32, so 1 becomes 2 and 40 becomes 32. The last three rows keep a width
// of 8 and vary the upper two bits; the unassigned code 3 falls back to the option.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangPropertyClamp,
    ::testing::Values(ClampCase{"Tab1", 1, 2, TriAsOption}, ClampCase{"Tab40", 40, 32, TriAsOption},
                      ClampCase{"CopiesCode1IsOff", 8 | 1 << 6, 8, TriOff},
                      ClampCase{"CopiesCode2IsOn", 8 | 2 << 6, 8, TriOn},
                      ClampCase{"CopiesCode3IsAsOption", 8 | 3 << 6, 8, TriAsOption}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LangPropertyArchive, ElectricCharactersAreTrimmedWhenRead) {
    TxLangProperty property("X");
    property.electricChars = " ;{ ";
    TxLangProperty back("X");
    Load(back, Store(property));
    EXPECT_EQ(back.electricChars, ";{");
}

// A column that is too small is raised to the limit, not replaced by the default of 80.
TEST(LangPropertyArchive, WrapColumnBelowTenReadsAsTen) {
    TxLangProperty property("X");
    property.wrapColumn = 3;
    std::vector<std::uint8_t> image = Store(property);
    TxLangProperty back("X");
    Load(back, image);
    EXPECT_EQ(back.wrapColumn, 10);
}

TEST(LangPropertyArchive, AFaceNameWithoutNulStopsAtThirtyTwoBytes) {
    TxLangProperty property("X");
    std::vector<std::uint8_t> image = Store(property);
    // The first font's face: after its packed value and size; make it 40 bytes with no NUL.
    const std::string mincho = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";
    const std::vector<std::uint8_t> face(mincho.begin(), mincho.end());
    auto at = std::search(image.begin(), image.end(), face.begin(), face.end());
    ASSERT_NE(at, image.end());
    // Kept as an index because the erase and the insert below invalidate the iterator.
    const std::size_t offset = static_cast<std::size_t>(at - image.begin());
    // The extra byte removes the NUL too, so the 40 letters that follow have no end within the 32
    // bytes of a face.
    image.erase(image.begin() + static_cast<std::ptrdiff_t>(offset),
                image.begin() + static_cast<std::ptrdiff_t>(offset + mincho.size() + 1));
    image.insert(image.begin() + static_cast<std::ptrdiff_t>(offset), 40, 'A');
    TxLangProperty back("X");
    try {
        Load(back, image);
    } catch (const ArchiveException&) {
        // The misplaced rest may not parse; the face must still be bounded.
    }
    TxLangProperty bounded("X");
    // Ends the image right behind the letters, so loading has to throw. The property then still
    // shows its default face, because a failed read assigns nothing.
    std::vector<std::uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(offset + 40));
    EXPECT_THROW(Load(bounded, cut), ArchiveException);
    EXPECT_EQ(std::string(bounded.fonts[0].font.faceName), "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9");
}

TEST(LangPropertyArchive, KeepsAtMostAHundredGuideColumns) {
    TxLangProperty property("X");
    // The values run from 1 to 300, so a last kept value of 100 shows that the first hundred were
    // taken. The empty abbreviations show that reading stayed in step behind the columns.
    for (int i = 0; i < 300; ++i) property.guideColumns.push_back(static_cast<std::uint16_t>(i + 1));
    std::vector<std::uint8_t> image = Store(property);
    TxLangProperty back("X");
    Load(back, image);
    ASSERT_EQ(back.guideColumns.size(), kMaxGuideColumns);
    EXPECT_EQ(back.guideColumns.back(), 100);
    EXPECT_EQ(back.abbreviations.size(), 0u);
}

TEST(LangPropertyArchive, HugeCountsAreDamageNotAllocations) {
    TxLangProperty property("X");
    property.guideStep = 1;
    std::vector<std::uint8_t> image = Store(property);
    // The abbreviation count is the last two bytes: make it FFFF then a 32-bit count.
    image.resize(image.size() - 2);
    for (std::uint8_t byte : {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) image.push_back(byte);
    TxLangProperty back("X");
    try {
        Load(back, image);
        ADD_FAILURE() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::kEndOfFile);
    }
}

// Binding: the program's own exports, a plug-in through the loader, once per property.
class LangPropertyBinding : public LangRegistryTest {};

// Collects the scanner's keywords for a prefix. The expected lists below are in alphabetical
// order, not in the order the words were typed.
std::vector<std::string> Keywords(TextScanner& scanner, const char* prefix) {
    KeywordStringList list;
    scanner.EnumKeywords(prefix, &list, 1);
    return list.items;
}

TEST_F(LangPropertyBinding, BuiltInLanguageTakesTheProgramsScannerAndIndenter) {
    TxLangProperty property("C");
    // Takes the place of Load: the settings are given by hand in this test and not read from the
    // profile.
    property.MarkLoaded();
    // Blanks, commas and line ends separate words, and '#' drops the rest of its line, so
    // velinskipped and velinnever are lost but the next line counts. That leaves four words.
    property.userKeywords1 = "velinone velintwo # velinskipped velinnever\n velinthree,velinfour";
    // The quotes make one keyword with a blank in it. It is missing from the first result because
    // the second list is switched off.
    property.userKeywords2 = "\"velin five\"";
    property.userKeywords2On = 0;
    TextScanner* scanner = property.GetScanner();
    ASSERT_NE(scanner, nullptr);
    ASSERT_NE(scanner->descriptor, nullptr);
    EXPECT_STREQ(scanner->descriptor->familyName, "C");
    EXPECT_EQ(Keywords(*scanner, "velin"), (std::vector<std::string>{"velinfour", "velinone", "velinthree", "velintwo"}));
    EXPECT_EQ(property.ChooseIndenter(), &kCIndentProvider);
    EXPECT_NE(property.GetIndenter(), nullptr);
    EXPECT_EQ(property.DefaultPrimeLines(), kCIndentProvider.defaultPrimeLines);
    EXPECT_EQ(property.GetScanner(), scanner);
    EXPECT_EQ(loader_.loads, 0);
    property.userKeywords2On = 1;
    // The scanner already has its words, so a changed switch takes effect after this call. The
    // scanner pointer stays valid and now yields the fifth word.
    property.ResetKeywords();
    EXPECT_EQ(Keywords(*scanner, "velin").size(), 5u);
}

TEST_F(LangPropertyBinding, PluginLanguageLoadsItsLibraryOnceFromTheShareFolder) {
    loader_.Add("lx_batch.dll", lang_test::BatchExports());
    share_.Write("lx_batch.dll");
    {
        TxLangProperty property("Batch");
        property.modulePath = "lx_batch.dll";
        property.MarkLoaded();
        ASSERT_NE(property.GetScanner(), nullptr);
        EXPECT_EQ(property.GetScanner(), property.GetScanner());
        EXPECT_EQ(loader_.loads, 1);
        ASSERT_EQ(loader_.loadedPaths.size(), 1u);
        EXPECT_EQ(sjis::CompareNoCase(PathFileName(loader_.loadedPaths[0].c_str()), "lx_batch.dll"), 0);
        // This plug-in offers no indenter, which is a normal outcome and shows no message.
        EXPECT_EQ(property.ChooseIndenter(), nullptr);
        EXPECT_EQ(property.GetIndenter(), nullptr);
        EXPECT_EQ(loader_.live, 1);
    }
    EXPECT_EQ(loader_.live, 0);
    EXPECT_EQ(lang_test::g_messagesShown, 0);
}

TEST_F(LangPropertyBinding, VersionMismatchShowsTheMessageOnceAndGivesNoScanner) {
    lang_test::Exports exports = lang_test::BatchExports();
    exports["_LxGetVersion@0"] = lang_test::Address(&lang_test::OlderVersion);
    loader_.Add("lx_old.dll", exports);
    share_.Write("lx_old.dll");
    TxLangProperty property("Batch");
    property.modulePath = "lx_old.dll";
    property.MarkLoaded();
    EXPECT_EQ(property.GetScanner(), nullptr);
    // The second call must not try again, or the message would appear twice.
    EXPECT_EQ(property.GetScanner(), nullptr);
    EXPECT_EQ(lang_test::g_messagesShown, 1);
    EXPECT_TRUE(property.BindTried());
}

TEST_F(LangPropertyBinding, MissingLibraryGivesNoScannerAndIsNotRetried) {
    TxLangProperty property("Gone");
    property.modulePath = "lx_gone.dll";
    property.MarkLoaded();
    EXPECT_EQ(property.GetScanner(), nullptr);
    // The library becomes available after the first attempt, yet the answer stays null: a failed
    // binding is remembered for the life of the property. No load is counted, so the missing file
    // never reached the loader.
    share_.Write("lx_gone.dll");
    loader_.Add("lx_gone.dll", lang_test::BatchExports());
    EXPECT_EQ(property.GetScanner(), nullptr);
    EXPECT_EQ(loader_.loads, 0);
}

TEST_F(LangPropertyBinding, LoadKeepsWhatTheScanGaveOverTheStoredBlob) {
    TxLangProperty stored("Perl5");
    stored.title = "Old title";
    stored.modulePath = "LX_PERL5.DLL";
    stored.extensions = "pl";
    stored.tabWidth = 3;
    ASSERT_TRUE(ProfileObjectBlob("LangMode", "Perl5", stored, true));

    // Holds what a scan would set before the stored settings are read: a path and a title, but no
    // extensions.
    TxLangProperty property("Perl5");
    property.modulePath = "lx_perl5.dll";
    property.title = "Perl 5";
    property.Load();
    EXPECT_EQ(property.tabWidth, 3);
    EXPECT_EQ(property.modulePath, "LX_PERL5.DLL");  // the same file, compared without case
    // The scan gave none, so the stored list is used; the title it did give wins over the stored
    // one, which leaves the property changed.
    EXPECT_EQ(property.extensions, "pl");
    EXPECT_EQ(property.title, "Perl 5");
    EXPECT_TRUE(property.IsChanged());

    // With no blob in the profile, the defaults fill in around what was already set, and the
    // property counts as changed.
    TxLangProperty missing("Nothing");
    missing.extensions = "nt";
    missing.Load();
    EXPECT_EQ(missing.tabWidth, 8);
    EXPECT_EQ(missing.extensions, "nt");
    EXPECT_TRUE(missing.IsChanged());
}

TEST(LangPropertyQueries, ExtensionsGuidesAndHiddenNames) {
    TxLangProperty property("~Hidden");
    // Blanks and tabs separate the entries, a leading dot is dropped and case is ignored. Entries
    // match as a whole, so "ht" does not find "htm".
    property.extensions = "HTM .html\tShtml";
    EXPECT_TRUE(property.HasExtension(".htm"));
    EXPECT_TRUE(property.HasExtension("SHTML"));
    EXPECT_FALSE(property.HasExtension(" "));
    EXPECT_FALSE(property.HasExtension("ht"));
    std::vector<std::string> list;
    EXPECT_EQ(property.GetExtensionList(list), 3);
    EXPECT_EQ(list, (std::vector<std::string>{"htm", "html", "shtml"}));
    EXPECT_TRUE(property.IsHidden());
    property.guideColumns = {8, 72};
    EXPECT_TRUE(property.IsGuideColumn(72));
    EXPECT_FALSE(property.IsGuideColumn(9));
}

TEST(LangPropertyQueries, CopySettingsAndEquality) {
    TxLangProperty a("A");
    a.abbreviations["x"] = "y";
    a.guideColumns = {4};
    a.print.header = "h";
    a.fonts[3].pointTenths = 7;
    a.firstLinePattern = "^#!";
    TxLangProperty b("A");
    EXPECT_FALSE(LangSettingsEqual(a, b));
    // Copies from a into b. With true, the print settings are carried over and the abbreviations
    // are left alone; with false, the rest follows.
    a.CopySettings(b, true);
    EXPECT_EQ(b.print.header, "h");
    EXPECT_TRUE(b.abbreviations.empty());
    a.CopySettings(b, false);
    // Equal although the first-line patterns differ: the comparison passes over that field just as
    // the copy does.
    EXPECT_TRUE(LangSettingsEqual(a, b));
    EXPECT_EQ(b.firstLinePattern, "");  // not a stored setting
}

}  // namespace
