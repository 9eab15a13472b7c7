// Path helpers for Shift JIS paths with either separator.
#include "base/PathUtil.h"

#include "base/FileSystem.h"
#include "base/Sjis.h"
#include "base/SjisClass.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Takes Shift JIS paths apart and rebuilds them by walking whole characters, because the second
// byte of a two-byte character may equal '\'. PathFileName finds where the name starts, and the
// extension, directory and renaming helpers build on it. Lookups on disk go through os::Files(),
// so an installed file system answers them too. ExpandShortPath and RelativePath build their
// result aside and give back the path as it came when they fail.
constexpr std::size_t kMaxPathText = os::kMaxPath - 1;  // bytes before the terminating NUL

// Looks at a bare byte, so the caller must know that a character starts there.
bool IsSeparatorByte(char c) { return c == '\\' || c == '/'; }

// A separator character at p (a one-byte character, so never a trail byte).
bool IsSeparatorAt(const char* p) { return sjis::CharLength(p) == 1 && IsSeparatorByte(*p); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsWildcardName(const char* name) {
    for (const char* p = name; *p; p = sjis::NextChar(p))
        if (sjis::CharLength(p) == 1 && (*p == '*' || *p == '?')) return true;
    return false;
}

// Components compare as file names do: same length, letters in either case.
bool SameComponent(const char* a, const char* aEnd, const char* b, const char* bEnd) {
    std::size_t length = static_cast<std::size_t>(aEnd - a);
    // Equal lengths are tested first, so the compare stays inside both components.
    return length == static_cast<std::size_t>(bEnd - b) && sjis::CompareBytesNoCase(a, b, length) == 0;
}

const char* SkipSeparators(const char* p) {
    while (IsSeparatorAt(p)) ++p;
    return p;
}

const char* ComponentEnd(const char* p) {
    while (*p && !IsSeparatorAt(p)) p = sjis::NextChar(p);
    return p;
}

int CountComponents(const char* p) {
    int count = 0;
    // Runs of separators count once: "\a\\b\" gives 2.
    for (p = SkipSeparators(p); *p; p = SkipSeparators(ComponentEnd(p))) ++count;
    return count;
}

// The last component of an ExpandShortPath buffer replaced by its long name when one is
// found. False when the result would not fit.
bool ExpandLastComponent(std::string& buffer, bool& replaced) {
    std::size_t nameOffset = static_cast<std::size_t>(PathFileName(buffer.c_str()) - buffer.c_str());
    // True here means carry on: a name that cannot be looked up, or is not found, stays as
    // written.
    if (IsWildcardName(buffer.c_str() + nameOffset)) return true;
    std::vector<os::FoundFile> found = os::Files().Find(buffer);
    if (found.empty()) return true;
    const std::string& longName = found.front().name;
    // The name on disk is the one given, so its '~' is real and nothing counts as replaced.
    if (sjis::CompareNoCase(longName.c_str(), buffer.c_str() + nameOffset) == 0) return true;
    if (nameOffset + longName.size() > kMaxPathText) return false;
    buffer.replace(nameOffset, std::string::npos, longName);
    replaced = true;
    return true;
}

}  // namespace

const char* PathFileName(const char* path) {
    const char* afterSeparator = nullptr;
    // The first ':' decides only in a path with no separator at all: "C:a.txt" gives "a.txt".
    const char* afterColon = nullptr;
    for (const char* p = path; *p; p = sjis::NextChar(p)) {
        if (IsSeparatorAt(p)) afterSeparator = p + 1;
        else if (!afterColon && sjis::CharLength(p) == 1 && *p == ':') afterColon = p + 1;
    }
    if (afterSeparator) return afterSeparator;
    return afterColon ? afterColon : path;
}

const char* PathExtension(const char* path) {
    const char* dot = nullptr;
    const char* p = PathFileName(path);
    for (; *p; p = sjis::NextChar(p))
        if (sjis::CharLength(p) == 1 && *p == '.') dot = p;
    return dot ? dot : p;
}

int PathDirLength(const char* path) {
    int length = static_cast<int>(PathFileName(path) - path);
    if (length == 0 || !IsSeparatorByte(path[length - 1])) return length;
    // "C:\dir\a.txt" has length 7 here and returns 6; "C:\a.txt" has 3 and keeps it, since "C:"
    // alone would mean the drive's current folder.
    bool isRoot = length == 1 || (length == 2 && IsSeparatorByte(path[0])) || (length == 3 && path[1] == ':');
    return isRoot ? length : length - 1;
}

void PathDirectory(std::string& out, const char* path) {
    int length = PathDirLength(path);
    if (length == 0) out = ".";
    else out.assign(path, static_cast<std::size_t>(length));
}

bool IsUncPath(const char* path) { return IsSeparatorByte(path[0]) && IsSeparatorByte(path[1]); }

bool IsAbsolutePath(const char* path) {
    if (IsUncPath(path)) return true;
    if (path[0] != '\0' && path[1] == ':') path += 2;
    return IsSeparatorByte(path[0]);
}

bool IsRootPath(const char* path) {
    if (path[0] != '\0' && path[1] == ':') path += 2;
    return IsSeparatorByte(path[0]) && path[1] == '\0';
}

int MakeFindPattern(std::string& folder, const char* pattern) {
    if (!pattern) pattern = "*.*";
    if (TrimString(folder) == 0) folder = ".";
    else FullPath(folder);
    // A root already ends in its separator, so the pattern goes on directly; adding another would
    // make "C:\\*.*".
    if (IsRootPath(folder.c_str())) {
        folder += pattern;
        return 1;
    }
    os::FileStatus status;
    if (!os::Files().GetStatus(folder, status)) return 0;
    if (status.isFolder) {
        folder += '\\';
        folder += pattern;
    }
    return 1;
}

const char* PathJoin(std::string& out, std::initializer_list<const char*> parts) {
    // No part may point into out, as it is emptied before they are read.
    out.clear();
    bool first = true;
    for (const char* part : parts) {
        if (!part || !*part) continue;
        const char* p = part;
        // Joining "a/b/" and "\c": the first gives "a\b", the second loses its '\' and gives "c",
        // so out is "a\b\c".
        if (!first && IsSeparatorAt(p)) ++p;
        std::string piece;
        while (*p) {
            const char* next = sjis::NextChar(p);
            if (IsSeparatorAt(p)) {
                if (*next != '\0') piece += '\\';
            } else {
                piece.append(p, next);
            }
            p = next;
        }
        // A lone "\" as first part leaves an empty piece but still clears first, so "\" and "a"
        // give "\a".
        if (!first && !piece.empty()) out += '\\';
        out += piece;
        first = false;
    }
    return out.c_str();
}

void ReplaceExtension(std::string& out, const char* path, const char* extension) {
    // Built aside, so path and extension may point into out.
    std::string result(path, PathExtension(path));
    if (extension && *extension) {
        if (*extension != '.') result += '.';
        result += extension;
    }
    out = result;
}

void FullPath(std::string& path) {
    std::string absolute;
    if (!os::Files().AbsolutePath(path, absolute)) return;
    if (!absolute.empty()) {
        const char* text = absolute.c_str();
        // Steps back a whole character, so a trail byte equal to '\' is not cut off; the index
        // test below keeps "C:\", whose '\' is at 2, and shortens "C:\a\".
        const char* last = sjis::PrevChar(text, text + absolute.size());
        if (IsSeparatorAt(last) && last - text > 2) absolute.pop_back();
    }
    path = absolute;
}

bool FixNameCase(std::string& path) {
    if (IsWildcardName(path.c_str())) return false;
    std::vector<os::FoundFile> found = os::Files().Find(path);
    if (found.empty()) return false;
    std::size_t nameOffset = static_cast<std::size_t>(PathFileName(path.c_str()) - path.c_str());
    if (path.compare(nameOffset, std::string::npos, found.front().name) != 0)
        path.replace(nameOffset, std::string::npos, found.front().name);
    return true;
}

bool ExpandShortPath(const char* path, std::string& out) {
    std::string buffer;
    bool replaced = false;
    bool componentHasTilde = false;
    for (const char* p = path; *p;) {
        const char* next = sjis::NextChar(p);
        if (IsSeparatorAt(p)) {
            // Each component is expanded before the next is read, so a later lookup already uses
            // the long names before it.
            if (componentHasTilde && !ExpandLastComponent(buffer, replaced)) break;
            componentHasTilde = false;
            buffer += '\\';
        } else {
            if (next - p == 1 && *p == '~') componentHasTilde = true;
            buffer.append(p, next);
        }
        if (buffer.size() > kMaxPathText) break;
        p = next;
        // The last component may have no separator after it, so it is expanded here. A break, or
        // no room at this point, falls through to giving path back unchanged.
        if (*p == '\0' && (!componentHasTilde || ExpandLastComponent(buffer, replaced))) {
            out = buffer;
            return replaced;
        }
    }
    out = path;
    return false;
}

bool RelativePath(const char* path, const char* base, std::string& out, int maxUp) {
    // Set first, so that each early return leaves path in out; base must not point into out.
    out = path;
    const char* p;
    const char* b;
    bool unc = false;
    if (IsAsciiLetter(path[0])) {
        if (path[1] != ':' || base[0] == '\0' || base[1] != ':') return false;
        if (sjis::ToLower(static_cast<unsigned char>(path[0])) != sjis::ToLower(static_cast<unsigned char>(base[0])))
            return false;
        // Drive-relative forms such as "C:a" depend on the current folder and are refused.
        if (!IsSeparatorByte(path[2]) || !IsSeparatorByte(base[2])) return false;
        p = path + 2;
        b = base + 2;
    } else if (IsUncPath(path)) {
        if (!IsUncPath(base)) return false;
        p = path + 2;
        b = base + 2;
        unc = true;
    } else {
        return false;
    }

    int shared = 0;
    for (;;) {
        p = SkipSeparators(p);
        b = SkipSeparators(b);
        const char* pathEnd = ComponentEnd(p);
        const char* baseEnd = ComponentEnd(b);
        if (pathEnd == p || baseEnd == b) break;
        if (!SameComponent(p, pathEnd, b, baseEnd)) break;
        p = pathEnd;
        b = baseEnd;
        ++shared;
    }
    // A UNC path starts with server and share; another share is not reached by "..".
    if (unc && shared < 2) return false;

    // What is left of base must be climbed. For "C:\a\b\f" and base "C:\a\c\d", "c" and "d"
    // remain, giving "..\..\b\f".
    int levelsUp = CountComponents(b);
    if (levelsUp > maxUp) return false;
    std::string relative;
    for (int i = 0; i < levelsUp; ++i) relative += "..\\";
    relative += p;
    out = relative;
    return true;
}

namespace {

// With folder "C:\work", name "a" and extensionLength 3, the name becomes 1 + 4 = 5 and the path 7
// + 1 + 5 = 13. A name from the root, such as "\a", replaces the folder and takes only its two
// drive bytes, if it has them.
std::size_t OneNamePathLength(const char* folder, const std::string& name, std::size_t extensionLength) {
    std::size_t length = name.size();
    if (extensionLength > 0 && *PathExtension(name.c_str()) == '\0') length += 1 + extensionLength;
    const char* text = name.c_str();
    if (IsAbsolutePath(text) && (IsUncPath(text) || text[1] == ':')) return length;
    if (IsAbsolutePath(text)) return length + (folder[0] != '\0' && folder[1] == ':' ? 2 : 0);
    return std::strlen(folder) + 1 + length;
}

}  // namespace

std::size_t TypedNamePathLength(const char* folder, const char* typed, std::size_t extensionLength) {
    const std::string text = typed;
    if (text.find('"') == std::string::npos) return OneNamePathLength(folder, text, extensionLength);
    std::size_t longest = 0;
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        const std::size_t close = text.find('"', open + 1);
        // A quote left open takes the rest of the text as its name; text outside the quotes is
        // ignored.
        const std::string name = text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        longest = std::max(longest, OneNamePathLength(folder, name, extensionLength));
        if (close == std::string::npos) break;
        open = text.find('"', close + 1);
    }
    return longest;
}

