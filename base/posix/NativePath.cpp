// Shift JIS paths with either separator turned into POSIX paths.
#include "base/posix/NativePath.h"

#include "base/Sjis.h"

namespace posix {

std::string NativePath(const std::string& path) {
    std::string native;
    native.reserve(path.size());
    const char* end = path.data() + path.size();
    for (const char* p = path.data(); p < end;) {
        const char* next = sjis::NextChar(p, end);
        if (next - p == 1 && *p == '\\') native += '/';
        else native.append(p, next);
        p = next;
    }
    return native;
}

}  // namespace posix
