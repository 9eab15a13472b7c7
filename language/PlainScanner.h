// The scanner of languages without a scanner of their own: words of the user keyword lists.
#pragma once

#include "language/TextScanner.h"

class TxPlainScanner : public TextScanner {
public:
    TxPlainScanner() noexcept;

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
};
