// Path and token helpers on arbitrary bytes: no read past the terminator (a lead byte just
// before it included), every cursor moves forward and stays inside the text.
#include "base/FileSystem.h"
#include "base/PathUtil.h"
#include "base/TextUtil.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Answers every lookup with one long name, so expansions grow towards the length limit.
class GrowingFileSystem : public os::FileSystem {
public:
    // The answer depends only on the length of the path, so one input gives the same run each
    // time. A length divisible by three fails; otherwise an even length is a folder and an odd one
    // a file: 4 is a folder, 5 a file, 6 fails.
    bool GetStatus(const std::string& path, os::FileStatus& status) override {
        status.isFolder = path.size() % 2 == 0;
        return path.size() % 3 != 0;
    }
    bool SetReadOnly(const std::string&, bool) override { return false; }
    bool CreateTempFile(const std::string&, const std::string&, std::string&) override { return false; }
    bool Rename(const std::string&, const std::string&, bool) override { return false; }
    bool Copy(const std::string&, const std::string&) override { return false; }
    bool Delete(const std::string&) override { return false; }
    std::vector<os::FoundFile> Find(const std::string& pattern) override {
        // The name has 0 to 96 letters, the pattern length modulo 97: a 96-byte pattern gives 96,
        // a 97-byte one gives an empty name.
        return {os::FoundFile{std::string(pattern.size() % 97, 'L'), os::FileStatus()}};
    }
    bool AbsolutePath(const std::string& path, std::string& out) override {
        if (path.size() > 200) return false;
        out = "C:\\" + path;
        return true;
    }
    std::FILE* Open(const std::string&, const char*) override { return nullptr; }
};

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG, and the fuzzer
// reports the abort as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

template <class Reader>
void ReadAll(const std::string& text, Reader reader) {
    const char* cursor = text.c_str();
    const char* end = cursor + text.size();
    std::string token;
    // Each successful read takes at least one byte, so three bytes allow three successes and a
    // fourth call that must return false. The limit of size + 2 calls leaves room for that.
    for (int guard = 0; guard <= static_cast<int>(text.size()) + 1; ++guard) {
        const char* before = cursor;
        if (!reader(cursor, token)) return;
        Require(cursor > before && cursor <= end);
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GrowingFileSystem files;
    os::SetFileSystem(&files);

    std::string text(reinterpret_cast<const char*>(data), size);
    // Cuts at the first NUL, so size() agrees with what the helpers see through c_str(): "ab\0c"
    // becomes "ab" and end points at its terminator.
    text = text.substr(0, std::strlen(text.c_str()));
    const char* path = text.c_str();
    const char* end = path + text.size();

    Require(PathFileName(path) >= path && PathFileName(path) <= end);
    // The extension may not start before the file name, so a dot in a folder name must not count.
    // A result equal to end is allowed.
    Require(PathExtension(path) >= PathFileName(path) && PathExtension(path) <= end);
    int dirLength = PathDirLength(path);
    Require(dirLength >= 0 && dirLength <= static_cast<int>(text.size()));
    std::string out;
    PathDirectory(out, path);
    IsUncPath(path);
    IsAbsolutePath(path);
    IsRootPath(path);

    std::size_t half = text.size() / 2;
    std::string first = text.substr(0, half), second = text.substr(half);
    PathJoin(out, {first.c_str(), second.c_str(), path});
    ReplaceExtension(out, path, second.c_str());
    RelativePath(first.c_str(), second.c_str(), out, 8);
    Require(ExpandShortPath(path, out) ? out.size() < os::kMaxPath : true);
    // Helpers that edit in place get copies, because path and end point into text and are still
    // used below.
    std::string fixed = text;
    FixNameCase(fixed);
    std::string pattern = text;
    MakeFindPattern(pattern, second.c_str());
    std::string full = text;
    FullPath(full);

    IsBlank(path);
    std::string trimmed = text;
    Require(TrimString(trimmed) <= static_cast<int>(text.size()));
    Require(SkipSpaces(path) <= end && SkipToSpace(path) <= end);

    ReadAll(text, [](const char*& cursor, std::string& token) {
        return NextColorFileToken(cursor, token) != kTokenEnd;
    });
    ReadAll(text, NextListToken);
    ReadAll(text, NextWordToken);
    ReadAll(text, ReadIdentifier);
    // The comma is tried first and a number only if that fails. When neither fits, the walk stops
    // there, as the text need not be used up.
    ReadAll(text, [](const char*& cursor, std::string&) {
        int value = 0;
        return ExpectChar(cursor, ',') || ReadNumber(cursor, value);
    });

    os::SetFileSystem(nullptr);
    return 0;
}
