// The printf-style message box and the program-wide modal counter.
#include "base/ShowMessage.h"

#include "base/SystemMessageBox.h"
#include "base/TextUtil.h"

#include <string>

namespace {

// Formats a message and hands it to the installed presenter, or to the system's box when that
// pointer is null. A ModalScope counts itself in while it lives, so the depths tell how many boxes
// and other scopes are open.
MessagePresenter g_presenter = nullptr;
int g_modalDepth = 0;
int g_modalLoopDepth = 0;

// Bit 31 of a box type is the callers' own.
constexpr unsigned kCallerBit = 0x80000000u;

}  // namespace

int ShowMessageV(unsigned type, const char* format, va_list args) {
    // A null format shows an empty text, and args is then left unread.
    std::string text = format ? FormatTextV(format, args) : std::string();
    type &= ~kCallerBit;
    // Lives until the presenter has answered, so code run meanwhile sees the raised depth.
    ModalScope modal;
    return g_presenter ? g_presenter(text.c_str(), type) : SystemMessageBox(text.c_str(), type);
}

int ShowMessage(unsigned type, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int answer = ShowMessageV(type, format, args);
    va_end(args);
    return answer;
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
    MessagePresenter previous = g_presenter ? g_presenter : &SystemMessageBox;
    g_presenter = presenter;
    return previous;
}

int ModalDepth() { return g_modalDepth; }
int ModalLoopDepth() { return g_modalLoopDepth; }

ModalScope::ModalScope(bool loop) : loop_(loop) {
    ++g_modalDepth;
    if (loop_) ++g_modalLoopDepth;
}

// Undoes just what the constructor counted, which loop_ remembers.
ModalScope::~ModalScope() {
    --g_modalDepth;
    if (loop_) --g_modalLoopDepth;
}
