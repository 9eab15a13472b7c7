// Drives the real program from another process; see ProgramProbe.h.
#include "support/win32/ProgramProbe.h"

#include <commctrl.h>
#include <cstdio>
#include <psapi.h>
#include <shlwapi.h>

#include "support/win32/ScreenCopy.h"

namespace {

// Runs the program as a separate process and drives it through window messages and injected input,
// reading the outcome from window texts, GUI thread state, process memory and the screen.
// StartProgram must have found the main window before the other window calls have a target. Input
// methods queue events with SendInput and then, with few exceptions, wait until the program has
// taken them. Close answers dialogs and ends the process, while Release drops the handles and the
// shared input state that SendKey, FocusOn and the held-key calls set up.
const char kMainWindowClass[] = "VelinPadWindowClass";
// The status pane that shows the typing mode, and the texts it shows.
constexpr int kModePane = 6;
// Compared byte for byte with what StatusText returns, so these literals have to be held in the
// same code page as the pane's text.
const std::string kInsertMode = "挿入";
const std::string kOverwriteMode = "上書";

struct ChildSearch {
    const char* className;
    int index;
    HWND found;
};

BOOL CALLBACK FindChildOfClass(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    // The index counts down on a class match alone, because && skips the decrement for other
    // windows. With index 2 the matches see 2, 1 and 0, and the third is taken. Class names
    // compare without regard to case.
    if (lstrcmpiA(name, search->className) == 0 && search->index-- == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Text beyond 1023 bytes is cut. For a window of another process the system gives the stored
// caption without sending a message, so a busy program does not hold this up.
std::string WindowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct DialogSearch {
    DWORD processId;
    std::vector<ProbeDialog>* dialogs;
};

BOOL CALLBACK CollectStaticText(HWND window, LPARAM param) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    std::string text = WindowText(window);
    // Labels without text, such as an icon, are passed over. The others are joined in enumeration
    // order, "A" and "B" giving "A\nB".
    if (lstrcmpiA(name, "Static") == 0 && !text.empty()) {
        auto* all = reinterpret_cast<std::string*>(param);
        if (!all->empty()) *all += "\n";
        *all += text;
    }
    return TRUE;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    // #32770 is the system's window class for dialogs, message boxes included.
    if (owner == search->processId && IsWindowVisible(window) && lstrcmpA(name, "#32770") == 0) {
        ProbeDialog dialog;
        dialog.window = window;
        dialog.caption = WindowText(window);
        EnumChildWindows(window, CollectStaticText, reinterpret_cast<LPARAM>(&dialog.text));
        search->dialogs->push_back(dialog);
    }
    return TRUE;
}

struct OtherWindowSearch {
    DWORD processId;
    HWND mainWindow;
    bool found;
};

// Looks for a visible top-level window of the process besides the main one, and stops at the first
// since just its existence matters.
BOOL CALLBACK FindOtherWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OtherWindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && window != search->mainWindow && IsWindowVisible(window)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

// These keys share scan codes with the numeric keypad or with the left Ctrl and Alt. Without the
// extended flag an arrow could be taken for a keypad key.
bool IsExtendedKey(WORD key) {
    switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_RCONTROL: case VK_RMENU:
        return true;
    default:
        return false;
    }
}

INPUT KeyInput(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// With KEYEVENTF_UNICODE the virtual key stays 0 and the scan code field carries the UTF-16 unit,
// so the keyboard layout plays no part. A surrogate pair takes two such units.
INPUT UnicodeInput(wchar_t unit, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// One SendInput call keeps the events together, with no other input in between. Inserting fewer
// than asked is a failure; an empty list is a success.
bool SendInputs(std::vector<INPUT>& inputs) {
    return inputs.empty() ||
           SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// Puts one format alone on the clipboard, trying a while when another program holds it open.
bool PutOnClipboard(UINT format, const void* data, size_t bytes) {
    // The clipboard takes movable memory, so the data is copied into such a block first.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    memcpy(GlobalLock(memory), data, bytes);
    GlobalUnlock(memory);
    // Fifty tries 20 ms apart wait about a second for another holder to let go.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            bool set = SetClipboardData(format, memory) != nullptr;
            CloseClipboard();
            // Once SetClipboardData succeeds the system owns the block; it is freed here just when
            // that call failed.
            if (!set) GlobalFree(memory);
            return set;
        }
        Sleep(20);
    }
    GlobalFree(memory);
    return false;
}

}  // namespace

int ProbeScreenshot::Count(const RECT& area, COLORREF color) const {
    // Screen pixels are 0x00RRGGBB and COLORREF is 0x00BBGGRR, so the colour 0x00332211 is looked
    // for as 0x00112233. The top byte of a pixel is masked off below.
    DWORD wanted = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    int count = 0;
    for (int y = area.top > 0 ? area.top : 0; y < area.bottom && y < height; ++y) {
        for (int x = area.left > 0 ? area.left : 0; x < area.right && x < width; ++x) {
            if ((At(x, y) & 0xFFFFFF) == wanted) ++count;
        }
    }
    return count;
}

// Pictures of different sizes give -1. The caret's rectangle is left out with two pixels around
// it, as its blinking is no difference: {10, 5, 12, 20} skips columns 8 to 13 and rows 3 to 21.
int ProbeScreenshot::DifferingPixels(const ProbeScreenshot& other, const RECT& caret) const {
    if (width != other.width || height != other.height) return -1;
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inCaret = x >= caret.left - 2 && x < caret.right + 2 && y >= caret.top - 2 && y < caret.bottom + 2;
            if (!inCaret && At(x, y) != other.At(x, y)) ++count;
        }
    }
    return count;
}

ProgramProbe::ProgramProbe() = default;

std::string ProgramProbe::ProgramPath() {
    return std::string(VELIN_BUILD_DIR) + "\\dist\\bin\\VelinPad.exe";
}

std::string ProgramProbe::UnstrippedProgramPath() {
    return std::string(VELIN_BUILD_DIR) + "\\unstripped\\bin\\VelinPad.exe";
}

// Gives an empty result when no process was started or the query fails.
ProbeMemory ProgramProbe::Memory() const {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!m_process.hProcess || !GetProcessMemoryInfo(m_process.hProcess, &counters, sizeof counters)) return {};
    return {counters.WorkingSetSize, counters.PeakWorkingSetSize};
}

ProgramProbe::~ProgramProbe() {
    // Close ends the process by force after ten seconds, so a program still running here does not
    // outlive the probe.
    if (Running()) Close(IDNO, nullptr, 10000);
    Release();
}

// Deletes the key with everything below it for the current user. The result is ignored, so a key
// that is not there does no harm.
void ProgramProbe::ClearSettings() {
    SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Morvale\\VelinPad");
}

// Launches the program, polls for its visible main window and then needs an answer from it. The
// window search and the Sync each get the timeout of their own, so a slow start can take longer
// than timeoutMs in total.
bool ProgramProbe::StartProgram(const std::string& program, const std::string& arguments, DWORD timeoutMs) {
    if (!LaunchProgram(program, arguments)) {
        fprintf(stderr, "probe: CreateProcess of %s failed with error %lu\n", program.c_str(), GetLastError());
        return false;
    }
    const DWORD started = GetTickCount();
    // Polling also ends when the process does, so a program that exits at once does not use up the
    // timeout.
    for (DWORD waited = 0; waited < timeoutMs && !m_mainWindow && Running(); waited += 50) {
        // Another instance may have a window of the same class, so the walk goes through all of
        // them and the process id decides.
        for (HWND window = FindWindowExA(nullptr, nullptr, kMainWindowClass, nullptr); window;
             window = FindWindowExA(nullptr, window, kMainWindowClass, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == m_process.dwProcessId && IsWindowVisible(window)) m_mainWindow = window;
        }
        if (!m_mainWindow) Sleep(50);
    }
    if (!m_mainWindow || !Sync(timeoutMs)) {
        // Why the start failed goes to the test's output: a rare failure is traced from it.
        DWORD exitCode = STILL_ACTIVE;
        // While the process still runs this gives STILL_ACTIVE, printed as 0x103, which tells a
        // hang from an early exit.
        GetExitCodeProcess(m_process.hProcess, &exitCode);
        fprintf(stderr, "probe: %s after %lu ms (process %lu, exit code 0x%lx)\n",
                m_mainWindow ? "the main window did not answer" : "no visible main window",
                GetTickCount() - started, m_process.dwProcessId, exitCode);
        // A half-started program is not left behind: its boxes get Cancel, and after two seconds
        // it is terminated.
        Close(IDCANCEL, nullptr, 2000);
        return false;
    }
    return true;
}

bool ProgramProbe::LaunchProgram(const std::string& program, const std::string& arguments) {
    // Drops the handles of an earlier launch without ending that process.
    Release();
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &m_process)) {
        // Other methods take a null process handle to mean that nothing was started.
        m_process = {};
        return false;
    }
    m_exitCode = STILL_ACTIVE;
    return true;
}

bool ProgramProbe::WaitForExit(DWORD timeoutMs) {
    // On a timeout m_exitCode keeps its earlier value, STILL_ACTIVE after a launch.
    if (!m_process.hProcess || WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(m_process.hProcess, &m_exitCode);
    return true;
}

bool ProgramProbe::Running() const {
    // A process handle is signalled when the process ends, so a wait of zero asks without
    // blocking.
    return m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramProbe::Sync(DWORD timeoutMs) const {
    // A sent message is handled before the posted ones waiting with it, so a few rounds let the
    // posted messages ahead of them through as well.
    for (int round = 0; round < 3; ++round) {
        if (!Send(WM_NULL, 0, 0, nullptr, timeoutMs)) return false;
        Sleep(10);
    }
    // The result is not looked at: running out of time here does not fail the sync.
    WaitForInputIdle(m_process.hProcess, timeoutMs);
    return true;
}

// Returns when the handler has finished. A command that opens a modal dialog would hold this call
// until its timeout; PostCommand does not wait.
bool ProgramProbe::SendCommand(UINT id, DWORD timeoutMs) const {
    return Send(WM_COMMAND, MAKEWPARAM(id, 0), 0, nullptr, timeoutMs);
}

void ProgramProbe::PostCommand(UINT id) const {
    PostMessageA(m_mainWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

bool ProgramProbe::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    return PostMessageA(m_mainWindow, message, wParam, lParam) != FALSE;
}

bool ProgramProbe::Send(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, DWORD timeoutMs) const {
    DWORD_PTR answer = 0;
    // On a timeout or a window that is gone, *result stays untouched. The program may still handle
    // a message that timed out.
    if (!SendMessageTimeoutA(m_mainWindow, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &answer)) return false;
    if (result) *result = static_cast<LRESULT>(answer);
    return true;
}

std::string ProgramProbe::Title() const {
    return WindowText(m_mainWindow);
}

// Covers descendants at every depth, since EnumChildWindows also goes into the children's
// children.
HWND ProgramProbe::FindChild(const char* className, int index) const {
    ChildSearch search = {className, index, nullptr};
    EnumChildWindows(m_mainWindow, FindChildOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramProbe::FindTopLevel(const char* className) const {
    for (HWND w = FindWindowExA(nullptr, nullptr, className, nullptr); w; w = FindWindowExA(nullptr, w, className, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == ProcessId() && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

// The length query sizes the buffer: a length of 2 gives 2 * 2 + 1 = 5 bytes, room for two
// double-byte characters and the terminator. A failure on the way returns an empty string, as an
// empty pane does.
std::string ProgramProbe::StatusText(int pane) const {
    HWND bar = FindChild(STATUSCLASSNAMEA);
    if (!bar) return {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(bar, SB_GETTEXTLENGTHA, pane, 0, SMTO_NORMAL, 5000, &length)) return {};
    // Wine counts the length in UTF-16 units; a code page 932 character may take two bytes.
    size_t size = 2 * size_t{LOWORD(length)} + 1;
    // The control writes into the program's own memory; the text is read back from there.
    void* remote = VirtualAllocEx(m_process.hProcess, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return {};
    std::string text(size, '\0');
    DWORD_PTR ignored = 0;
    SIZE_T read = 0;
    if (SendMessageTimeoutA(bar, SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 5000, &ignored))
        ReadProcessMemory(m_process.hProcess, remote, &text[0], size, &read);
    VirtualFreeEx(m_process.hProcess, remote, 0, MEM_RELEASE);
    // Cuts the text at its terminator within the bytes read; when nothing was read it becomes
    // empty.
    text.resize(read ? strnlen(text.c_str(), read) : 0);
    return text;
}

// TB_GETITEMRECT wants an index, so the command id is turned into one first; an unknown id gives
// -1. The rectangle is in the bar's client coordinates, and all zeros when something failed.
RECT ProgramProbe::ToolBarButtonRect(HWND bar, UINT id) const {
    RECT rect = {};
    DWORD_PTR index = 0;
    if (!SendMessageTimeoutA(bar, TB_COMMANDTOINDEX, id, 0, SMTO_NORMAL, 5000, &index)) return rect;
    if (static_cast<int>(index) < 0) return rect;
    // The bar fills in a rectangle at an address of its own process, so the memory is allocated
    // there and read back.
    void* remote = VirtualAllocEx(m_process.hProcess, nullptr, sizeof rect, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return rect;
    DWORD_PTR found = 0;
    SIZE_T read = 0;
    if (SendMessageTimeoutA(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 5000, &found) &&
        found) {
        ReadProcessMemory(m_process.hProcess, remote, &rect, sizeof rect, &read);
    }
    VirtualFreeEx(m_process.hProcess, remote, 0, MEM_RELEASE);
    // A partial read would mix real and zero edges, so it counts as none.
    if (read != sizeof rect) rect = {};
    return rect;
}

bool ProgramProbe::Activate(HWND focus) const {
    DWORD ours = GetCurrentThreadId();
    DWORD theirs = GetWindowThreadProcessId(m_mainWindow, nullptr);
    // SetFocus and SetActiveWindow reach windows of another thread while the two threads share
    // their input state.
    if (!m_inputShared) AttachThreadInput(ours, theirs, TRUE);
    SetForegroundWindow(m_mainWindow);
    SetActiveWindow(m_mainWindow);
    if (focus) SetFocus(focus);
    // A share that ShareInput made must stay, so just the one attached above is undone.
    if (!m_inputShared) AttachThreadInput(ours, theirs, FALSE);
    return Sync();
}

// Turns code page 932 bytes into UTF-16 and sends a press and a release for each unit. CR is
// dropped so that CR LF makes one Enter: "a\r\n" gives four events, two for the letter and two for
// Enter. Empty text sends nothing but still waits.
bool ProgramProbe::Type(const std::string& text) const {
    int units = MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(units, L'\0');
    MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), &wide[0], units);
    std::vector<INPUT> inputs;
    for (wchar_t unit : wide) {
        if (unit == L'\r') continue;
        if (unit == L'\n' || unit == L'\t') {
            WORD key = unit == L'\n' ? VK_RETURN : VK_TAB;
            inputs.push_back(KeyInput(key, false));
            inputs.push_back(KeyInput(key, true));
        } else {
            inputs.push_back(UnicodeInput(unit, false));
            inputs.push_back(UnicodeInput(unit, true));
        }
    }
    return SendInputs(inputs) && WaitForTypedInput();
}

// Input is read in the order it was sent, so once the pane shows an Insert press, whatever was
// typed before has been read too. The second press puts the typing mode back.
bool ProgramProbe::WaitForTypedInput(DWORD timeoutMs) const {
    if (!Sync(timeoutMs)) return false;
    // A box, a dialog or the completion list would take the key itself; then there is no marker to send.
    OtherWindowSearch others = {m_process.dwProcessId, m_mainWindow, false};
    EnumWindows(FindOtherWindow, reinterpret_cast<LPARAM>(&others));
    if (GetForegroundWindow() != m_mainWindow || others.found) return true;
    const std::string mode = StatusText(kModePane);
    // Without a known mode in the pane there is nothing to watch, so the Sync above has to do.
    if (mode != kInsertMode && mode != kOverwriteMode) return true;
    // Insert turns overwrite on, then off again: each press shows in the pane once the program read it.
    for (const std::string& shown : {mode == kInsertMode ? kOverwriteMode : kInsertMode, mode}) {
        std::vector<INPUT> inputs = {KeyInput(VK_INSERT, false), KeyInput(VK_INSERT, true)};
        if (!SendInputs(inputs)) return false;
        DWORD waited = 0;
        // Each of the two presses has the timeout to itself.
        for (; StatusText(kModePane) != shown; waited += 10) {
            if (waited >= timeoutMs) return false;
            Sleep(10);
        }
    }
    return Sync(timeoutMs);
}

// Modifiers go down in the given order and up in reverse: Ctrl and Shift with K give Ctrl, Shift
// and K down, then K, Shift and Ctrl up. Presses and releases go out in one batch, whereas SendKey
// waits between them.
bool ProgramProbe::PressKey(WORD virtualKey, const std::vector<WORD>& modifiers) const {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(virtualKey, false));
    inputs.push_back(KeyInput(virtualKey, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) inputs.push_back(KeyInput(*it, true));
    return SendInputs(inputs) && WaitForTypedInput();
}

bool ProgramProbe::SendKey(WORD virtualKey, const std::vector<WORD>& modifiers, DWORD timeoutMs) const {
    if (!ShareInput()) return false;
    // Sharing the program's input state, this thread sees the key's state change as the program
    // takes the key off its queue: a press flips its toggle bit or sets its down bit, a release
    // clears that. The release is sent once the press was taken, so that it goes to the window
    // the press left with the focus (one that the press destroyed would lose it). A press that
    // moved the focus or closed a window was taken too: the window system may have put the key
    // states right again meanwhile.
    std::vector<INPUT> press;
    for (WORD modifier : modifiers) press.push_back(KeyInput(modifier, false));
    press.push_back(KeyInput(virtualKey, false));
    std::vector<INPUT> release = {KeyInput(virtualKey, true)};
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) release.push_back(KeyInput(*it, true));
    bool answering = true;
    auto waitFor = [&](auto taken, DWORD boundMs) {
        // The condition is tested before the clock. Running out of time just ends the wait; a
        // program that stops answering clears answering, which makes SendKey fail.
        for (const DWORD begin = GetTickCount(); answering && !taken(GetKeyState(virtualKey));) {
            if (GetTickCount() - begin >= boundMs) return;
            answering = Answers(timeoutMs);
            Sleep(1);
        }
    };
    // Key state, focus and active window are read before the press goes out, as the wait compares
    // against them.
    const SHORT before = GetKeyState(virtualKey);
    const HWND focus = FocusWindow();
    const HWND active = ActiveWindow();
    if (!SendInputs(press)) return false;
    waitFor(
        [&](SHORT now) {
            // From 0x0000 to 0x8001 both the toggle and the down bit tell of the press. A key that
            // was down already shows no new down bit, so the toggle bit is tested as well.
            return ((now ^ before) & 1) != 0 || ((now & ~before) & 0x8000) != 0 || FocusWindow() != focus ||
                   ActiveWindow() != active;
        },
        timeoutMs);
    if (!answering || !SendInputs(release)) return false;
    // A release not seen in a quarter of the timeout is no failure as long as the program answers.
    waitFor([](SHORT now) { return (now & 0x8000) == 0; }, timeoutMs / 4);
    // A sent message is handled before what is posted, so each round lets one more of the
    // messages that came of the key through.
    for (int round = 0; answering && round < 3; ++round) answering = Answers(timeoutMs);
    return answering;
}

// Sends the first key complete with its modifiers, then the held key's presses without a release:
// repeats of 3 gives four presses. It does not wait for the program to take them; ReleaseKey does
// that and lets the key go.
bool ProgramProbe::PressThenHoldKey(WORD virtualKey, const std::vector<WORD>& modifiers, WORD held,
                                    int repeats) const {
    if (!ShareInput()) return false;
    // Has to come before the held key goes down, or a late sync of the key states could let go of
    // it.
    WaitForKeyStateSync();
    m_heldKey = held;
    // ReleaseKey compares the toggle bit with this value, so it is read before the presses are
    // sent.
    m_heldKeyBefore = GetKeyState(held);
    std::vector<INPUT> input;
    for (WORD modifier : modifiers) input.push_back(KeyInput(modifier, false));
    input.push_back(KeyInput(virtualKey, false));
    input.push_back(KeyInput(virtualKey, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) input.push_back(KeyInput(*it, true));
    for (int press = 0; press <= repeats; ++press) input.push_back(KeyInput(held, false));
    return SendInputs(input);
}

bool ProgramProbe::ReleaseKey(DWORD timeoutMs) const {
    const WORD key = m_heldKey;
    // Forgotten at once, so a second call without a new hold returns false.
    m_heldKey = 0;
    if (key == 0) return false;
    // The press flips the key's toggle bit as the program takes it, which a busy program does
    // only once it is done; the release is sent after that, so that the busy step still sees the
    // key down, and clears the down bit as it is taken.
    auto waitFor = [&](auto taken) {
        for (const DWORD begin = GetTickCount(); !taken(GetKeyState(key)); Sleep(1)) {
            // Gives up when time runs out or when the program does not answer a round trip.
            if (GetTickCount() - begin >= timeoutMs || !Answers(timeoutMs)) return false;
        }
        return true;
    };
    std::vector<INPUT> release = {KeyInput(key, true)};
    // The order matters: the press is seen, then the release is sent, then the cleared down bit is
    // awaited.
    if (!waitFor([&](SHORT now) { return ((now ^ m_heldKeyBefore) & 1) != 0; }) || !SendInputs(release) ||
        !waitFor([](SHORT now) { return (now & 0x8000) == 0; })) {
        return false;
    }
    for (int round = 0; round < 3; ++round) {
        if (!Answers(timeoutMs)) return false;
    }
    return true;
}

void ProgramProbe::WaitForKeyStateSync() const {
    // A key nothing uses is held until Wine lets go of it, for a bounded time: with no sync to
    // come, a held key stays down anyway.
    constexpr WORD kUnusedKey = VK_F24;
    std::vector<INPUT> press = {KeyInput(kUnusedKey, false)};
    std::vector<INPUT> release = {KeyInput(kUnusedKey, true)};
    if (!SendInputs(press)) return;
    for (const DWORD begin = GetTickCount(); (GetAsyncKeyState(kUnusedKey) & 0x8000) && GetTickCount() - begin < 2000;) {
        Sleep(1);
    }
    // Goes out whether the key was let go or the time ran out, so F24 does not stay down.
    SendInputs(release);
    Sync();
}

bool ProgramProbe::ShareInput() const {
    if (m_inputShared) return true;
    // Attaching anew clears the shared key states, so the share is kept for the program's life.
    m_inputShared = AttachThreadInput(GetCurrentThreadId(), GetWindowThreadProcessId(m_mainWindow, nullptr), TRUE) != FALSE;
    return m_inputShared;
}

// SetFocus on another process's window works through the shared input state. The round trip lets
// the program react, and a window that passes the focus to a child, as a combo box does to its
// edit field, still counts.
bool ProgramProbe::FocusOn(HWND window) const {
    if (!ShareInput()) return false;
    SetFocus(window);
    if (!Answers()) return false;
    HWND focus = FocusWindow();
    return focus == window || IsChild(window, focus);
}

// One round trip without the pauses and repeats of Sync, for loops that poll often.
bool ProgramProbe::Answers(DWORD timeoutMs) const { return Send(WM_NULL, 0, 0, nullptr, timeoutMs); }

namespace {

// When the query fails the structure is zeroed, so callers see null handles, no flags and an empty
// rectangle.
GUITHREADINFO GuiThreadOf(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) info = {};
    return info;
}

// Gives class, control id and text, such as Edit 5 "abc". Name and text are cut at 63 bytes, which
// keeps the line within its 200.
std::string Describe(HWND window) {
    if (!window) return "none";
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    char line[200];
    wsprintfA(line, "%s %d \"%s\"", name, GetDlgCtrlID(window), text);
    return line;
}

}  // namespace

HWND ProgramProbe::ActiveWindow() const { return GuiThreadOf(m_mainWindow).hwndActive; }

HWND ProgramProbe::FocusWindow() const { return GuiThreadOf(m_mainWindow).hwndFocus; }

// In client coordinates of the window that owns the caret.
RECT ProgramProbe::CaretRect() const { return GuiThreadOf(m_mainWindow).rcCaret; }

bool ProgramProbe::InMenuMode() const {
    return (GuiThreadOf(m_mainWindow).flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
}

bool ProgramProbe::InMoveOrSize() const { return (GuiThreadOf(m_mainWindow).flags & GUI_INMOVESIZE) != 0; }

bool ProgramProbe::HoldsMouse() const { return GuiThreadOf(m_mainWindow).hwndCapture != nullptr; }

// Goes from the broadest condition to the narrowest and returns the first that fails, or an empty
// string when the focus can take keys.
std::string ProgramProbe::FocusFault() const {
    const GUITHREADINFO info = GuiThreadOf(m_mainWindow);
    if (!info.hwndActive) return "no window of the program is active";
    if (!info.hwndFocus) return "no window has the focus in " + Describe(info.hwndActive);
    if (info.hwndFocus != info.hwndActive && !IsChild(info.hwndActive, info.hwndFocus))
        return "the focus " + Describe(info.hwndFocus) + " is outside " + Describe(info.hwndActive);
    if (!IsWindowVisible(info.hwndFocus)) return "the focus is on the hidden " + Describe(info.hwndFocus);
    // A disabled parent keeps input from its children, so the walk goes up from the focus and ends
    // after the active window.
    for (HWND step = info.hwndFocus; step; step = GetParent(step)) {
        if (!IsWindowEnabled(step)) return "the focus " + Describe(info.hwndFocus) + " is in the disabled " + Describe(step);
        if (step == info.hwndActive) break;
    }
    return {};
}

namespace {

// A mouse event at a point of the screen. Each event carries its point: a move of the pointer
// that Wine's X driver reports late would otherwise put a press where the pointer was before.
INPUT MouseInput(POINT screen, DWORD flags, DWORD data = 0) {
    // Absolute positions go in 65536ths of the screen, rounded up to land on the pixel.
    const long width = GetSystemMetrics(SM_CXSCREEN);
    const long height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // On a screen 1920 wide, x = 100 gives (6553600 + 1919) / 1920 = 3414, which maps back to
    // 100.02 and so to pixel 100. Rounded down it would be 3413, or 99.99, one pixel to the left.
    input.mi.dx = (screen.x * 65536L + width - 1) / width;
    input.mi.dy = (screen.y * 65536L + height - 1) / height;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// The given mouse events at a point of a window's client area.
bool MouseAt(HWND window, POINT point, const std::vector<DWORD>& flags, DWORD data = 0) {
    // The point is a copy, so the caller's stays in client coordinates. A window that is gone
    // makes this fail before input is sent.
    if (!ClientToScreen(window, &point)) return false;
    std::vector<INPUT> events;
    for (DWORD flag : flags) events.push_back(MouseInput(point, flag, data));
    return SendInputs(events);
}

}  // namespace

bool ProgramProbe::Click(HWND window, POINT point) const {
    // Input is read after the messages sent before it: the second round trip comes after it.
    return MouseAt(window, point, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) && Sync() && Sync();
}

// Both points are in the window's client coordinates. The held keys go down before the button and
// come up after it in reverse order, so they are down at the drop too.
bool ProgramProbe::Drag(HWND window, POINT from, POINT to, const std::vector<WORD>& held) const {
    POINT start = from;
    POINT end = to;
    if (!ClientToScreen(window, &start) || !ClientToScreen(window, &end)) return false;
    // The pointer goes in first, alone: Wine's X driver puts its key states right by the X
    // server's when the pointer enters a window, and would let go of keys held only as input
    // sent here before the press came.
    std::vector<INPUT> enter = {MouseInput(start, 0)};
    if (!SendInputs(enter) || !Sync() || !Sync()) return false;
    std::vector<INPUT> inputs;
    for (WORD key : held) inputs.push_back(KeyInput(key, false));
    inputs.push_back(MouseInput(start, MOUSEEVENTF_LEFTDOWN));
    // The pointer jumps to the end in one move while the button is down, with no points in
    // between.
    inputs.push_back(MouseInput(end, 0));
    inputs.push_back(MouseInput(end, MOUSEEVENTF_LEFTUP));
    for (auto it = held.rbegin(); it != held.rend(); ++it) inputs.push_back(KeyInput(*it, true));
    return SendInputs(inputs) && Sync() && Sync();
}

bool ProgramProbe::Wheel(HWND window, POINT point, int delta) const {
    // The cast keeps a negative delta's bits: -120, one notch towards the user, goes out as
    // 0xFFFFFF88.
    return MouseAt(window, point, {MOUSEEVENTF_WHEEL}, static_cast<DWORD>(delta)) && Sync() && Sync();
}

// An empty string can mean no text on the clipboard or a clipboard that stayed held for about a
// second.
std::string ProgramProbe::ClipboardText() {
    std::string text;
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) {
            if (HANDLE data = GetClipboardData(CF_TEXT)) {
                if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
                    // The block can be larger than its text, and its size bounds the search for
                    // the terminator.
                    text.assign(bytes, strnlen(bytes, GlobalSize(data)));
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
            return text;
        }
        Sleep(20);
    }
    return text;
}

bool ProgramProbe::SetClipboardText(const std::string& text) {
    // The extra byte is the terminator, which CF_TEXT needs to mark its end.
    return PutOnClipboard(CF_TEXT, text.c_str(), text.size() + 1);
}

bool ProgramProbe::SetClipboardUnicode(const std::wstring& text) {
    // The size is in bytes: L"ab" with its terminator takes 3 * 2 = 6.
    return PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

// Copies from the screen, so whatever covers the window is in the picture. A null window means the
// main one.
ProbeScreenshot ProgramProbe::Screenshot(HWND window) const {
    ProbeScreenshot shot;
    RECT rect = {};
    if (!GetWindowRect(window ? window : m_mainWindow, &rect)) return shot;
    HDC screen = GetDC(nullptr);
    shot.pixels = CopyPixels(screen, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(nullptr, screen);
    // A failed copy keeps width and height at their defaults instead of claiming pixels that are
    // not there.
    if (shot.pixels.empty()) return shot;
    shot.width = rect.right - rect.left;
    shot.height = rect.bottom - rect.top;
    return shot;
}

std::vector<ProbeDialog> ProgramProbe::Dialogs() const {
    std::vector<ProbeDialog> dialogs;
    DialogSearch search = {m_process.dwProcessId, &dialogs};
    if (m_process.hProcess) EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
    return dialogs;
}

ProbeDialog ProgramProbe::WaitForDialog(DWORD timeoutMs) const {
    return WaitForDialog([](const ProbeDialog&) { return true; }, timeoutMs);
}

// Looks before it sleeps, so even a timeout of 0 checks once. The count adds up the sleeps, not
// the time spent listing dialogs. An empty ProbeDialog means that none matched.
ProbeDialog ProgramProbe::WaitForDialog(const std::function<bool(const ProbeDialog&)>& wanted, DWORD timeoutMs) const {
    for (DWORD waited = 0; waited <= timeoutMs; waited += 50) {
        for (const ProbeDialog& dialog : Dialogs()) {
            if (wanted(dialog)) return dialog;
        }
        Sleep(50);
    }
    return {};
}

// Waits up to 200 times 25 ms, five seconds. A hidden window counts as gone even if it still
// exists.
bool ProgramProbe::WaitUntilGone(HWND window) {
    for (int i = 0; i < 200 && IsWindow(window) && IsWindowVisible(window); ++i) Sleep(25);
    return !IsWindow(window) || !IsWindowVisible(window);
}

// Posts the WM_COMMAND that a click on the button makes, so the caller does not wait for what the
// dialog does next.
void ProgramProbe::Answer(const ProbeDialog& dialog, int buttonId) {
    PostMessageA(dialog.window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.window, buttonId)));
}

// Asks the main window to close and gives the same answer to the dialogs that come up. True means
// the program ended by itself; false that it had to be terminated or that none was started. The
// handles stay open until Release.
bool ProgramProbe::Close(int answerId, std::vector<std::string>* shown, DWORD timeoutMs) {
    if (!m_process.hProcess) return false;
    if (Running()) PostMessageA(m_mainWindow, WM_CLOSE, 0, 0);
    std::vector<HWND> answered;
    for (DWORD waited = 0; waited < timeoutMs && Running(); waited += 50) {
        for (const ProbeDialog& dialog : Dialogs()) {
            bool seen = false;
            // An answered dialog can stay visible for a few rounds; remembering it keeps it from
            // being answered and listed twice.
            for (HWND window : answered) seen = seen || window == dialog.window;
            if (seen) continue;
            answered.push_back(dialog.window);
            if (shown) shown->push_back(dialog.caption + ": " + dialog.text);
            Answer(dialog, answerId);
        }
        Sleep(50);
    }
    bool ended = !Running();
    if (!ended) {
        // The exit code 99 marks a forced end. Termination completes after the call returns, hence
        // the wait before the exit code is read.
        TerminateProcess(m_process.hProcess, 99);
        WaitForSingleObject(m_process.hProcess, 5000);
    }
    GetExitCodeProcess(m_process.hProcess, &m_exitCode);
    return ended;
}

void ProgramProbe::Release() {
    // The program's thread is found through the main window, so the detaching comes before that
    // handle is cleared. The process itself is not ended here.
    if (m_inputShared && m_mainWindow) {
        AttachThreadInput(GetCurrentThreadId(), GetWindowThreadProcessId(m_mainWindow, nullptr), FALSE);
    }
    m_inputShared = false;
    if (m_process.hThread) CloseHandle(m_process.hThread);
    if (m_process.hProcess) CloseHandle(m_process.hProcess);
    m_process = {};
    m_mainWindow = nullptr;
}
