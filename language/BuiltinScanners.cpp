// Factory of the scanners built into the program.
#include "language/PluginInterface.h"

TextScanner* CreateBuiltinTextScanner(const char*) noexcept { return nullptr; }
