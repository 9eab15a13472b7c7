// The go-to and fuzzy settings dialogs driven like a user in process, and the "Find" and
// "Replace" blobs through the real registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/win32/search/TxEditorGotoDialog.h"
#include "app/win32/search/TxFindFuzzyDialog.h"
#include "base/win32/RegistryProfileStore.h"
#include "document/FindSettings.h"
#include "document/ReplaceSettings.h"
#include "document/SearchHistory.h"
#include "document/SearchState.h"
#include "framework/Resources.h"
#include "language/FuzzyVariantFile.h"
#include "resources/SearchResources.h"
#include "settings/ProfileBlob.h"
#include "support/win32/DialogScript.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// Runs each dialog modally inside the test process. A DialogScript takes its steps before DoModal
// or RunFuzzyDialog blocks; the steps work the controls and close the dialog, and the checks after
// the call read what it left behind. The go-to dialog returns its result in its own members, while
// the fuzzy and search settings live in globals, so those tests set a known state first and put
// the defaults back at the end. The registry test opens no dialog and therefore does without the
// fixture.
class SearchDialogsTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no dialog is opened
    // without its resources.
    void SetUp() override { ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR)); }
};

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
// A third-state (indeterminate) box counts as not checked.
bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// A mouse click on a check box or radio button: it changes its state and tells the dialog.
void Press(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

TEST_F(SearchDialogsTest, GotoStartsOnTheConfiguredKindAndSwitchesFields) {
    // Each flag starts as the opposite of what is expected below, so a script step that never ran
    // fails the test.
    bool fileEnabled = true, displayEnabled = false, displayFocused = false;
    std::string fileText, displayText;
    DialogScript script({
        [&](HWND d) {
            fileEnabled = Enabled(d, IDC_GOTO_FILE_LINE);
            displayEnabled = Enabled(d, IDC_GOTO_DISPLAY_LINE);
            // GetFocus sees only the calling thread's focus, so this step has to run on the thread
            // that owns the dialog.
            displayFocused = ::GetFocus() == ::GetDlgItem(d, IDC_GOTO_DISPLAY_LINE);
            fileText = ItemText(d, IDC_GOTO_FILE_LINE);
            displayText = ItemText(d, IDC_GOTO_DISPLAY_LINE);
            EXPECT_TRUE(Checked(d, IDC_GOTO_BY_DISPLAY_LINE));
        },
        [](HWND d) {
            Press(d, IDC_GOTO_BY_FILE_LINE);
            EXPECT_TRUE(Enabled(d, IDC_GOTO_FILE_LINE));
            EXPECT_FALSE(Enabled(d, IDC_GOTO_DISPLAY_LINE));
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, IDC_GOTO_FILE_LINE));
            SetItemText(d, IDC_GOTO_FILE_LINE, "120");
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    TxEditorGotoDialog dialog(7, 9, true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_FALSE(fileEnabled);
    EXPECT_TRUE(displayEnabled);
    EXPECT_TRUE(displayFocused);
    EXPECT_EQ(fileText, "7");
    EXPECT_EQ(displayText, "9");
    EXPECT_EQ(dialog.lineKind, TxEditorGotoDialog::kFileLine);
    EXPECT_EQ(dialog.fileLine, 120);
    // Only the file field was edited, so the display line comes back as it was passed in.
    EXPECT_EQ(dialog.displayLine, 9);
}

TEST_F(SearchDialogsTest, GotoStartsOnFileLinesWhenRowsAreNotCounted) {
    DialogScript script({
        [](HWND d) {
            EXPECT_TRUE(Checked(d, IDC_GOTO_BY_FILE_LINE));
            EXPECT_FALSE(Enabled(d, IDC_GOTO_DISPLAY_LINE));
            // The dialog opened on file lines, so the kDisplayLine result below can come only from
            // this click.
            Press(d, IDC_GOTO_BY_DISPLAY_LINE);
            SetItemText(d, IDC_GOTO_DISPLAY_LINE, "3");
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    TxEditorGotoDialog dialog(1, 1, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.lineKind, TxEditorGotoDialog::kDisplayLine);
    EXPECT_EQ(dialog.displayLine, 3);
}

TEST_F(SearchDialogsTest, GotoKeepsTheDialogOpenForANumberThatIsNotOne) {
    // The answer is in place before the dialog runs, so the message box for the bad number closes
    // without a user.
    MessageAnswers answers({IDOK});
    bool openAfterBadNumber = false;
    DialogScript script({
        [&](HWND d) {
            SetItemText(d, IDC_GOTO_FILE_LINE, "12x");
            ClickButton(d, IDOK);
            openAfterBadNumber = ::IsWindow(d) && ::IsWindowVisible(d);
            SetItemText(d, IDC_GOTO_FILE_LINE, "12");
            // This OK should end the dialog. The Cancel step after it matters only if the dialog
            // is still open; DoModal then returns something other than IDOK and the test fails
            // instead of waiting.
            ClickButton(d, IDOK);
        },
        [](HWND d) { ClickButton(d, IDCANCEL); },
    });
    TxEditorGotoDialog dialog(3, 3, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(openAfterBadNumber);
    // Fatal, because the next line indexes the first text.
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "整数を入力してください.");
    EXPECT_EQ(dialog.fileLine, 12);
}

TEST_F(SearchDialogsTest, FuzzyChecksMapToBitsAndOkStoresThePath) {
    // Check i stands for bit 16 + i: bits 16 to 23 are set, so the first eight boxes start
    // checked, and the ninth, bit 24, starts clear.
    g_fuzzyBits = 0x00FF0000;
    SetVariantFilePath("");
    bool shownChecks[9] = {};
    bool acceptsDroppedFiles = false;
    DialogScript script({
        [&](HWND d) {
            for (int i = 0; i < 9; ++i) shownChecks[i] = Checked(d, IDC_FUZZY_FIRST_CHECK + i);
            acceptsDroppedFiles =
                (::GetWindowLongA(::GetDlgItem(d, IDC_FUZZY_VARIANT_FILE), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
            Press(d, IDC_FUZZY_FIRST_CHECK + 1);  // width off
            Press(d, IDC_FUZZY_FIRST_CHECK + 8);  // variant characters on
            SetItemText(d, IDC_FUZZY_VARIANT_FILE, "C:\\異体字.txt");
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    EXPECT_TRUE(RunFuzzyDialog());
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(shownChecks[i]) << i;
    EXPECT_FALSE(shownChecks[8]);
    EXPECT_TRUE(acceptsDroppedFiles);
    // Unchecking box 1 clears bit 17, which turns 0x00FF0000 into 0x00FD0000; checking box 8 adds
    // bit 24, 0x01000000.
    EXPECT_EQ(g_fuzzyBits, 0x01FD0000u);
    EXPECT_EQ(VariantFilePath(), "C:\\異体字.txt");

    // Cancel keeps the settings.
    DialogScript cancel({
        [](HWND d) {
            Press(d, IDC_FUZZY_FIRST_CHECK);
            SetItemText(d, IDC_FUZZY_VARIANT_FILE, "other.txt");
        },
        [](HWND d) { ClickButton(d, IDCANCEL); },
    });
    // The script changed both a check and the path, so the unchanged globals below show that edits
    // reach them only through OK.
    EXPECT_FALSE(RunFuzzyDialog());
    EXPECT_EQ(g_fuzzyBits, 0x01FD0000u);
    EXPECT_EQ(VariantFilePath(), "C:\\異体字.txt");
    // These globals outlive the test, and later tests in the same process would otherwise start
    // from the changed values.
    g_fuzzyBits = kDefaultFuzzyBits;
    SetVariantFilePath("");
    ResetVariantMap();
}

TEST_F(SearchDialogsTest, FuzzyRefusesAPathOverTheLimit) {
    std::string wide;
    for (int i = 0; i < 131; ++i) wide += "漢";  // 262 bytes in 131 characters
    // The limit is 260 bytes, not characters: 130 two-byte kanji fit exactly, while 131 are
    // refused although they are far fewer than 260 characters. Cutting the kanji string at 260
    // bytes splits no character.
    const struct {
        std::string path;
        bool taken;
    } cases[] = {
        {std::string(260, 'x'), true},
        {std::string(261, 'x'), false},
        {std::string(300, 'x'), false},
        {wide.substr(0, 260), true},
        {wide, false},
    };
    for (const auto& c : cases) {
        // Two cases are 260 bytes long, so a trace of 260 can mean either the plain or the kanji
        // path.
        SCOPED_TRACE(c.path.size());
        SetVariantFilePath("");
        MessageAnswers answers({IDOK});
        DialogScript script({
            [&](HWND d) {
                SetItemText(d, IDC_FUZZY_VARIANT_FILE, c.path.c_str());
                // An accepted path ends the dialog here. A refused one leaves it open for the
                // Cancel step, which is why RunFuzzyDialog then returns false.
                ClickButton(d, IDOK);
            },
            [](HWND d) { ClickButton(d, IDCANCEL); },
        });
        EXPECT_EQ(RunFuzzyDialog(), c.taken);
        EXPECT_EQ(answers.Texts().size(), c.taken ? 0u : 1u);
        // The path was emptied at the start of the round, so a refused one must leave it empty.
        EXPECT_EQ(VariantFilePath(), c.taken ? c.path : "");
    }
    SetVariantFilePath("");
    ResetVariantMap();
}

std::string TestRoot() {
    // The process id keeps test runs going on at the same time out of each other's keys.
    return "Software\\Morvale\\VelinPadTest-" + std::to_string(GetCurrentProcessId()) + "-search";
}

TEST(SearchSettingsRegistry, BlobsRoundTripAndDamageKeepsTheDefaults) {
    RegistryProfileStore store(TestRoot());
    ResetFindSettings();
    ResetReplaceSettings();
    // The values set here differ from the defaults, so finding them again after the reset proves
    // that they came from the registry.
    g_findString = "検索";
    g_searchRegex = 1;
    g_findHistory = {"検索", "b"};
    g_replaceString = "\\1";
    g_replaceAllRange = replace_range::kSelection;
    g_replaceHistory = {"r"};
    // The true argument writes the globals to the store; false, further down, reads them back
    // through the same serializer.
    ASSERT_TRUE(ProfileBlob("Find", SerializeFindSettings, true, "Workspace", &store));
    ASSERT_TRUE(ProfileBlob("Replace", SerializeReplaceSettings, true, "Workspace", &store));
    ResetFindSettings();
    ResetReplaceSettings();
    ASSERT_TRUE(ProfileBlob("Find", SerializeFindSettings, false, "Workspace", &store));
    ASSERT_TRUE(ProfileBlob("Replace", SerializeReplaceSettings, false, "Workspace", &store));
    EXPECT_EQ(g_findString, "検索");
    EXPECT_EQ(g_searchRegex, 1);
    EXPECT_EQ(g_findHistory, (SearchHistory{"検索", "b"}));
    EXPECT_EQ(g_replaceString, "\\1");
    EXPECT_EQ(g_replaceAllRange, replace_range::kSelection);
    EXPECT_EQ(g_replaceHistory, SearchHistory{"r"});

    // A chunk cut short: the blob is refused and the defaults stay.
    auto chunk = store.GetBinary("Workspace", "FindData0");
    ASSERT_TRUE(chunk.has_value());
    chunk->resize(chunk->size() - 3);
    // The stored size is lowered along with the data, so the two still agree and the refusal has
    // to come from reading the contents, which end three bytes early.
    store.SetInt("Workspace", "FindSize", static_cast<std::uint32_t>(chunk->size()));
    store.SetBinary("Workspace", "FindData0", chunk->data(), chunk->size());
    // Clears what the successful load left, so any value a refused load had already written would
    // show in the checks below.
    ResetFindSettings();
    EXPECT_FALSE(ProfileBlob("Find", SerializeFindSettings, false, "Workspace", &store));
    EXPECT_EQ(g_findString, "");
    EXPECT_EQ(g_searchRegex, 0);
    EXPECT_TRUE(g_findHistory.empty());
    ResetFindSettings();
    ResetReplaceSettings();
    EXPECT_TRUE(store.DeleteRoot());
}

}  // namespace
