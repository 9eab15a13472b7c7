// The file operations portable code asks of the OS, behind one interface a test can replace.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace os {

// Paths are Shift JIS; both '\' and '/' separate.
constexpr std::size_t kMaxPath = 260;

// Last-write times count 100-nanosecond steps since 1601-01-01 UTC, as Windows stores them.
struct FileStatus {
    bool isFolder = false;
    // Neither a folder nor a plain file: a device, a pipe or a socket, which reading may never end.
    bool isDevice = false;
    bool readOnly = false;
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;

    // Seconds since 1970-01-01 UTC, the form dates are shown and compared in.
    std::int64_t WriteTimeSeconds() const;
};

// One entry of a folder listing, named as it is stored on disk.
struct FoundFile {
    std::string name;
    FileStatus status;
};

// What a save must know to replace a file and keep it the same file.
struct FileIdentity {
    std::string realPath;     // the file behind every symbolic link on the way to it
    bool sharedData = false;  // another name (a hard link) leads to the same data
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // False when nothing exists at path.
    virtual bool GetStatus(const std::string& path, FileStatus& status) = 0;

    // Sets or clears the read-only attribute.
    virtual bool SetReadOnly(const std::string& path, bool readOnly) = 0;

    // Creates an empty file with a new name in folder, the name starting with prefix
    // (at most three bytes of it are used), and returns its path in out.
    virtual bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& out) = 0;

    // Renames from to to, and returns only once the change is on disk. Without replaceExisting
    // it fails when something exists at to.
    virtual bool Rename(const std::string& from, const std::string& to, bool replaceExisting) = 0;

    // Copies a file with its last-write time and its permissions, replacing a file at to.
    virtual bool Copy(const std::string& from, const std::string& to) = 0;

    // The file a save replaces for path. The default serves file systems without links.
    virtual bool GetIdentity(const std::string& path, FileIdentity& identity) {
        identity.realPath = path;
        identity.sharedData = false;
        return true;
    }

    // Gives the file at to who may read and write the file at from (POSIX: mode bits, owner
    // and group; Windows: the hidden, system, archive and not-indexed attributes and an
    // access list of its own); the read-only attribute stays to's. False when any of it could
    // not be given. The default serves file systems without permissions.
    virtual bool CopyPermissions(const std::string& from, const std::string& to) {
        (void)from;
        (void)to;
        return true;
    }
    virtual bool Delete(const std::string& path) = 0;

    // The entries of one folder whose names match the last component of pattern
    // ('*' and '?' wildcards, letters in either case); "." and ".." are left out.
    virtual std::vector<FoundFile> Find(const std::string& pattern) = 0;

    // The absolute form of path, false when it would not fit in kMaxPath bytes.
    virtual bool AbsolutePath(const std::string& path, std::string& out) = 0;

    // A stdio stream on path (mode as for fopen), or null.
    virtual std::FILE* Open(const std::string& path, const char* mode) = 0;

    // Writes size bytes to a stream from Open; false when not all of them could be written.
    virtual bool Write(std::FILE* file, const void* data, std::size_t size) {
        return std::fwrite(data, 1, size, file) == size;
    }

    // Writes what a stream from Open still buffers and returns once its bytes are on the disk;
    // false when they could not be written or kept. A file that replaces another needs it: the
    // disk may take bytes and only refuse them when they are put on it.
    virtual bool Commit(std::FILE* file) { return std::fflush(file) == 0; }

    // Closes a stream from Open; false when its last bytes could not be written. They are
    // written before the close: a C library may report no failure of the write that the close
    // itself makes (Wine's fclose does not).
    virtual bool Close(std::FILE* file) {
        const bool flushed = std::fflush(file) == 0;
        return std::fclose(file) == 0 && flushed;
    }
};

// The OS's own file system.
FileSystem& SystemFileSystem();

// The file system portable code uses: the system's unless a test installed another.
FileSystem& Files();

// Installs a file system and returns the previous one (null restores the system's).
FileSystem* SetFileSystem(FileSystem* files);

}  // namespace os
