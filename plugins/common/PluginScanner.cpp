// The plug-ins' description of plain text.
#include "plugins/common/PluginScanner.h"

const LanguageDescriptor kPluginTextDescriptor = {"TEXT", 0, nullptr, nullptr, nullptr, 0, nullptr,
                                                  nullptr, nullptr, "TEXT", 0, nullptr, nullptr, {0, 0, 0}};
