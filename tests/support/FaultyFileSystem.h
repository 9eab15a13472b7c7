// A file system for tests: every call goes to the system's, except the calls a test chose to
// fail; while one exists it is the file system portable code uses.
#pragma once

#include "base/FileSystem.h"

#include <map>
#include <vector>

class FaultyFileSystem : public os::FileSystem {
public:
    enum class Step { GetStatus, SetReadOnly, CreateTempFile, Rename, Copy, Delete, Find, AbsolutePath, Open };

    FaultyFileSystem();
    ~FaultyFileSystem() override;
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    // The nth call (counted from 1) of step fails; 0 fails every call of it.
    void FailAt(Step step, int nth = 0);

    // How often step was called, failed calls included.
    int Calls(Step step) const;

    // Every call in order.
    const std::vector<Step>& Log() const { return log_; }

    bool GetStatus(const std::string& path, os::FileStatus& status) override;
    bool SetReadOnly(const std::string& path, bool readOnly) override;
    bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& out) override;
    bool Rename(const std::string& from, const std::string& to, bool replaceExisting) override;
    bool Copy(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& path) override;
    std::vector<os::FoundFile> Find(const std::string& pattern) override;
    bool AbsolutePath(const std::string& path, std::string& out) override;
    std::FILE* Open(const std::string& path, const char* mode) override;

private:
    // Counts the call and says whether it is to fail.
    bool Fails(Step step);

    os::FileSystem& system_;
    os::FileSystem* previous_;
    std::map<Step, std::vector<int>> failures_;
    std::map<Step, int> calls_;
    std::vector<Step> log_;
};
