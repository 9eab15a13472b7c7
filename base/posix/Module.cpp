// Module loading on POSIX: dlopen.
#include "base/Module.h"

#include "base/posix/NativePath.h"

#include <dlfcn.h>

namespace os {

namespace {

// Loads shared libraries through dlopen by way of one loader object that callers share; a null
// handle finds no symbol and is ignored on release.
class PosixModuleLoader final : public ModuleLoader {
public:
    ModuleHandle Load(const std::string& path) override {
        // RTLD_NOW makes unresolved functions fail here, not at their first call.
        return dlopen(posix::NativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    void* Symbol(ModuleHandle module, const char* name) override { return module ? dlsym(module, name) : nullptr; }
    void Free(ModuleHandle module) override {
        if (module) dlclose(module);
    }
};

}  // namespace

ModuleLoader& SystemModuleLoader() {
    static PosixModuleLoader loader;
    return loader;
}

}  // namespace os
