// What a keyword-definition file says, as its reader collects it and the keyword scanner uses it.
#pragma once

#include "language/KeywordPattern.h"

#include <memory>
#include <string>
#include <vector>

// A Context block: the contexts it names and its default token class (-1 when it sets none).
struct KeywordContextBlock {
    KeywordContextSet contexts;
    int defaultClass = -1;
};

struct KeywordCompletionWord {
    std::string text;  // with its marker bytes
    bool matchCase = true;
    const KeywordContextSet* contexts = nullptr;  // null: every context
};

struct TxKeywordDefinition {
    // Header values; an empty text leaves the descriptor's field null.
    std::string languageName;
    std::string familyName = "TEXT";
    std::string lineComment;
    std::string blockCommentOpen;
    std::string blockCommentClose;
    std::string includePattern;
    std::string ifdefPattern;    // NUL-separated, each entry ended by its NUL
    std::string headingPattern;  // NUL-separated, each entry ended by its NUL
    std::string idCharacters;
    int headingLabel = -1;
    bool subLanguageColoring = false;
    bool caseSensitive = true;
    bool carriesState = false;  // a Context or BgColoring was read

    std::vector<std::unique_ptr<KeywordContextBlock>> blocks;
    std::vector<std::unique_ptr<TxKeywordPattern>> patterns;         // compiled, in file order
    std::vector<std::unique_ptr<TxKeywordPattern>> endOfLineRules;  // the '$' rules, in file order
    std::vector<KeywordCompletionWord> words;
    int errorCount = 0;
};
