// The file system on Windows: the ANSI (code page 932) file functions.
#include "base/FileSystem.h"

#include <windows.h>

#include <aclapi.h>

#include <io.h>

#include <cstdlib>
#include <cstring>

namespace os {

namespace {

std::uint64_t Steps(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FileStatus StatusOf(DWORD attributes, DWORD sizeHigh, DWORD sizeLow, const FILETIME& writeTime) {
    FileStatus status;
    status.isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status.isDevice = (attributes & FILE_ATTRIBUTE_DEVICE) != 0;
    status.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    status.size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    status.writeTime = Steps(writeTime);
    return status;
}

// Windows refuses to replace a read-only file by a move or a copy; Wine replaces it, so the
// refusal is made here for both.
bool IsReadOnlyFile(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return false;
    SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

// The path an open handle leads to, in the form the ANSI functions take.
bool FinalPath(HANDLE file, std::string& out) {
    char buffer[MAX_PATH + 8];
    const DWORD length = GetFinalPathNameByHandleA(file, buffer, sizeof buffer, VOLUME_NAME_DOS);
    if (length == 0 || length >= sizeof buffer) return false;
    std::string path(buffer, length);
    if (path.compare(0, 8, "\\\\?\\UNC\\") == 0) path = "\\" + path.substr(7);
    else if (path.compare(0, 4, "\\\\?\\") == 0) path = path.substr(4);
    out = path;
    return true;
}

// The access list of a file; null when it cannot be read. Free the descriptor with LocalFree.
PACL AccessListOf(const std::string& path, PSECURITY_DESCRIPTOR& descriptor, bool& own) {
    PACL dacl = nullptr;
    descriptor = nullptr;
    own = false;
    if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &descriptor) != ERROR_SUCCESS) {
        return nullptr;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    own = GetSecurityDescriptorControl(descriptor, &control, &revision) && (control & SE_DACL_PROTECTED);
    return dacl;
}

bool SameAccessList(const PACL a, const PACL b) {
    if (!a || !b) return a == b;
    if (a->AceCount != b->AceCount) return false;
    for (DWORD i = 0; i < a->AceCount; ++i) {
        ACE_HEADER* first = nullptr;
        ACE_HEADER* second = nullptr;
        if (!GetAce(a, i, reinterpret_cast<void**>(&first)) || !GetAce(b, i, reinterpret_cast<void**>(&second)))
            return false;
        if (first->AceSize != second->AceSize || std::memcmp(first, second, first->AceSize) != 0) return false;
    }
    return true;
}

// A list set for the file alone goes to the other file. Otherwise both take theirs from the
// folder and must already agree; where they do not (Wine derives them from each file's POSIX
// mode) the other file would show the text to someone else, and that is a failure.
bool CopyOwnAccessList(const std::string& from, const std::string& to) {
    PSECURITY_DESCRIPTOR source = nullptr;
    PSECURITY_DESCRIPTOR target = nullptr;
    bool own = false;
    bool targetOwn = false;
    const PACL dacl = AccessListOf(from, source, own);
    const PACL targetDacl = AccessListOf(to, target, targetOwn);
    bool ok = source && target;
    if (ok && own) {
        ok = SetNamedSecurityInfoA(const_cast<char*>(to.c_str()), SE_FILE_OBJECT,
                                   DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                   nullptr, dacl, nullptr) == ERROR_SUCCESS;
    } else if (ok) {
        ok = SameAccessList(dacl, targetDacl);
    }
    LocalFree(source);
    LocalFree(target);
    return ok;
}

class WindowsFileSystem final : public FileSystem {
public:
    bool GetStatus(const std::string& path, FileStatus& status) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
        status = StatusOf(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
        return true;
    }

    bool SetReadOnly(const std::string& path, bool readOnly) override {
        DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return false;
        attributes = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY);
        if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
        return SetFileAttributesA(path.c_str(), attributes) != 0;
    }

    bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& out) override {
        char name[MAX_PATH];
        if (GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, name) == 0) return false;
        // Wine gives a name without the file in a folder that takes no new file.
        if (GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES) return false;
        out = name;
        return true;
    }

    bool Rename(const std::string& from, const std::string& to, bool replaceExisting) override {
        if (IsReadOnlyFile(to)) return false;
        DWORD flags = MOVEFILE_WRITE_THROUGH | (replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0);
        return MoveFileExA(from.c_str(), to.c_str(), flags) != 0;
    }

    bool Copy(const std::string& from, const std::string& to) override {
        if (IsReadOnlyFile(to)) return false;
        return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
    }

    bool GetIdentity(const std::string& path, FileIdentity& identity) override {
        HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        BY_HANDLE_FILE_INFORMATION info;
        bool ok = GetFileInformationByHandle(file, &info) != 0;
        identity.realPath = path;
        identity.sharedData = ok && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && info.nNumberOfLinks > 1;
        // Wine shows a POSIX symbolic link as the file itself, without a reparse point: only the
        // final path of the handle tells where the file is.
        if (ok) ok = FinalPath(file, identity.realPath);
        CloseHandle(file);
        return ok;
    }

    bool CopyPermissions(const std::string& from, const std::string& to) override {
        constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        const DWORD source = GetFileAttributesA(from.c_str());
        const DWORD target = GetFileAttributesA(to.c_str());
        if (source == INVALID_FILE_ATTRIBUTES || target == INVALID_FILE_ATTRIBUTES) return false;
        DWORD attributes = (source & kKept) | (target & FILE_ATTRIBUTE_READONLY);
        if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
        bool ok = SetFileAttributesA(to.c_str(), attributes) != 0;
        return CopyOwnAccessList(from, to) && ok;
    }

    bool Delete(const std::string& path) override { return DeleteFileA(path.c_str()) != 0; }

    std::vector<FoundFile> Find(const std::string& pattern) override {
        std::vector<FoundFile> found;
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA(pattern.c_str(), &data);
        if (search == INVALID_HANDLE_VALUE) return found;
        do {
            if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0) continue;
            found.push_back(FoundFile{data.cFileName, StatusOf(data.dwFileAttributes, data.nFileSizeHigh,
                                                               data.nFileSizeLow, data.ftLastWriteTime)});
        } while (FindNextFileA(search, &data));
        FindClose(search);
        return found;
    }

    bool AbsolutePath(const std::string& path, std::string& out) override {
        char full[kMaxPath];
        if (!_fullpath(full, path.c_str(), sizeof full)) return false;
        out = full;
        return true;
    }

    std::FILE* Open(const std::string& path, const char* mode) override {
        return std::fopen(path.c_str(), mode);
    }

    bool Commit(std::FILE* file) override { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }
};

}  // namespace

FileSystem& SystemFileSystem() {
    static WindowsFileSystem files;
    return files;
}

}  // namespace os
