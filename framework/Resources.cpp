// The resource module and string-table access.
#include "framework/Resources.h"

namespace {

HINSTANCE g_resourceInstance = nullptr;

}  // namespace

HINSTANCE GetResourceInstance() {
    return g_resourceInstance ? g_resourceInstance : GetModuleHandleA(nullptr);
}

void SetResourceInstance(HINSTANCE instance) {
    g_resourceInstance = instance;
}

std::string LoadResourceString(UINT id) {
    // A string-table entry holds at most 4097 bytes of code page 932 text.
    char buffer[4100];
    int length = LoadStringA(GetResourceInstance(), id, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? length : 0);
}

std::string ResourceStringField(const std::string& text, int index) {
    std::string::size_type start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos) return std::string();
        ++start;
    }
    return text.substr(start, text.find('\n', start) - start);
}

std::string FormatResourceString(UINT id, const char* argument) {
    std::string text = LoadResourceString(id);
    // '%' is below every trail byte of code page 932, so the search cannot land inside a character.
    std::string::size_type at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, argument ? argument : "");
    return text;
}
