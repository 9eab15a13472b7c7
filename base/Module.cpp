// Which module loader portable code uses.
#include "base/Module.h"

namespace os {

namespace {
ModuleLoader* g_loader = nullptr;
}

ModuleLoader& Modules() { return g_loader ? *g_loader : SystemModuleLoader(); }

ModuleLoader* SetModuleLoader(ModuleLoader* loader) {
    ModuleLoader* previous = g_loader ? g_loader : &SystemModuleLoader();
    g_loader = loader;
    return previous;
}

}  // namespace os
