// The scanner of every page type that mixes markup with embedded languages. The upper three bits
// of the state name the active sub-language; each call is routed by them to that language's
// functions, which work on this scanner's fields.
#pragma once

#include "plugins/common/PluginScanner.h"
#include "plugins/web/HereDocPool.h"
#include "plugins/web/KeywordRegistry.h"
#include "plugins/web/PageRoute.h"

#include <cstdint>
#include <map>
#include <string>

// A value that a "language" attribute, or a "type" attribute after "text/", may name.
struct ScriptLanguageEntry {
    const char* name;  // lower case
    std::uint16_t nameLength;
    std::uint16_t tagState;  // 144-149
};

// The values HTML pages know; eRuby pages know the first seven.
constexpr std::uint32_t kHtmlScriptLanguageCount = 9;
extern const ScriptLanguageEntry kHtmlScriptLanguages[kHtmlScriptLanguageCount];

class TxHtmlScanner : public PluginScanner {
public:
    TxHtmlScanner(int serverBase, bool phpMode);
    ~TxHtmlScanner() override;

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    const char* GetHelp(const char* word, int state) noexcept override;
    int EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept override;
    void AddKeyword(const char* word, int tokenClass) noexcept override;
    void ResetKeywords() noexcept override;

    // The class of a word the user added, exactly as given, or -1.
    int UserClass(const char* word, std::size_t length) const;
    // The class of a word the user added, compared folded to lower case, or -1.
    int UserKeywordClass(const char* word, std::size_t length) const { return FindKeyword(word, length); }

    TxKeywordRegistry* keywordRegistry = nullptr;
    std::uint8_t phpMode = 0;
    std::uint8_t aspNetMode = 0;
    std::uint8_t eRubyMode = 0;
    std::int16_t serverBase = 0;
    const ScriptLanguageEntry* scriptLanguages = nullptr;
    std::uint32_t scriptLanguageCount = 0;
    HereDocPool hereDocs;

protected:
    // A page type with its own eight routes, the eight descriptions of its sub-languages and its
    // script-language list.
    TxHtmlScanner(int serverBase, const PageRoute* routes, const LanguageDescriptor* descriptors,
                  const ScriptLanguageEntry* scriptLanguages, std::uint32_t scriptLanguageCount);

private:
    const PageRoute* routes_;
    std::map<std::string, int, std::less<>> userClasses_;
};
