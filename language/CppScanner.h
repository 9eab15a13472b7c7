// The C++ scanner: the C scanner with the C++ keywords and description.
#pragma once

#include "language/CScanner.h"

class TxCppScanner : public TxCScanner {
public:
    TxCppScanner();

protected:
    void LoadKeywords() override;

private:
    void LoadCppKeywords();
};
