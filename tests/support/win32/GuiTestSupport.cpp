// Helpers for in-process window tests.
#include "support/win32/GuiTestSupport.h"

#include "base/ShowMessage.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "support/win32/ScreenCopy.h"

namespace {

// Lets a test run framework windows in its own process: it supplies their resources, empties the
// message queue, answers message boxes, holds keys or the clipboard for a scope and reads menus
// and pixels back. The presenter is a plain function without an object, so this pointer leads it
// to the live MessageAnswers, and one may be live at a time.
MessageAnswers* g_answers = nullptr;

}  // namespace

// The module is loaded once and stays loaded, so after a success later calls ignore buildDir and
// just set the instance again. After a failure the next call tries anew.
bool UseProgramResources(const std::string& buildDir) {
    static HMODULE program = nullptr;
    if (!program) {
        std::string path = buildDir + "\\dist\\bin\\VelinPad.exe";
        // As a data file the program gives its resources without its code being run.
        program = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    if (program) SetResourceInstance(program);
    return program != nullptr;
}

bool RunPendingMessages(CWinApp& app) {
    bool quit = false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit is remembered while the loop goes on, so messages queued behind it are still
        // handled.
        if (message.message == WM_QUIT) {
            quit = true;
            continue;
        }
        // A message the application has taken, such as an accelerator, must not be dispatched a
        // second time.
        if (!app.PreTranslateMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    app.OnIdle(0);
    return !quit;
}

MessageAnswers::MessageAnswers(std::vector<int> answers) : m_answers(std::move(answers)) {
    g_answers = this;
    SetMessagePresenter(&MessageAnswers::Present);
}

MessageAnswers::~MessageAnswers() {
    SetMessagePresenter(nullptr);
    g_answers = nullptr;
}

// The number of texts kept so far picks the answer: with {6, 7} the first box gets 6, the second
// and later ones 7. An empty list answers Cancel but still keeps the text.
int MessageAnswers::Present(const char* text, unsigned) {
    if (!g_answers) return mb::kIdCancel;
    std::size_t index = g_answers->m_texts.size();
    g_answers->m_texts.push_back(text ? text : "");
    if (g_answers->m_answers.empty()) return mb::kIdCancel;
    return g_answers->m_answers[index < g_answers->m_answers.size() ? index : g_answers->m_answers.size() - 1];
}

// 0x80 is the down bit. The table belongs to the calling thread, so windows of other threads do
// not see the key.
KeyHeld::KeyHeld(int virtualKey) : m_key(virtualKey) {
    BYTE state[256];
    GetKeyboardState(state);
    state[m_key] |= 0x80;
    SetKeyboardState(state);
}

KeyHeld::~KeyHeld() {
    BYTE state[256];
    GetKeyboardState(state);
    // Clears the down bit and keeps the toggle bit: 0x81 becomes 0x01.
    state[m_key] &= static_cast<BYTE>(~0x80);
    SetKeyboardState(state);
}

// Returns once the thread has tried to open the clipboard, whether or not it succeeded. The
// clipboard is opened and closed on that one thread.
ClipboardHeldElsewhere::ClipboardHeldElsewhere()
    : m_opened(CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_release(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    m_holder = std::thread([this] {
        const bool open = OpenClipboard(nullptr) != FALSE;
        SetEvent(m_opened);
        WaitForSingleObject(m_release, 10000);
        if (open) CloseClipboard();
    });
    WaitForSingleObject(m_opened, 10000);
}

ClipboardHeldElsewhere::~ClipboardHeldElsewhere() {
    SetEvent(m_release);
    // The thread still uses the release event until it ends, so the join comes before the handles
    // are closed.
    m_holder.join();
    CloseHandle(m_opened);
    CloseHandle(m_release);
}

std::string MenuItemText(HMENU menu, int position) {
    char text[256];
    int length = GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return std::string(text, length > 0 ? length : 0);
}

// A position without an item gives a state with all bits set, which reads as not enabled.
bool MenuItemEnabled(HMENU menu, int position) {
    return (GetMenuState(menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
}

bool MenuItemChecked(HMENU menu, int position) {
    return (GetMenuState(menu, position, MF_BYPOSITION) & MF_CHECKED) != 0;
}

int MenuItemPosition(HMENU menu, UINT id) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (GetMenuItemID(menu, i) == id) return i;
    }
    return -1;
}

ClientPixels ReadClientPixels(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    HDC windowDC = GetDC(window);
    const std::vector<DWORD> raw = CopyPixels(windowDC, 0, 0, client.right, client.bottom);
    ReleaseDC(window, windowDC);
    return ToClientPixels(client.right, client.bottom, raw);
}

ClientPixels ToClientPixels(int width, int height, const std::vector<DWORD>& bitmap) {
    ClientPixels shot;
    if (bitmap.empty()) return shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.reserve(bitmap.size());
    // COLORREF keeps red in the low byte, so 0x00112233 becomes 0x00332211.
    for (DWORD p : bitmap) shot.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return shot;
}

int ClientPixels::Count(const RECT& area, COLORREF color) const {
    int count = 0;
    // Right and bottom are exclusive: left -5 and right 3 count columns 0 to 2.
    for (int y = area.top > 0 ? area.top : 0; y < area.bottom && y < height; ++y) {
        for (int x = area.left > 0 ? area.left : 0; x < area.right && x < width; ++x) count += At(x, y) == color;
    }
    return count;
}
