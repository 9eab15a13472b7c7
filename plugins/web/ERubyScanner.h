// The eRuby page scanner: markup with Ruby in "<% %>" blocks and in lines that begin with "%".
#pragma once

#include "plugins/web/HtmlScanner.h"

#include <cstdint>

class TxERubyScanner : public TxHtmlScanner {
public:
    TxERubyScanner();

    int ScanToken(ScanContext* context) noexcept override;

    // The longest here-document terminator seen (with its line feed for "<<-").
    std::int32_t longestHereDoc = 0;

private:
    // Where the previous call left off, to know a line's first call.
    const char* lastCur_ = nullptr;
    const char* lastEnd_ = nullptr;
};
