// How fast the editor view takes keys under Wine, in process, on a 1,000,000-line C file: typed
// characters to the painted row, line and page moves, jumps to the text's ends, and keyboard-macro
// playback of 10,000 events with a repaint after each. Beside it the system's EDIT control gets
// the same keys (fewer of them) on the largest text it handles in reasonable time. Prints median,
// p95, p99 and max in microseconds; nothing is asserted.
#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/win32/ViewBenchRig.h"
#include "view/KeyMacro.h"

namespace {

using namespace view_bench;

constexpr int kMillion = 1000000;
constexpr int kPeerLines = 100000;  // the EDIT control's keystrokes grow with its text
constexpr int kKeys = 1000;
constexpr int kPeerKeys = 300;      // enough for its figures at a tenth of a second a key
constexpr int kPeerEvents = 1000;

// One key with Ctrl held or not, from WM_KEYDOWN to the painted window.
double KeyAndPaint(HWND window, UINT key, bool ctrl) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(state);
    const double start = Now();
    ::SendMessageA(window, WM_KEYDOWN, key, 1);
    ::UpdateWindow(window);
    const double took = Now() - start;
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
    return took;
}

void PumpAll() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::vector<double> Typed(HWND window, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back(TypeAndPaint(window, static_cast<char>('a' + i % 26)));
        PumpAll();
    }
    return samples;
}

std::vector<double> Keys(HWND window, UINT key, bool ctrl, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back(KeyAndPaint(window, key, ctrl));
        PumpAll();
    }
    return samples;
}

std::vector<double> Ends(HWND window, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back(KeyAndPaint(window, i % 2 ? VK_HOME : VK_END, true));
        PumpAll();
    }
    return samples;
}

// 10,000 events: typed letters, Right, Left and Down keys in turn.
std::vector<std::uint32_t> MacroEvents() {
    std::vector<std::uint32_t> events;
    for (int i = 0; i < 10000; ++i) {
        switch (i % 4) {
        case 0: events.push_back(macro_event::Char('a' + i % 26, false, false)); break;
        case 1: events.push_back(macro_event::KeyDown(VK_RIGHT, false, false, 0)); break;
        case 2: events.push_back(macro_event::KeyDown(VK_LEFT, false, false, 0)); break;
        default: events.push_back(macro_event::KeyDown(VK_DOWN, false, false, 1)); break;
        }
    }
    return events;
}

// The first events as messages to the peer, each followed by its repaint.
double PeerMacro(HWND window, const std::vector<std::uint32_t>& events, int count) {
    const double start = Now();
    for (int i = 0; i < count; ++i) {
        const std::uint32_t event = events[static_cast<std::size_t>(i)];
        const UINT message = macro_event::Kind(event) == KME_CHAR ? WM_CHAR : WM_KEYDOWN;
        ::SendMessageA(window, message, macro_event::Value(event), 1);
        ::UpdateWindow(window);
    }
    return Now() - start;
}

class Peer {
public:
    Peer(Rig& rig, const std::string& text, int line) {
        RECT outer;
        ::GetWindowRect(rig.View()->m_hWnd, &outer);
        edit_ = std::make_unique<EditPeer>(ViewFont(rig.View()), outer.right - outer.left, outer.bottom - outer.top, text);
        PumpAll();
        edit_->CaretToLine(line);
    }
    HWND Window() const { return edit_->Window(); }
    void CaretToLine(int line) { edit_->CaretToLine(line); }

private:
    std::unique_ptr<EditPeer> edit_;
};

void AllRows(Rig& rig) {
    rig.SizeCells(100, 40);
    rig.Load(CText(kMillion), true);
    TxEditorView* view = rig.View();
    HWND window = view->m_hWnd;
    Peer peer(rig, CText(kPeerLines), kPeerLines / 2);

    ::SetFocus(window);
    view->MoveCaretToLine(kMillion / 2);
    rig.Pump();
    PrintRow("1000 keystrokes, mid 1M C (goal p99 <= 2000)", "view", Summarise(Typed(window, kKeys)));
    ::SetFocus(peer.Window());
    PrintRow("300 keystrokes, mid 100,000 C", "EDIT", Summarise(Typed(peer.Window(), kPeerKeys)));

    ::SetFocus(window);
    view->MoveCaretToLine(1);
    rig.Pump();
    PrintRow("1000 line-downs, 1M C", "view", Summarise(Keys(window, VK_DOWN, false, kKeys)));
    ::SetFocus(peer.Window());
    peer.CaretToLine(0);
    PrintRow("300 line-downs, 100,000 C", "EDIT", Summarise(Keys(peer.Window(), VK_DOWN, false, kPeerKeys)));

    ::SetFocus(window);
    view->MoveCaretToLine(1);
    rig.Pump();
    PrintRow("1000 page-downs, 1M C", "view", Summarise(Keys(window, VK_NEXT, false, kKeys)));
    ::SetFocus(peer.Window());
    peer.CaretToLine(0);
    PrintRow("300 page-downs, 100,000 C", "EDIT", Summarise(Keys(peer.Window(), VK_NEXT, false, kPeerKeys)));

    ::SetFocus(window);
    PrintRow("40 Ctrl+End / Ctrl+Home, 1M C", "view", Summarise(Ends(window, 40)));
    ::SetFocus(peer.Window());
    PrintRow("40 Ctrl+End / Ctrl+Home, 100,000 C", "EDIT", Summarise(Ends(peer.Window(), 40)));

    const std::vector<std::uint32_t> events = MacroEvents();
    ::SetFocus(window);
    view->MoveCaretToLine(kMillion / 2);
    rig.Pump();
    TxKeyMacro& macro = TheKeyMacro();
    macro.SetState(kMacroRecording);
    for (std::uint32_t event : events) macro.Record(event);
    macro.SetState(kMacroIdle);
    double start = Now();
    view->PlayKeyMacro(true);
    const double played = Now() - start;
    ::SetFocus(peer.Window());
    peer.CaretToLine(kPeerLines / 2);
    const double peerPlayed = PeerMacro(peer.Window(), events, kPeerEvents);
    std::printf("%-46s %-8s %9.0f total, %6.1f per event\n", "macro playback, 10,000 events, 1M C", "view", played,
                played / static_cast<double>(events.size()));
    std::printf("%-46s %-8s %9.0f total, %6.1f per event\n", "the first 1,000 as messages, 100,000 C", "EDIT",
                peerPlayed, peerPlayed / kPeerEvents);
}

}  // namespace

int main() { return RunViewBench(AllRows); }
