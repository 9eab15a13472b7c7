// The replacement protocol of a save.
#include "document/FileReplacement.h"

#include "base/FileSystem.h"
#include "base/PathUtil.h"
#include "base/TextUtil.h"

namespace {

const char kNoBackup[] = " のバックアップファイルが作成できないため保存を中止しました.";
const char kNoTemporary[] = " の保存のためのテンポラリファイルが作成できません.";
const char kSaveFailed[] = " の保存に失敗しました. ディスクの空き容量を調べてください.";
const char kBothKept[] =
    " の保存に失敗しました. 元のファイルは %s に, 保存した内容は %s に残っています.";
const char kOldKept[] = " の保存に失敗しました. 元のファイルは %s に残っています.";
const char kOldLost[] = " の保存に失敗しました. 元の内容も書き戻せませんでした.";

bool Exists(const std::string& path) {
    os::FileStatus status;
    return os::Files().GetStatus(path, status);
}

// Clears the read-only attribute of a file in the way and deletes it.
void DeleteInTheWay(const std::string& path) {
    if (!Exists(path)) return;
    os::Files().SetReadOnly(path, false);
    os::Files().Delete(path);
}

// Whether the two files hold as many bytes: a copy whose cut of the file it replaced failed
// unseen (Wine goes on) leaves that file longer.
bool SameSize(const std::string& a, const std::string& b) {
    os::FileStatus first, second;
    return os::Files().GetStatus(a, first) && os::Files().GetStatus(b, second) && first.size == second.size;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
    std::FILE* file = os::Files().Open(path, "rb");
    if (!file) return false;
    bytes.clear();
    char buffer[16384];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    const bool ok = !std::ferror(file);
    os::Files().Close(file);
    return ok;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::FILE* file = os::Files().Open(path, "wb");
    if (!file) return false;
    const bool written = os::Files().Write(file, bytes.data(), bytes.size()) && os::Files().Commit(file);
    // The open's cut of the file may have failed unseen, as a save's may.
    os::FileStatus status;
    return os::Files().Close(file) && written && os::Files().GetStatus(path, status) && status.size == bytes.size();
}

}  // namespace

std::vector<std::string> TxFileReplacement::LeftoverCopies(const std::string& path) {
    std::vector<std::string> copies;
    os::FileStatus file;
    os::FileIdentity identity;
    if (!os::Files().GetStatus(path, file) || !os::Files().GetIdentity(path, identity)) return copies;
    std::string folder, pattern, found;
    PathDirectory(folder, identity.realPath.c_str());  // where a save of it makes its copies
    PathJoin(pattern, {folder.c_str(), (std::string(kTempPrefix) + "*.tmp").c_str()});
    for (const os::FoundFile& entry : os::Files().Find(pattern)) {
        if (entry.status.isFolder || entry.status.writeTime >= file.writeTime) continue;
        PathJoin(found, {folder.c_str(), entry.name.c_str()});
        copies.push_back(found);
    }
    return copies;
}

bool TxFileReplacement::Fail(const char* text) {
    failure_ = text;
    return false;
}

bool TxFileReplacement::CreateTemporary(std::string& out) {
    std::string folder;
    PathDirectory(folder, path_.c_str());
    return os::Files().CreateTempFile(folder, kTempPrefix, out);
}

bool TxFileReplacement::Begin(const std::string& path, const Options& options) {
    path_ = path;
    options_ = options;
    failure_.clear();
    safetyCopy_.clear();
    heldText_.clear();
    holdsText_ = false;
    rewrote_ = false;
    relock_ = false;
    os::FileStatus status;
    if (!os::Files().GetStatus(path, status)) {
        mode_ = Mode::kNewFile;
        target_ = path;
        return true;
    }
    // A symbolic link stays: the file it leads to is the one replaced.
    os::FileIdentity identity;
    const bool known = os::Files().GetIdentity(path, identity);
    if (known) path_ = identity.realPath;
    if (!options.writeInPlace && known && !identity.sharedData && BeginTemporary(status)) return true;
    if (!failure_.empty()) return false;
    // A hard link, or a file whose owner or permissions a new file could not take, is written
    // where it is so that it stays the same file.
    return BeginInPlace(status);
}

bool TxFileReplacement::BeginTemporary(const os::FileStatus& status) {
    mode_ = Mode::kTemporary;
    if (!CreateTemporary(target_)) return Fail(kNoTemporary);
    if (os::Files().CopyPermissions(path_, target_)) {
        if (status.readOnly) os::Files().SetReadOnly(target_, false);
        return true;
    }
    // The file is written in place instead, and this file beside it takes the safety copy: a
    // delete here that the disk refused would leave an empty file of the save behind.
    safetyCopy_ = target_;
    target_.clear();
    return false;
}

bool TxFileReplacement::BeginInPlace(const os::FileStatus& status) {
    mode_ = Mode::kInPlace;
    target_ = path_;
    // The write truncates the file first: without a whole copy a failed write would lose it.
    // Where no copy can be made beside it (a folder that takes no new file, a full disk) and
    // none is to stay as the backup, the old text is held here to be written back instead.
    if (!MakeSafetyCopy()) {
        if (options_.keepBackup) return Fail(kNoBackup);
        if (!ReadWhole(path_, heldText_)) return Fail(kSaveFailed);
        holdsText_ = true;
    }
    if (options_.locked && status.readOnly) {
        if (!os::Files().SetReadOnly(path_, false)) {
            Abort(false);
            return Fail(kSaveFailed);
        }
        relock_ = true;
    }
    return true;
}

bool TxFileReplacement::MakeSafetyCopy() {
    if (safetyCopy_.empty() && !CreateTemporary(safetyCopy_)) return false;
    // A copy broken off (a full disk) is cut: it is removed, never kept under any name.
    if (os::Files().Copy(path_, safetyCopy_)) return true;
    DeleteInTheWay(safetyCopy_);
    safetyCopy_.clear();
    return false;
}

bool TxFileReplacement::TakeBackupName(const std::string& whole) {
    const std::string backup = path_ + kBackupSuffix;
    os::FileStatus earlier;
    const bool earlierReadOnly = os::Files().GetStatus(backup, earlier) && earlier.readOnly;
    if (earlierReadOnly) os::Files().SetReadOnly(backup, false);
    // One rename replaces the earlier backup: until it succeeds that one stays as it was.
    if (os::Files().Rename(whole, backup, true)) return true;
    if (earlierReadOnly) os::Files().SetReadOnly(backup, true);
    return false;
}

bool TxFileReplacement::Commit() {
    switch (mode_) {
    case Mode::kNewFile: return true;
    case Mode::kInPlace:
        if (relock_) os::Files().SetReadOnly(path_, true);
        // The copy of the old text becomes the backup only now that the new text is whole; one
        // that cannot stays at its temporary name, which the next open names.
        if (options_.keepBackup) TakeBackupName(safetyCopy_);
        else DeleteInTheWay(safetyCopy_);
        return true;
    case Mode::kTemporary: break;
    }
    // The old file steps aside under a name of the save's own; the backup, when kept, is
    // replaced only once the new file is in place.
    const std::string old = path_ + kOldSuffix;
    if (options_.locked) os::Files().SetReadOnly(target_, true);
    DeleteInTheWay(old);
    if (!os::Files().Rename(path_, old, false)) {
        DeleteInTheWay(target_);
        return Fail(kSaveFailed);
    }
    if (!os::Files().Rename(target_, path_, false)) {
        if (os::Files().Rename(old, path_, false)) {
            DeleteInTheWay(target_);
            return Fail(kSaveFailed);
        }
        // Neither file is at the path now: both stay, and the message says where.
        failure_ = FormatText(kBothKept, old.c_str(), target_.c_str());
        return false;
    }
    // The file is saved; an old text that cannot become the backup stays at its own name
    // beside the earlier backup.
    if (options_.keepBackup) TakeBackupName(old);
    else DeleteInTheWay(old);
    return true;
}

void TxFileReplacement::Abort(bool targetOpened) {
    switch (mode_) {
    case Mode::kNewFile:
        if (targetOpened) os::Files().Delete(target_);
        return;
    case Mode::kTemporary: DeleteInTheWay(target_); return;
    case Mode::kInPlace: break;
    }
    if (holdsText_) {
        if (targetOpened) {
            rewrote_ = WriteWhole(path_, heldText_);
            if (!rewrote_) failure_ = kOldLost;
        }
        if (relock_) os::Files().SetReadOnly(path_, true);
        return;
    }
    if (targetOpened && !(os::Files().Copy(safetyCopy_, path_) && SameSize(safetyCopy_, path_))) {
        if (relock_) os::Files().SetReadOnly(path_, true);
        failure_ = FormatText(kOldKept, safetyCopy_.c_str());
        return;
    }
    if (relock_) os::Files().SetReadOnly(path_, true);
    DeleteInTheWay(safetyCopy_);
}
