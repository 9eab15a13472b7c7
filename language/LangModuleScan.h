// Module discovery at start-up: the share folder's lx_*.dll plug-ins and lx_*.kwd keyword files
// are compared with the module cache, and only when something changed are they all read again
// into the language map and the extension map.
#pragma once

#include "base/DllBinder.h"
#include "language/PluginInterface.h"

class TxModuleCache;

// A plug-in opened for its language table; binding fails unless both exports resolve.
class TxLangModule : public TxDllBinder {
public:
    // The table when the plug-in answers the interface version, else null.
    const LanguageRecord* GetLangTable() const;

private:
    const ProcRow* GetProcTable() const override;

    Proc getLangTable_ = nullptr;
    Proc createTextScanner_ = nullptr;
};

// The scan; true when the cache was rebuilt and must be stored. With the extension map lost,
// every module's language enters its first extension too, as a new one does.
bool ScanLanguageModules(TxModuleCache& cache, bool extensionMapLost = false);

// The start-up's step: the cache is loaded unless Shift is held or the settings load lost the
// language map or the extension map, the scan runs, and a rebuilt cache is stored with both
// maps. Returns what the scan returned.
bool DiscoverLanguageModules();
