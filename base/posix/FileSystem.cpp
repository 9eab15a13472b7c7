// The file system on POSIX. Names are the bytes on disk; letters match in either case as
// they do on Windows, so a test folder behaves alike on both.
#include "base/FileSystem.h"

#include "base/Sjis.h"
#include "base/SjisClass.h"
#include "base/posix/NativePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace os {

namespace {

// The Unix epoch in 100-nanosecond steps since the start of 1601, where Windows file times begin:
// 11644473600 seconds times 10000000.
constexpr std::uint64_t kUnixEpochSteps = 116444736000000000ULL;

FileStatus StatusOf(const struct stat& info) {
    FileStatus status;
    status.isFolder = S_ISDIR(info.st_mode);
    status.isDevice = !S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode);
    // Only the owner's write bit decides, as in IsReadOnlyFile, so a file with mode 0464 is
    // read-only here although its group may write.
    status.readOnly = (info.st_mode & S_IWUSR) == 0;
    status.size = static_cast<std::uint64_t>(info.st_size);
    // Seconds become 10000000 steps each and nanoseconds are cut to whole steps: 1 s and 250 ns
    // add 10000002. A time before 1970 wraps in the unsigned product and comes right again in the
    // sum.
    status.writeTime = kUnixEpochSteps + static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 10000000ULL +
                       static_cast<std::uint64_t>(info.st_mtim.tv_nsec) / 100;
    return status;
}

// The code of the character at p (lead << 8 | trail for a double-byte one), letters folded.
unsigned FoldedCode(const char* p, std::size_t length) {
    auto lead = static_cast<unsigned char>(p[0]);
    unsigned code = length == 2 ? (lead << 8 | static_cast<unsigned char>(p[1])) : lead;
    return sjis::ToLower(code);
}

// Windows wildcards: '*' any run, '?' one character; a pattern ending in ".*" also
// matches a name with no dot there ("*.*" matches every name).
bool MatchWildcard(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
        // Tries the rest of the pattern against each tail of the name, the empty one included,
        // stepping by whole characters so that a trail byte is never taken for a character. The
        // end test comes after the attempt: for "*.*" and "readme" it is the empty tail that
        // matches, through the ".*" rule below.
        for (const char* rest = name;; rest = sjis::NextChar(rest)) {
            if (MatchWildcard(pattern + 1, rest)) return true;
            if (*rest == '\0') return false;
        }
    }
    if (*name == '\0') return std::strcmp(pattern, ".*") == 0;
    std::size_t patternLength = sjis::CharLength(pattern);
    std::size_t nameLength = sjis::CharLength(name);
    // '?' consumes one character, which may be two bytes of the name; hence the separate lengths
    // for pattern and name.
    bool anyChar = patternLength == 1 && *pattern == '?';
    if (!anyChar && FoldedCode(pattern, patternLength) != FoldedCode(name, nameLength)) return false;
    return MatchWildcard(pattern + patternLength, name + nameLength);
}

// Splits a native path at its last '/' into folder ("." when there is none) and name.
void SplitLast(const std::string& native, std::string& folder, std::string& name) {
    // '/' lies below the range of Shift JIS trail bytes, so a plain byte search cannot hit the
    // middle of a character.
    std::size_t slash = native.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = native;
    } else {
        // The root keeps its slash: "/a" gives "/" and "a", while "/tmp/a" gives "/tmp" and "a".
        folder = slash == 0 ? "/" : native.substr(0, slash);
        name = native.substr(slash + 1);
    }
}

// A file without its owner's write bit counts as read-only even for root, which the
// permission bits would not stop: deleting or overwriting it fails as on Windows.
bool IsReadOnlyFile(const std::string& native) {
    // A missing file gives false, so Rename and Copy may go on to create their target.
    struct stat info;
    return stat(native.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

// Makes a rename last through a crash: the new name is stored in the folder, not in the file.
// Failures are ignored because the rename itself has already happened.
void SyncFolderOf(const std::string& native) {
    std::string folder, name;
    SplitLast(native, folder, name);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Copies from the current position of from until its end. A read or write interrupted by a signal
// is repeated; any other error ends the copy with part of the data written.
bool CopyBytes(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than offered, so the rest is offered again from where it
        // stopped.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += put;
        }
    }
}

// The text of a path with "." and ".." resolved and empty components dropped.
std::string Normalise(const std::string& absolute) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= absolute.size()) {
        std::size_t slash = absolute.find('/', start);
        if (slash == std::string::npos) slash = absolute.size();
        std::string part = absolute.substr(start, slash - start);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped. Only the text is worked on,
            // so "link/.." gives the folder holding the link, not the parent of its target.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    // A closing slash survives and an empty result becomes the root: "/a/./b/../c/" gives "/a/c/"
    // and "/a/.." gives "/".
    if (result.empty() || (absolute.size() > 1 && absolute.back() == '/')) result += '/';
    return result;
}

// Keeps no state of its own, so one instance serves the program. Paths pass through
// posix::NativePath before they reach the system, and failures come back as false, a null file or
// an empty list rather than as exceptions.
class PosixFileSystem final : public FileSystem {
public:
    bool GetStatus(const std::string& path, FileStatus& status) override {
        struct stat info;
        if (stat(posix::NativePath(path).c_str(), &info) != 0) return false;
        status = StatusOf(info);
        return true;
    }

    bool SetReadOnly(const std::string& path, bool readOnly) override {
        std::string native = posix::NativePath(path);
        struct stat info;
        if (stat(native.c_str(), &info) != 0) return false;
        mode_t mode = info.st_mode & 07777;
        // Setting read-only clears all three write bits, but clearing it gives back the owner's
        // alone: 0664 becomes 0444 and then 0644.
        mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
        return chmod(native.c_str(), mode) == 0;
    }

    // Leaves an empty, closed file on disk that belongs to the caller, and gives its native path
    // in out.
    bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& out) override {
        std::string base = posix::NativePath(folder);
        if (!base.empty() && base.back() != '/') base += '/';
        std::string shortPrefix;
        // At most three bytes of the prefix are used, in whole characters: "abcd" gives "abc", and
        // two double-byte characters give just the first.
        for (const char* p = prefix.c_str(); *p && shortPrefix.size() + sjis::CharLength(p) <= 3; p = sjis::NextChar(p))
            shortPrefix.append(p, sjis::CharLength(p));
        // Time and process id only spread the starting points; the loop then tries each of the
        // 65536 four-digit numbers once, wrapping from FFFF to 0000.
        unsigned unique = static_cast<unsigned>(time(nullptr)) ^ static_cast<unsigned>(getpid());
        for (unsigned attempt = 0; attempt < 0x10000; ++attempt) {
            char name[16];
            std::snprintf(name, sizeof name, "%04X.TMP", (unique + attempt) & 0xFFFF);
            std::string candidate = base + shortPrefix + name;
            // O_EXCL makes the test for an existing file and the creation one step, so two
            // processes cannot get the same name.
            int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (fd >= 0) {
                close(fd);
                out = candidate;
                return true;
            }
            // Only a name already taken is worth another number; a missing folder or a lack of
            // rights would fail each time.
            if (errno != EEXIST) return false;
        }
        return false;
    }

    bool Rename(const std::string& from, const std::string& to, bool replaceExisting) override {
        std::string source = posix::NativePath(from), target = posix::NativePath(to);
        struct stat info;
        // lstat does not follow links, so a link whose target is gone still counts as an existing
        // name.
        if (!replaceExisting && lstat(target.c_str(), &info) == 0) return false;
        // rename needs write access to the folder, not to the file it replaces, so a read-only
        // target must be refused here.
        if (IsReadOnlyFile(target)) return false;
        if (rename(source.c_str(), target.c_str()) != 0) return false;
        SyncFolderOf(target);
        return true;
    }

    bool Copy(const std::string& from, const std::string& to) override {
        int source = open(posix::NativePath(from).c_str(), O_RDONLY);
        if (source < 0) return false;
        struct stat info;
        // Opening a folder for reading succeeds on POSIX, so folders are turned away here, before
        // the target is touched.
        if (fstat(source, &info) != 0 || S_ISDIR(info.st_mode)) {
            close(source);
            return false;
        }
        std::string target = posix::NativePath(to);
        // Has to come before the open below, whose O_TRUNC empties an existing file at once.
        if (IsReadOnlyFile(target)) {
            close(source);
            return false;
        }
        // A new file starts open to its owner alone and gets the source's mode before any data
        // goes in.
        int copy = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (copy < 0) {
            close(source);
            return false;
        }
        // An existing file keeps its mode through O_TRUNC: the copy shows no more than the source
        // where it can be changed (a file of another owner that is written back keeps its own).
        struct stat made;
        if (fstat(copy, &made) == 0 && (made.st_mode & 0777) != (info.st_mode & 0777)) fchmod(copy, info.st_mode & 0777);
        bool ok = CopyBytes(source, copy);
        timespec times[2] = {info.st_atim, info.st_mtim};
        // The times are set after the data, since writing would change them again. Each call
        // stands left of "&& ok" so that it runs even after an earlier failure; close can also
        // report a late write error.
        ok = futimens(copy, times) == 0 && ok;
        ok = close(copy) == 0 && ok;
        close(source);
        return ok;
    }

    // For a link, realPath is the file it finally leads to; otherwise it is the path as given,
    // even when a folder within it is a link. A link that leads nowhere gives false.
    bool GetIdentity(const std::string& path, FileIdentity& identity) override {
        const std::string native = posix::NativePath(path);
        struct stat info;
        if (lstat(native.c_str(), &info) != 0) return false;
        identity.realPath = path;
        if (S_ISLNK(info.st_mode)) {
            char resolved[PATH_MAX];
            // info is read again from the target, so that the link count tested below is that of
            // the file and not of the link.
            if (!realpath(native.c_str(), resolved) || stat(resolved, &info) != 0) return false;
            identity.realPath = resolved;
        }
        // More than one hard link means that other names share this data, and would keep the old
        // content if this name were replaced by a new file.
        identity.sharedData = S_ISREG(info.st_mode) && info.st_nlink > 1;
        return true;
    }

    bool CopyPermissions(const std::string& from, const std::string& to) override {
        struct stat source, target;
        const std::string native = posix::NativePath(to);
        if (stat(posix::NativePath(from).c_str(), &source) != 0 || stat(native.c_str(), &target) != 0) return false;
        bool ok = true;
        // The owner first: a change of owner clears the set-id bits that chmod then gives back.
        if (source.st_uid != target.st_uid || source.st_gid != target.st_gid)
            ok = chown(native.c_str(), source.st_uid, source.st_gid) == 0;
        // Without the owner's own the mode bits alone could show the file to more people.
        const mode_t mode = ok ? source.st_mode & 07777 : source.st_mode & 0700;
        const mode_t writable = target.st_mode & S_IWUSR;  // the read-only state stays to's
        // The mode is set even when the owner could not be changed, but the result is then still
        // false. With source 0644 and a read-only target the outcome is 0444.
        return chmod(native.c_str(), (mode & ~static_cast<mode_t>(S_IWUSR)) | writable) == 0 && ok;
    }

    bool Delete(const std::string& path) override {
        std::string native = posix::NativePath(path);
        // unlink asks for rights on the folder only, so the file's own read-only state has to be
        // tested first.
        return !IsReadOnlyFile(native) && unlink(native.c_str()) == 0;
    }

    // Wildcards work in the last component only. Entries come in the order the folder gives them,
    // unsorted, and a folder that cannot be opened looks the same as one without matches.
    std::vector<FoundFile> Find(const std::string& pattern) override {
        std::vector<FoundFile> found;
        std::string folder, namePattern;
        SplitLast(posix::NativePath(pattern), folder, namePattern);
        DIR* dir = opendir(folder.c_str());
        if (!dir) return found;
        while (dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
            if (!MatchWildcard(namePattern.c_str(), entry->d_name)) continue;
            struct stat info;
            std::string full = (folder == "/" ? "" : folder) + "/" + entry->d_name;
            // Skips an entry deleted since it was listed, or a link without a target.
            if (stat(full.c_str(), &info) != 0) continue;
            found.push_back(FoundFile{entry->d_name, StatusOf(info)});
        }
        closedir(dir);
        return found;
    }

    // Works on text and the current folder, so the path need not exist; out is unchanged on
    // failure.
    bool AbsolutePath(const std::string& path, std::string& out) override {
        std::string native = posix::NativePath(path);
        if (native.empty() || native.front() != '/') {
            char cwd[4096];
            if (!getcwd(cwd, sizeof cwd)) return false;
            native = std::string(cwd) + "/" + native;
        }
        std::string result = Normalise(native);
        // The limit includes the terminating NUL, so the longest accepted path has kMaxPath - 1
        // bytes.
        if (result.size() + 1 > kMaxPath) return false;
        out = result;
        return true;
    }

    std::FILE* Open(const std::string& path, const char* mode) override {
        return std::fopen(posix::NativePath(path).c_str(), mode);
    }

    // The order matters: fflush hands the stream's buffer to the system, and only then can fsync
    // bring it to disk. The file stays open.
    bool Commit(std::FILE* file) override { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }
};

}  // namespace

// Built on the first call and kept until the program ends; callers do not own it.
FileSystem& SystemFileSystem() {
    static PosixFileSystem files;
    return files;
}

}  // namespace os
