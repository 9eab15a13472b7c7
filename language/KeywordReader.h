// The lexer of keyword-definition files: strings, numbers, names of its keyword table, the range
// operator and single characters, with comments skipped and lines counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class KwdTokenKind {
    End,         // the end of the text
    String,      // between ' " or /; text holds what is between the quotes, backslashes kept
    Number,      // a literal, a class name or SubLangN; value holds it
    Keyword,     // a name of the keyword table other than the number names
    Identifier,  // any other name, lower-cased in text
    Range,       // ".."
    Char,        // any other character; code is its code (lead << 8 | trail)
    Error,       // a malformed number; text holds the message
};

enum class KwdKeyword {
    None, Id, Title, Extensions, TabStop, LineComment, BlockComment, IdCharacters, IfdefPattern, IncludePattern,
    HeadingPattern, HeadingLabel, BgColoring, BaseLanguage, TagPattern, Context, Default, GoTo, PostGoTo, True,
    False, Const, Include
};

struct KwdToken {
    KwdTokenKind kind = KwdTokenKind::End;
    KwdKeyword keyword = KwdKeyword::None;
    std::string text;
    char quote = 0;       // String: the quote character
    std::string options;  // String: the letters after the closing quote
    std::int64_t value = 0;
    unsigned code = 0;
    int line = 1;         // where the token begins

    bool IsChar(unsigned c) const { return kind == KwdTokenKind::Char && code == c; }
    bool Is(KwdKeyword k) const { return kind == KwdTokenKind::Keyword && keyword == k; }
};

class TxKwdReader {
public:
    // Takes the file's bytes; they may hold NUL bytes.
    explicit TxKwdReader(std::string text);

    // The next token. In an expression a '/' on the line of the token before it is the division
    // operator (a Char), not the start of a pattern.
    KwdToken Next(bool inExpression = false);
    // Gives a token back; the next Next returns it again.
    void Unread(KwdToken token);
    // Skips the tokens that begin on line, up to a '}' (left to be read) or a later line.
    void SkipLine(int line);

    static constexpr std::size_t kMaxTextBytes = 1000;
    static constexpr std::size_t kMaxOptionLetters = 6;

private:
    void SkipBlanksAndComments();
    KwdToken ReadString(char quote);
    KwdToken ReadNumber();
    KwdToken ReadName();

    std::string text_;
    const char* p_;
    const char* end_;
    int line_ = 1;
    bool hasUnread_ = false;
    KwdToken unread_;
};

// No real keyword file comes near this; a larger one is refused rather than read into memory.
constexpr std::size_t kMaxKeywordFileBytes = 4 * 1024 * 1024;

enum class KwdReadResult { Read, CannotOpen, NotAFile, TooLarge };

// The bytes of a keyword file through the program's file system. Folders, devices and pipes are
// refused without being opened, files larger than kMaxKeywordFileBytes without being kept.
KwdReadResult ReadKeywordFileBytes(const std::string& path, std::string& bytes);

// The message of a failed read, for the main file or an included one.
const char* KwdReadError(KwdReadResult result, bool include);
