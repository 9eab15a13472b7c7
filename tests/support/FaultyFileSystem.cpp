// A file system for tests that fails the calls a test chose.
#include "support/FaultyFileSystem.h"

#include <algorithm>
#include <cstring>

// Path operations first ask Fails, which logs and counts the call and matches it against the
// numbers a test chose, and only then forward to system_. Two optional simulations sit on top:
// readOnly_ holds the paths marked read-only, and diskRoom_ is a byte budget that Write and Copy
// draw on through Room and that deleting, truncating or replacing a file refills. The constructor
// installs the object and keeps the file system that was in place, which the destructor puts back,
// so nested instances must end in reverse order of creation.
FaultyFileSystem::FaultyFileSystem() : system_(os::SystemFileSystem()), previous_(os::SetFileSystem(this)) {}

FaultyFileSystem::~FaultyFileSystem() { os::SetFileSystem(previous_); }

void FaultyFileSystem::FailAt(Step step, int nth) { failures_[step].push_back(nth); }

int FaultyFileSystem::Calls(Step step) const {
    auto it = calls_.find(step);
    return it == calls_.end() ? 0 : it->second;
}

// Has side effects, so call it once per operation. After FailAt(step, 2) the first call counts 1
// and passes, the second fails and the third passes again.
bool FaultyFileSystem::Fails(Step step) {
    log_.push_back(step);
    int call = ++calls_[step];
    auto it = failures_.find(step);
    if (it == failures_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [call](int nth) { return nth == 0 || nth == call; });
}

bool FaultyFileSystem::Chosen(Step step) const { return failures_.count(step) != 0; }

bool FaultyFileSystem::GetStatus(const std::string& path, os::FileStatus& status) {
    if (Fails(Step::GetStatus) || !system_.GetStatus(path, status)) return false;
    if (emulateReadOnly_) status.readOnly = readOnly_.count(path) != 0;
    return true;
}

bool FaultyFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
    if (Fails(Step::SetReadOnly)) return false;
    if (!emulateReadOnly_) return system_.SetReadOnly(path, readOnly);
    os::FileStatus status;
    // A missing path must not be marked, or the mark would later block creating a file there.
    if (!system_.GetStatus(path, status)) return false;
    if (readOnly) readOnly_.insert(path);
    else readOnly_.erase(path);
    return true;
}

bool FaultyFileSystem::CreateTempFile(const std::string& folder, const std::string& prefix, std::string& out) {
    return !Fails(Step::CreateTempFile) && system_.CreateTempFile(folder, prefix, out);
}

bool FaultyFileSystem::Rename(const std::string& from, const std::string& to, bool replaceExisting) {
    if (Fails(Step::Rename) || readOnly_.count(to)) return false;
    os::FileStatus replaced;
    // The size has to be read before the rename, because the replaced file is gone afterwards.
    const bool replaces = replaceExisting && system_.GetStatus(to, replaced);
    if (!system_.Rename(from, to, replaceExisting)) return false;
    if (replaces && diskLimited_) diskRoom_ += replaced.size;
    // erase returns how many entries it removed, so the mark moves only if the source had one.
    if (readOnly_.erase(from)) readOnly_.insert(to);
    return true;
}

std::size_t FaultyFileSystem::Room(std::size_t size) {
    if (!diskLimited_) return size;
    // With 10 bytes of room, a request for 16 gets 10 and the next gets 0.
    const std::size_t fits = static_cast<std::size_t>(std::min<std::uint64_t>(size, diskRoom_));
    diskRoom_ -= fits;
    return fits;
}

// Call this while the file still has its old size; a missing file gives nothing back.
void FaultyFileSystem::Free(const std::string& path) {
    os::FileStatus status;
    if (diskLimited_ && system_.GetStatus(path, status) && !status.isFolder) diskRoom_ += status.size;
}

bool FaultyFileSystem::CopyWhatFits(const std::string& from, const std::string& to) {
    os::FileStatus source;
    if (!system_.GetStatus(from, source)) return false;
    // The old destination counts as room: with 5 bytes left, a 10-byte destination and a 12-byte
    // source, the copy fits and leaves 3.
    Free(to);
    if (!diskLimited_ || source.size <= diskRoom_) {
        if (!system_.Copy(from, to)) return false;
        Room(static_cast<std::size_t>(source.size));
        return true;
    }
    // Going through system_ directly keeps these inner steps out of the log and the counts.
    std::FILE* in = system_.Open(from, "rb");
    if (!in) return false;
    std::string bytes(static_cast<std::size_t>(source.size), '\0');
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), in));
    system_.Close(in);
    std::FILE* out = system_.Open(to, "wb");
    if (!out) return false;
    const std::size_t fits = Room(bytes.size());
    system_.Write(out, bytes.data(), fits);
    system_.Close(out);
    if (!emulateReadOnly_ && source.readOnly) system_.SetReadOnly(to, true);
    return false;
}

bool FaultyFileSystem::Copy(const std::string& from, const std::string& to) {
    if (Fails(Step::Copy) || readOnly_.count(to)) return false;
    const bool copied = CopyWhatFits(from, to);
    // Runs after a failed copy too, so a cut destination also carries the mark.
    if (readOnly_.count(from)) readOnly_.insert(to);
    return copied;
}

bool FaultyFileSystem::GetIdentity(const std::string& path, os::FileIdentity& identity) {
    return !Fails(Step::GetIdentity) && system_.GetIdentity(path, identity);
}

bool FaultyFileSystem::CopyPermissions(const std::string& from, const std::string& to) {
    return !Fails(Step::CopyPermissions) && system_.CopyPermissions(from, to);
}

bool FaultyFileSystem::Delete(const std::string& path) {
    if (Fails(Step::Delete) || readOnly_.count(path)) return false;
    os::FileStatus status;
    const bool known = system_.GetStatus(path, status);
    if (!system_.Delete(path)) return false;
    if (known && diskLimited_) diskRoom_ += status.size;
    return true;
}

std::vector<os::FoundFile> FaultyFileSystem::Find(const std::string& pattern) {
    if (Fails(Step::Find)) return {};
    return system_.Find(pattern);
}

bool FaultyFileSystem::AbsolutePath(const std::string& path, std::string& out) {
    return !Fails(Step::AbsolutePath) && system_.AbsolutePath(path, out);
}

std::FILE* FaultyFileSystem::Open(const std::string& path, const char* mode) {
    if (Fails(Step::Open)) return nullptr;
    const bool writing = std::strpbrk(mode, "wa+") != nullptr;
    if (writing && readOnly_.count(path)) return nullptr;
    if (std::strchr(mode, 'w')) Free(path);
    // Chosen comes before Fails so that opens are counted as Write only when a test picked that
    // step.
    if (!writing || !Chosen(Step::Write) || !Fails(Step::Write)) return system_.Open(path, mode);
    // Opening in the requested mode creates or truncates the file; the stream handed out is then a
    // read-only one, which refuses writes.
    std::FILE* created = system_.Open(path, mode);
    if (!created) return nullptr;
    system_.Close(created);
    return system_.Open(path, "rb");
}

bool FaultyFileSystem::Write(std::FILE* file, const void* data, std::size_t size) {
    const std::size_t fits = Room(size);
    return system_.Write(file, data, fits) && fits == size;
}

bool FaultyFileSystem::Commit(std::FILE* file) {
    const bool fails = Chosen(Step::Commit) && Fails(Step::Commit);
    // The real commit runs first, so a chosen failure changes only the result.
    return system_.Commit(file) && !fails;
}

bool FaultyFileSystem::Close(std::FILE* file) {
    const bool fails = Chosen(Step::Close) && Fails(Step::Close);
    // The stream is closed even when failure is reported, so the caller must not use it again.
    return system_.Close(file) && !fails;
}
