// A file system for tests: every call goes to the system's, except the calls a test chose to
// fail; while one exists it is the file system portable code uses.
#pragma once

#include "base/FileSystem.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class FaultyFileSystem : public os::FileSystem {
public:
    // Write fails the nth Open for writing by handing out a stream that refuses every write
    // (the file is created or truncated as the mode says); Commit and Close do their work and
    // report failure. These three are counted and logged only once a test chose to fail them.
    enum class Step {
        GetStatus, SetReadOnly, CreateTempFile, Rename, Copy, Delete, Find, AbsolutePath, Open, Write, Close,
        GetIdentity, CopyPermissions, Commit
    };

    FaultyFileSystem();
    ~FaultyFileSystem() override;
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    // The nth call (counted from 1) of step fails; 0 fails every call of it.
    void FailAt(Step step, int nth = 0);

    // Keeps read-only attributes itself, as Windows would, where the system does not show
    // them (Wine run as root): read-only files refuse writes, deletion and being replaced, a
    // rename carries the attribute and a copy gives it to the copy.
    void EmulateReadOnly() { emulateReadOnly_ = true; }

    // A disk with room for bytes more bytes: writes and copies succeed until that many bytes
    // were written, the one that crosses it writes what fits and fails, every later one fails;
    // deleting, truncating or replacing a file gives its room back.
    // A copy that does not fit is left cut at its destination, read-only when the source is,
    // as the system's copy leaves it on a full disk.
    void DiskFullAfter(std::uint64_t bytes) {
        diskLimited_ = true;
        diskRoom_ = bytes;
    }

    // How often step was called, failed calls included.
    int Calls(Step step) const;

    // Every call in order.
    const std::vector<Step>& Log() const { return log_; }

    bool GetStatus(const std::string& path, os::FileStatus& status) override;
    bool SetReadOnly(const std::string& path, bool readOnly) override;
    bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& out) override;
    bool Rename(const std::string& from, const std::string& to, bool replaceExisting) override;
    bool Copy(const std::string& from, const std::string& to) override;
    bool GetIdentity(const std::string& path, os::FileIdentity& identity) override;
    bool CopyPermissions(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& path) override;
    std::vector<os::FoundFile> Find(const std::string& pattern) override;
    bool AbsolutePath(const std::string& path, std::string& out) override;
    std::FILE* Open(const std::string& path, const char* mode) override;
    bool Write(std::FILE* file, const void* data, std::size_t size) override;
    bool Commit(std::FILE* file) override;
    bool Close(std::FILE* file) override;

private:
    // Counts the call and says whether it is to fail.
    bool Fails(Step step);
    bool Chosen(Step step) const;
    // The part of size that still fits on the disk, taken from its room.
    std::size_t Room(std::size_t size);
    // Gives back the room of a file about to go or to be truncated.
    void Free(const std::string& path);
    // Copies what fits of from to to; false when it did not all fit.
    bool CopyWhatFits(const std::string& from, const std::string& to);

    os::FileSystem& system_;
    os::FileSystem* previous_;
    std::map<Step, std::vector<int>> failures_;
    std::map<Step, int> calls_;
    std::vector<Step> log_;
    bool emulateReadOnly_ = false;
    std::set<std::string> readOnly_;
    bool diskLimited_ = false;
    std::uint64_t diskRoom_ = 0;
};
