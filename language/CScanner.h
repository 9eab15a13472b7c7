// The C scanner: comments, literals, numbers, preprocessor lines, keywords and brace depth.
#pragma once

#include "language/TextScanner.h"

class TxCScanner : public TextScanner {
public:
    TxCScanner();

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    void ResetKeywords() noexcept override;

    // Lexical states carried between lines.
    enum State : std::uint16_t {
        kNormal = 1,
        kBlockComment = 2,
        kContinuedLineComment = 3,
        kContinuedCharacter = 4,
        kContinuedString = 5,
        kContinuedIncludeName = 6,
    };

protected:
    TxCScanner(const LanguageDescriptor* descriptor);
    // Loads the language's own keywords; may throw bad_alloc.
    virtual void LoadKeywords();
    void LoadCKeywords();

private:
    void ScanContinued(ScanContext* context, bool firstToken);
    void ScanNormal(ScanContext* context, bool firstToken);
};
