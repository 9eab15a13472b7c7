// The editor view in a frame of its own for the window benchmarks, with the system's EDIT control
// as the peer, real C text, a microsecond clock and the table the benchmarks print. Header only:
// each benchmark gets its own copy.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "document/EditorDoc.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/SplitterWnd.h"
#include "framework/WinApp.h"
#include "language/CScanner.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/win32/GuiTestSupport.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/ViewFrame.h"

namespace view_bench {

// Documents keep just a pointer to this scanner, so it has static storage and outlives them.
inline TxCScanner g_scanner;

// Joins the framework's document to the editor's text model. The qualified calls pick the text
// model's versions of the functions.
class BenchDoc : public CDocument, public TxEditorDoc {
public:
    // Replaces the whole text. The undo list is cleared after the insert so that loading cannot be
    // undone, and the views are told last, when text and scanner are both in place. The size is
    // passed as an int, so the text must stay below 2 GB.
    void Load(const std::string& bytes, bool scanned) {
        TxEditorDoc::DeleteContents();
        TxEditorDoc::OnNewDocument();
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        ClearUndoList();
        language.scanner = scanned ? &g_scanner : nullptr;
        TxEditorDoc::UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
    }
    // The two hints must bracket Relayout, so that views hear of the change both before and after
    // the lines move.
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
    // The splitter becomes the frame's client and creates the view from the context; Rig::View
    // later fetches it from pane 0, 0.
    bool OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override {
        return splitter.Create(this, 2, 1, CSize(10, 10), context);
    }
};

class BenchApp : public CWinApp {
public:
    BenchApp() : CWinApp("VelinPadViewBench") {}
    // OnFileNew builds document, frame and view from the one template. Its success is judged by
    // whether a main window exists.
    bool InitInstance() override {
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, NewObject<BenchDoc>, NewObject<BenchFrame>,
                                              NewObject<TxEditorView>));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
    BenchFrame* Frame() const { return static_cast<BenchFrame*>(m_pMainWnd); }
};

// The tick frequency is fixed while the system runs, so it is queried once. At 10,000,000 ticks a
// second, 25 ticks give 2.5 microseconds.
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

// Takes a copy, so sorting leaves the caller's samples in order. No samples give zeros.
Figures Summarise(std::vector<double> samples) {
    Figures f;
    if (samples.empty()) return f;
    std::sort(samples.begin(), samples.end());
    // The index is rounded down and capped at the last sample. With ten samples the median is
    // index 5, the sixth smallest, while p95 and p99 both land on index 9 and equal the maximum.
    auto at = [&](double q) { return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))]; };
    f.median = at(0.5);
    f.p95 = at(0.95);
    f.p99 = at(0.99);
    f.max = samples.back();
    return f;
}

// The column widths must match the heading printed by RunViewBench.
void PrintRow(const char* what, const char* who, const Figures& f) {
    std::printf("%-46s %-8s %9.0f %9.0f %9.0f %9.0f\n", what, who, f.median, f.p95, f.p99, f.max);
}

void PrintMissing(const char* what, const char* who, const char* why) {
    std::printf("%-46s %-8s %s\n", what, who, why);
}

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Real C: the system's C headers, CR LF, repeated to lines lines. Without block comments, a
// comment opened at the top runs to the end of the text.
std::string CText(int lines, bool blockComments = true) {
    // Wine maps drive Z: to the host's root folder, so these are the host's headers. One that is
    // absent adds no lines.
    static const char* const kSources[] = {"Z:\\usr\\include\\stdio.h", "Z:\\usr\\include\\stdlib.h",
                                           "Z:\\usr\\include\\string.h", "Z:\\usr\\include\\unistd.h",
                                           "Z:\\usr\\include\\signal.h", "Z:\\usr\\include\\regex.h"};
    std::vector<std::string> source;
    for (const char* path : kSources) {
        std::istringstream in(ReadFile(path));
        std::string line;
        while (std::getline(in, line)) {
            // Lines with a closing mark must go too, or one would end the comment opened at the
            // top. Inner lines of a longer comment hold neither mark and stay.
            if (!blockComments && (line.find("/*") != std::string::npos || line.find("*/") != std::string::npos)) continue;
            source.push_back(line);
        }
    }
    // Keeps the list from being empty, because the loop below takes a remainder by its size.
    if (source.empty()) source.push_back("int main(void) { return 0; } /* no headers found */");
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 40);
    for (int i = 0; i < lines; ++i) {
        text += source[static_cast<std::size_t>(i) % source.size()];
        // The last line gets no line end, otherwise the text would have one empty line more than
        // asked for.
        if (i + 1 < lines) text += "\r\n";
    }
    return text;
}

std::string PlainText(int lines, int columns) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        // Each row starts one letter later than the row above: row 0 reads "abc", row 1 "bcd".
        // Neighbouring rows therefore differ, and the pattern repeats after 26 rows.
        for (int c = 0; c < columns; ++c) text += static_cast<char>('a' + (c + i) % 26);
        if (i + 1 < lines) text += "\r\n";
    }
    return text;
}

// Owns the application and stands in for its message loop: nothing queued is handled until a
// method pumps. Check Ok() before using the document or view, since both are reached through the
// main window.
class Rig {
public:
    Rig() {
        app_ = std::make_unique<BenchApp>();
        app_->m_nCmdShow = SW_SHOW;
        ok_ = app_->InitInstance();
    }
    ~Rig() {
        // The messages left by destroying the window are handled while the application still
        // exists; app_ is released after this body.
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
        // The difference between frame and view sizes is taken as constant and added to the wanted
        // view size. With a margin of 40 and characters 8 wide, 80 columns need 681 pixels; if the
        // frame is 24 wider than the view, it becomes 705.
        const int width = view->MarginWidth() + columns * view->CharWidth() + 1;
        const int height = view->RulerHeight() + rows * view->LineHeight() + 1;
        frame->MoveWindow(CRect(0, 0, outer.Width() - inner.Width() + width, outer.Height() - inner.Height() + height));
        Pump();
    }
    void Load(const std::string& text, bool scanned) {
        // The first pump lets the view settle on the new text, the second handles what the focus
        // change queued, so neither falls into a later measurement.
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
            // A quit message is dropped so that the rest of the queue is still handled.
            if (message.message == WM_QUIT) continue;
            const double start = Now();
            // Translation counts towards the message's time. A true result means the message was
            // consumed and must not be dispatched again.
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
    // Both calls reach the window procedure directly, without the queue, so the painting is done
    // before the clock is read again. The cast keeps a byte such as 0x82 from being sign-extended.
    const double start = Now();
    ::SendMessageA(window, WM_CHAR, static_cast<unsigned char>(ch), 1);
    ::UpdateWindow(window);
    return Now() - start;
}

// The system's EDIT control with the same font, size and text.
class EditPeer {
public:
    // The font is borrowed: the control does not own it, so it must outlive this object.
    // Horizontal auto-scroll keeps long lines unwrapped, and the raised limit leaves room to type
    // into a large text.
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
        // The line number counts from zero. Equal start and end place a caret without a selection,
        // and the final update paints the scroll now instead of during the next timing.
        const LRESULT at = ::SendMessageA(window_, EM_LINEINDEX, line, 0);
        ::SendMessageA(window_, EM_SETSEL, at, at);
        ::SendMessageA(window_, EM_SCROLLCARET, 0, 0);
        ::UpdateWindow(window_);
    }

private:
    HWND window_ = nullptr;
};

// Does without the application's PreTranslateMessage, unlike Rig::PumpTimed, so it needs no rig.
void PumpAll() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Without an editor font the stock fixed font is used. The caller must not delete the handle in
// either case.
HFONT ViewFont(TxEditorView* view) {
    CFont* font = view->GetEditorFont();
    return font ? static_cast<HFONT>(*font) : static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
}

// What every window benchmark starts from: the program's resources, a registry of the run's own,
// the ruler shown and the table's heading. Returns the exit code.
inline int RunViewBench(void (*rows)(Rig&)) {
    // The resources must be in place before the rig, whose template loads its frame by resource
    // ID.
    if (!UseProgramResources(VELIN_BUILD_DIR)) {
        std::fprintf(stderr, "the program's resources are needed: build VelinPad first\n");
        return 1;
    }
    // Declared before the rig, so the store and its scope are destroyed after it and still serve
    // while the window closes.
    MemoryProfileStore store;
    ProfileStoreScope storeScope(store);
    // Set before the view is made, so it starts with these options.
    g_optShowRuler = 1;
    g_optLineNumberMode = 0;
    Rig rig;
    if (!rig.Ok()) {
        std::fprintf(stderr, "the view could not be made\n");
        return 1;
    }
    std::printf("%-46s %-8s %9s %9s %9s %9s   (microseconds)\n", "case", "who", "median", "p95", "p99", "max");
    rows(rig);
    return 0;
}

}  // namespace view_bench
