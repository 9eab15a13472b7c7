// The program-wide keyboard macro: its state, the recorded events and their bit layout, the
// rules of the four macro commands and the playback loop. One macro is shared by every view.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

enum KeyMacroStateValue { kMacroIdle = 0, kMacroPlaying = 1, kMacroRecording = 2, kMacroPaused = 3 };

enum KeyMacroKind { KME_KEYDOWN = 1, KME_CHAR = 2, KME_COMMAND = 3, KME_CARETMOVE = 4 };

namespace macro_event {
constexpr std::uint32_t kCtrl = 1u << 8;
constexpr std::uint32_t kShift = 1u << 9;
constexpr std::uint32_t kDirectBytes = 1u << 10;

std::uint32_t KeyDown(unsigned key, bool ctrl, bool shift, int steps);
std::uint32_t Char(unsigned code, bool ctrl, bool shift);
// One or two bytes inserted as they are (a double-byte pair high byte first, or 0x0D0A).
std::uint32_t Bytes(unsigned value);
std::uint32_t Command(unsigned id);
std::uint32_t CaretMove(int count, bool extend);

inline unsigned Kind(std::uint32_t event) { return event & 0xFF; }
inline unsigned Value(std::uint32_t event) { return event >> 16; }
inline bool Ctrl(std::uint32_t event) { return (event & kCtrl) != 0; }
inline bool Shift(std::uint32_t event) { return (event & kShift) != 0; }
inline bool Direct(std::uint32_t event) { return (event & kDirectBytes) != 0; }
inline int Steps(std::uint32_t event) { return (event >> 12) & 0xF; }
inline int CaretCount(std::uint32_t event) { return static_cast<std::int16_t>(event >> 16); }
}  // namespace macro_event

// What the menu shows for one of the macro commands.
struct TxMacroCommandUi {
    bool enabled = false;
    bool checked = false;
};

class TxKeyMacro {
public:
    static constexpr unsigned kRecordToggle = 35213;
    static constexpr unsigned kPause = 35214;
    static constexpr unsigned kPlay = 35215;
    static constexpr unsigned kStop = 35216;

    int State() const { return state; }
    // Entering recording empties the events.
    void SetState(int value);
    const std::vector<std::uint32_t>& Events() const { return events; }

    void Record(std::uint32_t event);
    void RecordCommand(unsigned id) { Record(macro_event::Command(id)); }
    // Text inserted by completion, one direct-byte event per character (CR LF together).
    void RecordText(const char* text, unsigned length);

    // The macro commands 35213, 35214 and 35216 (35215 plays, which the view does with Play).
    void RunCommand(unsigned id);
    TxMacroCommandUi CommandUi(unsigned id) const;
    // The REC pane: enabled while recording or paused, "記録" or "停止".
    bool RecPaneText(const char** text) const;

    // Replays every event recorded when it starts; afterEach runs after each event. Nothing
    // unless idle. Stops after the event during which RequestStop was called.
    void Play(const std::function<void(std::uint32_t)>& replay, const std::function<void()>& afterEach);
    void RequestStop(bool force, bool stopOnSearchFailure);
    bool StopRequested() const { return stopRequested; }

private:
    int state = kMacroIdle;
    bool stopRequested = false;
    std::vector<std::uint32_t> events;
};

// The one macro of the program.
TxKeyMacro& TheKeyMacro();
