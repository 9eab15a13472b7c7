// Shift JIS paths with either separator turned into POSIX paths.
#pragma once

#include <string>

namespace posix {

// Every '\' that is a character of its own (never a trail byte) becomes '/'.
std::string NativePath(const std::string& path);

}  // namespace posix
