// A file system for tests that fails the calls a test chose.
#include "support/FaultyFileSystem.h"

#include <algorithm>

FaultyFileSystem::FaultyFileSystem() : system_(os::SystemFileSystem()), previous_(os::SetFileSystem(this)) {}

FaultyFileSystem::~FaultyFileSystem() { os::SetFileSystem(previous_); }

void FaultyFileSystem::FailAt(Step step, int nth) { failures_[step].push_back(nth); }

int FaultyFileSystem::Calls(Step step) const {
    auto it = calls_.find(step);
    return it == calls_.end() ? 0 : it->second;
}

bool FaultyFileSystem::Fails(Step step) {
    log_.push_back(step);
    int call = ++calls_[step];
    auto it = failures_.find(step);
    if (it == failures_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [call](int nth) { return nth == 0 || nth == call; });
}

bool FaultyFileSystem::GetStatus(const std::string& path, os::FileStatus& status) {
    return !Fails(Step::GetStatus) && system_.GetStatus(path, status);
}

bool FaultyFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
    return !Fails(Step::SetReadOnly) && system_.SetReadOnly(path, readOnly);
}

bool FaultyFileSystem::CreateTempFile(const std::string& folder, const std::string& prefix, std::string& out) {
    return !Fails(Step::CreateTempFile) && system_.CreateTempFile(folder, prefix, out);
}

bool FaultyFileSystem::Rename(const std::string& from, const std::string& to, bool replaceExisting) {
    return !Fails(Step::Rename) && system_.Rename(from, to, replaceExisting);
}

bool FaultyFileSystem::Copy(const std::string& from, const std::string& to) {
    return !Fails(Step::Copy) && system_.Copy(from, to);
}

bool FaultyFileSystem::Delete(const std::string& path) { return !Fails(Step::Delete) && system_.Delete(path); }

std::vector<os::FoundFile> FaultyFileSystem::Find(const std::string& pattern) {
    if (Fails(Step::Find)) return {};
    return system_.Find(pattern);
}

bool FaultyFileSystem::AbsolutePath(const std::string& path, std::string& out) {
    return !Fails(Step::AbsolutePath) && system_.AbsolutePath(path, out);
}

std::FILE* FaultyFileSystem::Open(const std::string& path, const char* mode) {
    return Fails(Step::Open) ? nullptr : system_.Open(path, mode);
}
