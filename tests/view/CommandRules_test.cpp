// The command table read from commands.txt and the enabling rules of the dispatcher.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/CheckMarkCases.h"
#include "view/CommandRules.h"

namespace {

TEST(CommandTable, RowsCarryTheirRulesAndRecordingFlags) {
    struct Case {
        unsigned id;
        bool listed;
        TxCommandRule rule;
        bool neverRecorded;
    } cases[] = {
        {35239, true, TxCommandRule::kA, false},   {35453, true, TxCommandRule::kA, false},
        {35213, true, TxCommandRule::km1, true},   {35216, true, TxCommandRule::km4, true},
        {35464, true, TxCommandRule::kS1, true},   {35463, true, TxCommandRule::kH, false},
        {35113, true, TxCommandRule::kTc, false},  {35150, false, TxCommandRule::kNone, false},
        {35100, false, TxCommandRule::kNone, false}, {57638, false, TxCommandRule::kNone, false},
    };
    for (const Case& c : cases) {
        const TxCommandRow* row = FindCommandRow(c.id);
        EXPECT_EQ(row != nullptr, c.listed) << c.id;
        if (!row) continue;
        EXPECT_EQ(row->rule, c.rule) << c.id;
        EXPECT_EQ(row->neverRecorded, c.neverRecorded) << c.id;
    }
    EXPECT_TRUE(IsEditorCommandId(35100));
    EXPECT_TRUE(IsEditorCommandId(57644));
    EXPECT_FALSE(IsEditorCommandId(35474));
    EXPECT_FALSE(IsEditorCommandId(57645));
    EXPECT_FALSE(IsEditorCommandId(32774));
}

// Over both ranges: 315 commands have a rule, the unused ids none, and exactly the dialogs, menus,
// pop-ups, macro commands, reconversion and the ruler's guide command stay out of a recording.
TEST(CommandTable, CoversBothRangesWithTheNeverRecordedSet) {
    const std::set<unsigned> neverRecorded = {35209, 35213, 35214, 35215, 35216, 35295, 35306, 35312,
                                              35313, 35314, 35322, 35329, 35464, 35471, 57636, 57641};
    const std::set<unsigned> unused = {35100, 35340, 35388, 35389, 35390, 57638, 57639, 57640};
    int ruled = 0;
    std::set<unsigned> foundNeverRecorded;
    for (unsigned id = 35090; id <= 57650; ++id) {
        const TxCommandRow* row = FindCommandRow(id);
        if (!row || row->rule == TxCommandRule::kNone) continue;
        EXPECT_TRUE(IsEditorCommandId(id)) << id;
        EXPECT_FALSE(unused.count(id)) << id;
        EXPECT_FALSE((id >= 35149 && id <= 35200) || (id >= 35419 && id <= 35422) || (id >= 35439 && id <= 35446))
            << id;
        ++ruled;
        if (row->neverRecorded) foundNeverRecorded.insert(id);
    }
    EXPECT_EQ(ruled, 315);
    EXPECT_EQ(foundNeverRecorded, neverRecorded);
}

// Each rule against states that flip it: the mask says, per state, whether it enables.
TEST(CommandRules, EachRuleAgainstTheStatesThatFlipIt) {
    TxCommandContext base;  // editable, stream mode, no selection
    auto with = [&](auto change) {
        TxCommandContext c = base;
        change(c);
        return c;
    };
    const TxCommandContext states[] = {
        base,                                                        // 0 plain
        with([](auto& c) { c.editProhibited = true; }),              // 1 edit-prohibited
        with([](auto& c) { c.streamMode = false; }),                 // 2 rectangle
        with([](auto& c) { c.streamMode = false; c.zeroWidthRectangle = true; }),  // 3 zero-width rectangle
        with([](auto& c) { c.hasSelection = true; }),                // 4 selection in one line
        with([](auto& c) { c.hasSelection = true; c.sameFileLine = false; }),  // 5 over lines
        with([](auto& c) { c.tracking = true; }),                    // 6 mouse drag
        with([](auto& c) { c.clipboardHasText = true; }),            // 7 clipboard text
        with([](auto& c) { c.ignoreEmptyCopy = true; }),             // 8 empty copy ignored
        with([](auto& c) { c.cutLineWithoutSelection = true; }),     // 9 cut takes the line
        with([](auto& c) { c.wraps = true; }),                       // 10 wrapping
        with([](auto& c) { c.hasScanner = true; c.editProhibited = true; }),  // 11 scanner, prohibited
        with([](auto& c) { c.htmlFamily = true; }),                  // 12 HTML
        with([](auto& c) { c.canUndo = true; c.documentEmpty = false; }),    // 13 undo, not empty
    };
    struct Case {
        TxCommandRule rule;
        const char* mask;  // one character per state: 1 enabled
    } cases[] = {
        {TxCommandRule::kA, "11111111111111"},  {TxCommandRule::kT, "11111101111111"},
        {TxCommandRule::kE, "10111111111011"},  {TxCommandRule::kS, "10011111111011"},
        {TxCommandRule::kM, "10001111111011"},  {TxCommandRule::kH, "00001100000000"},
        {TxCommandRule::kC, "11111111011111"},  {TxCommandRule::kX, "00001100010000"},
        {TxCommandRule::kP, "00000001000000"},  {TxCommandRule::kL, "00000001000000"},
        {TxCommandRule::kS2, "00000100000000"}, {TxCommandRule::kS1, "10011011111011"},
        {TxCommandRule::kSH, "00001100000000"}, {TxCommandRule::kW, "00000000001000"},
        {TxCommandRule::kK, "00000000000000"},  {TxCommandRule::kKs, "00000000000100"},
        {TxCommandRule::kHE, "00000000000010"}, {TxCommandRule::kHF, "00000000000010"},
        {TxCommandRule::kU, "00000000000001"},  {TxCommandRule::kZ, "00000000000001"},
        {TxCommandRule::kNone, "00000000000000"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (const TxCommandContext& s : states) got += RuleEnables(c.rule, s) ? '1' : '0';
        EXPECT_EQ(got, c.mask) << "rule " << static_cast<int>(c.rule);
    }
}

// Every command of rules Ch and Tc, set each way: checked exactly when its state is the one it
// toggles on or selects, radio-style for the choices of a group.
TEST(CommandRules, EveryToggleAndChoiceShowsItsState) {
    std::set<unsigned> listed;
    for (unsigned id = 35100; id <= 35473; ++id) {
        const TxCommandRow* row = FindCommandRow(id);
        if (row && (row->rule == TxCommandRule::kCh || row->rule == TxCommandRule::kTc)) listed.insert(id);
    }
    std::set<unsigned> covered;
    for (const CheckMarkCase& c : CheckMarkCases()) {
        covered.insert(c.id);
        const unsigned saved = GlobalCheckState(c);
        for (unsigned value : {c.checkedValue, c.otherValue}) {
            SCOPED_TRACE(CheckCaseName(c, value));
            SetGlobalCheckState(c, value);
            TxCheckContext context;
            context.lineDrawType = c.source == CheckSource::kLineDrawType ? static_cast<int>(value) : 1;
            context.editProhibited = c.source == CheckSource::kEditProhibited && value != 0;
            const TxToggleCheck mark = CommandCheckMark(c.id, context);
            EXPECT_TRUE(mark.applies);
            EXPECT_EQ(mark.checked, value == c.checkedValue);
            EXPECT_EQ(mark.radio, c.radio);
        }
        SetGlobalCheckState(c, saved);
    }
    EXPECT_EQ(covered, listed);
    // The cycles and the other commands show no mark.
    for (unsigned id : {35104u, 35110u, 35111u, 35112u, 35137u, 35297u, 35239u}) {
        EXPECT_FALSE(CommandCheckMark(id, TxCheckContext{}).applies) << id;
    }
}

}  // namespace
