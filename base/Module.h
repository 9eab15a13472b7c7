// Loading a shared library at run time, behind one interface a test can replace.
#pragma once

#include <string>

namespace os {

using ModuleHandle = void*;

class ModuleLoader {
public:
    virtual ~ModuleLoader() = default;

    // The loaded library, or null; never shows the system's error box.
    virtual ModuleHandle Load(const std::string& path) = 0;

    // The address of an exported name, or null.
    virtual void* Symbol(ModuleHandle module, const char* name) = 0;

    virtual void Free(ModuleHandle module) = 0;
};

ModuleLoader& SystemModuleLoader();

// The loader portable code uses: the system's unless a test installed another.
ModuleLoader& Modules();

// Installs a loader and returns the previous one (null restores the system's).
ModuleLoader* SetModuleLoader(ModuleLoader* loader);

}  // namespace os
