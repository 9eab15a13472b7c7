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

// The scan; true when the cache was rebuilt and must be stored.
bool ScanLanguageModules(TxModuleCache& cache);

// The start-up's step: the cache is loaded unless Shift is held, the scan runs, and a rebuilt
// cache is stored. Returns what the scan returned.
bool DiscoverLanguageModules();
