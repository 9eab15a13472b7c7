// The keyboard macro: event layout, the macro commands' states, recording of text and playback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/KeyMacro.h"

namespace {

// An event packs its kind into the low bits, flags into bits 8 to 10, a repeat count into bits 12
// to 15 and its value into the high 16 bits. Stored macros depend on these positions, so the test
// spells them out instead of only reading back what was written.
TEST(KeyMacroEvents, BitLayoutRoundTrips) {
    using namespace macro_event;
    const std::uint32_t down = KeyDown(0x26, true, true, 3);
    EXPECT_EQ(down, (0x26u << 16) | (3u << 12) | (1u << 9) | (1u << 8) | 1u);
    EXPECT_EQ(Kind(down), unsigned(KME_KEYDOWN));
    EXPECT_EQ(Steps(down), 3);
    // A count of 40 is held at 15. Merely cutting it to four bits would leave 8.
    EXPECT_EQ(KeyDown(0x26, false, false, 40) >> 12 & 0xF, 15u);  // the count field holds 4 bits
    const std::uint32_t ch = Char(0x82A0, false, true);
    EXPECT_EQ(ch, (0x82A0u << 16) | (1u << 9) | 2u);
    EXPECT_FALSE(Direct(ch));
    EXPECT_EQ(Bytes(0x0D0A), (0x0D0Au << 16) | (1u << 10) | 2u);
    EXPECT_EQ(Command(35241), (35241u << 16) | 3u);
    // The caret count is signed in the 16-bit value field: -5 is stored as FFFB and must be read
    // back with its sign.
    const std::uint32_t back = CaretMove(-5, true);
    EXPECT_EQ(Kind(back), unsigned(KME_CARETMOVE));
    EXPECT_EQ(CaretCount(back), -5);
    EXPECT_TRUE(Shift(back));
    // Too large a count is clamped. Cutting 100000 to 16 bits would give 34464, which reads back
    // as -31072, a move in the wrong direction.
    EXPECT_EQ(CaretCount(CaretMove(100000, false)), 0x7FFF);
}

// The steps run on one macro, so each row starts from the state the row before it left, and their
// order matters.
TEST(KeyMacroCommands, StatesFollowTheCommands) {
    // Each step: the command run, then the state and what the four items show.
    struct Step {
        unsigned command;
        int state;
        const char* ui;  // per command 35213..35216: '-' disabled, 'e' enabled, 'c' enabled and checked
        const char* pane;
    } steps[] = {
        {0, kMacroIdle, "e---", ""},
        {TxKeyMacro::kPause, kMacroIdle, "e---", ""},
        {TxKeyMacro::kStop, kMacroIdle, "e---", ""},
        {TxKeyMacro::kRecordToggle, kMacroRecording, "ce-e", "記録"},
        {TxKeyMacro::kPause, kMacroPaused, "cc-e", "停止"},
        {TxKeyMacro::kPause, kMacroRecording, "ce-e", "記録"},
        {TxKeyMacro::kStop, kMacroIdle, "e-e-", ""},
        {TxKeyMacro::kRecordToggle, kMacroRecording, "ce-e", "記録"},
        {TxKeyMacro::kRecordToggle, kMacroIdle, "e---", ""},  // the new recording holds nothing
    };
    TxKeyMacro macro;
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        if (step.command) macro.RunCommand(step.command);
        // A pause command that ends in the recording state has resumed the recording, so an event
        // is added there.
        if (step.command == TxKeyMacro::kPause && macro.State() == kMacroRecording) macro.Record(7);
        // The index was already raised for the trace, so 4 means the fourth row, the first start
        // of recording. These events are what makes playback available after the stop two rows
        // later.
        if (index == 4) macro.Record(macro_event::Command(35241));
        EXPECT_EQ(macro.State(), step.state);
        std::string ui;
        for (unsigned id = 35213; id <= 35216; ++id) {
            TxMacroCommandUi item = macro.CommandUi(id);
            ui += !item.enabled ? '-' : item.checked ? 'c' : 'e';
        }
        EXPECT_EQ(ui, step.ui);
        // The text must be set even when there is nothing to show: EXPECT_STREQ treats a null
        // pointer and "" as different.
        const char* text = nullptr;
        EXPECT_EQ(macro.RecPaneText(&text), *step.pane != 0);
        EXPECT_STREQ(text, step.pane);
    }
}

// Events 2 and 4 lie on either side of a pause and end up in one recording, so resuming must keep
// what was recorded before it.
TEST(KeyMacroRecording, PausedAndIdleEventsAreDropped) {
    TxKeyMacro macro;
    macro.Record(1);
    macro.RunCommand(TxKeyMacro::kRecordToggle);
    macro.Record(2);
    macro.RunCommand(TxKeyMacro::kPause);
    macro.Record(3);
    macro.RunCommand(TxKeyMacro::kPause);
    macro.Record(4);
    macro.RunCommand(TxKeyMacro::kStop);
    macro.Record(5);
    EXPECT_EQ(macro.Events(), (std::vector<std::uint32_t>{2, 4}));
}

// A line break and a double-byte character each become one value with the first byte on top, so 0D
// 0A gives 0x0D0A and 82 A0 gives 0x82A0. Seven bytes thus yield five events.
TEST(KeyMacroRecording, TextBecomesOneEventPerCharacter) {
    TxKeyMacro macro;
    macro.SetState(kMacroRecording);
    const std::string text = "a\r\nあ\r\x81";  // a lone CR and a lead byte at the end stay single bytes
    macro.RecordText(text.data(), static_cast<unsigned>(text.size()));
    std::vector<unsigned> values;
    for (std::uint32_t e : macro.Events()) {
        EXPECT_TRUE(macro_event::Direct(e));
        EXPECT_EQ(macro_event::Kind(e), unsigned(KME_CHAR));
        values.push_back(macro_event::Value(e));
    }
    EXPECT_EQ(values, (std::vector<unsigned>{'a', 0x0D0A, 0x82A0, '\r', 0x81}));
}

// The first callback replays an event and the second runs after it. A stop request doesn't cut an
// event short: event 3 asks for the stop, is still followed by its repaint, and 4 and 5 are not
// replayed.
TEST(KeyMacroPlayback, ReplaysOnceWithoutNestingAndStopsOnRequest) {
    TxKeyMacro macro;
    macro.SetState(kMacroRecording);
    for (std::uint32_t e = 1; e <= 5; ++e) macro.Record(e);
    macro.SetState(kMacroIdle);

    std::vector<std::uint32_t> replayed;
    int repaints = 0;
    macro.Play(
        [&](std::uint32_t e) {
            EXPECT_EQ(macro.State(), kMacroPlaying);
            macro.Record(99);  // nothing is recorded while playing
            // A playback started from inside another returns without replaying anything; otherwise
            // a macro that plays itself would never end.
            macro.Play([&](std::uint32_t) { ADD_FAILURE() << "nested playback"; }, nullptr);
            replayed.push_back(e);
            if (e == 3) macro.RequestStop(false, true);
        },
        [&] { ++repaints; });
    EXPECT_EQ(replayed, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(repaints, 3);
    EXPECT_EQ(macro.State(), kMacroIdle);
    EXPECT_EQ(macro.Events().size(), 5u);

    // Without the option a failed search does not stop; a forced stop does.
    replayed.clear();
    // The first argument of the request forces the stop and the second lets an unforced one count.
    // Events 1 to 3 ask with both off and go on; event 4 forces it, leaving four replayed.
    macro.Play(
        [&](std::uint32_t e) {
            replayed.push_back(e);
            macro.RequestStop(false, false);
            if (e == 4) macro.RequestStop(true, false);
        },
        nullptr);
    EXPECT_EQ(replayed.size(), 4u);

    macro.SetState(kMacroRecording);
    replayed.clear();
    macro.Play([&](std::uint32_t e) { replayed.push_back(e); }, nullptr);
    EXPECT_TRUE(replayed.empty());  // no playback while recording
}

}  // namespace
