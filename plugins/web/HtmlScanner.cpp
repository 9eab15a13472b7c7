// The page scanner: descriptors, routing by sub-language and the user's words.
#include "plugins/web/HtmlScanner.h"

#include "base/Sjis.h"

#include "plugins/web/CssScanner.h"
#include "plugins/web/HtmlMarkup.h"
#include "plugins/web/JavaBlockScanner.h"
#include "plugins/web/JavaScriptScanner.h"
#include "plugins/web/PageDescriptors.h"
#include "plugins/web/PhpBlockScanner.h"
#include "plugins/web/PlsqlBlockScanner.h"
#include "plugins/web/ScriptKeywords.h"
#include "plugins/web/ServerBlock.h"
#include "plugins/web/VBScriptScanner.h"

#include <new>
#include <string_view>

namespace {

const char* NoHelp(const char*, int, bool) { return nullptr; }
void NoCandidates(const char*, KeywordList*, int, TxKeywordRegistry*, bool) {}
int ScanText(TxHtmlScanner&, ScanContext* context) { return page::ScanLineAsText(context); }

// These adapters give each language's functions the one signature that PageRoute stores, and drop
// the arguments that language has no use for.
int ScanMarkup(TxHtmlScanner& scanner, ScanContext* context) { return page::ScanMarkupToken(scanner, context); }
const char* MarkupHelp(const char* word, int, bool aspNet) { return page::MarkupHelp(word, aspNet); }
void MarkupCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool aspNet) {
    page::AppendMarkupCandidates(prefix, list, aspNet);
}
const char* VBScriptHelp(const char* word, int, bool) { return FindVBScriptHelp(word); }
void VBScriptCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendVBScriptCandidates(prefix, list);
}
void JavaScriptCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendJavaScriptCandidates(prefix, list);
}
const char* CssHelp(const char* word, int, bool) { return FindCssHelp(word); }
void CssCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendCssCandidates(prefix, list);
}

const char* JavaHelp(const char* word, int, bool) { return FindJavaHelp(word); }
void JavaCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendJavaCandidates(prefix, list);
}
const char* PhpHelp(const char* word, int, bool) { return FindPhpHelp(word); }
void PhpCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendPhpCandidates(prefix, list);
}
const char* PlsqlHelp(const char* word, int, bool) { return FindPlsqlHelp(word); }
void PlsqlCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendPlsqlCandidates(prefix, list);
}

// An empty word counts as blank too, since the loop never runs.
bool IsBlankWord(const char* word) {
    for (; *word; ++word)
        if (!scanner_text::IsBlank(static_cast<unsigned char>(*word))) return false;
    return true;
}

constexpr int kPageKeywordLength = 63;

}  // namespace

const PageRoute kMarkupRoute = {ScanMarkup, MarkupHelp, MarkupCandidates};
const PageRoute kVBScriptRoute = {ScanVBScriptBlock, VBScriptHelp, VBScriptCandidates};
const PageRoute kJavaScriptRoute = {ScanJavaScriptBlock, NoHelp, JavaScriptCandidates};
const PageRoute kCssRoute = {ScanCssBlock, CssHelp, CssCandidates};
const PageRoute kTextRoute = {ScanText, NoHelp, NoCandidates};

namespace {

// Indexed by state >> kSubLanguageShift. Java's states start at 512 and its route is slot 4, so a
// slot spans 128 states; markup, with 0-255, therefore needs the first two slots. Reordering the
// rows would send stored states to the wrong language.
const PageRoute kHtmlRoutes[8] = {
    kMarkupRoute,
    kMarkupRoute,
    kVBScriptRoute,
    kJavaScriptRoute,
    {ScanJavaBlock, JavaHelp, JavaCandidates},
    {ScanPhpBlock, PhpHelp, PhpCandidates},
    {ScanPlsqlBlock, PlsqlHelp, PlsqlCandidates},
    kCssRoute,
};

}  // namespace

// Each length is written by hand and must match its name: "javascript1.1" is 10 + 3 = 13. Java and
// PHP stay last because a page type that takes only the first seven entries must not see them.
const ScriptLanguageEntry kHtmlScriptLanguages[kHtmlScriptLanguageCount] = {
    {"jscript", 7, 145},       {"javascript", 10, 145},    {"vbscript", 8, 144},
    {"javascript1.1", 13, 145}, {"javascript1.2", 13, 145}, {"javascript1.3", 13, 145},
    {"javascript1.4", 13, 145}, {"java", 4, 146},           {"php", 3, 147},
};

TxHtmlScanner::TxHtmlScanner(int base, bool php)
    : TxHtmlScanner(base, kHtmlRoutes, kHtmlDescriptors, kHtmlScriptLanguages, kHtmlScriptLanguageCount) {
    phpMode = php ? 1 : 0;
}

// The three tables are kept as pointers, not copied, so they must outlive the scanner.
TxHtmlScanner::TxHtmlScanner(int base, const PageRoute* pageRoutes, const LanguageDescriptor* descriptors,
                             const ScriptLanguageEntry* languages, std::uint32_t languageCount)
    : routes_(pageRoutes) {
    caseSensitive = 0;
    foldUpper = 0;
    lineIndependent = 0;
    blockNavigation = 0;
    descriptor = descriptors;
    serverBase = static_cast<std::int16_t>(base);
    scriptLanguages = languages;
    scriptLanguageCount = languageCount;
    // ResetKeywords cannot throw; it reports a failed allocation only by leaving wordBuffer null,
    // which the next line turns into an exception.
    ResetKeywords();
    if (!wordBuffer) throw std::bad_alloc();
    // Acquired last: if a constructor step throws, the destructor does not run, so no Release is
    // made without a matching Acquire.
    keywordRegistry = TxKeywordRegistry::Acquire();
    if (!keywordRegistry) throw std::bad_alloc();
}

TxHtmlScanner::~TxHtmlScanner() { TxKeywordRegistry::Release(); }

int TxHtmlScanner::ScanToken(ScanContext* context) noexcept {
    // Cleared for each token; a sub-language sets it when the token ends a construct that began in
    // an earlier one.
    context->closed = 0;
    if (context->state == 0) context->state = page::kMarkupText;
    int state = context->state;
    // Keeps the index below within the eight routes.
    if (state > kMaxScanState) return page::ScanLineAsText(context);
    const char* start = context->cur;
    // The length may properly be 0 at the line end, for example for an empty line inside a Java
    // string; only a 0 before the end needs the step below.
    int length = routes_[state >> kSubLanguageShift].scan(*this, context);
    if (length == 0 && start < context->end) {
        // A rule that took nothing before the line end: one character as text, so the line moves on.
        std::size_t size = sjis::CharLength(start, context->end);
        // Both bytes of a double-byte character are taken together, so the next token cannot start
        // in its middle. The state stays as the sub-language left it.
        context->tokenStart = context->textStart = start;
        context->cur = start + size;
        context->tokenClass = 0;
        length = static_cast<int>(size);
    }
    return length;
}

bool TxHtmlScanner::IsWordChar(int character) noexcept {
    // The range is tested before the cast, which would otherwise cut a double-byte code down to
    // its low byte: 0x8341 would become 0x41, the letter A.
    if (character < 33 || character > 126) return false;
    unsigned char c = static_cast<unsigned char>(character);
    return scanner_text::IsAsciiAlnum(c) || c == '#' || c == '$' || c == '_';
}

const char* TxHtmlScanner::GetHelp(const char* word, int state) noexcept {
    if (state < 0 || state > kMaxScanState || !word || IsBlankWord(word)) return nullptr;
    return routes_[state >> kSubLanguageShift].help(word, state, aspNetMode != 0);
}

// The base class adds its candidates first, then the active sub-language adds its own. The result
// is the list's total count, including entries it already held.
int TxHtmlScanner::EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
    if (state < 0 || state > kMaxScanState || !prefix) return 0;
    TextScanner::EnumKeywords(prefix, list, state);
    routes_[state >> kSubLanguageShift].complete(prefix, list, state, keywordRegistry, aspNetMode != 0);
    return list->Count();
}

void TxHtmlScanner::AddKeyword(const char* word, int tokenClass) noexcept {
    TextScanner::AddKeyword(word, tokenClass);
    if (!word) return;
    try {
        // The exact spelling is kept beside the base class's folded form, for case-sensitive
        // languages such as Java. Adding a word again replaces its class.
        userClasses_[word] = tokenClass;
    } catch (const std::bad_alloc&) {
        // The word keeps only its folded form.
    }
}

// Empties the user's words in both maps; the markup's names need a 64-byte word buffer.
void TxHtmlScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    userClasses_.clear();
    // Java's ScanWord looks up no word longer than longestKeyword, so a smaller value left by the
    // base reset would hide long built-in names.
    if (longestKeyword < kPageKeywordLength) longestKeyword = kPageKeywordLength;
    if (wordBufferSize < kPageKeywordLength + 1) {
        // The new buffer is obtained before the old one is deleted, so on failure the old buffer
        // and its size still belong together.
        char* buffer = new (std::nothrow) char[kPageKeywordLength + 1];
        if (!buffer) return;
        delete[] wordBuffer;
        wordBuffer = buffer;
        wordBufferSize = kPageKeywordLength + 1;
    }
}

int TxHtmlScanner::UserClass(const char* word, std::size_t length) const {
    if (userClasses_.empty()) return -1;
    // The map's transparent comparison takes the view directly, so no string is built per lookup
    // and the word needs no terminating null.
    auto found = userClasses_.find(std::string_view(word, length));
    return found == userClasses_.end() ? -1 : found->second;
}
