// Binding a library's exports into function-pointer members.
#include "base/DllBinder.h"

#include "base/FileSystem.h"
#include "base/PathUtil.h"
#include "base/SjisCompare.h"

namespace {

// The library's full path as a search of folder alone finds it, or empty.
std::string FindLibrary(const std::string& fileName, const std::string& folder) {
    if (fileName.empty()) return std::string();
    std::string path;
    // An absolute name ignores folder, and with an empty folder the name is used as it stands.
    if (IsAbsolutePath(fileName.c_str()) || folder.empty()) path = fileName;
    else PathJoin(path, {folder.c_str(), fileName.c_str()});
    // A name such as "abc" becomes "abc.DLL", while "abc.bin" is kept.
    if (*PathExtension(PathFileName(path.c_str())) == '\0') path += ".DLL";
    os::FileStatus status;
    if (!os::Files().GetStatus(path, status) || status.isFolder) return std::string();
    std::string full;
    return os::Files().AbsolutePath(path, full) ? full : std::string();
}

}  // namespace

// The members belong to a derived part that is already gone, so only the library is released.
TxDllBinder::~TxDllBinder() { Release(); }

bool TxDllBinder::Bind(const std::string& fileName, const std::string& folder) {
    std::string path = FindLibrary(fileName, folder);
    if (path.empty()) return false;
    // A module taken by BindModule has no path, so it never matches here and gets replaced.
    if (module_ && !path_.empty() && sjis::CompareNoCase(path_.c_str(), path.c_str()) == 0) return true;
    os::ModuleHandle module = os::Modules().Load(path);
    if (!module) return false;
    // Loading comes first, so a library that cannot be loaded leaves the old binding intact.
    // Unbind must run before Resolve because it nulls the members that Resolve fills.
    Unbind();
    if (!Resolve(module)) {
        os::Modules().Free(module);
        return false;
    }
    module_ = module;
    path_ = path;
    return true;
}

bool TxDllBinder::BindModule(os::ModuleHandle module) {
    Unbind();
    if (!module || !Resolve(module)) return false;
    // path_ stays empty, which tells Release that this module is not the binder's to free.
    module_ = module;
    return true;
}

bool TxDllBinder::Unbind() {
    Release();
    ClearMembers();
    return true;
}

void TxDllBinder::Release() {
    if (module_ && !path_.empty()) os::Modules().Free(module_);
    module_ = nullptr;
    path_.clear();
}

void* TxDllBinder::Symbol(const char* name) const { return module_ ? os::Modules().Symbol(module_, name) : nullptr; }

bool TxDllBinder::Resolve(os::ModuleHandle module) {
    // The module is passed in because module_ is still null here; the callers set it only once
    // every row has resolved.
    for (const ProcRow* row = GetProcTable(); row && row->name; ++row) {
        void* address = os::Modules().Symbol(module, row->name);
        if (!address) {
            // Earlier rows may already be filled, and Bind frees the library after a failure, so
            // their addresses must not remain.
            ClearMembers();
            return false;
        }
        this->*(row->member) = reinterpret_cast<Proc>(address);
    }
    return true;
}

void TxDllBinder::ClearMembers() {
    for (const ProcRow* row = GetProcTable(); row && row->name; ++row) this->*(row->member) = nullptr;
}
