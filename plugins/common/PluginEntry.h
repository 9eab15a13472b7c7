// The entry points each plug-in provides in its own namespace; the exports forward to them.
#pragma once

#include "language/PluginInterface.h"
#include "language/TextScanner.h"

#define VELIN_DECLARE_PLUGIN_ENTRY(ns)                               \
    namespace ns {                                                   \
    TextScanner* CreateTextScanner(const char* languageId) noexcept; \
    const LanguageRecord* GetLangTable() noexcept;                   \
    const char* GetTagPattern() noexcept;                            \
    }

VELIN_DECLARE_PLUGIN_ENTRY(lx_web)
VELIN_DECLARE_PLUGIN_ENTRY(lx_perl5)
VELIN_DECLARE_PLUGIN_ENTRY(lx_batch)
