// The printf-style message box of the program, and the program-wide modal counter.
// Portable code reports through it; the platform (or a test) supplies the box itself.
#pragma once

#include <cstdarg>

// Box types and answers, with the values of the Win32 message box.
namespace mb {
constexpr unsigned kOk = 0x0, kOkCancel = 0x1, kYesNoCancel = 0x3, kYesNo = 0x4;
constexpr unsigned kIconError = 0x10, kIconQuestion = 0x20, kIconWarning = 0x30, kIconInformation = 0x40;
constexpr unsigned kDefButton2 = 0x100;
constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;
}  // namespace mb

// Formats the text and shows it; returns the id of the button that closed the box.
// Bit 31 of type is reserved for callers and cleared before the box is shown.
int ShowMessage(unsigned type, const char* format, ...);
int ShowMessageV(unsigned type, const char* format, va_list args);

// Shows one finished text; the platform's box, or a test's answer.
using MessagePresenter = int (*)(const char* text, unsigned type);

// Installs a presenter and returns the previous one (null restores the platform's box).
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// The program-wide count of open message boxes and modal dialogs, and of modes that hold off
// the same checks (the print preview); checks that must not run while the user is answering
// something (outside changes to a file) read it.
int ModalDepth();
// The boxes and dialogs among them: the code that showed each waits for its answer and then
// goes on with the window and the document, so neither may go meanwhile.
int ModalLoopDepth();

class ModalScope {
public:
    // loop: a box or dialog that code waits on; false for a mode.
    explicit ModalScope(bool loop = true);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    bool loop_;
};
