// Module loading on Windows: LoadLibrary, without the system's box for a broken file.
#include "base/Module.h"

#include <windows.h>

namespace os {

namespace {

// Loads DLLs by ANSI path through one loader object that callers share; a null handle finds no
// symbol and is ignored on release.
class WindowsModuleLoader final : public ModuleLoader {
public:
    ModuleHandle Load(const std::string& path) override {
        DWORD previous = 0;
        // The mode belongs to this thread alone and is put back after the load, so other threads
        // keep their own.
        SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
        HMODULE module = LoadLibraryA(path.c_str());
        SetThreadErrorMode(previous, nullptr);
        return module;
    }
    void* Symbol(ModuleHandle module, const char* name) override {
        if (!module) return nullptr;
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
    }
    void Free(ModuleHandle module) override {
        if (module) FreeLibrary(static_cast<HMODULE>(module));
    }
};

}  // namespace

ModuleLoader& SystemModuleLoader() {
    static WindowsModuleLoader loader;
    return loader;
}

}  // namespace os
