// The mail scanner: quoted lines, mail addresses and URLs.
#pragma once

#include "language/TextScanner.h"

#include <string>

// The program's mail quote mark (the "MailQuote" setting). The settings record points it at its
// value; it is null once the settings have been saved at exit, which reads as no quote mark.
extern const char* g_mailQuoteMark;

class TxMailScanner : public TextScanner {
public:
    // quoteOption is the address of the option the quote mark is copied from.
    explicit TxMailScanner(const char* const* quoteOption = &g_mailQuoteMark);

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    void ResetKeywords() noexcept override;

private:
    void RefreshQuoteMark() noexcept;
    bool IsUrlScheme(const char* word, std::size_t length) const;

    std::string quoteMark_;
    const char* const* quoteOption_;
};
