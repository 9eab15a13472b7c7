// The kinsoku map: the built-in sets against their code page 932 codes, sets from the options,
// and the sets a settings load brings, as the wrap layout sees them.
#include "document/KinsokuMap.h"

#include "DocTestUtil.h"
#include "base/MemoryProfileStore.h"
#include "document/EditorDoc.h"
#include "settings/OptionVariables.h"
#include "settings/SettingRow.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The built-in sets encoded with Python's cp932 codec.
const std::set<unsigned> kLineStartCodes = {
    0x21, 0x25, 0x29, 0x2c, 0x2e, 0x3a, 0x3b, 0x3f, 0x5d, 0x7d, 0xa1, 0xa3, 0xa4, 0xa5, 0xde, 0xdf, 0x8141,
    0x8142, 0x8143, 0x8144, 0x8145, 0x8146, 0x8147, 0x8148, 0x8149, 0x814a, 0x814b, 0x8152, 0x8153, 0x8154,
    0x8155, 0x8158, 0x815b, 0x8166, 0x8168, 0x816a, 0x816c, 0x816e, 0x8170, 0x8172, 0x8174, 0x8176, 0x8178,
    0x817a, 0x818b, 0x818c, 0x818d, 0x818e, 0x8191, 0x8193, 0x81f1, 0x829f, 0x82a1, 0x82a3, 0x82a5, 0x82a7,
    0x82c1, 0x82e1, 0x82e3, 0x82e5, 0x82ec, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362, 0x8383, 0x8385,
    0x8387, 0x838e, 0x8395, 0x8396, 0xa7, 0xa8, 0xa9, 0xaa, 0xab, 0xac, 0xad, 0xae, 0xaf, 0xb0};
const std::set<unsigned> kLineEndCodes = {
    0x24, 0x28, 0x5b, 0x5c, 0x7b, 0xa2, 0x8165, 0x8167, 0x8169, 0x816b, 0x816d, 0x816f, 0x8171, 0x8173,
    0x8175, 0x8177, 0x8179, 0x818f, 0x8190, 0x8192};

TEST(KinsokuMapTest, BuiltinSetsMatchTheirCodePageCodes) {
    BuildKinsokuMap();
    for (unsigned code = 0; code < 0x10000; ++code) {
        unsigned expected = (kLineStartCodes.count(code) ? kinsoku::kNoLineStart : 0) |
                            (kLineEndCodes.count(code) ? kinsoku::kNoLineEnd : 0);
        ASSERT_EQ(KinsokuBits(code), expected) << std::hex << code;
    }
}

TEST(KinsokuMapTest, OptionStringsReplaceTheSetsAndSkipBlanks) {
    const std::string lineStart;
    const std::string lineEnd = " 「\t(";
    g_pKinsokuLineStart = &lineStart;
    g_pKinsokuLineEnd = &lineEnd;
    BuildKinsokuMap();
    EXPECT_EQ(KinsokuBits(0x8142), 0u);
    EXPECT_EQ(KinsokuBits(0x8175), kinsoku::kNoLineEnd);
    EXPECT_EQ(KinsokuBits('('), kinsoku::kNoLineEnd);
    EXPECT_EQ(KinsokuBits(' '), 0u);
    EXPECT_EQ(KinsokuBits('\t'), 0u);
    g_pKinsokuLineStart = nullptr;
    g_pKinsokuLineEnd = nullptr;
    BuildKinsokuMap();
}

struct StoredSetsCase {
    const char* name;
    const char* lineStart;  // the stored "Gyoto" row
    const char* lineEnd;    // the stored "Gyomatsu" row
    std::string text;
    std::vector<std::string> rows;  // at column 10, both kinsoku rules on
};

void PrintTo(const StoredSetsCase& c, std::ostream* out) { *out << c.name; }

class StoredSetsTest : public ::testing::TestWithParam<StoredSetsCase> {};

// The map is built the way the program builds it at start-up: by the settings load's handler.
TEST_P(StoredSetsTest, WrapByTheSetsTheSettingsLoadRead) {
    const StoredSetsCase& c = GetParam();
    MemoryProfileStore store;
    store.SetString("Settings", "Gyoto", c.lineStart);
    store.SetString("Settings", "Gyomatsu", c.lineEnd);
    std::vector<std::string> rows;
    {
        ProfileStoreScope scope(store);
        SetKinsokuHandler(&BuildKinsokuMap);
        TxSettings settings;
        settings.LoadSettings(SettingsPlatform{});
        SetKinsokuHandler(nullptr);
        TxEditorDoc doc;
        doctest_util::Load(doc, c.text);
        doc.Relayout(layout_flags::kHangLineStart | layout_flags::kPushLineEnd | layout_flags::kHangingNewline, 10);
        TxTextLine* line = doc.GetLine(0);
        for (int row = 0; row < line->rows; ++row) {
            int length = 0;
            const char* text = doc.GetRowText(line, row, &length);
            rows.emplace_back(text, length);
        }
        settings.SaveSettings();
        ReleaseSettingRows();
    }
    BuildKinsokuMap();  // the built-in sets again, the settings being saved
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSetsTest, ::testing::Values(
    // Each row wraps otherwise with the built-in sets.
    StoredSetsCase{"PeriodTakenOutOfTheLineStartSetGoesDown", "、", "「", "aaaaaaaaaa。b", {"aaaaaaaaaa", "。b"}},
    StoredSetsCase{"LetterAddedToTheLineStartSetHangs", "、z", "「", "aaaaaaaaaazb", {"aaaaaaaaaaz", "b"}},
    StoredSetsCase{"ParenTakenOutOfTheLineEndSetStays", "、", "「", "aaaaaaaaa(b", {"aaaaaaaaa(", "b"}},
    StoredSetsCase{"LetterAddedToTheLineEndSetIsPushedOut", "、", "「q", "aaaaaaaaaqb", {"aaaaaaaaa", "qb"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
