// The ASP.NET page scanner: its routes, its script languages and the .NET tables it builds.
#include "plugins/web/AspNetScanner.h"

#include "plugins/web/CFamilyNetScanner.h"
#include "plugins/web/PageDescriptors.h"
#include "plugins/web/VbNetScanner.h"

#include <new>

namespace {

// The routes below belong to TxAspNetScanner alone, so the page they get is always one.
TxAspNetScanner& AspNetPage(TxHtmlScanner& page) { return static_cast<TxAspNetScanner&>(page); }

int ScanVisualBasic(TxHtmlScanner& page, ScanContext* context) { return ScanVbNetBlock(AspNetPage(page), context); }
const char* VisualBasicHelp(const char* word, int, bool) { return FindVbNetHelp(word); }
void VisualBasicCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendVbNetCandidates(prefix, list);
}

int ScanCSharp(TxHtmlScanner& page, ScanContext* context) {
    return ScanCFamilyNetBlock(AspNetPage(page), kCSharpLanguage, context);
}
const char* CSharpHelp(const char* word, int, bool) { return FindCFamilyNetHelp(kCSharpLanguage, word); }
void CSharpCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendCFamilyNetCandidates(kCSharpLanguage, prefix, list);
}

int ScanCpp(TxHtmlScanner& page, ScanContext* context) {
    return ScanCFamilyNetBlock(AspNetPage(page), kCppNetLanguage, context);
}
const char* CppHelp(const char* word, int, bool) { return FindCFamilyNetHelp(kCppNetLanguage, word); }
void CppCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendCFamilyNetCandidates(kCppNetLanguage, prefix, list);
}

// The Visual Basic, C# and C++ rows stand at 4, 5 and 6 because their states start at 512, 640 and
// 768, which are those numbers times 128. The order of the rows is therefore part of the state
// encoding.
const PageRoute kAspNetRoutes[8] = {
    kMarkupRoute,
    kMarkupRoute,
    kVBScriptRoute,
    kJavaScriptRoute,
    {ScanVisualBasic, VisualBasicHelp, VisualBasicCandidates},
    {ScanCSharp, CSharpHelp, CSharpCandidates},
    {ScanCpp, CppHelp, CppCandidates},
    kCssRoute,
};

int Longer(int a, int b) { return a > b ? a : b; }

}  // namespace

// The list must keep exactly kAspNetScriptLanguageCount entries: with fewer, the language fills
// the rest with zeros instead of rejecting it.
const ScriptLanguageEntry kAspNetScriptLanguages[kAspNetScriptLanguageCount] = {
    kHtmlScriptLanguages[0], kHtmlScriptLanguages[1], kHtmlScriptLanguages[2], kHtmlScriptLanguages[3],
    kHtmlScriptLanguages[4], kHtmlScriptLanguages[5], kHtmlScriptLanguages[6], {"vb", 2, 146},
    {"c#", 2, 147},          {"c++", 3, 148},
};

TxAspNetScanner::TxAspNetScanner(int base)
    : TxHtmlScanner(base, kAspNetRoutes, kAspNetDescriptors, kAspNetScriptLanguages, kAspNetScriptLanguageCount) {
    aspNetMode = 1;
    // During construction this virtual call reaches this class's own version. It is noexcept, so a
    // failed allocation can show only as a null buffer, which the next line turns into an
    // exception.
    ResetKeywords();
    if (!wordBuffer) throw std::bad_alloc();
}

void TxAspNetScanner::ResetKeywords() noexcept {
    TxHtmlScanner::ResetKeywords();
    int longest = Longer(BuildVbNetTables(),
                         Longer(BuildCFamilyNetTables(kCSharpLanguage), BuildCFamilyNetTables(kCppNetLanguage)));
    // Strictly greater, because the terminating zero needs a byte too: 32 bytes hold a name of 31.
    // A longest name of 32 gives (32 / 16 + 1) * 16 = 48.
    if (wordBufferSize > longest) return;
    int size = (longest / 16 + 1) * 16;
    // The new buffer is obtained before the old one is freed, so after a failure pointer and size
    // still agree.
    char* buffer = new (std::nothrow) char[size];
    if (!buffer) return;
    delete[] wordBuffer;
    wordBuffer = buffer;
    wordBufferSize = size;
}
