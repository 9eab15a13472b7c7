// The keyboard macro's events, state rules and playback.
#include "view/KeyMacro.h"

#include "base/Sjis.h"

namespace macro_event {
// Packs the key into bits 16 to 31, the steps into bits 12 to 15, then the modifier flags and the
// kind in the low byte. Key 0x28 with Shift and 3 steps gives 0x00283201. Steps above 15 are
// stored as 15, the most that four bits hold.
std::uint32_t KeyDown(unsigned key, bool ctrl, bool shift, int steps) {
    std::uint32_t event = (key & 0xFFFFu) << 16 | KME_KEYDOWN;
    if (ctrl) event |= kCtrl;
    if (shift) event |= kShift;
    if (steps > 0) event |= static_cast<std::uint32_t>(steps > 15 ? 15 : steps) << 12;
    return event;
}

std::uint32_t Char(unsigned code, bool ctrl, bool shift) {
    std::uint32_t event = (code & 0xFFFFu) << 16 | KME_CHAR;
    if (ctrl) event |= kCtrl;
    if (shift) event |= kShift;
    return event;
}

// kDirectBytes tells this event from one made by Char, as both have the kind KME_CHAR.
std::uint32_t Bytes(unsigned value) { return (value & 0xFFFFu) << 16 | kDirectBytes | KME_CHAR; }

std::uint32_t Command(unsigned id) { return (id & 0xFFFFu) << 16 | KME_COMMAND; }

// Limits count to 16 signed bits so that CaretCount can read it back: -3 is stored as 0xFFFD and
// returns as -3.
std::uint32_t CaretMove(int count, bool extend) {
    if (count > 0x7FFF) count = 0x7FFF;
    if (count < -0x8000) count = -0x8000;
    std::uint32_t event = static_cast<std::uint32_t>(static_cast<std::uint16_t>(count)) << 16 | KME_CARETMOVE;
    return extend ? event | kShift : event;
}
}  // namespace macro_event

void TxKeyMacro::SetState(int value) {
    if (value == kMacroRecording) {
        events.clear();
        events.shrink_to_fit();
    }
    state = value;
}

void TxKeyMacro::Record(std::uint32_t event) {
    if (state == kMacroRecording) events.push_back(event);
}

void TxKeyMacro::RecordText(const char* text, unsigned length) {
    if (state != kMacroRecording || !text) return;
    const char* end = text + length;
    for (const char* p = text; p < end;) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte == '\r' && p + 1 < end && p[1] == '\n') {
            Record(macro_event::Bytes(0x0D0A));
            p += 2;
        } else if (sjis::IsLeadByte(byte) && p + 1 < end) {
            Record(macro_event::Bytes(byte << 8 | static_cast<unsigned char>(p[1])));
            p += 2;
        } else {
            // Also takes a lead byte that is the last byte of the text and so has no partner.
            Record(macro_event::Bytes(byte));
            ++p;
        }
    }
}

void TxKeyMacro::RunCommand(unsigned id) {
    switch (id) {
    case kRecordToggle:
        // Ends a recording from the paused state too; the events stay, ready for Play.
        if (state == kMacroIdle) SetState(kMacroRecording);
        else if (state != kMacroPlaying) SetState(kMacroIdle);
        break;
    case kPause:
        // Sets state directly, because going back to recording through SetState would empty the
        // events recorded before the pause.
        if (state == kMacroRecording) state = kMacroPaused;
        else if (state == kMacroPaused) state = kMacroRecording;
        break;
    case kStop:
        if (state == kMacroRecording || state == kMacroPaused) SetState(kMacroIdle);
        break;
    default:
        break;
    }
}

TxMacroCommandUi TxKeyMacro::CommandUi(unsigned id) const {
    const bool recording = state == kMacroRecording || state == kMacroPaused;
    switch (id) {
    case kRecordToggle: return {state != kMacroPlaying, recording};
    case kPause: return {recording, state == kMacroPaused};
    case kPlay: return {state == kMacroIdle && !events.empty(), false};
    case kStop: return {recording, false};
    default: return {};
    }
}

// text is written in every state, so it must not be null; outside a recording it gets an empty
// string.
bool TxKeyMacro::RecPaneText(const char** text) const {
    if (state == kMacroRecording) *text = "記録";
    else if (state == kMacroPaused) *text = "停止";
    else *text = "";
    return state == kMacroRecording || state == kMacroPaused;
}

void TxKeyMacro::Play(const std::function<void(std::uint32_t)>& replay, const std::function<void()>& afterEach) {
    if (state != kMacroIdle || events.empty()) return;
    // Events are only appended while recording, so the copy is what this playback replays.
    const std::vector<std::uint32_t> playing = events;
    // In this state Record ignores its calls, so replayed events are not added to the macro again.
    state = kMacroPlaying;
    // A stop requested before playback does not count. One that ends it stays readable through
    // StopRequested until the next Play.
    stopRequested = false;
    for (std::uint32_t event : playing) {
        replay(event);
        if (afterEach) afterEach();
        if (stopRequested) break;
    }
    state = kMacroIdle;
}

// Only sets a flag that Play tests after each event, so the running event and its afterEach still
// finish.
void TxKeyMacro::RequestStop(bool force, bool stopOnSearchFailure) {
    if (force || stopOnSearchFailure) stopRequested = true;
}

TxKeyMacro& TheKeyMacro() {
    static TxKeyMacro macro;
    return macro;
}
