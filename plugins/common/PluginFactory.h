// What the plug-ins' factories share: the blank-id test and allocation that answers null.
#pragma once

#include "language/TextScanner.h"

#include <new>

namespace plugin_frame {

// Null, empty, or made only of white-space bytes.
inline bool IsBlankId(const char* id) {
    if (!id) return true;
    for (; *id; ++id)
        if (!scanner_text::IsBlank(static_cast<unsigned char>(*id))) return false;
    return true;
}

// A new scanner, or null when memory runs out (also while its constructor loads keywords).
template <class Scanner, class... Args>
TextScanner* NewScanner(Args... args) noexcept {
    try {
        return new (std::nothrow) Scanner(args...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace plugin_frame
