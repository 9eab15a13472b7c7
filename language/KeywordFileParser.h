// The statement reader of keyword-definition files: header keys, constants, includes, context
// blocks, patterns and completion words, collected into a definition. Errors skip their statement.
#pragma once

#include "language/KeywordDefinition.h"
#include "language/KeywordReader.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TxKwdFileParser {
public:
    // Receives each error as "\"path\" (line): message\n".
    using Report = std::function<void(const std::string& text)>;

    TxKwdFileParser(TxKeywordDefinition& definition, Report report);

    // Reads the file and everything it includes; false only when the file cannot be read, which
    // is reported as an error of line 0.
    bool ReadFile(const std::string& path);

    static constexpr std::size_t kMaxFiles = 5;  // the file and four nested includes

private:
    struct Frame {
        std::unique_ptr<TxKwdReader> reader;
        std::string path;      // as it was named, for messages
        std::string fullPath;  // for finding include cycles
        std::size_t braceBase;
    };
    struct Brace {
        int line;
        bool contextBlock;
    };

    TxKwdReader& Reader() { return *frames_.back().reader; }
    // The next token with constant names replaced by their values.
    KwdToken NextToken();
    bool Evaluate(int& value, bool reportErrors = true);
    void Error(const char* message, int line);
    // An error of the statement being read.
    void Error(const char* message) { Error(message, statementLine_); }
    void PushFile(std::string path, std::string bytes);
    void EndFile();

    void Statement(KwdToken token);
    // Consumes c when it comes next.
    bool Accept(char c);
    bool HeaderKey(KwdKeyword key);
    bool ReadHeaderValue(KwdKeyword key);
    void ConstStatement(int line);
    void IncludeStatement(int line);
    void ContextStatement(int line);
    void DefaultStatement(int line, KeywordContextBlock* block);
    void PatternStatement(KwdToken pattern, KeywordContextBlock* block);
    bool PatternItem(TxKeywordPattern& pattern, bool& hasClass);
    void CompletionStatement(int line, KeywordContextBlock* block);
    void OpenBrace(int line);
    void CloseBrace(int line);

    TxKeywordDefinition& definition_;
    Report report_;
    std::vector<Frame> frames_;
    std::map<std::string, KwdToken> constants_;  // by lower-cased name: a String or a Number token
    std::set<KwdKeyword> seenHeaderKeys_;
    std::vector<Brace> braces_;
    KeywordContextBlock* pendingBlock_ = nullptr;  // for the next statement
    KeywordContextBlock* activeBlock_ = nullptr;   // up to its closing brace
    std::size_t activeBrace_ = 0;                  // index of that brace in braces_
    int statementLine_ = 0;
};
