// The message box on POSIX, where there is no one to ask: the text goes to standard error
// and the box is answered with its default button, as Enter would.
#include "base/SystemMessageBox.h"

#include "base/ShowMessage.h"

#include <cstdio>
#include <vector>

namespace {

int DefaultButton(unsigned type) {
    std::vector<int> buttons;
    switch (type & 0xF) {
    case mb::kOkCancel: buttons = {mb::kIdOk, mb::kIdCancel}; break;
    case mb::kYesNoCancel: buttons = {mb::kIdYes, mb::kIdNo, mb::kIdCancel}; break;
    case mb::kYesNo: buttons = {mb::kIdYes, mb::kIdNo}; break;
    default: buttons = {mb::kIdOk}; break;
    }
    std::size_t index = (type >> 8) & 0xF;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

}  // namespace

int SystemMessageBox(const char* text, unsigned type) {
    std::fprintf(stderr, "%s\n", text);
    return DefaultButton(type);
}
