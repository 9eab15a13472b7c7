// Path helpers for Shift JIS paths of at most 260 bytes that take both '\' and '/' as
// separators and never mistake a trail byte 0x5C for one.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

// After the last separator; with none, after the first ':'; else the whole path.
const char* PathFileName(const char* path);

// The last '.' of the file-name part, or the terminating NUL when it has none.
const char* PathExtension(const char* path);

// Length of the directory part without its trailing separator, 0 when there is none;
// roots keep theirs ("\" 1, "C:\" 3, a UNC start "\\" 2, "C:" 2).
int PathDirLength(const char* path);

// out = the directory part (PathDirLength bytes), or "." when there is none.
void PathDirectory(std::string& out, const char* path);

// The first two characters are separators.
bool IsUncPath(const char* path);

// UNC, or an optional drive part (any first byte and ':') followed by a separator.
bool IsAbsolutePath(const char* path);

// An optional drive part, one separator, then the end.
bool IsRootPath(const char* path);

// Turns a folder text into a search pattern in place (pattern null = "*.*"): a root or an
// existing folder gets the pattern appended; an existing file stays as it is. Returns 0,
// with the text trimmed and made absolute, when nothing exists there.
int MakeFindPattern(std::string& folder, const char* pattern = nullptr);

// out = the non-empty parts joined by single '\', '/' written as '\', one leading separator
// of each later part and a trailing separator of every part dropped. Null parts are skipped.
const char* PathJoin(std::string& out, std::initializer_list<const char*> parts);

// out = path without its extension, with extension appended (a '.' put before it when it
// has none of its own).
void ReplaceExtension(std::string& out, const char* path, const char* extension);

// The absolute form of path, without a trailing separator except a drive root's. Left
// unchanged when the absolute form would be longer than 260 bytes.
void FullPath(std::string& path);

// Gives the file-name part the spelling stored on disk; false when nothing is found. Names
// with '*' or '?' are left alone (false): they would take the name of any match.
bool FixNameCase(std::string& path);

// The long form of a path whose components contain '~' (short 8.3 names); '/' becomes '\'.
// True when a name was replaced. False with out = path when the result would not fit in
// 260 bytes.
bool ExpandShortPath(const char* path, std::string& out);

// path relative to the folder base ("..\" per level up), when both are on the same drive or
// the same UNC share and no more than maxUp levels up are needed; otherwise false with
// out = path.
bool RelativePath(const char* path, const char* base, std::string& out, int maxUp);

// The length of the path a file dialog makes of the text typed into its name box in folder:
// an absolute name as it is, one from the root with the folder's drive before it, any other
// after the folder and a separator; of several names in double quotes, the longest. A name
// without an extension counts the '.' and extensionLength bytes of one the dialog adds.
std::size_t TypedNamePathLength(const char* folder, const char* typed, std::size_t extensionLength);

