// Language properties: the "LP" archive byte for byte and at every version gate, damaged and
// refused images, and the lazy binding of scanner and indenter.
#include "language/LangProperty.h"

#include "app/ProfileBlob.h"
#include "language/KeywordStringList.h"
#include "language/SmartIndent.h"
#include "language/TextScanner.h"

#include "language/LangTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lang_test::LangRegistryTest;

// Little-endian bytes written by hand, independently of the archive.
class Bytes {
public:
    Bytes& u8(int v) {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& u16(int v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
    Bytes& u32(std::uint32_t v) { return u16(static_cast<int>(v & 0xFFFF)).u16(static_cast<int>(v >> 16)); }
    Bytes& str(const std::string& s) {
        u8(static_cast<int>(s.size()));
        for (char c : s) u8(static_cast<unsigned char>(c));
        return *this;
    }
    Bytes& raw(const std::string& s) {
        for (char c : s) u8(static_cast<unsigned char>(c));
        return *this;
    }
    std::vector<std::uint8_t> data;
};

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
    const std::string mincho = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";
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
    b.u16(0x504C).u16(8).str("C").str("C").str("").str("c h");
    b.u8(0x04).u8(0);                                // tab 4, indent copies as the option; spacing
    b.u8(0);                                         // indent byte
    b.u8(0).u16(80).u8(0xAA).str("");                // wrap, column, kinsoku..tab, word characters
    b.u8(1).str("").u8(1).str("").u8(0);             // user keywords, extra byte
    b.u8(0).u8(0).u8(0).u8(2).u8(100).u8(0).u8(1);   // print ints 1-7
    b.u8(0x09).u8(0).u8(1).str("");                  // flags (8th and 12th), 10th, 13th, text
    b.u8(1).u8(1).u8(0).str("").str("Page %");       // switches, header, footer
    b.u16(20).u16(5).u16(5).u16(5).u16(0x345);       // margins, option bits
    DefaultFonts(b);
    b.u16(0);                                        // abbreviations
    EXPECT_EQ(Store(property), b.data);
    TxLangProperty back("C");
    Load(back, b.data);
    EXPECT_TRUE(LangSettingsEqual(back, property));
    EXPECT_EQ(Store(back), b.data);
}

}  // namespace
