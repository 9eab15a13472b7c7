// The editor page's check list: every row against the option or bit it must show and write,
// the flags a change queues, values a row keeps when left alone, and rows 14 and 15.
#include "app/options/EditorOptionRows.h"

#include "base/MemoryProfileStore.h"
#include "settings/OptionVariables.h"
#include "settings/SettingRow.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Verifies the link between the check list's rows and the options behind them. ReadEditorRows
// turns global option variables and packed bits in the settings into an array of checks, and
// WriteEditorRows puts such an array back and returns what changed. The fixture loads the settings
// from a store in memory before each test and resets the globals afterwards. A list of lambdas
// indexed by row states independently which target belongs to which row. The last test needs no
// settings, since ApplyExclusiveRows works on the array alone.
SettingsPlatform Platform() {
    SettingsPlatform platform;
    platform.modulePath = "C:\\Tools\\VelinPad\\bin\\VelinPad.exe";
    return platform;
}

// Gives each test freshly loaded settings on an empty store of its own. The options are global
// variables that outlive the fixture, so the destructor has to undo what a test did to them.
class EditorRowsTest : public ::testing::Test {
protected:
    // The body runs after all members exist, so the store's scope is already in place when the
    // settings are loaded.
    EditorRowsTest() { settings.LoadSettings(Platform()); }
    ~EditorRowsTest() override {
        // Saves while the test's own store is still the one in use, before the empty one takes
        // over.
        settings.SaveSettings();
        ReleaseSettingRows();
        MemoryProfileStore empty;
        // Ends with the destructor body, before the member scope and store are destroyed, so the
        // two scopes nest properly.
        ProfileStoreScope emptyScope(empty);
        {
            TxSettings defaults;
            // Loading from an empty store puts the defaults back into the global options; without
            // this a changed option would leak into the next test.
            defaults.LoadSettings(Platform());
        }
        ReleaseSettingRows();
    }

    MemoryProfileStore store;
    // Declared after the store it refers to and before the settings, so it is destroyed after the
    // settings and before the store.
    ProfileStoreScope scope{store};
    TxSettings settings;
};

// Tests one bit of a word; bit must be 0 to 31, as a larger shift is undefined.
bool Bit(std::uint32_t word, int bit) { return (word >> bit) & 1u; }

// Where each row must land, written out independently of the page's table.
const std::function<bool()> kExpected[kEditorRowCount] = {
    [] { return g_optReadOnlyNoEdit != 0; },
    [] { return g_optAutoReload != 0; },
    [] { return g_optDragDropEdit != 0; },
    [] { return g_optFullPathTitle != 0; },
    [] { return g_optWheelSmooth != 0; },
    [] { return g_optAutoIndent == 1; },
    [] { return g_optIndentKeepBlanks != 0; },
    [] { return g_optIndentCopyBlanks != 0; },
    [] { return g_optTabInsertsSpaces != 0; },
    [] { return g_optDblClickJapaneseWords != 0; },
    [] { return g_optTripleClickFileLine != 0; },
    [] { return g_optHomeToColumn1 != 0; },
    [] { return g_optSelectPasted != 0; },
    [] { return g_optDeselectAfterCopy != 0; },
    [] { return g_optIgnoreEmptyCopy != 0; },
    [] { return g_optCopyLineWithoutSelection != 0; },
    [] { return g_optCutLineWithoutSelection != 0; },
    [] { return g_optMarkerSelectByChar != 0; },
    [] { return g_optLockSelectionMode != 0; },
    [] { return g_optSearchWrap != 0; },
    [] { return g_optRuledLineTabs != 0; },
    [] { return g_optStripTrailingBlanks != 0; },
    [] { return (g_optShowMarks & 0x10) != 0; },
    [] { return g_optLockWhileOpen != 0; },
    [] { return Bit(static_cast<std::uint32_t>(g_settings->scrollBars), 21); },
    [] { return Bit(static_cast<std::uint32_t>(g_settings->scrollBars), 20); },
    [] { return g_optShowOuterArea != 0; },
    [] { return g_optSolidLineCursor != 0; },
    [] { return g_optLineCursorInactive != 0; },
    [] { return g_optKeepCaretInWindow != 0; },
    [] { return g_optScrollKeepsCaretRow != 0; },
    [] { return Bit(g_settings->miscEdit[0], 6); },
    [] { return g_optOverwriteKeepsColumns != 0; },
    [] { return g_optOverwriteEnterNewline != 0; },
    [] { return g_optNoTempFileSave != 0; },
    [] { return Bit(g_settings->miscEdit[5], 5); },
    [] { return g_optKeepBackup != 0; },
    [] { return g_optHalfPageKeys != 0; },
    [] { return (g_optOpenWarnings & 1) != 0; },
    [] { return (g_optOpenWarnings & 2) != 0; },
    [] { return g_optDropFilePath != 0; },
    [] { return (g_optDropPathFlags & 1) != 0; },
    [] { return (g_optDropPathFlags & 2) != 0; },
    [] { return (g_optDropPathFlags & 4) != 0; },
    [] { return g_optJisKana7Bit != 0; },
    [] { return g_optJisRomanShift != 0; },
    [] { return g_optEucJisIbmOnSave != 0; },
    [] { return g_optEucJisIbmOnLoad != 0; },
    [] { return g_optUtf7EncodeSpecials != 0; },
    [] { return g_optUtf7NoDetect != 0; },
    [] { return g_optUtf8EncodeNul != 0; },
    [] { return g_optXmlDeclHint != 0; },
    [] { return g_optRuledLineSmallUndo != 0; },
    [] { return g_optSpaceScrollsReadOnly != 0; },
    [] { return g_optCaretStaysInLine != 0; },
    [] { return Bit(g_settings->miscEdit[3], 20); },
    [] { return g_optRedrawCaretTrail != 0; },
    [] { return g_optBeepMode == 1; },
    [] { return g_optRightClickMovesCaret != 0; },
    [] { return g_optHideMouseWhileTyping != 0; },
    [] { return g_optCenterCaretOnRefresh != 0; },
    [] { return g_optImeOffAfterReconvert != 0; },
    [] { return g_optThreeWayLayoutToggle != 0; },
};

TEST_F(EditorRowsTest, EveryRowReadsAndWritesItsOwnTargetOnly) {
    for (std::size_t row = 0; row < kEditorRowCount; ++row) {
        SCOPED_TRACE(row);
        // Every label starts with a blank.
        EXPECT_EQ(EditorOptionRowTable()[row].label[0], ' ');
        EditorRowChecks before = ReadEditorRows(settings);
        EXPECT_EQ(before[row] != 0, kExpected[row]());
        EditorRowChecks flipped = before;
        // Exactly one check differs from the state just read.
        flipped[row] = !flipped[row];
        WriteEditorRows(flipped, settings);
        // The independent list confirms that the write reached the intended option.
        EXPECT_EQ(kExpected[row](), flipped[row] != 0);
        // Comparing the whole array shows that no other row moved, which would happen if two rows
        // shared a target.
        EXPECT_EQ(ReadEditorRows(settings), flipped);
        // Puts the row back so that the next one starts from the same state.
        WriteEditorRows(before, settings);
        EXPECT_EQ(ReadEditorRows(settings), before);
    }
}

TEST_F(EditorRowsTest, SpecialValuesOfTheValuedRows) {
    EditorRowChecks checks = ReadEditorRows(settings);
    checks[40] = 1;
    checks[57] = 0;
    // Set after the reading, so that both rows now differ from their options and the write has to
    // act on them.
    g_optDropFilePath = 0;
    g_optBeepMode = 1;
    WriteEditorRows(checks, settings);
    // Checking this row from 0 stores 2, although any value other than 0 shows as checked.
    EXPECT_EQ(g_optDropFilePath, 2);
    // Only 1 shows as checked here, and clearing the row stores 2, not 0.
    EXPECT_EQ(g_optBeepMode, 2);
    // A smart indent (2) shows unchecked and stays 2 while its row is left alone.
    g_optAutoIndent = 2;
    checks = ReadEditorRows(settings);
    EXPECT_EQ(checks[5], 0);
    WriteEditorRows(checks, settings);
    EXPECT_EQ(g_optAutoIndent, 2);
    checks[5] = 1;
    WriteEditorRows(checks, settings);
    // Once the user checks the row, the smart indent is replaced by the plain value 1.
    EXPECT_EQ(g_optAutoIndent, 1);
}

TEST_F(EditorRowsTest, ChangesQueueTheirDisplayFlags) {
    struct Case {
        std::size_t row;
        unsigned flags;
        bool lock;
        bool drawingFix;
        // Has a default so that only the row for the title needs to name it.
        bool fullPathTitle = false;
    };
    const Case cases[] = {
        {26, 0x100, false, false}, {27, 0x1, false, false}, {24, 0x4, false, false}, {25, 0x4, false, false},
        {22, 0x2, false, false},   {23, 0, true, false},    {55, 0, false, true},    {0, 0, false, false},
        {3, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EditorRowChecks checks = ReadEditorRows(settings);
        // Writing back what was just read must report nothing; flags come from differences, not
        // from the write itself.
        EXPECT_EQ(WriteEditorRows(checks, settings).displayFlags, 0u);
        checks[c.row] = !checks[c.row];
        EditorRowChanges changes = WriteEditorRows(checks, settings);
        // Rows 24 and 25 are two bits of the same scrollBars word and report the same flag 0x4.
        // Row 0 changes its option without reporting anything.
        EXPECT_EQ(changes.displayFlags, c.flags);
        EXPECT_EQ(changes.lockWhileOpen, c.lock);
        EXPECT_EQ(changes.drawingFixChanged, c.drawingFix);
        EXPECT_EQ(changes.fullPathTitleChanged, c.fullPathTitle);
        // A second flip restores the option before the next case.
        checks[c.row] = !checks[c.row];
        WriteEditorRows(checks, settings);
    }
}

TEST_F(EditorRowsTest, PackedBitsReachTheRegistryRows) {
    EditorRowChecks checks = ReadEditorRows(settings);
    checks[31] = 1;   // MiscEdit bit 6
    // The row is unchecked and the bit in memory is clear, yet the stored bit is expected to be
    // set.
    checks[35] = 0;   // MiscEdit6 bit 5, stored inverted by its mask
    checks[24] = 0;   // ScrlBars bit 21
    checks[55] = 1;   // MiscEdit4 bit 20
    // Shares the stored MiscEdit value with row 31, so saving must merge both bits into one
    // number.
    checks[36] = 1;   // g_optKeepBackup: MiscEdit bit 11
    WriteEditorRows(checks, settings);
    settings.SaveSettings();
    ReleaseSettingRows();
    // The fallback of 0 makes the check fail when the value was never stored. For ScrlBars the
    // fallback has the bit set for the same reason.
    EXPECT_TRUE(Bit(store.GetInt("Settings", "MiscEdit").value_or(0), 6));
    EXPECT_TRUE(Bit(store.GetInt("Settings", "MiscEdit").value_or(0), 11));
    EXPECT_TRUE(Bit(store.GetInt("Settings", "MiscEdit6").value_or(0), 5));
    EXPECT_FALSE(Bit(store.GetInt("Settings", "ScrlBars").value_or(1u << 21), 21));
    EXPECT_TRUE(Bit(store.GetInt("Settings", "MiscEdit4").value_or(0), 20));
    settings.LoadSettings(Platform());
    // Loading turns the inverted bit round again, so the rows read exactly as they were written.
    EXPECT_EQ(ReadEditorRows(settings), checks);
}

TEST(EditorRowsExclusive, RowsFourteenAndFifteenExcludeEachOther) {
    struct Case {
        int before14, before15;
        std::size_t changed;
        int after14, after15;
    };
    // The row changed last wins, but only if both are checked: 1, 1 with row 15 changed gives 0,
    // 1. Clearing row 15 leaves row 14 alone, and a change of another row, such as 3, leaves even
    // two checks standing.
    const Case cases[] = {
        {1, 1, 15, 0, 1}, {1, 1, 14, 1, 0}, {0, 1, 15, 0, 1}, {1, 0, 15, 1, 0}, {0, 0, 3, 0, 0}, {1, 1, 3, 1, 1},
    };
    for (const Case& c : cases) {
        EditorRowChecks checks{};
        checks[14] = c.before14;
        checks[15] = c.before15;
        ApplyExclusiveRows(checks, c.changed);
        EXPECT_EQ(checks[14], c.after14) << c.changed;
        EXPECT_EQ(checks[15], c.after15) << c.changed;
    }
}

}  // namespace
