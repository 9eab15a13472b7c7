// Real input through the X server; see XInput.h. Winsock comes before windows.h, so this file
// is built without the precompiled one.
#include <winsock2.h>

#include "support/win32/XInput.h"

namespace {

constexpr int kConnectSeconds = 20;
constexpr int kAnswerSeconds = 10;

// True for a waiting connection on a listener, and for data or a closed link on a connected
// socket; false on timeout or error. Winsock ignores the first argument of select.
bool WaitReadable(SOCKET socket, int seconds) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval bound{seconds, 0};
    return select(0, &readable, nullptr, nullptr, &bound) == 1;
}

}  // namespace

XInput::XInput() : m_listener(INVALID_SOCKET), m_link(INVALID_SOCKET) {
    WSADATA data;
    // Remembered so that the destructor calls WSACleanup only to match a startup that succeeded.
    m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

XInput::~XInput() {
    // The client ends when its link closes.
    if (m_link != INVALID_SOCKET) closesocket(m_link);
    if (m_listener != INVALID_SOCKET) closesocket(m_listener);
    if (m_started) WSACleanup();
}

bool XInput::Start() {
    if (!m_started || m_link != INVALID_SOCKET) return false;
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so the system picks a free one. getsockname then writes it back into
    // address, and the client gets it on its command line.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    if (m_listener == INVALID_SOCKET || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 1) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return false;
    }
    // A program of the build machine, started by its Unix path under Z:.
    std::string command = "\"" + std::string(VELIN_BUILD_DIR) + "/tests/x11/velin-xinput\" " +
                          std::to_string(ntohs(address.sin_port));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    // Closing the handles does not end the client; it runs on until its link closes.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // accept would block for good if the client never connected, so the wait is bounded first.
    if (!WaitReadable(m_listener, kConnectSeconds)) return false;
    m_link = accept(m_listener, nullptr, nullptr);
    if (m_link == INVALID_SOCKET) return false;
    BOOL noDelay = TRUE;
    // Requests are single short lines, so they should go out at once and not be held back to be
    // merged.
    setsockopt(m_link, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    return true;
}

// Sends one line and reads one back, byte by byte, so nothing past the newline is taken. The time
// limit applies to each byte, not to the whole answer, and a partial answer is dropped.
std::string XInput::Ask(const std::string& line) {
    if (m_link == INVALID_SOCKET) return std::string();
    const std::string sent = line + "\n";
    if (send(m_link, sent.data(), static_cast<int>(sent.size()), 0) != static_cast<int>(sent.size())) return std::string();
    std::string answer;
    char c = 0;
    while (WaitReadable(m_link, kAnswerSeconds) && recv(m_link, &c, 1, 0) == 1) {
        if (c == '\n') return answer;
        answer += c;
    }
    return std::string();
}

bool XInput::Key(const std::string& chord) { return Ask("key " + chord) == "ok"; }

bool XInput::Click(POINT screen) {
    return Ask("click " + std::to_string(screen.x) + " " + std::to_string(screen.y)) == "ok";
}

std::string XInput::Focus() { return Ask("focus"); }

std::string XInput::FocusName() {
    const std::string answer = Ask("focusname");
    // "name:Notes" gives "Notes". The empty answer of a failed link lacks the prefix and gives an
    // empty name, just as "name:" alone does.
    return answer.compare(0, 5, "name:") == 0 ? answer.substr(5) : std::string();
}
