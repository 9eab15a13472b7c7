// How fast the editor view answers under Wine, in process: keystroke to painted row, full
// repaints, thumb jumps and far-right horizontal scrolling, and the longest single message while
// typing "/*" at the top of a long C file. Beside it the system's multi-line EDIT control on the
// same text and window size where it can hold the text. Prints median, p95, p99 and max in
// microseconds; nothing is asserted.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings/OptionVariables.h"
#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "document/EditorDoc.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/SplitterWnd.h"
#include "framework/TxMessages.h"
#include "framework/WinApp.h"
#include "language/CScanner.h"
#include "resources/CommandIds.h"
#include "support/win32/GuiTestSupport.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/ViewFrame.h"

namespace {

TxCScanner g_scanner;

class BenchDoc : public CDocument, public TxEditorDoc {
public:
    void Load(const std::string& bytes, bool scanned) {
        TxEditorDoc::DeleteContents();
        TxEditorDoc::OnNewDocument();
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        ClearUndoList();
        language.scanner = scanned ? &g_scanner : nullptr;
        TxEditorDoc::UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
    }
    void Wrap(int flags, int columns) {
        TxEditorDoc::UpdateAllViews(nullptr, HINT_BEFORELAYOUT, nullptr);
        Relayout(flags, columns);
        TxEditorDoc::UpdateAllViews(nullptr, HINT_AFTERLAYOUT, nullptr);
    }
};

class BenchFrame : public CFrameWnd, public TxViewFrame {
public:
    CSplitterWnd splitter;
    void SetStatusMessage(const char*) override {}
    bool OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override {
        return splitter.Create(this, 2, 1, CSize(10, 10), context);
    }
};

class BenchApp : public CWinApp {
public:
    BenchApp() : CWinApp("VelinPadViewBench") {}
    bool InitInstance() override {
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, NewObject<BenchDoc>, NewObject<BenchFrame>,
                                              NewObject<TxEditorView>));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
    BenchFrame* Frame() const { return static_cast<BenchFrame*>(m_pMainWnd); }
};

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

struct Figures {
    double median = 0, p95 = 0, p99 = 0, max = 0;
};

Figures Summarise(std::vector<double> samples) {
    Figures f;
    if (samples.empty()) return f;
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) { return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))]; };
    f.median = at(0.5);
    f.p95 = at(0.95);
    f.p99 = at(0.99);
    f.max = samples.back();
    return f;
}

void PrintRow(const char* what, const char* who, const Figures& f) {
    std::printf("%-46s %-8s %9.0f %9.0f %9.0f %9.0f\n", what, who, f.median, f.p95, f.p99, f.max);
}

void PrintMissing(const char* what, const char* who, const char* why) {
    std::printf("%-46s %-8s %s\n", what, who, why);
}

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Real C: the system's C headers, CR LF, repeated to lines lines. Without block comments, a
// comment opened at the top runs to the end of the text.
std::string CText(int lines, bool blockComments = true) {
    static const char* const kSources[] = {"Z:\\usr\\include\\stdio.h", "Z:\\usr\\include\\stdlib.h",
                                           "Z:\\usr\\include\\string.h", "Z:\\usr\\include\\unistd.h",
                                           "Z:\\usr\\include\\signal.h", "Z:\\usr\\include\\regex.h"};
    std::vector<std::string> source;
    for (const char* path : kSources) {
        std::istringstream in(ReadFile(path));
        std::string line;
        while (std::getline(in, line)) {
            if (!blockComments && (line.find("/*") != std::string::npos || line.find("*/") != std::string::npos)) continue;
            source.push_back(line);
        }
    }
    if (source.empty()) source.push_back("int main(void) { return 0; } /* no headers found */");
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 40);
    for (int i = 0; i < lines; ++i) {
        text += source[static_cast<std::size_t>(i) % source.size()];
        if (i + 1 < lines) text += "\r\n";
    }
    return text;
}

std::string PlainText(int lines, int columns) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        for (int c = 0; c < columns; ++c) text += static_cast<char>('a' + (c + i) % 26);
        if (i + 1 < lines) text += "\r\n";
    }
    return text;
}

class Rig {
public:
    Rig() {
        app_ = std::make_unique<BenchApp>();
        app_->m_nCmdShow = SW_SHOW;
        ok_ = app_->InitInstance();
    }
    ~Rig() {
        if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
        RunPendingMessages(*app_);
    }
    bool Ok() const { return ok_; }
    BenchDoc* Doc() const { return dynamic_cast<BenchDoc*>(app_->Frame()->GetActiveDocument()); }
    TxEditorView* View() const { return dynamic_cast<TxEditorView*>(app_->Frame()->splitter.GetPane(0, 0)); }
    void Pump() { RunPendingMessages(*app_); }

    // The view's client made columns x rows cells.
    void SizeCells(int columns, int rows) {
        CFrameWnd* frame = app_->Frame();
        TxEditorView* view = View();
        CRect outer = frame->GetWindowRect();
        CRect inner = view->GetClientRect();
        const int width = view->MarginWidth() + columns * view->CharWidth() + 1;
        const int height = view->RulerHeight() + rows * view->LineHeight() + 1;
        frame->MoveWindow(CRect(0, 0, outer.Width() - inner.Width() + width, outer.Height() - inner.Height() + height));
        Pump();
    }
    void Load(const std::string& text, bool scanned) {
        Doc()->Load(text, scanned);
        Pump();
        ::SetFocus(View()->m_hWnd);
        Pump();
    }
    // Dispatches what is queued, timing each message; the longest one in microseconds.
    double PumpTimed() {
        double longest = 0;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;
            const double start = Now();
            if (!app_->PreTranslateMessage(&message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            longest = std::max(longest, Now() - start);
        }
        return longest;
    }

private:
    std::unique_ptr<BenchApp> app_;
    bool ok_ = false;
};

// One typed character, from WM_CHAR to the painted row.
double TypeAndPaint(HWND window, char ch) {
    const double start = Now();
    ::SendMessageA(window, WM_CHAR, static_cast<unsigned char>(ch), 1);
    ::UpdateWindow(window);
    return Now() - start;
}

std::vector<double> TypeRun(Rig& rig, int count) {
    std::vector<double> samples;
    HWND window = rig.View()->m_hWnd;
    for (int i = 0; i < count; ++i) {
        samples.push_back(TypeAndPaint(window, static_cast<char>('a' + i % 26)));
        rig.Pump();
    }
    return samples;
}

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

// The system's EDIT control with the same font, size and text.
class EditPeer {
public:
    EditPeer(HFONT font, int width, int height, const std::string& text) {
        window_ = ::CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL |
                                        ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_NOHIDESEL,
                                    0, 0, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        ::SendMessageA(window_, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
        ::SetWindowTextA(window_, text.c_str());
        ::SetFocus(window_);
    }
    ~EditPeer() { ::DestroyWindow(window_); }
    HWND Window() const { return window_; }
    void CaretToLine(int line) {
        const LRESULT at = ::SendMessageA(window_, EM_LINEINDEX, line, 0);
        ::SendMessageA(window_, EM_SETSEL, at, at);
        ::SendMessageA(window_, EM_SCROLLCARET, 0, 0);
        ::UpdateWindow(window_);
    }

private:
    HWND window_ = nullptr;
};

void PumpAll() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::vector<double> PeerTypeRun(EditPeer& peer, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back(TypeAndPaint(peer.Window(), static_cast<char>('a' + i % 26)));
        PumpAll();
    }
    return samples;
}

HFONT ViewFont(TxEditorView* view) {
    CFont* font = view->GetEditorFont();
    return font ? static_cast<HFONT>(*font) : static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
}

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
    rig.View()->RecalcMetrics();
    rig.Doc()->Wrap(layout_flags::kWindowFollow | layout_flags::kHangLineStart | layout_flags::kPushLineEnd,
                    rig.View()->VisibleColumns());
    rig.Doc()->CycleBookmark(kMillion / 2);
    rig.View()->MoveCaretToLine(kMillion / 2);
    rig.Pump();
    PrintRow("keystroke, mid 1M C, wrap+kinsoku+numbers+marks", "view", Summarise(TypeRun(rig, kKeys)));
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

std::vector<int> RandomRows(int count, int rows) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, rows - 1);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(pick(random));
    return out;
}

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
    PumpAll();
    PrintRow("horizontal scroll at column 4900, 6000-col lines", "EDIT",
             Summarise(ScrollColumnsRun(peer.Window(), 200)));
}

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

}  // namespace

int main() {
    if (!UseProgramResources(VELIN_BUILD_DIR)) {
        std::fprintf(stderr, "the program's resources are needed: build VelinPad first\n");
        return 1;
    }
    MemoryProfileStore store;
    ProfileStoreScope storeScope(store);
    g_optShowRuler = 1;
    g_optLineNumberMode = 0;
    Rig rig;
    if (!rig.Ok()) {
        std::fprintf(stderr, "the view could not be made\n");
        return 1;
    }
    std::printf("%-46s %-8s %9s %9s %9s %9s   (microseconds)\n", "case", "who", "median", "p95", "p99", "max");
    KeystrokeRows(rig);
    RepaintRows(rig);
    JumpRows(rig);
    HorizontalRows(rig);
    CommentOpenRow(rig);
    return 0;
}
