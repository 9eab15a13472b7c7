// The text that dropped file names become in the document.
#pragma once

#include <string>
#include <vector>

// Bits of the drop path option.
constexpr int kDropPathRelative = 0x1;
constexpr int kDropPathSlashes = 0x2;
constexpr int kDropPathQuoted = 0x4;

// The paths made relative to base (when base is not empty), '\' turned into '/', quoted, and
// joined with ", "; with firstOnly just the first path.
std::string FormatDroppedFiles(const std::vector<std::string>& paths, const std::string& base, int flags,
                               bool firstOnly);
