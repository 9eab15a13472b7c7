// The drag source window of the tests that drop onto the real program.
#include "support/win32/DragSourceWindow.h"

#include <ole2.h>
#include <shlobj.h>

#include "framework/Clipboard.h"
#include "framework/OleDataSource.h"

namespace {

constexpr int kLeft = 8, kTop = 8, kSize = 48;

// Drops when the button comes up, as a program's drag source does.
class ButtonDropSource : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_IDropSource) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keyState) override {
        if (escape) return DRAGDROP_S_CANCEL;
        return (keyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// The pointer moved to a screen point, with button events there.
void MoveTo(POINT screen, DWORD buttons = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    SendInput(1, &input, sizeof input);
}

// Waits while answering messages other threads send to this one: windows of this thread (from
// other tests) are told of the drag's activation and capture, and the drag waits for them.
void Pause(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG message;
    do {
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

template <typename Condition>
bool WaitFor(Condition condition) {
    for (int i = 0; i < 400; ++i) {
        if (condition()) return true;
        Pause(25);
    }
    return condition();
}

}  // namespace

DragSourceWindow::DragSourceWindow(Formats formats, DWORD allowedEffects)
    : formats_(std::move(formats)), allowed_(allowedEffects) {
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    WaitFor([this] { return window_ != nullptr; });
}

DragSourceWindow::~DragSourceWindow() {
    if (started_ && !done_) {
        // A drag still running is let go and cancelled before the window goes.
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof keys[0]);
        WaitFor([this] { return done_.load(); });
    }
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    // Its thread's end can wait for windows of this thread (other tests leave some) to answer, so
    // they answer meanwhile; a thread that never comes back must not hold the test run: it is
    // ended after the bound.
    if (!WaitFor([this] { return WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0; })) TerminateThread(thread_, 1);
    CloseHandle(thread_);
}

bool DragSourceWindow::DragTo(POINT target) {
    const POINT from{kLeft + kSize / 2, kTop + kSize / 2};
    // A button still down from before would make the press no press.
    if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) MoveTo(from, MOUSEEVENTF_LEFTUP);
    MoveTo(from);
    Pause(100);
    MoveTo(from, MOUSEEVENTF_LEFTDOWN);
    if (!WaitFor([this] { return started_.load(); })) {
        MoveTo(from, MOUSEEVENTF_LEFTUP);
        return false;
    }
    for (int step = 1; step <= 10; ++step) {
        MoveTo(POINT{from.x + (target.x - from.x) * step / 10, from.y + (target.y - from.y) * step / 10});
        Pause(50);
    }
    // One more move where the pointer rests, so the target answers for that point.
    MoveTo(POINT{target.x + 1, target.y});
    Pause(200);
    MoveTo(target, MOUSEEVENTF_LEFTUP);
    return WaitFor([this] { return done_.load(); });
}

DragSourceWindow::Formats DragSourceWindow::Text(const std::wstring& text) {
    std::string narrow(text.size() * 2 + 1, '\0');
    const int size = WideCharToMultiByte(932, 0, text.c_str(), -1, &narrow[0], static_cast<int>(narrow.size()),
                                         nullptr, nullptr);
    narrow.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const std::string wide(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    return {{CF_TEXT, narrow}, {CF_UNICODETEXT, wide}};
}

DragSourceWindow::Formats DragSourceWindow::UnicodeText(const std::wstring& text) {
    const std::string wide(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    return {{CF_UNICODETEXT, wide}};
}

DragSourceWindow::Formats DragSourceWindow::FilesAndText(const std::vector<std::string>& paths,
                                                         const std::string& text) {
    DROPFILES header{};
    header.pFiles = sizeof header;
    std::string files(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& path : paths) files += path + '\0';
    files += '\0';
    return {{CF_HDROP, files}, {CF_TEXT, text + '\0'}};
}

LRESULT CALLBACK DragSourceWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<DragSourceWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_LBUTTONDOWN && self && !self->started_) {
        self->Drag();
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

void DragSourceWindow::Drag() {
    COleDataSource data;
    for (const auto& format : formats_) {
        data.CacheGlobalData(format.first, NewGlobalBlock(format.second.data(), format.second.size(), 0));
    }
    ButtonDropSource source;
    DWORD effect = DROPEFFECT_NONE;
    started_ = true;
    result_ = DoDragDrop(&data, &source, allowed_, &effect);
    effect_ = effect;
    done_ = true;
}

DWORD WINAPI DragSourceWindow::Run(void* param) {
    auto* self = static_cast<DragSourceWindow*>(param);
    OleInitialize(nullptr);
    WNDCLASSW type = {};
    type.lpfnWndProc = Procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursor(nullptr, IDC_ARROW);
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    type.lpszClassName = L"VelinTestDragSource";
    RegisterClassW(&type);
    // Shown without taking the activation, as nothing else of the test needs to give it up.
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, type.lpszClassName, L"",
                                  WS_POPUP, kLeft, kTop, kSize, kSize, nullptr, nullptr, type.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    ShowWindow(window, SW_SHOWNOACTIVATE);
    self->window_ = window;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    OleUninitialize();
    return 0;
}
