// How fast the editor view answers under Wine, in process: keystroke to painted row, full
// repaints, thumb jumps and far-right horizontal scrolling, and the longest single message while
// typing "/*" at the top of a long C file. Beside it the system's multi-line EDIT control on the
// same text and window size where it can hold the text. Prints median, p95, p99 and max in
// microseconds; nothing is asserted.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/win32/ViewBenchRig.h"

namespace {

using namespace view_bench;

// Types the letters a to z in turn, the 27th key being 'a' again, and keeps one sample a key. The
// queue is drained after the sample is taken, so work a key leaves behind in messages is neither
// timed with it nor piled up for the next.
std::vector<double> TypeRun(Rig& rig, int count) {
    std::vector<double> samples;
    HWND window = rig.View()->m_hWnd;
    for (int i = 0; i < count; ++i) {
        samples.push_back(TypeAndPaint(window, static_cast<char>('a' + i % 26)));
        rig.Pump();
    }
    return samples;
}

// UpdateWindow has WM_PAINT handled before it returns, so the clock covers the painting itself and
// not just the request. The null rectangle makes the whole client area invalid, and FALSE leaves
// out the erasing of the background.
std::vector<double> RepaintRun(HWND window, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const double start = Now();
        ::InvalidateRect(window, nullptr, FALSE);
        ::UpdateWindow(window);
        samples.push_back(Now() - start);
    }
    return samples;
}

std::vector<double> PeerTypeRun(EditPeer& peer, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back(TypeAndPaint(peer.Window(), static_cast<char>('a' + i % 26)));
        PumpAll();
    }
    return samples;
}

// Builds a fresh EDIT control in the view's font and outer size, so the view must already have the
// size being measured. Lines count from 0 here and from 1 in MoveCaretToLine: the 100-line rows
// pass 49 here and 50 there.
void PeerRow(const char* what, Rig& rig, const std::string& text, int line, int keys) {
    RECT outer;
    ::GetWindowRect(rig.View()->m_hWnd, &outer);
    EditPeer peer(ViewFont(rig.View()), outer.right - outer.left, outer.bottom - outer.top, text);
    PumpAll();
    peer.CaretToLine(line);
    PrintRow(what, "EDIT", Summarise(PeerTypeRun(peer, keys)));
}

constexpr int kKeys = 300;
constexpr int kMillion = 1000000;
constexpr int kPeerLines = 100000;  // the EDIT control's keystrokes grow with its text

// Three rounds on the view: a small file, a million lines plain, and the same document with
// wrapping, line numbers and marks on. Before each round the queue is pumped, so that the work of
// loading and moving the caret is not charged to the first keys.
void KeystrokeRows(Rig& rig) {
    rig.SizeCells(100, 40);
    const std::string small = CText(100);
    rig.Load(small, true);
    rig.View()->MoveCaretToLine(50);
    rig.Pump();
    PrintRow("keystroke, 100-line C file", "view", Summarise(TypeRun(rig, kKeys)));
    PeerRow("keystroke, 100-line C file", rig, small, 49, kKeys);

    const std::string big = CText(kMillion);
    rig.Load(big, true);
    rig.View()->MoveCaretToLine(kMillion / 2);
    rig.Pump();
    PrintRow("keystroke, mid 1,000,000-line C, plain", "view", Summarise(TypeRun(rig, kKeys)));
    const std::string peerText = CText(kPeerLines);
    PeerRow("keystroke, mid 100,000-line C, plain", rig, peerText, kPeerLines / 2, kKeys);

    const int savedNumbers = g_optLineNumberMode;
    const unsigned short savedMarks = g_optShowMarks;
    g_optLineNumberMode = 3;
    g_optShowMarks = 0x1F;
    // The metrics are worked out again before VisibleColumns is read below, so that the wrap width
    // is taken under the new display options.
    rig.View()->RecalcMetrics();
    rig.Doc()->Wrap(layout_flags::kWindowFollow | layout_flags::kHangLineStart | layout_flags::kPushLineEnd,
                    rig.View()->VisibleColumns());
    rig.Doc()->CycleBookmark(kMillion / 2);
    rig.View()->MoveCaretToLine(kMillion / 2);
    rig.Pump();
    PrintRow("keystroke, mid 1M C, wrap+kinsoku+numbers+marks", "view", Summarise(TypeRun(rig, kKeys)));
    // The options are globals that outlive this function; left changed, they would slow or alter
    // the rows measured after it.
    g_optLineNumberMode = savedNumbers;
    g_optShowMarks = savedMarks;
    rig.View()->RecalcMetrics();
}

void RepaintRows(Rig& rig) {
    const std::string text = CText(10000);
    rig.Load(text, true);
    rig.SizeCells(200, 60);
    rig.View()->MoveCaretToLine(5000);
    rig.Pump();
    PrintRow("full repaint, 200x60 cells, C text", "view", Summarise(RepaintRun(rig.View()->m_hWnd, 200)));
    RECT outer;
    ::GetWindowRect(rig.View()->m_hWnd, &outer);
    EditPeer peer(ViewFont(rig.View()), outer.right - outer.left, outer.bottom - outer.top, text);
    PumpAll();
    peer.CaretToLine(5000);
    PrintRow("full repaint, 200x60 cells, C text", "EDIT", Summarise(RepaintRun(peer.Window(), 200)));
}

// Thumb tracking ends in ScrollTo of the row the thumb stands for; the jumps go there directly.
std::vector<double> JumpRun(TxEditorView* view, const std::vector<int>& rows) {
    std::vector<double> samples;
    for (int row : rows) {
        const double start = Now();
        view->ScrollTo(row, 0);
        ::UpdateWindow(view->m_hWnd);
        samples.push_back(Now() - start);
    }
    return samples;
}

// EM_LINESCROLL moves by a number of lines and not to a line, so each jump is sent as a distance
// from the present top: from top 500 to row 200 it is -300. The top is read back, outside the
// timing, because the control may not stop exactly where it was sent. It starts at 0, so the
// control must not have been scrolled before.
std::vector<double> PeerJumpRun(HWND edit, const std::vector<int>& rows) {
    std::vector<double> samples;
    int top = 0;
    for (int row : rows) {
        const double start = Now();
        ::SendMessageA(edit, EM_LINESCROLL, 0, row - top);
        ::UpdateWindow(edit);
        samples.push_back(Now() - start);
        top = static_cast<int>(::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    return samples;
}

// The fixed seed gives the same rows on every run, which keeps runs comparable. Rows lie from 0 to
// rows - 1, so rows must be at least 1. Callers pass the line count less the window's 40 rows: of
// a million lines the highest pick is 999,959, which still has a full window of text below it.
std::vector<int> RandomRows(int count, int rows) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, rows - 1);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(pick(random));
    return out;
}

// The view makes the same jumps twice in the same order, so the two rows differ only by what the
// first visit left ready for the second.
void JumpRows(Rig& rig) {
    rig.SizeCells(100, 40);
    rig.Load(CText(kMillion), true);
    const std::vector<int> rows = RandomRows(200, kMillion - 40);
    PrintRow("200 random jumps, 1M C lines, first visit", "view", Summarise(JumpRun(rig.View(), rows)));
    PrintRow("200 random jumps, 1M C lines, revisit", "view", Summarise(JumpRun(rig.View(), rows)));
    RECT outer;
    ::GetWindowRect(rig.View()->m_hWnd, &outer);
    EditPeer peer(ViewFont(rig.View()), outer.right - outer.left, outer.bottom - outer.top, CText(kPeerLines));
    PumpAll();
    const std::vector<int> peerRows = RandomRows(200, kPeerLines - 40);
    PrintRow("200 random jumps, 100,000 C lines", "EDIT", Summarise(PeerJumpRun(peer.Window(), peerRows)));
}

// Steps right on even turns and left on odd ones, so the window stays around the column where the
// caller put it instead of drifting away over the samples.
std::vector<double> ScrollColumnsRun(HWND window, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const double start = Now();
        ::SendMessageA(window, WM_HSCROLL, MAKEWPARAM(i % 2 ? SB_LINELEFT : SB_LINERIGHT, 0), 0);
        ::UpdateWindow(window);
        samples.push_back(Now() - start);
    }
    return samples;
}

void HorizontalRows(Rig& rig) {
    rig.SizeCells(100, 40);
    const std::string text = PlainText(200, 6000);
    rig.Load(text, false);
    rig.View()->ScrollTo(0, 4900);
    rig.Pump();
    PrintRow("horizontal scroll at column 4900, 6000-col lines", "view",
             Summarise(ScrollColumnsRun(rig.View()->m_hWnd, 200)));
    RECT outer;
    ::GetWindowRect(rig.View()->m_hWnd, &outer);
    EditPeer peer(ViewFont(rig.View()), outer.right - outer.left, outer.bottom - outer.top, text);
    PumpAll();
    ::SendMessageA(peer.Window(), EM_LINESCROLL, 4900, 0);
    // Handles what the jump to column 4900 left in the queue before the first timed step.
    PumpAll();
    PrintRow("horizontal scroll at column 4900, 6000-col lines", "EDIT",
             Summarise(ScrollColumnsRun(peer.Window(), 200)));
}

// An opened comment at the top changes the scan state of the lines below it, so this is the
// costliest edit for the scanner. The longest time is taken over the keystrokes and over each pump
// after them, so that work put off from a key to a later message still counts.
void CommentOpenRow(Rig& rig) {
    rig.SizeCells(100, 40);
    rig.Load(CText(kMillion, false), true);
    // Every line's state stored once, as scrolling through the file would leave them.
    rig.View()->ScrollTo(kMillion, 0);
    rig.Pump();
    rig.View()->ScrollTo(0, 0);
    rig.View()->MoveCaretToLine(1);
    rig.Pump();
    HWND window = rig.View()->m_hWnd;
    double longest = 0;
    std::vector<double> keys;
    for (char ch : std::string("/*")) {
        keys.push_back(TypeAndPaint(window, ch));
        longest = std::max(longest, keys.back());
        longest = std::max(longest, rig.PumpTimed());
    }
    // The rescan's later slices run from a timer while the queue is idle.
    const double start = Now();
    // The last line takes the comment's state only when the rescan has reached the end. Times are
    // in microseconds, so 10e6 gives up after ten seconds, and a printed time of about 10,000,000
    // means the limit was met, not the end.
    while (rig.Doc()->GetLine(rig.Doc()->LineCount() - 1)->ScanState() != TxCScanner::kBlockComment &&
           Now() - start < 10e6) {
        longest = std::max(longest, rig.PumpTimed());
        ::Sleep(1);
    }
    const double settled = Now() - start;
    PrintRow("typing \"/*\" at the top of 1M C lines, keys", "view", Summarise(keys));
    std::printf("%-46s %-8s %9.0f (until the last line's state is the comment's)\n",
                "rescan of 1M C lines finished after", "view", settled);
    std::printf("%-46s %-8s %9.0f (longest single message, goal at most 50000)\n",
                "typing \"/*\" at the top of 1M C lines", "view", longest);
}

// Each group loads its own text and sets its own window size, so none relies on the document an
// earlier one left.
void AllRows(Rig& rig) {
    KeystrokeRows(rig);
    RepaintRows(rig);
    JumpRows(rig);
    HorizontalRows(rig);
    CommentOpenRow(rig);
}

}  // namespace

int main() { return RunViewBench(AllRows); }
