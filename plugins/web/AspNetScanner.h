// The scanner of ASP.NET pages: markup with Visual Basic (range 4), C# (range 5) or C++ (range 6)
// blocks; "<%" opens a block of the page's own language.
#pragma once

#include "plugins/web/HtmlScanner.h"

// The values ASP.NET pages know: the first seven of the HTML list, then "vb", "c#" and "c++".
constexpr std::uint32_t kAspNetScriptLanguageCount = 10;
extern const ScriptLanguageEntry kAspNetScriptLanguages[kAspNetScriptLanguageCount];

class TxAspNetScanner : public TxHtmlScanner {
public:
    // serverBase 512 (Visual Basic), 640 (C#) or 768 (C++).
    explicit TxAspNetScanner(int serverBase);

    // The page's reset, then the .NET tables are built and the word buffer holds their longest name.
    void ResetKeywords() noexcept override;

    // Where the block scanners copy a word to look it up.
    char* WordBuffer() const { return wordBuffer; }
    int WordBufferSize() const { return wordBufferSize; }
};
