// Factory of the scanners built into the program.
#include "language/PluginInterface.h"

#include "language/CScanner.h"
#include "language/CppScanner.h"
#include "language/MailScanner.h"
#include "language/PlainScanner.h"

#include <cstring>
#include <new>

namespace {

// Null when memory runs out, also while a constructor loads its keywords.
template <class Scanner>
TextScanner* NewScanner() noexcept {
    try {
        return new (std::nothrow) Scanner();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

TextScanner* CreateBuiltinTextScanner(const char* languageId) noexcept {
    if (!languageId) return nullptr;
    if (std::strcmp(languageId, "C") == 0) return NewScanner<TxCScanner>();
    if (std::strcmp(languageId, "C++") == 0) return NewScanner<TxCppScanner>();
    if (std::strcmp(languageId, "MAIL") == 0) return NewScanner<TxMailScanner>();
    return NewScanner<TxPlainScanner>();
}
