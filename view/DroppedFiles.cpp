// Dropped file names as text.
#include "view/DroppedFiles.h"

#include "base/PathUtil.h"
#include "base/Sjis.h"

// Builds the text path by path: each is made relative to base, then gets its slashes, then its
// quotes, and is joined to those before it.
std::string FormatDroppedFiles(const std::vector<std::string>& paths, const std::string& base, int flags,
                               bool firstOnly) {
    std::string text;
    for (const std::string& original : paths) {
        std::string path = original;
        if (!base.empty()) RelativePath(original.c_str(), base.c_str(), path, 32);
        if (flags & kDropPathSlashes) {
            // Steps by whole characters, because the trail byte of a Shift JIS character can equal
            // '\' and must stay as it is.
            for (char* p = &path[0]; *p; p = sjis::NextChar(p)) {
                if (*p == '\\') *p = '/';
            }
        }
        if (flags & kDropPathQuoted) path = '"' + path + '"';
        if (!text.empty()) text += ", ";
        text += path;
        if (firstOnly) break;
    }
    return text;
}
