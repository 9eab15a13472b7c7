// The C++ .NET scanner of ".cpp" files.
#pragma once

#include "plugins/web/CFamilyNetScanner.h"

extern const LanguageDescriptor kCppNetDescriptor;

class TxCppNetScanner : public TxCFamilyNetScanner {
public:
    TxCppNetScanner();
};
