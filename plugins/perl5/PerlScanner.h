// The Perl 5 scanner: strings, here-documents, POD, formats, quote-like and pattern operators,
// carried from line to line in the lexical state.
#pragma once

#include "plugins/common/PluginScanner.h"

#include <map>
#include <string>

// One description per sub-language index (state >> 7); Perl states reach 375, index 2.
extern const LanguageDescriptor kPerlDescriptors[3];

// Lexical states of the Perl scanner.
enum PerlState : int {
    kPerlCode = 1,
    kPerlData = 3,
    kPerlSingleQuoted = 4,
    kPerlDoubleQuoted = 5,
    kPerlBackQuoted = 6,
    kPerlFormatBody = 7,
    kPerlPod = 8,
    kPerlFirstHereDoc = 16,
    kPerlLastHereDoc = 135,
    kPerlFirstQuoteBody = 136,  // + delimiter index; bracket delimiters from 216
    kPerlFirstBracketBody = 216,
    kPerlLastQuoteBody = 255,
    kPerlRegexShift = 120,  // qr bodies: 256-375
    kPerlLastState = 375,
};

constexpr int kPerlHereDocNumbers = kPerlLastHereDoc - kPerlFirstHereDoc + 1;
constexpr int kPerlMaxDelimiters = 80;

class TxPerlScanner : public PluginScanner {
public:
    TxPerlScanner();

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    const char* GetHelp(const char* word, int state) noexcept override;
    void ResetKeywords() noexcept override;

    // The here-document state of a terminator, or 0 when it was never entered.
    int HereDocState(const std::string& terminator) const;

private:
    void LoadKeywords();
    int ScanCode(ScanContext* context, const char* p);
    int ScanQuoteBody(ScanContext* context, const char* p);
    const char* ScanHereDocStart(ScanContext* context, const char* p);
    const char* ScanQuoteOperator(ScanContext* context, const char* word, const char* wordEnd, bool regex);
    const char* ScanIdentifier(ScanContext* context, const char* p);
    const char* ScanVariable(ScanContext* context, const char* p);
    int EnterHereDoc(const std::string& terminator);
    int DelimiterState(char delimiter);

    std::map<std::string, int, std::less<>> hereDocs;  // terminator -> state
    int longestHereDoc = 0;
    int delimiterIndex[256];  // delimiter byte -> index, -1 when none; '\n' stands for the line end
    int delimiterCount = 0;
    char delimiterChars[kPerlMaxDelimiters] = {};
};
