// A file system for tests: every call goes to the system's, except the calls a test chose to
// fail; while one exists it is the file system portable code uses.
#pragma once

#include "base/FileSystem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class FaultyFileSystem : public os::FileSystem {
public:
    // Write fails the nth Open for writing by handing out a stream that refuses every write
    // (the file is created or truncated as the mode says); Close closes and reports failure.
    // These two are counted and logged only once a test chose to fail them.
    enum class Step {
        GetStatus, SetReadOnly, CreateTempFile, Rename, Copy, Delete, Find, AbsolutePath, Open, Write, Close,
        GetIdentity, CopyPermissions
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
    bool Close(std::FILE* file) override;

private:
    // Counts the call and says whether it is to fail.
    bool Fails(Step step);
    bool Chosen(Step step) const;

    os::FileSystem& system_;
    os::FileSystem* previous_;
    std::map<Step, std::vector<int>> failures_;
    std::map<Step, int> calls_;
    std::vector<Step> log_;
    bool emulateReadOnly_ = false;
    std::set<std::string> readOnly_;
};
