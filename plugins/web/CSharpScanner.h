// The C# .NET scanner of ".cs" files.
#pragma once

#include "plugins/web/CFamilyNetScanner.h"

extern const LanguageDescriptor kCSharpDescriptor;

class TxCSharpScanner : public TxCFamilyNetScanner {
public:
    TxCSharpScanner();
};
