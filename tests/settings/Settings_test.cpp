// The settings record: defaults from an empty store, load rules, packed words, the "ItemColor"
// image, the editor font, folders and the parts other code registers.
#include "settings/Settings.h"

#include "base/MemoryProfileStore.h"
#include "settings/OptionVariables.h"
#include "settings/SettingRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Describes the machine for LoadSettings: the system kind selects limits and the default font, the
// module path selects the folders. The remaining fields keep their initial values unless a test
// sets them.
SettingsPlatform Platform(bool windowsNt) {
    SettingsPlatform platform;
    platform.windowsNt = windowsNt;
    platform.modulePath = "C:\\Tools\\VelinPad\\bin\\VelinPad.exe";
    return platform;
}

// Loads and saves from an empty store so that the next test starts from the defaults again.
void RestoreDefaults() {
    MemoryProfileStore empty;
    ProfileStoreScope scope(empty);
    // Rows stay loaded across stores, so they are released first; otherwise the load below would
    // see values read from the finished test's store.
    ReleaseSettingRows();
    {
        // The inner block ends the record's life before the rows are released again.
        TxSettings defaults;
        defaults.LoadSettings(Platform(true));
    }
    ReleaseSettingRows();
    // A test may have left overwrite on, as the StartInOverwrite case does, and IsInsertMode
    // follows this variable while g_optInsertMode is 0.
    g_insertState = 1;
}

// Every test fills the store, loads, perhaps changes globals or the record, saves and looks at the
// store again. The options are process-wide variables, so the destructor has to close the record,
// release the rows into this test's store and then load the defaults. That order matters: the save
// needs the rows, and the rows need the store while it is still in scope.
class SettingsTest : public ::testing::Test {
protected:
    ~SettingsTest() override {
        settings.SaveSettings();
        ReleaseSettingRows();
        RestoreDefaults();
    }

    // What the store holds for a blob, joined from its chunks.
    std::vector<std::uint8_t> StoredBlob(const char* section, const char* name) {
        // Joins the chunks without ProfileBlob, so saved images are checked against the stored
        // bytes and not against the loader's view. A missing size counts as 0 and gives an empty
        // image; a missing chunk ends the loop early and gives a short one.
        std::vector<std::uint8_t> image;
        const std::uint32_t size = store.GetInt(section, (std::string(name) + "Size").c_str()).value_or(0);
        for (int i = 0; image.size() < size; ++i) {
            auto chunk = store.GetBinary(section, (std::string(name) + "Data" + std::to_string(i)).c_str());
            if (!chunk) break;
            image.insert(image.end(), chunk->begin(), chunk->end());
        }
        return image;
    }

    // Wraps any bytes in correct chunks and a correct size. A malformed image therefore passes the
    // blob layer and meets its refusal in the code that reads the image.
    void StoreBlob(const char* name, const std::vector<std::uint8_t>& image) {
        ASSERT_TRUE(ProfileBlob(
            name, [&image](Archive& archive) { archive.WriteBytes(image.data(), image.size()); }, true, "Workspace",
            &store));
    }

    // Members are destroyed in reverse order: the record goes first, then the scope, and the store
    // last.
    MemoryProfileStore store;
    ProfileStoreScope scope{store};
    TxSettings settings;
};

// Ties an option variable to its expected value; the name only serves the failure message.
struct OptionDefault {
    const char* name;
    int* variable;
    int expected;
};

// Takes the name and the address from the same token, so the two cannot drift apart.
#define OPTION(variable, expected) OptionDefault{#variable, &variable, expected}

// These are the values in memory, after unpacking, not the stored bits. In "MiscEdit" 0x80CF03B9,
// bits 16 to 21 hold 15, the completion rows; bits 28 and 29 hold 0, which is inverted to open
// warnings 3; and bits 9 and 10 hold 1, though the changed-line mode still starts at 0.
const OptionDefault kOptionDefaults[] = {
    OPTION(g_optReadOnlyNoEdit, 1), OPTION(g_optAutoReload, 0), OPTION(g_optFullPathTitle, 1),
    OPTION(g_optAbbrev, 0), OPTION(g_optStripTrailingBlanks, 0), OPTION(g_optLockWhileOpen, 0),
    OPTION(g_optInsertMode, 0), OPTION(g_optAutoIndent, 1), OPTION(g_optDragDropEdit, 1),
    OPTION(g_optWheelLines, 10), OPTION(g_optWheelSmooth, 1), OPTION(g_optSearchWrap, 1),
    OPTION(g_optRuledLineTabs, 1), OPTION(g_optKeywordTips, 1), OPTION(g_optLineCursor, 0),
    OPTION(g_optInsertCaret, 0), OPTION(g_optOverwriteCaret, 3), OPTION(g_optWordScanBefore, 0),
    OPTION(g_optWordScanAfter, 0), OPTION(g_optLineSpacing, 0), OPTION(g_optCompletionMaxWords, 1000),
    OPTION(g_optWrapColumn, 80),
    // "MiscEdit" 0x80CF03B9
    OPTION(g_optLineNumberMode, 1), OPTION(g_optMarkCaretLine, 1), OPTION(g_optKeepCaretInWindow, 1),
    OPTION(g_optClearMarksOfSavedRange, 1), OPTION(g_optClearMarksOnSave, 1), OPTION(g_changedLineMode, 0),
    OPTION(g_optKeepBackup, 0), OPTION(g_optHalfPageKeys, 0), OPTION(g_optNormalizeLineEnds, 1),
    OPTION(g_optCompletionHelp, 1), OPTION(g_optCompletionRows, 15), OPTION(g_optNewFileLineEnd, 3),
    OPTION(g_optNewFileKanjiCode, 3), OPTION(g_optStatusCodeSjis, 0), OPTION(g_optOpenWarnings, 3),
    OPTION(g_optHomeToColumn1, 0), OPTION(g_optIndentKeepBlanks, 1),
    // "MiscEdit2" 0x015B1AFA stored, 0x05DB1AFA in memory
    OPTION(g_optNumberDisplayRows, 0), OPTION(g_optKinsoku, 1), OPTION(g_optKinsokuMode, 2),
    OPTION(g_optWordWrap, 1), OPTION(g_optHangingNewline, 1), OPTION(g_optWrapMode, 3),
    OPTION(g_optShowRuler, 0), OPTION(g_optShowOuterArea, 1), OPTION(g_optSelectPasted, 0),
    OPTION(g_optDblClickJapaneseWords, 1), OPTION(g_optDropFilePath, 2), OPTION(g_optDropPathFlags, 0),
    OPTION(g_optJisKana7Bit, 1), OPTION(g_optRuledLineSmallUndo, 0), OPTION(g_optCompletionJapaneseWords, 1),
    OPTION(g_optUtf7EncodeSpecials, 1), OPTION(g_optColorValueBgr, 0), OPTION(g_optCompleteAnywhere, 1),
    OPTION(g_optTabInsertsSpaces, 0), OPTION(g_optSpaceScrollsReadOnly, 1), OPTION(g_optCaretStaysInLine, 0),
    OPTION(g_optRedrawCaretTrail, 0), OPTION(g_optCopyLineWithoutSelection, 0),
    OPTION(g_optCutLineWithoutSelection, 0),
    // "MiscEdit3" 0x02000100
    OPTION(g_optBeepMode, 2), OPTION(g_optScrollKeepsCaretRow, 0), OPTION(g_optDeselectAfterCopy, 0),
    OPTION(g_optRightClickMovesCaret, 0), OPTION(g_optCenterCaretOnRefresh, 1), OPTION(stopMacroOnSearchFailure, 1),
    OPTION(g_optUtf7NoDetect, 1), OPTION(g_optUtf8EncodeNul, 1), OPTION(g_optMarkerSelectByChar, 0),
    OPTION(g_optCommentSwitch1, 1), OPTION(g_optCommentSwitch2, 1), OPTION(g_optCommentSwitch3, 1),
    OPTION(g_optLockSelectionMode, 1), OPTION(g_optIgnoreEmptyCopy, 1), OPTION(g_optIndentCopyBlanks, 0),
    OPTION(g_optTripleClickFileLine, 1),
    // "MiscEdit4" to "MiscEdit7"
    OPTION(g_optNoTempFileSave, 0), OPTION(g_optThreeWayLayoutToggle, 1), OPTION(g_optImeOffAfterReconvert, 0),
    OPTION(g_optOverwriteKeepsColumns, 0), OPTION(g_optOverwriteEnterNewline, 0), OPTION(g_optJisRomanShift, 0),
    OPTION(g_optEucJisIbmOnSave, 1), OPTION(g_optEucJisIbmOnLoad, 1), OPTION(g_optSolidLineCursor, 0),
    OPTION(g_optHideMouseWhileTyping, 1), OPTION(g_optXmlDeclHint, 1), OPTION(g_optLineCursorInactive, 0),
    // set by every load
    OPTION(g_maxWrapColumn, 5000), OPTION(g_hideMultiFileSearch, 1), OPTION(g_wheelEnabled, 1),
    OPTION(g_markerAreaWidth, 16), OPTION(g_insertState, 1),
};

TEST_F(SettingsTest, EmptyStoreGivesEveryDefault) {
    // No default is -77, so an option the load forgets to set fails its check below.
    for (const OptionDefault& option : kOptionDefaults) *option.variable = -77;
    // The loop has also overwritten this variable; it starts from 1 here to check that a load
    // without the overwrite bit leaves insert mode on.
    g_insertState = 1;
    // This variable is narrower than int and does not fit the table, so it gets its own marker
    // value and its own check.
    g_optShowMarks = 0xBEEF;
    ASSERT_TRUE(settings.LoadSettings(Platform(true)));
    for (const OptionDefault& option : kOptionDefaults) EXPECT_EQ(*option.variable, option.expected) << option.name;
    EXPECT_EQ(g_optShowMarks, 1);
    EXPECT_EQ(settings.howStart, 0);
    EXPECT_EQ(settings.scrollBars, 0x200000);
    EXPECT_EQ(settings.mailQuote, "> ");
    EXPECT_EQ(settings.gyomatsu, "$([\\{｢‘“（〔［｛〈《「『【￥＄￡");
    EXPECT_EQ(settings.gyoto.substr(0, 10), "!%),.:;?]}");
    // The load also publishes the record: other code reaches it and its mail quote through these
    // pointers until the save clears them.
    EXPECT_EQ(g_settings, &settings);
    EXPECT_EQ(g_pMailQuote, &settings.mailQuote);
    EXPECT_TRUE(IsInsertMode());
}

// Two lower-case digits per byte, so 0xA1 becomes "a1".
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Going through unsigned char matters: a byte above 0x7F could be negative as a char, and c >>
    // 4 would then index before the digits.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The code page 932 bytes of the kinsoku defaults, as Python's cp932 codec encodes them.
TEST_F(SettingsTest, KinsokuDefaultsAreCodePage932Bytes) {
    // Comparing digits keeps the expected values independent of the encoding in which this
    // source's own literals are compiled.
    settings.LoadSettings(Platform(true));
    EXPECT_EQ(Hex(settings.gyoto),
              "2125292c2e3a3b3f5d7da1a3a4a5dedf814181428143814481458146814781488149814a814b81528153815481558158815b"
              "81668168816a816c816e81708172817481768178817a818b818c818d818e8191819381f1829f82a182a382a582a782c182e1"
              "82e382e582ec834083428344834683488362838383858387838e83958396a7a8a9aaabacadaeafb0");
    EXPECT_EQ(Hex(settings.gyomatsu), "24285b5c7ba2816581678169816b816d816f81718173817581778179818f81908192");
}

TEST_F(SettingsTest, EmptyStoreIsWrittenBackAsTheRowDefaults) {
    settings.LoadSettings(Platform(true));
    settings.SaveSettings();
    // Releasing writes the rows to the store, so the store is read only after this.
    ReleaseSettingRows();
    // The save has closed the record, so the global pointers no longer lead to it.
    EXPECT_EQ(g_settings, nullptr);
    EXPECT_EQ(g_pMailQuote, nullptr);
    struct Stored {
        const char* key;
        std::uint32_t value;
    };
    // "MiscEdit" differs only in bits 9-10: the changed-line display starts off on every load.
    const Stored expected[] = {
        {"MiscEdit", 0x80CF01B9}, {"MiscEdit2", 0x015B1AFA}, {"MiscEdit3", 0x02000100}, {"MiscEdit4", 1},
        {"MiscEdit5", 0},         {"MiscEdit6", 0},          {"MiscEdit7", 0},          {"CaretShape", 0x300},
        {"ScrlBars", 0x200000},   {"LineTerm", 1},           {"WordMenu", 1000},        {"LayoutWidth", 80},
        {"HowStart", 0},          {"HowFar", 0},
    };
    // The packed words are expected in their stored form: "MiscEdit2" is 0x015B1AFA again, not the
    // 0x05DB1AFA it has in memory.
    for (const Stored& row : expected) EXPECT_EQ(store.GetInt("Settings", row.key), row.value) << row.key;
    EXPECT_EQ(store.GetString("Settings", "MailQuote"), std::string("> "));
}

// miscEdit[n] holds the word named "MiscEdit" plus n + 1, with no digit for the first. A stored 0
// therefore shows the bare mask in memory, which is why "MiscEdit2" reads as 0x04800000; the same
// mask turns 0x015B1AFA into 0x05DB1AFA.
TEST_F(SettingsTest, PackedWordsAreStoredXorTheirMasks) {
    store.SetInt("Settings", "MiscEdit2", 0);
    settings.LoadSettings(Platform(true));
    EXPECT_EQ(settings.miscEdit[6], 0xF0783F5Du);  // missing: the row default 0 XOR the mask
    EXPECT_EQ(settings.miscEdit[1], 0x04800000u);  // stored 0
    EXPECT_EQ(settings.miscEdit[5], 0x6Eu);
    // The row default of "MiscEdit4" is 1, so the mask 0x30000000 gives 0x30000001.
    EXPECT_EQ(settings.miscEdit[3], 0x30000001u);
}

// A save must replace the known fields inside the loaded word. Building the word anew from the
// variables would lose the bits that have none.
TEST_F(SettingsTest, BitsWithoutAVariableSurviveLoadAndSave) {
    // Bits 13 of "MiscEdit", 31 of "MiscEdit5", 0 of "MiscEdit6" and 0 of "MiscEdit7" have no variable.
    store.SetInt("Settings", "MiscEdit", 0x80CF03B9 | 1u << 13);
    store.SetInt("Settings", "MiscEdit5", 1u << 31);
    store.SetInt("Settings", "MiscEdit6", 0x7F);
    store.SetInt("Settings", "MiscEdit7", 1);
    settings.LoadSettings(Platform(true));
    g_optLineNumberMode = 2;  // a change to a field beside them
    settings.SaveSettings();
    ReleaseSettingRows();
    // Bits 9 and 10 are already cleared in 0x80CF01B9. With bit 13 it is 0x80CF21B9, and line
    // number mode 2 in the lowest three bits makes it 0x80CF21BA.
    EXPECT_EQ(store.GetInt("Settings", "MiscEdit"), ((0x80CF01B9u | 1u << 13) & ~7u) | 2u);
    EXPECT_EQ(store.GetInt("Settings", "MiscEdit5"), 1u << 31);
    EXPECT_EQ(store.GetInt("Settings", "MiscEdit6"), 0x7Fu);
    EXPECT_EQ(store.GetInt("Settings", "MiscEdit7"), 1u);
}

// One stored number and the value it must turn into. The result is fetched through a function
// because some cases read it from g_settings, which points to the record only after the load.
struct LoadRuleCase {
    const char* name;
    const char* key;
    std::uint32_t stored;
    bool windowsNt;
    int (*read)();
    int expected;
};

// Puts value into a field of the default "MiscEdit" word and leaves the other bits alone. The
// value must fit into width bits, or it would spill into the next field. For shift 16, width 6 and
// value 8, the field mask is 0x003F0000 and the result 0x80C803B9.
constexpr std::uint32_t WithMiscEditField(int shift, int width, std::uint32_t value) {
    return (0x80CF03B9u & ~(((1u << width) - 1) << shift)) | value << shift;
}

class SettingsLoadRule : public SettingsTest, public ::testing::WithParamInterface<LoadRuleCase> {};

// Only one key is stored, so every other setting takes its default and cannot influence the
// result.
TEST_P(SettingsLoadRule, StoredValueBecomesTheVariable) {
    const LoadRuleCase& c = GetParam();
    store.SetInt("Settings", c.key, c.stored);
    settings.LoadSettings(Platform(c.windowsNt));
    EXPECT_EQ(c.read(), c.expected);
}

// Numbers out of range are mostly pulled to the nearest limit: a width of 5 becomes 10, and
// 0xFFFFFFFF counts as -1 and becomes 10 too. Completion rows differ: 9 to 35 are kept, while 8
// and 36 both give the default 15. Two values share a word in "CaretShape" and "HowFar":
// 0x00054E21 holds 20001 in its low half, cut to 10000, and 5 in its high half.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsLoadRule,
    ::testing::Values(
        LoadRuleCase{"LayoutWidthBelowTen", "LayoutWidth", 5, true, [] { return g_optWrapColumn; }, 10},
        LoadRuleCase{"LayoutWidthAbove9xLimit", "LayoutWidth", 3000, false, [] { return g_optWrapColumn; }, 1000},
        LoadRuleCase{"LayoutWidthOnNt", "LayoutWidth", 3000, true, [] { return g_optWrapColumn; }, 3000},
        LoadRuleCase{"LayoutWidthAboveNtLimit", "LayoutWidth", 6000, true, [] { return g_optWrapColumn; }, 5000},
        LoadRuleCase{"LayoutWidthNegative", "LayoutWidth", 0xFFFFFFFF, true, [] { return g_optWrapColumn; }, 10},
        LoadRuleCase{"CompletionRows8", "MiscEdit", WithMiscEditField(16, 6, 8), true,
                     [] { return g_optCompletionRows; }, 15},
        LoadRuleCase{"CompletionRows9", "MiscEdit", WithMiscEditField(16, 6, 9), true,
                     [] { return g_optCompletionRows; }, 9},
        LoadRuleCase{"CompletionRows35", "MiscEdit", WithMiscEditField(16, 6, 35), true,
                     [] { return g_optCompletionRows; }, 35},
        LoadRuleCase{"CompletionRows36", "MiscEdit", WithMiscEditField(16, 6, 36), true,
                     [] { return g_optCompletionRows; }, 15},
        LoadRuleCase{"LineEnd0", "MiscEdit", WithMiscEditField(22, 2, 0), true, [] { return g_optNewFileLineEnd; }, 3},
        LoadRuleCase{"LineEnd2", "MiscEdit", WithMiscEditField(22, 2, 2), true, [] { return g_optNewFileLineEnd; }, 2},
        LoadRuleCase{"KanjiField7", "MiscEdit", WithMiscEditField(24, 3, 7), true,
                     [] { return g_optNewFileKanjiCode; }, 9},
        LoadRuleCase{"KanjiField3", "MiscEdit", WithMiscEditField(24, 3, 3), true,
                     [] { return g_optNewFileKanjiCode; }, 6},
        LoadRuleCase{"LineNumberMode7", "MiscEdit", WithMiscEditField(0, 3, 7), true,
                     [] { return g_optLineNumberMode; }, 4},
        LoadRuleCase{"OpenWarningsInverted", "MiscEdit", WithMiscEditField(28, 2, 1), true,
                     [] { return g_optOpenWarnings; }, 2},
        LoadRuleCase{"StartInOverwrite", "MiscEdit", WithMiscEditField(6, 1, 1), true, [] { return g_insertState; }, 0},
        LoadRuleCase{"ChangedLineModeStartsOff", "MiscEdit", WithMiscEditField(9, 2, 3), true,
                     [] { return g_changedLineMode; }, 0},
        LoadRuleCase{"BeepBitSet", "MiscEdit3", 0x02000101, true, [] { return g_optBeepMode; }, 1},
        LoadRuleCase{"DropPathBitClear", "MiscEdit2", 0x015B1AFA & ~(1u << 12), true,
                     [] { return g_optDropFilePath; }, 0},
        LoadRuleCase{"LineCursorInactive", "MiscEdit7", 1u << 26, true, [] { return g_optLineCursorInactive; }, 1},
        LoadRuleCase{"HowStartHigh", "HowStart", 7, true, [] { return g_settings->howStart; }, 3},
        LoadRuleCase{"HowStartNegative", "HowStart", 0xFFFFFFFF, true, [] { return g_settings->howStart; }, 0},
        LoadRuleCase{"LineSpaceHigh", "LineSpace", 9, true, [] { return g_optLineSpacing; }, 5},
        LoadRuleCase{"WordMenuZero", "WordMenu", 0, true, [] { return g_optCompletionMaxWords; }, 1},
        LoadRuleCase{"WordMenuHigh", "WordMenu", 20000, true, [] { return g_optCompletionMaxWords; }, 10000},
        LoadRuleCase{"InsertCaretHigh", "CaretShape", 0x0107, true, [] { return g_optInsertCaret; }, 3},
        LoadRuleCase{"OverwriteCaretHigh", "CaretShape", 0x0907, true, [] { return g_optOverwriteCaret; }, 3},
        LoadRuleCase{"WordScanBeforeHigh", "HowFar", 0x00054E21, true, [] { return g_optWordScanBefore; }, 10000},
        LoadRuleCase{"WordScanAfter", "HowFar", 0x00054E21, true, [] { return g_optWordScanAfter; }, 5},
        LoadRuleCase{"ShowMarksLow16Bits", "LineTerm", 0x12345, true, [] { return int{g_optShowMarks}; }, 0x2345},
        LoadRuleCase{"ScrollBarsMasked", "ScrlBars", 0xFFFFFFFF, true, [] { return g_settings->scrollBars; },
                     0x300000}),
    [](const ::testing::TestParamInfo<LoadRuleCase>& info) { return std::string(info.param.name); });

// The variable is the field plus 3 but at most 9. Field 7 would give 10, is held at 9 and goes
// back as 9 - 3 = 6, so a load and a save change the stored word.
TEST_F(SettingsTest, KanjiField7IsSavedBackAs6) {
    store.SetInt("Settings", "MiscEdit", WithMiscEditField(24, 3, 7));
    settings.LoadSettings(Platform(true));
    settings.SaveSettings();
    ReleaseSettingRows();
    EXPECT_EQ((store.GetInt("Settings", "MiscEdit").value() >> 24) & 7, 6u);
}

// Checks the way back from variables to packed fields, including two variables that share one row.
TEST_F(SettingsTest, SaveMovesChangedVariablesIntoTheirRows) {
    settings.LoadSettings(Platform(true));
    g_optBeepMode = 0;
    // Only one bit stands for this option, so a value other than 0, here 5, is stored as a set bit
    // 12.
    g_optDropFilePath = 5;
    g_optInsertCaret = 2;
    g_optOverwriteCaret = 1;
    g_optWordScanBefore = 30;
    g_optWordScanAfter = 40;
    g_optWrapMode = 1;
    settings.mailQuote = "| ";
    settings.SaveSettings();
    ReleaseSettingRows();
    EXPECT_EQ(store.GetInt("Settings", "MiscEdit3").value() & 1, 0u);
    EXPECT_EQ((store.GetInt("Settings", "MiscEdit2").value() >> 12) & 1, 1u);
    EXPECT_EQ((store.GetInt("Settings", "MiscEdit2").value() >> 6) & 3, 1u);
    // The overwrite caret goes into the second byte and the insert caret into the lowest: 1 << 8 |
    // 2 is 0x102.
    EXPECT_EQ(store.GetInt("Settings", "CaretShape"), 0x102u);
    EXPECT_EQ(store.GetInt("Settings", "HowFar"), (40u << 16) | 30u);
    EXPECT_EQ(store.GetString("Settings", "MailQuote"), std::string("| "));
}

// Neither SaveSettings nor a release comes before the check, so SaveOpenPolicy has to bring its
// row to the store by itself.
TEST_F(SettingsTest, SaveOpenPolicyWritesAtOnce) {
    settings.LoadSettings(Platform(true));
    settings.howStart = 2;
    settings.SaveOpenPolicy();
    EXPECT_EQ(store.GetInt("Settings", "HowStart"), 2u);
}

// Binary mode and stream buffer iterators deliver the bytes unchanged, without line end
// translation or skipped blanks. A file that cannot be opened gives an empty vector, which the
// size check in the test catches.
std::vector<std::uint8_t> ReadGolden(const char* name) {
    std::ifstream file(std::string(VELIN_TEST_DATA_DIR) + "/settings/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(SettingsTest, DefaultItemColorImageMatchesTheGoldenFile) {
    const std::vector<std::uint8_t> golden = ReadGolden("ItemColor-v3-default.bin");
    // The header takes 6 bytes and the 74 items 5 bytes each, 370 in all; the 37 user names fill
    // the other 116. A difference here points to the data file and not to the code under test.
    ASSERT_EQ(golden.size(), 492u);
    settings.LoadSettings(Platform(true));
    settings.SaveSettings();
    EXPECT_EQ(StoredBlob("Workspace", "ItemColor"), golden);
}

// An older image: the header, the items that version stored (colour 0x10000 + index, enabled
// when the index is odd) and 37 user names "n0", "n1", ...
std::vector<std::uint8_t> OlderImage(std::uint16_t version) {
    Archive archive;
    // Four bytes of magic number and two of version, which is why the first item starts at offset
    // 6.
    archive.WriteHeader(TxSettings::kItemColorMagic, version);
    for (std::size_t i = 0; i < kColorItemCount; ++i) {
        // Items 5 and 6 exist only from version 3 on, and item 72 from version 2 on. Leaving them
        // out moves all later items forward, just as a reader has to expect.
        if (version <= 2 && (i == 5 || i == 6)) continue;
        if (version <= 1 && i == 72) continue;
        archive.WriteU32(static_cast<std::uint32_t>(0x10000 + i));
        archive.WriteU8(i % 2);
    }
    for (std::size_t i = 0; i < TxSettings::kUserNameCount; ++i) archive.WriteString("n" + std::to_string(i));
    return archive.Image();
}

// "n0" to "n9" take 3 bytes each, "n10" to "n36" 4 bytes.
constexpr std::size_t kUserNamesBytes = 10 * 3 + 27 * 4;

struct OlderImageCase {
    std::uint16_t version;
    // The items this version does not contain; after the load they must hold the built-in values.
    std::vector<std::size_t> builtinItems;
};

class SettingsOlderItemColors : public SettingsTest, public ::testing::WithParamInterface<OlderImageCase> {};

// The images come to 499, 504 and 514 bytes for versions 1, 2 and 3. Whatever was read, the save
// writes the current layout, so each case ends with 514 bytes.
TEST_P(SettingsOlderItemColors, LoadWithBuiltinGapsAndSaveAsVersion3) {
    const OlderImageCase& c = GetParam();
    const std::vector<std::uint8_t> image = OlderImage(c.version);
    // Version 1 stores 71 items (5, 6 and 72 left out); version 2 stores 72.
    EXPECT_EQ(image.size(), 6 + 5 * (kColorItemCount - c.builtinItems.size()) + kUserNamesBytes);
    StoreBlob("ItemColor", image);
    settings.LoadSettings(Platform(true));
    const ColorItems& builtin = BuiltinColorItems();
    for (std::size_t i = 0; i < kColorItemCount; ++i) {
        // A gap must not shift its neighbours: with version 1, item 7 has to get the colour
        // 0x10007 although it is stored in sixth place.
        const bool keepsBuiltin =
            std::find(c.builtinItems.begin(), c.builtinItems.end(), i) != c.builtinItems.end();
        EXPECT_EQ(settings.items[i].color, keepsBuiltin ? builtin[i].color : 0x10000 + i) << i;
        EXPECT_EQ(settings.items[i].enabled, keepsBuiltin ? builtin[i].enabled : i % 2) << i;
    }
    // The last name is right only if the reader consumed exactly the items this version holds; one
    // item too many or too few would put all the names out of step.
    EXPECT_EQ(settings.userNames[36], "n36");

    settings.SaveSettings();
    const std::vector<std::uint8_t> saved = StoredBlob("Workspace", "ItemColor");
    // Guards the two byte accesses below, since a failed save could leave an empty image.
    ASSERT_GE(saved.size(), 6u);
    // The version is a 16-bit number at offset 4, low byte first.
    EXPECT_EQ(saved[4] | saved[5] << 8, 3);
    EXPECT_EQ(saved.size(), 6 + 5 * kColorItemCount + kUserNamesBytes);
}

INSTANTIATE_TEST_SUITE_P(Versions, SettingsOlderItemColors,
                         ::testing::Values(OlderImageCase{1, {5, 6, 72}}, OlderImageCase{2, {5, 6}},
                                           OlderImageCase{3, {}}),
                         [](const ::testing::TestParamInfo<OlderImageCase>& info) {
                             return "Version" + std::to_string(info.param.version);
                         });

// An image that is stored intact as a blob but must be refused by its reader.
struct RefusedImageCase {
    const char* name;
    std::vector<std::uint8_t> image;
};

class SettingsRefusedItemColors : public SettingsTest, public ::testing::WithParamInterface<RefusedImageCase> {};

// A refused image may not leave half its contents behind. The items are compared one by one
// because some of these images fail only after many good items have been read.
TEST_P(SettingsRefusedItemColors, LeaveEveryItemAtItsDefault) {
    StoreBlob("ItemColor", GetParam().image);
    settings.LoadSettings(Platform(true));
    const ColorItems& builtin = BuiltinColorItems();
    for (std::size_t i = 0; i < kColorItemCount; ++i) {
        EXPECT_EQ(settings.items[i].color, builtin[i].color) << i;
        EXPECT_EQ(settings.items[i].enabled, builtin[i].enabled) << i;
    }
    // A name from the image would be "n30" here, so this shows that the names went back to their
    // defaults as well.
    EXPECT_EQ(settings.userNames[30], "(HTML TAG)");
    EXPECT_EQ(settings.userNames[0], "");
}

// Works on its own copy, so each table entry starts from a complete image. The offset must lie
// inside it.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> image, std::size_t offset, std::uint8_t value) {
    image[offset] = value;
    return image;
}

// Shortens the copy; here size is less than the image's length.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> image, std::size_t size) {
    image.resize(size);
    return image;
}

// The cuts fall in different sections. At 200 bytes, 38 items are complete and the next lacks its
// last byte. At 400 bytes, all items and eight names are there and the data ends with the names
// still unfinished, so even complete items must be dropped.
INSTANTIATE_TEST_SUITE_P(
    Images, SettingsRefusedItemColors,
    ::testing::Values(RefusedImageCase{"WrongMagic", Patched(OlderImage(3), 0, 'B')},
                      RefusedImageCase{"Version4", Patched(OlderImage(3), 4, 4)},
                      RefusedImageCase{"CutInsideItems", Cut(OlderImage(3), 200)},
                      RefusedImageCase{"CutInsideNames", Cut(OlderImage(3), 400)}),
    [](const ::testing::TestParamInfo<RefusedImageCase>& info) { return std::string(info.param.name); });

// A 12-point font whose height fits its size at 96 dots per inch: 12 * 96 / 72 is 16 pixels. The
// load therefore leaves it alone unless a test spoils a field.
EditorFontValue SampleFont() {
    // The braces zero the whole record, so the unused part of the face name has known bytes when
    // records are compared as raw memory.
    EditorFontValue value{};
    value.font.height = -16;
    value.font.weight = 700;
    value.font.charSet = 128;
    // The size of the literal includes its terminator, so the face name ends properly.
    std::memcpy(value.font.faceName, "ＭＳ 明朝", sizeof "ＭＳ 明朝");
    value.pointTenths = 120;
    return value;
}

TEST_F(SettingsTest, StoredEditorFontIsUsedAndWrittenBackAs64Bytes) {
    const EditorFontValue sample = SampleFont();
    store.SetBinary("Settings", "EditorFont", &sample, sizeof sample);
    settings.LoadSettings(Platform(true));
    EXPECT_EQ(settings.editorFont.font.weight, 700);
    EXPECT_STREQ(settings.editorFont.font.faceName, "ＭＳ 明朝");
    EXPECT_EQ(settings.editorFont.pointTenths, 120);
    settings.SaveSettings();
    EXPECT_EQ(store.GetBinary("Settings", "EditorFont")->size(), 64u);
}

// The face name field has 32 bytes. Filled to the brim, it has no terminator, and the load must
// cut it to 31 characters before anything uses it as a C string.
TEST_F(SettingsTest, FaceNameWithoutTerminatorIsCut) {
    EditorFontValue sample = SampleFont();
    std::memset(sample.font.faceName, 'A', sizeof sample.font.faceName);
    store.SetBinary("Settings", "EditorFont", &sample, sizeof sample);
    settings.LoadSettings(Platform(true));
    EXPECT_EQ(std::string(settings.editorFont.font.faceName), std::string(31, 'A'));
}

// A storedSize of 0 means that the value is missing; usable is the answer the platform gives when
// asked about the font.
struct FontFallbackCase {
    const char* name;
    std::size_t storedSize;
    bool usable;
    bool windowsNt;
    const char* face;
    int tenths;
};

class SettingsFontFallback : public SettingsTest, public ::testing::WithParamInterface<FontFallbackCase> {};

TEST_P(SettingsFontFallback, GivesThePlatformDefault) {
    const FontFallbackCase& c = GetParam();
    const EditorFontValue sample = SampleFont();
    std::vector<std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(&sample),
                                    reinterpret_cast<const std::uint8_t*>(&sample) + sizeof sample);
    // Cuts the 64 bytes to 60 or extends them to 65 with a zero. The length alone must rule the
    // value out, since the font in it is otherwise good.
    bytes.resize(c.storedSize);
    if (c.storedSize) store.SetBinary("Settings", "EditorFont", bytes.data(), bytes.size());
    SettingsPlatform platform = Platform(c.windowsNt);
    // A local copy, so the lambda holds the answer itself and no reference to the test parameter.
    const bool usable = c.usable;
    // Replaces the platform's own check, so the result does not depend on the fonts installed
    // where the test runs.
    platform.fontUsable = [usable](const FontRecord&) { return usable; };
    settings.LoadSettings(platform);
    EXPECT_STREQ(settings.editorFont.font.faceName, c.face);
    EXPECT_EQ(settings.editorFont.pointTenths, c.tenths);
}

// The last case has the right length and fails only because the platform cannot use the font. The
// default depends on the system: Terminal with 10 points on NT, another face with 9 points
// otherwise.
INSTANTIATE_TEST_SUITE_P(
    Fonts, SettingsFontFallback,
    ::testing::Values(FontFallbackCase{"MissingOnNt", 0, true, true, "Terminal", 100},
                      FontFallbackCase{"MissingOn9x", 0, true, false, "ＭＳ ゴシック", 90},
                      FontFallbackCase{"ShortValue", 60, true, true, "Terminal", 100},
                      FontFallbackCase{"LongValue", 65, true, true, "Terminal", 100},
                      FontFallbackCase{"NoFontFromIt", 64, false, true, "Terminal", 100}),
    [](const ::testing::TestParamInfo<FontFallbackCase>& info) { return std::string(info.param.name); });

struct FontSizeCase {
    const char* name;
    int tenths;
    int height;
    // Tells whether the stored font survives; if not, the default font is expected both in memory
    // and in the store.
    bool used;
};

class SettingsFontSize : public SettingsTest, public ::testing::WithParamInterface<FontSizeCase> {};

// A stored size outside the options' 4 to 36 points gives the default font, which the exit
// writes over the stored one.
TEST_P(SettingsFontSize, OutsideFourToThirtySixPointsGivesTheDefault) {
    const FontSizeCase& c = GetParam();
    EditorFontValue sample = SampleFont();
    sample.pointTenths = c.tenths;
    sample.font.height = c.height;
    store.SetBinary("Settings", "EditorFont", &sample, sizeof sample);
    settings.LoadSettings(Platform(true));
    EXPECT_STREQ(settings.editorFont.font.faceName, c.used ? "ＭＳ 明朝" : "Terminal");
    EXPECT_EQ(settings.editorFont.pointTenths, c.used ? c.tenths : 100);
    settings.SaveSettings();
    const auto stored = ReadEditorFont(store, "EditorFont");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->pointTenths, c.used ? c.tenths : 100);
    // The default height is computed by the same function, so the test does not fix a pixel count
    // of its own.
    EXPECT_EQ(stored->font.height, c.used ? c.height : MakePointFont("Terminal", 100).font.height);
}

// Both limits are included: 40 and 360 tenths stay, 30 and 370 do not. The height is judged as
// well, so 0 and -10000 are refused even with a valid size of 10 points, while the positive height
// 16 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SettingsFontSize,
    ::testing::Values(FontSizeCase{"Size0", 0, -16, false}, FontSizeCase{"Size3", 30, -4, false},
                      FontSizeCase{"Size4", 40, -5, true}, FontSizeCase{"Size36", 360, -48, true},
                      FontSizeCase{"Size37", 370, -49, false}, FontSizeCase{"Size1000", 10000, -10000, false},
                      FontSizeCase{"Height0", 100, 0, false}, FontSizeCase{"HeightMinus10000", 100, -10000, false},
                      FontSizeCase{"PositiveHeight", 120, 16, true}),
    [](const ::testing::TestParamInfo<FontSizeCase>& info) { return std::string(info.param.name); });

// A stored size and height, the screen resolution they are read at, and the height expected after
// the load.
struct FontHeightCase {
    const char* name;
    int tenths;
    int height;
    int resolution;
    int loadedHeight;
};

class SettingsFontHeight : public SettingsTest, public ::testing::WithParamInterface<FontHeightCase> {};

// A height the size does not give at the screen's resolution is made again from the size, and
// the exit writes that back; one the layout page could have fitted stays.
TEST_P(SettingsFontHeight, FollowsTheSize) {
    // Only the height may change: face and size must stay as stored, unlike with a size out of
    // range, where the whole font is replaced.
    const FontHeightCase& c = GetParam();
    EditorFontValue sample = SampleFont();
    sample.pointTenths = c.tenths;
    sample.font.height = c.height;
    store.SetBinary("Settings", "EditorFont", &sample, sizeof sample);
    SettingsPlatform platform = Platform(true);
    // The same stored height can be right on one screen and wrong on another: 13 pixels fit 10
    // points at 96 dots per inch, but at 120 the size gives 17.
    platform.screenResolution = c.resolution;
    settings.LoadSettings(platform);
    EXPECT_STREQ(settings.editorFont.font.faceName, "ＭＳ 明朝");
    EXPECT_EQ(settings.editorFont.pointTenths, c.tenths);
    EXPECT_EQ(settings.editorFont.font.height, c.loadedHeight);
    settings.SaveSettings();
    // The expected bytes are the sample with just the height exchanged, so the raw comparison
    // below also proves that the save altered no other field.
    EditorFontValue expected = sample;
    expected.font.height = c.loadedHeight;
    const auto stored = store.GetBinary("Settings", "EditorFont");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&expected),
                                                 reinterpret_cast<const std::uint8_t*>(&expected) + sizeof expected));
}

// 10.0 points is 13.3 pixels at 96 dots per inch, 16.7 at 120; the fitting reaches 9.5 to 10.5
// points: 12.7 to 14 pixels at 96.
INSTANTIATE_TEST_SUITE_P(
    Heights, SettingsFontHeight,
    ::testing::Values(FontHeightCase{"Minus1", 100, -1, 96, -13}, FontHeightCase{"Minus2", 100, -2, 96, -13},
                      FontHeightCase{"ThirtyPointsHigh", 100, -40, 96, -13},
                      FontHeightCase{"Minus1At120Dpi", 100, -1, 120, -17},
                      FontHeightCase{"MadeAt96ReadAt120", 100, -13, 120, -17},
                      FontHeightCase{"BelowTheFit", 100, -12, 96, -13}, FontHeightCase{"AboveTheFit", 100, -15, 96, -13},
                      FontHeightCase{"FittedHalfAPointUp", 100, -14, 96, -14},
                      FontHeightCase{"AsMade", 100, -13, 96, -13}, FontHeightCase{"CellHeightFitting", 100, 13, 96, 13},
                      FontHeightCase{"CellHeightOfThirtyPoints", 100, 40, 96, -13}),
    [](const ::testing::TestParamInfo<FontHeightCase>& info) { return std::string(info.param.name); });

// The save compares the font with what was loaded and skips the write when they are equal. Writing
// it regardless would put 12 points back over the 14 that the other process chose.
TEST_F(SettingsTest, AnUnchangedFontLeavesWhatAnotherProcessStored) {
    const EditorFontValue sample = SampleFont();
    store.SetBinary("Settings", "EditorFont", &sample, sizeof sample);
    settings.LoadSettings(Platform(true));
    EditorFontValue theirs = sample;
    theirs.pointTenths = 140;
    store.SetBinary("Settings", "EditorFont", &theirs, sizeof theirs);
    settings.SaveSettings();
    EXPECT_EQ(ReadEditorFont(store, "EditorFont")->pointTenths, 140);
}

// A program path and the three folders that must follow from it, each ending in a backslash.
struct FolderCase {
    const char* name;
    const char* modulePath;
    const char* programDir;
    const char* libDir;
    const char* shareDir;
};

class SettingsFolders : public SettingsTest, public ::testing::WithParamInterface<FolderCase> {};

// The paths are handled as text only, so the folders need not exist where the test runs.
TEST_P(SettingsFolders, FollowTheProgramsPlace) {
    const FolderCase& c = GetParam();
    SettingsPlatform platform = Platform(true);
    platform.modulePath = c.modulePath;
    settings.LoadSettings(platform);
    EXPECT_EQ(settings.programDir, c.programDir);
    EXPECT_EQ(settings.libDir, c.libDir);
    EXPECT_EQ(settings.shareDir, c.shareDir);
}

// A program in a folder named Release or Debug, in any case, counts as a build tree: the program
// folder becomes the one two levels up, with lib and share below it. Elsewhere the program and lib
// folders are the program's own folder, and share lies beside it. "Releases" shows that the whole
// folder name must match.
INSTANTIATE_TEST_SUITE_P(
    Paths, SettingsFolders,
    ::testing::Values(
        FolderCase{"Installed", "C:\\Tools\\VelinPad\\bin\\VelinPad.exe", "C:\\Tools\\VelinPad\\bin\\",
                   "C:\\Tools\\VelinPad\\bin\\", "C:\\Tools\\VelinPad\\share\\"},
        FolderCase{"Release", "C:\\src\\velin\\build\\Release\\VelinPad.exe", "C:\\src\\velin\\",
                   "C:\\src\\velin\\lib\\", "C:\\src\\velin\\share\\"},
        FolderCase{"DebugAnyCase", "C:\\src\\velin\\build\\dEBUG\\VelinPad.exe", "C:\\src\\velin\\",
                   "C:\\src\\velin\\lib\\", "C:\\src\\velin\\share\\"},
        FolderCase{"NotQuiteRelease", "C:\\x\\Releases\\VelinPad.exe", "C:\\x\\Releases\\", "C:\\x\\Releases\\",
                   "C:\\x\\share\\"},
        // The second byte of 表 is 0x5C; it must not be taken for a separator.
        FolderCase{"TrailByteBackslash", "D:\\表\\ソフト\\VelinPad.exe", "D:\\表\\ソフト\\", "D:\\表\\ソフト\\",
                   "D:\\表\\share\\"}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// Follows one registered part through its life: the empty store has no blob, so the first load
// calls the defaults function; the save writes the blob; a second record then reads it and does
// not ask for defaults again.
TEST_F(SettingsTest, RegisteredPartsLoadFallBackAndSave) {
    int value = 5;
    int defaultsSet = 0;
    RegisterSettingsPart(SettingsSlot::kFind,
                         BlobSettingsPart(
                             "Workspace", "Find",
                             [&value](Archive& archive) {
                                 if (archive.IsStoring()) {
                                     archive.WriteHeader(0x46494E44, 1);
                                     archive.WriteI32(value);
                                 } else {
                                     // Must match the magic number and version written above, or
                                     // the load would refuse its own image and fall back to the
                                     // defaults.
                                     archive.ReadHeader(0x46494E44, 1);
                                     value = archive.ReadI32();
                                 }
                             },
                             [&defaultsSet] { ++defaultsSet; }));
    settings.LoadSettings(Platform(true));
    EXPECT_EQ(defaultsSet, 1);
    value = 42;
    settings.SaveSettings();
    // Wiped so that 42 can only come back from the store.
    value = 0;
    TxSettings again;
    again.LoadSettings(Platform(true));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(defaultsSet, 1);
    // Closes the second record before it goes out of scope at the end of the test.
    again.SaveSettings();
    // The registered functions refer to local variables of this test. They have to be removed
    // here, because the fixture's destructor saves and loads again after those variables are gone.
    RegisterSettingsPart(SettingsSlot::kFind, {});
}

TEST_F(SettingsTest, KinsokuAndDrawingFixHandlersHearTheLoad) {
    // Bit 20 is outside the mask of this word, so the stored bit reaches memory unchanged and
    // switches the drawing fix on.
    store.SetInt("Settings", "MiscEdit4", 1 | 1u << 20);
    store.SetString("Settings", "Gyoto", "。、");
    store.SetString("Settings", "Gyomatsu", "「");
    // The handler reads the sets where the layout reads them, at the moment it is called.
    std::string lineStart = "not called", lineEnd = "not called";
    // Starts as the opposite of the expected value, so a handler that is not called fails the
    // test.
    bool drawingFix = false;
    SetKinsokuHandler([&lineStart, &lineEnd] {
        // Three outcomes stay apart in a failure message: the handler was not called, it was
        // called before the pointer was set, or it saw the wrong set.
        lineStart = g_pKinsokuLineStart ? *g_pKinsokuLineStart : "no set";
        lineEnd = g_pKinsokuLineEnd ? *g_pKinsokuLineEnd : "no set";
    });
    SetDrawingFixHandler([&drawingFix](bool enabled) { drawingFix = enabled; });
    settings.LoadSettings(Platform(true));
    // The handlers hold references to local variables, and the fixture's destructor loads the
    // defaults after they are gone, so both are taken out before the checks.
    SetKinsokuHandler(nullptr);
    SetDrawingFixHandler(nullptr);
    EXPECT_EQ(lineStart, "。、");
    EXPECT_EQ(lineEnd, "「");
    EXPECT_TRUE(drawingFix);
}

// One combination of the option and the state the Insert key toggles, with the mode that must
// result.
struct InsertModeCase {
    int insertMode;
    int insertState;
    bool expected;
};

class InsertModeTest : public ::testing::TestWithParam<InsertModeCase> {};

TEST_P(InsertModeTest, FollowsTheOptionAndTheInsertKey) {
    const InsertModeCase& c = GetParam();
    // This suite does not use the settings fixture, so it saves and restores the two variables
    // itself. The check between them is an EXPECT, which carries on after a failure and lets the
    // restore run.
    const int savedMode = g_optInsertMode, savedState = g_insertState;
    g_optInsertMode = c.insertMode;
    g_insertState = c.insertState;
    EXPECT_EQ(IsInsertMode(), c.expected);
    g_optInsertMode = savedMode;
    g_insertState = savedState;
}

// With option 0 the Insert key's state decides. Options 1 and 2 fix insert and overwrite mode,
// which the last two cases show by setting the key to the opposite state.
INSTANTIATE_TEST_SUITE_P(Modes, InsertModeTest,
                         ::testing::Values(InsertModeCase{0, 1, true}, InsertModeCase{0, 0, false},
                                           InsertModeCase{1, 0, true}, InsertModeCase{2, 1, false}));

}  // namespace
