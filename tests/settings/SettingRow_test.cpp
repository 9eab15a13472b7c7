// Setting rows: first-use loading, changes, number lists, flushing and release.
#include "settings/SettingRow.h"

#include "base/MemoryProfileStore.h"

#include <gtest/gtest.h>

namespace {

class SettingRowTest : public ::testing::Test {
protected:
    ~SettingRowTest() override { ReleaseSettingRows(); }

    MemoryProfileStore store;
    ProfileStoreScope scope{store};
};

TEST_F(SettingRowTest, MissingValuesReadAsTheirDefaults) {
    TxSettingRow number("Workspace", "BarState", 3);
    TxSettingRow text("Settings", "MailQuote", "> ");
    TxSettingRow position("Workspace", "OptPos", nullptr);
    EXPECT_EQ(number.GetInt(), 3);
    EXPECT_EQ(text.GetString(), "> ");
    EXPECT_EQ(position.GetString(), "");
    int values[2] = {7, 7};
    EXPECT_EQ(position.ParseIntList(values, 2), 0);
}

TEST_F(SettingRowTest, StoredValuesWinOverDefaults) {
    store.SetInt("Workspace", "BarState", 1);
    store.SetString("Settings", "MailQuote", "| ");
    TxSettingRow number("Workspace", "BarState", 3);
    TxSettingRow text("Settings", "MailQuote", "> ");
    EXPECT_EQ(number.GetInt(), 1);
    EXPECT_EQ(text.GetString(), "| ");
}

TEST_F(SettingRowTest, SetWithTheSameValueKeepsTheRowLoadedAndStillFlushesIt) {
    TxSettingRow row("Workspace", "WinMax", 0);
    EXPECT_EQ(row.SetInt(0), 0);
    EXPECT_EQ(row.state(), TxSettingRow::kLoaded);
    EXPECT_EQ(row.SetInt(1), 0);
    EXPECT_EQ(row.state(), TxSettingRow::kModified);
    EXPECT_TRUE(FlushSettingRows());
    EXPECT_EQ(row.state(), TxSettingRow::kLoaded);
    EXPECT_EQ(store.GetInt("Workspace", "WinMax"), 1u);

    TxSettingRow untouched("Workspace", "FilterIndex", 0);
    untouched.GetInt();
    FlushSettingRows();
    EXPECT_EQ(store.GetInt("Workspace", "FilterIndex"), 0u);
}

// Another running copy of the program may write the same rows: a row this process left as it
// read it is not written back, a changed one is, and so is one whose stored value is unusable.
TEST_F(SettingRowTest, OnlyChangedOrUnusableRowsAreWrittenOverAnotherProcess) {
    store.SetInt("Settings", "HowStart", 0);
    store.SetString("Settings", "MailQuote", "> ");
    store.SetString("Settings", "LayoutWidth", "wide");  // a text where a number belongs
    TxSettingRow policy("Settings", "HowStart", 0);
    TxSettingRow quote("Settings", "MailQuote", "> ");
    TxSettingRow width("Settings", "LayoutWidth", 80);
    TxSettingRow bars("Workspace", "BarState", 3);
    policy.GetInt();
    quote.GetString();
    EXPECT_EQ(width.GetInt(), 80);
    EXPECT_EQ(bars.SetInt(1), 3);
    // The other process changes the policy and the quote meanwhile.
    store.SetInt("Settings", "HowStart", 2);
    store.SetString("Settings", "MailQuote", "| ");
    EXPECT_TRUE(FlushSettingRows());
    EXPECT_EQ(store.GetInt("Settings", "HowStart"), 2u);
    EXPECT_EQ(store.GetString("Settings", "MailQuote"), std::string("| "));
    EXPECT_EQ(store.GetInt("Settings", "LayoutWidth"), 80u);
    EXPECT_EQ(store.GetInt("Workspace", "BarState"), 1u);

    // A change set back to the value read is no change.
    quote.SetString("* ");
    quote.SetString("> ");
    store.SetString("Settings", "MailQuote", "# ");
    FlushSettingRows();
    EXPECT_EQ(store.GetString("Settings", "MailQuote"), std::string("# "));
    // What a flush wrote counts as read: only a later change is written again.
    store.SetInt("Workspace", "BarState", 2);
    FlushSettingRows();
    EXPECT_EQ(store.GetInt("Workspace", "BarState"), 2u);
}

// A window's own state (where it was) is written by whichever window sets it last, even when it
// holds what this process read, over what another process stored meanwhile; once.
TEST_F(SettingRowTest, AClaimedRowIsWrittenOverAnotherProcessAsItIs) {
    store.SetString("Workspace", "WinSize", "0 0 640 480");
    store.SetInt("Workspace", "WinMax", 0);
    TxSettingRow size("Workspace", "WinSize", nullptr);
    TxSettingRow maximized("Workspace", "WinMax", 0);
    const int unmoved[4] = {0, 0, 640, 480};
    size.FormatIntList(unmoved, 4);
    size.Claim();
    maximized.Claim();
    // Another window closed meanwhile, moved and maximised.
    store.SetString("Workspace", "WinSize", "700 500 1200 900");
    store.SetInt("Workspace", "WinMax", 1);
    EXPECT_TRUE(FlushSettingRows());
    EXPECT_EQ(store.GetString("Workspace", "WinSize"), std::string("0 0 640 480"));
    EXPECT_EQ(store.GetInt("Workspace", "WinMax"), 0u);

    // The claim is spent by the write.
    store.SetString("Workspace", "WinSize", "1 2 3 4");
    EXPECT_TRUE(FlushSettingRows());
    EXPECT_EQ(store.GetString("Workspace", "WinSize"), std::string("1 2 3 4"));
}

// A claim the store refused stays for the next flush.
TEST_F(SettingRowTest, AClaimTheStoreRefusedIsTriedAgain) {
    store.SetInt("Workspace", "BarState", 3);
    TxSettingRow bars("Workspace", "BarState", 3);
    bars.Claim();
    store.SetReadOnly(true);
    EXPECT_FALSE(FlushSettingRows());
    store.SetReadOnly(false);
    store.SetInt("Workspace", "BarState", 1);
    EXPECT_TRUE(FlushSettingRows());
    EXPECT_EQ(store.GetInt("Workspace", "BarState"), 3u);
}

TEST_F(SettingRowTest, NullTextStoresTheEmptyString) {
    TxSettingRow row("Settings", "MailQuote", "> ");
    EXPECT_TRUE(row.SetString(nullptr));
    EXPECT_FALSE(row.SetString(""));
    FlushSettingRows();
    EXPECT_EQ(store.GetString("Settings", "MailQuote"), std::string(""));
}

TEST_F(SettingRowTest, FlushReportsAStoreThatRefuses) {
    TxSettingRow row("Workspace", "WinMax", 0);
    row.SetInt(1);
    store.SetReadOnly(true);
    EXPECT_FALSE(FlushSettingRows());
}

TEST_F(SettingRowTest, ReleaseRestoresDefaultsForTheNextLoad) {
    TxSettingRow text("Settings", "MailQuote", "> ");
    TxSettingRow number("Workspace", "BarState", 3);
    text.SetString("# ");
    number.SetInt(0);
    ReleaseSettingRows();
    EXPECT_EQ(text.state(), TxSettingRow::kNotLoaded);
    EXPECT_EQ(store.GetString("Settings", "MailQuote"), std::string("# "));

    // A second run in the same process with a fresh store sees the defaults again.
    MemoryProfileStore fresh;
    ProfileStoreScope freshScope(fresh);
    EXPECT_EQ(text.GetString(), "> ");
    EXPECT_EQ(number.GetInt(), 3);
    ReleaseSettingRows();
}

struct ParseCase {
    const char* name;
    const char* text;
    int n;
    int expectedCount;
    std::vector<int> expected;
};

class ParseIntListTest : public SettingRowTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseIntListTest, ReadsOnlyRealNumbers) {
    const ParseCase& c = GetParam();
    TxSettingRow row("Workspace", "WinSize", nullptr);
    row.SetString(c.text);
    std::vector<int> values(c.n, 99);
    EXPECT_EQ(row.ParseIntList(values.data(), c.n), c.expectedCount);
    EXPECT_EQ(values, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntListTest,
    ::testing::Values(ParseCase{"TwoDecimal", "10 20", 2, 2, {10, 20}},
                      ParseCase{"HexAndDecimal", "0x10 7", 2, 2, {16, 7}},
                      ParseCase{"FewerThanAsked", "7", 2, 1, {7, 0}},
                      ParseCase{"ExtraBlanks", "  1   2  ", 2, 2, {1, 2}},
                      ParseCase{"MoreThanAsked", "1 2 3", 2, 2, {1, 2}},
                      ParseCase{"Negative", "-8 -30 1200 900", 4, 4, {-8, -30, 1200, 900}},
                      ParseCase{"GarbageCountsNothing", "abc", 4, 0, {0, 0, 0, 0}},
                      ParseCase{"GarbageAfterANumber", "5 x 6 7", 4, 1, {5, 0, 0, 0}},
                      ParseCase{"CommaStops", "10,20", 2, 1, {10, 0}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST_F(SettingRowTest, FormatIntListWritesBlankSeparatedDecimals) {
    TxSettingRow row("Workspace", "WinSize", nullptr);
    const int values[4] = {-4, 0, 1024, 768};
    EXPECT_EQ(row.FormatIntList(values, 4), 4);
    EXPECT_EQ(row.GetString(), "-4 0 1024 768");
}

}  // namespace
