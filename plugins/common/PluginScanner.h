// Base of every plug-in scanner: the shared scanner base with the plug-in's own plain-text description.
#pragma once

#include "language/TextScanner.h"

// The plug-in's description of plain text: family and language name "TEXT", nothing else.
extern const LanguageDescriptor kPluginTextDescriptor;

class PluginScanner : public TextScanner {
public:
    PluginScanner() noexcept : TextScanner(&kPluginTextDescriptor) {}
};
