// Reading keyword-definition files statement by statement into a definition.
#include "language/KeywordFileParser.h"

#include "base/PathUtil.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"
#include "language/KeywordExpression.h"
#include "language/RegexEscape.h"
#include "language/TextScanner.h"

#include <algorithm>
#include <utility>

namespace {

// Turns keyword-definition text into patterns, words, context blocks and header values of one
// definition. ReadFile keeps a stack of open files and hands the first token of each statement to
// Statement, whose handlers read the rest through NextToken and Evaluate from the topmost file. An
// include pushes a file, so the following tokens come from it until it ends. Constants, open
// braces and the current context block are shared by all files on the stack, while each frame
// remembers how many braces were open before it.
constexpr int kMaxContext = kMaxScanState;
constexpr int kMaxTokenClass = kTokenClassCount - 1;

const char kHeaderError[] = "ヘッダの記述に誤りがあります.";
const char kContextError[] = "コンテキストブロックの指定に誤りがあります.";
const char kSyntaxError[] = "文法エラー.";

bool IsQuotedString(const KwdToken& token) {
    return token.kind == KwdTokenKind::String && (token.quote == '\'' || token.quote == '"');
}
bool IsPatternString(const KwdToken& token) { return token.kind == KwdTokenKind::String && token.quote == '/'; }
bool IgnoresCase(const KwdToken& token) { return token.options.find_first_of("iI") != std::string::npos; }

// Whether a token can begin an expression.
bool StartsExpression(const KwdToken& token) {
    switch (token.kind) {
    case KwdTokenKind::Number:
    case KwdTokenKind::Identifier:
    // An Error token is let through so that the expression reports the reader's own message
    // instead of a general one.
    case KwdTokenKind::Error: return true;
    case KwdTokenKind::Char: return token.IsChar('(') || token.IsChar('+') || token.IsChar('-');
    default: return false;
    }
}

std::string Unescaped(const std::string& text, bool extended) {
    std::string out;
    UnescapeString(text.c_str(), out, extended, '\0');
    return out;
}

// Whole names are compared without regard to letter case: "java" counts, "Java2" does not.
bool IsCaseSensitiveBase(const std::string& name) {
    for (const char* base : {"C", "C++", "Java", "JavaScript", "Perl"})
        if (sjis::CompareNoCase(name.c_str(), base) == 0) return true;
    return false;
}

}  // namespace

TxKwdFileParser::TxKwdFileParser(TxKeywordDefinition& definition, Report report)
    : definition_(definition), report_(std::move(report)) {}

bool TxKwdFileParser::ReadFile(const std::string& path) {
    std::string bytes;
    KwdReadResult read = ReadKeywordFileBytes(path, bytes);
    if (read != KwdReadResult::Read) {
        // No frame exists yet, and Error takes its path from the topmost one, so the message is
        // built here. The definition's errorCount stays as it was.
        if (report_) report_(FormatText("\"%s\" (0): %s\n", path.c_str(), KwdReadError(read, false)));
        return false;
    }
    PushFile(path, std::move(bytes));
    // Statement may push an included file. The loop then reads that file to its end before it
    // returns to the including one.
    while (!frames_.empty()) {
        KwdToken token = NextToken();
        if (token.kind == KwdTokenKind::End) {
            EndFile();
            continue;
        }
        Statement(std::move(token));
    }
    // Cleared only after the outermost file, so a constant declared in an included file can still
    // be used by the file that included it.
    constants_.clear();
    return true;
}

void TxKwdFileParser::PushFile(std::string path, std::string bytes) {
    std::string fullPath = path;
    FullPath(fullPath);
    // The reader is held by pointer, so it stays at its address when frames_ grows. The brace
    // count taken here marks which braces belong to outer files.
    frames_.push_back(Frame{std::make_unique<TxKwdReader>(std::move(bytes)), std::move(path), std::move(fullPath),
                            braces_.size()});
}

// Closes from the innermost brace outward. If one brace was open when the file was pushed and the
// file left two more, those two are reported and the outer one stays open.
void TxKwdFileParser::EndFile() {
    // Braces a file leaves open are reported where they were opened, and closed.
    while (braces_.size() > frames_.back().braceBase) {
        const Brace& brace = braces_.back();
        // Reported before the pop, because brace refers into braces_ and the file's frame must
        // still be there to supply the path.
        Error(brace.contextBlock ? kContextError : kSyntaxError, brace.line);
        if (activeBlock_ && activeBrace_ == braces_.size() - 1) activeBlock_ = nullptr;
        braces_.pop_back();
    }
    // A context header at the very end of a file has no statement to apply to and must not reach
    // the next statement of the including file.
    pendingBlock_ = nullptr;
    frames_.pop_back();
}

void TxKwdFileParser::Error(const char* message, int line) {
    ++definition_.errorCount;
    if (report_) report_(FormatText("\"%s\" (%d): %s\n", frames_.back().path.c_str(), line, message));
}

KwdToken TxKwdFileParser::NextToken() {
    KwdToken token = Reader().Next();
    if (token.kind == KwdTokenKind::Identifier) {
        auto found = constants_.find(token.text);
        if (found != constants_.end()) {
            int line = token.line;
            token = found->second;
            // The replacement takes the line of its use, not of its declaration. IncludeStatement
            // compares that line with its own, and the pattern and item errors report it.
            token.line = line;
        }
    }
    return token;
}

// Reads straight from the reader, so constants are resolved by the lookup and a string constant
// counts as an unknown name. With reportErrors false the caller gives its own message, and a
// division by 0 passes silently.
bool TxKwdFileParser::Evaluate(int& value, bool reportErrors) {
    TxKwdExpression expression(
        Reader(),
        [this](const std::string& name, std::int64_t& number) {
            auto found = constants_.find(name);
            if (found == constants_.end() || found->second.kind != KwdTokenKind::Number) return false;
            number = found->second.value;
            return true;
        },
        [this, reportErrors](const char* message) {
            if (reportErrors) Error(message);
        });
    return expression.Evaluate(value);
}

void TxKwdFileParser::Statement(KwdToken token) {
    if (token.IsChar('{')) {
        OpenBrace(token.line);
        return;
    }
    // A context block without braces applies to this one statement.
    KeywordContextBlock* block = pendingBlock_ ? pendingBlock_ : activeBlock_;
    // Cleared before the handler runs, because ContextStatement may set a new one. An opening
    // brace has returned above, so OpenBrace still finds the block pending.
    pendingBlock_ = nullptr;
    int line = token.line;
    // Error without a line number uses this, which is how messages from inside an expression get
    // their line.
    statementLine_ = line;
    switch (token.kind) {
    case KwdTokenKind::String:
        PatternStatement(std::move(token), block);
        return;
    case KwdTokenKind::Keyword:
        switch (token.keyword) {
        case KwdKeyword::LineComment:
        case KwdKeyword::BlockComment:
        case KwdKeyword::IdCharacters:
        case KwdKeyword::IfdefPattern:
        case KwdKeyword::IncludePattern:
        case KwdKeyword::HeadingPattern:
        case KwdKeyword::HeadingLabel:
        case KwdKeyword::BgColoring:
        case KwdKeyword::BaseLanguage:
            if (!HeaderKey(token.keyword)) Error(kHeaderError, line);
            Reader().SkipLine(line);
            return;
        case KwdKeyword::Id:
        case KwdKeyword::Title:
        case KwdKeyword::Extensions:
        case KwdKeyword::TabStop:
        case KwdKeyword::TagPattern:
            // These keys do not touch the definition. ReadKeywordFileHeader picks up Id, Title,
            // Extensions and TabStop in its own pass.
            Reader().SkipLine(line);
            return;
        case KwdKeyword::Const: ConstStatement(line); return;
        case KwdKeyword::Include: IncludeStatement(line); return;
        case KwdKeyword::Context: ContextStatement(line); return;
        case KwdKeyword::Default: DefaultStatement(line, block); return;
        default: break;
        }
        break;
    case KwdTokenKind::Char:
        if (token.IsChar('@')) {
            CompletionStatement(line, block);
            return;
        }
        if (token.IsChar('}')) {
            CloseBrace(line);
            return;
        }
        break;
    default:
        break;
    }
    Error(kSyntaxError, line);
    Reader().SkipLine(line);
}

bool TxKwdFileParser::Accept(char c) {
    KwdToken token = NextToken();
    if (token.IsChar(static_cast<unsigned char>(c))) return true;
    Reader().Unread(std::move(token));
    return false;
}

bool TxKwdFileParser::HeaderKey(KwdKeyword key) {
    if (!Accept(':')) return false;
    // Heading patterns may repeat, as each adds to a list; a second line for another key is
    // refused once the first was read.
    if (key != KwdKeyword::HeadingPattern && seenHeaderKeys_.count(key)) return false;
    bool read = ReadHeaderValue(key);
    // Recorded only after a good value, so a malformed line does not block a correct one further
    // down.
    if (read) seenHeaderKeys_.insert(key);
    return read;
}

bool TxKwdFileParser::ReadHeaderValue(KwdKeyword key) {
    TxKeywordDefinition& d = definition_;
    KwdToken value = NextToken();
    // A value that does not fit is left for the line's skip (it may be a closing brace).
    auto refuse = [&] {
        Reader().Unread(std::move(value));
        return false;
    };
    switch (key) {
    case KwdKeyword::LineComment:
        if (!IsQuotedString(value)) return refuse();
        d.lineComment = value.text;
        break;
    case KwdKeyword::BlockComment: {
        if (!IsQuotedString(value)) return refuse();
        if (!Accept(',')) return false;
        KwdToken close = NextToken();
        if (!IsQuotedString(close)) {
            Reader().Unread(std::move(close));
            return false;
        }
        std::string open = value.text, closer = close.text;
        // Both marks are checked before either is stored, so the definition gets a complete pair
        // or keeps what it had.
        if (IsBlank(open.c_str()) || IsBlank(closer.c_str())) return false;
        d.blockCommentOpen = std::move(open);
        d.blockCommentClose = std::move(closer);
        break;
    }
    case KwdKeyword::IdCharacters:
        if (!IsQuotedString(value)) return refuse();
        d.idCharacters = Unescaped(value.text, false);
        break;
    case KwdKeyword::IfdefPattern: {
        // Collected aside until all four patterns are read, each followed by a zero byte: a, b, c
        // and d become "a\0b\0c\0d\0". A missing or empty one leaves the definition unchanged.
        std::string list;
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                if (!Accept(',')) return false;
                value = NextToken();
            }
            if (!IsPatternString(value) || value.text.empty()) return refuse();
            list += value.text;
            list += '\0';
        }
        d.ifdefPattern = std::move(list);
        break;
    }
    case KwdKeyword::IncludePattern:
        if (!IsPatternString(value) || value.text.empty()) return refuse();
        d.includePattern = value.text;
        break;
    case KwdKeyword::HeadingPattern:
        if (!IsPatternString(value) || value.text.empty()) return refuse();
        d.headingPattern += value.text;
        d.headingPattern += '\0';
        break;
    case KwdKeyword::HeadingLabel: {
        // Evaluate has to read the expression from its first token, so the token already taken
        // goes back. Its errors are kept quiet because Statement reports the failed header line.
        Reader().Unread(std::move(value));
        int label = 0;
        if (!Evaluate(label, false)) return false;
        d.headingLabel = label;
        break;
    }
    case KwdKeyword::BgColoring:
        if (!value.Is(KwdKeyword::True) && !value.Is(KwdKeyword::False)) return refuse();
        d.subLanguageColoring = value.Is(KwdKeyword::True);
        d.carriesState = true;
        break;
    case KwdKeyword::BaseLanguage:
        if (!IsQuotedString(value)) return refuse();
        d.familyName = value.text;
        d.caseSensitive = IsCaseSensitiveBase(d.familyName);
        break;
    default:
        return refuse();
    }
    return true;
}

void TxKwdFileParser::ConstStatement(int line) {
    const char kConstError[] = "定数宣言に誤りがあります.";
    // The name is read as it is written: an existing constant cannot be declared again.
    KwdToken name = Reader().Next();
    // The name is moved away only when it is refused, so name.text is still whole where the
    // constant is stored below.
    bool named = name.kind == KwdTokenKind::Identifier && !constants_.count(name.text);
    if (!named) Reader().Unread(std::move(name));
    if (!named || !Accept('=')) {
        Error(kConstError, line);
        Reader().SkipLine(line);
        return;
    }
    KwdToken value = NextToken();
    if (value.kind == KwdTokenKind::String) {
        // The whole token is kept, so its quote and options take effect wherever the constant is
        // used, just as if the string stood there.
        constants_[name.text] = std::move(value);
    } else if (StartsExpression(value)) {
        Reader().Unread(std::move(value));
        int number = 0;
        // On failure the expression has already reported its error, and the name stays undeclared
        // and free for a later declaration.
        if (Evaluate(number)) {
            KwdToken constant;
            constant.kind = KwdTokenKind::Number;
            constant.value = number;
            constants_[name.text] = std::move(constant);
        }
    } else {
        Reader().Unread(std::move(value));
        Error(kConstError, line);
    }
    Reader().SkipLine(line);
}

void TxKwdFileParser::IncludeStatement(int line) {
    KwdToken name = NextToken();
    // The string must stand on the include's own line; one on a later line goes back and begins a
    // statement of its own.
    bool named = name.kind == KwdTokenKind::String && name.line == line && !IsBlank(name.text.c_str());
    if (!named) Reader().Unread(std::move(name));
    // The line is finished before the file is pushed, because from then on Reader() means the
    // included file.
    Reader().SkipLine(line);
    if (!named) {
        Error("インクルードファイルが指定されていません.", line);
        return;
    }
    // Counts the files open at this moment, not all includes so far: any number may follow one
    // another at the same level.
    if (frames_.size() >= kMaxFiles) {
        Error("インクルードが深すぎます.", line);
        return;
    }
    std::string path = name.text;
    if (!IsAbsolutePath(path.c_str())) {
        std::string folder;
        // A relative name is resolved against the folder of the file that contains the include,
        // not that of the outermost file.
        PathDirectory(folder, frames_.back().path.c_str());
        PathJoin(path, {folder.c_str(), name.text.c_str()});
    }
    std::string fullPath = path;
    FullPath(fullPath);
    // Only files still open are compared, so including the same file twice in a row is allowed,
    // while including itself through another file is not.
    for (const Frame& frame : frames_) {
        if (sjis::CompareNoCase(frame.fullPath.c_str(), fullPath.c_str()) == 0) {
            Error("インクルードが循環しています.", line);
            return;
        }
    }
    std::string bytes;
    KwdReadResult read = ReadKeywordFileBytes(path, bytes);
    if (read != KwdReadResult::Read) {
        Error(KwdReadError(read, true), line);
        return;
    }
    PushFile(std::move(path), std::move(bytes));
}

void TxKwdFileParser::ContextStatement(int line) {
    auto fail = [&](bool report) {
        if (report) Error(kContextError, line);
        Reader().SkipLine(line);
    };
    // Braces of the including files count too, so a file included from inside braces cannot open a
    // context block.
    if (!braces_.empty()) return fail(true);
    auto block = std::make_unique<KeywordContextBlock>();
    while (true) {
        int first = 0, last = 0;
        // Evaluate has reported the error itself, so here the line is only skipped.
        if (!Evaluate(first)) return fail(false);
        first = Clamp(first, 1, kMaxContext);
        last = first;
        KwdToken next = NextToken();
        if (next.kind == KwdTokenKind::Range) {
            if (!Evaluate(last)) return fail(false);
            last = Clamp(last, 1, kMaxContext);
            next = NextToken();
        }
        // Bounds may come in either order: a range from 5 to 2 sets contexts 2, 3, 4 and 5. Both
        // were clamped to 1 and kMaxContext first, so the loop stays within those limits.
        if (first > last) std::swap(first, last);
        for (int context = first; context <= last; ++context) block->contexts.set(static_cast<std::size_t>(context));
        if (next.IsChar(':')) break;
        if (!next.IsChar(',')) {
            Reader().Unread(std::move(next));
            return fail(true);
        }
    }
    definition_.carriesState = true;
    // The raw pointer stays valid after the move below, since only the owning pointer moves and
    // the block stays in place. A header that failed earlier has added no block.
    pendingBlock_ = block.get();
    definition_.blocks.push_back(std::move(block));
}

void TxKwdFileParser::DefaultStatement(int line, KeywordContextBlock* block) {
    int tokenClass = 0;
    // A class that is no expression makes the whole statement wrong, as a missing comma does.
    if (!block || !Accept(',') || !Evaluate(tokenClass, false)) {
        Error("デフォルト色指定に誤りがあります.", line);
    } else if (block->defaultClass < 0) {
        block->defaultClass = Clamp(tokenClass, 0, kMaxTokenClass);
    }
    Reader().SkipLine(line);
}

// Reads the comma-separated items first and compiles the text last. The finished pattern joins the
// definition only when everything succeeded; a faulty item drops the whole statement.
void TxKwdFileParser::PatternStatement(KwdToken text, KeywordContextBlock* block) {
    int line = text.line;
    auto pattern = std::make_unique<TxKeywordPattern>();
    bool hasClass = false;
    while (true) {
        KwdToken next = NextToken();
        if (!next.IsChar(',')) {
            Reader().Unread(std::move(next));
            break;
        }
        if (!PatternItem(*pattern, hasClass)) {
            Reader().SkipLine(line);
            return;
        }
    }
    // The line is done with here, so the error returns below need no skip of their own.
    Reader().SkipLine(line);

    bool matchCase = !IgnoresCase(text);
    bool endOfLine = false;
    // The quote selects the kind: single quotes give a literal pattern, double quotes a word,
    // slashes a regular expression. The expression $ alone is not compiled but becomes an
    // end-of-line rule, which needs no class.
    if (text.quote == '\'') {
        pattern->CompileLiteralPattern(text.text.c_str(), regex_flags::kPlainEscapes | (matchCase ? regex_flags::kMatchCase : 0), 0);
    } else if (text.quote == '"') {
        pattern->CompileWord(Unescaped(text.text, false), matchCase);
    } else if (text.text == "$") {
        endOfLine = true;
    } else if (!pattern->Compile(text.text.c_str(), matchCase ? regex_flags::kMatchCase : 0, 0)) {
        Error("正規表現に誤りがあります.", line);
        return;
    }
    if (!endOfLine && !hasClass) {
        Error("文法色の指定がありません.", line);
        return;
    }
    // Points into the context block, so the definition's blocks must live as long as its patterns.
    pattern->contexts = block ? &block->contexts : nullptr;
    (endOfLine ? definition_.endOfLineRules : definition_.patterns).push_back(std::move(pattern));
}

// Reads one item after a comma; false means the error has been reported. Items may come in any
// order. A repeated help text or jump replaces the earlier one, but the first class stays.
bool TxKwdFileParser::PatternItem(TxKeywordPattern& pattern, bool& hasClass) {
    KwdToken item = NextToken();
    if (item.kind == KwdTokenKind::String) {
        std::string help = Unescaped(item.text, false);
        TrimString(help);
        pattern.help = std::move(help);
        return true;
    }
    if (item.IsChar('@')) {
        KwdToken completion = NextToken();
        if (completion.kind == KwdTokenKind::String) {
            pattern.completion = Unescaped(completion.text, true);
        } else if (completion.Is(KwdKeyword::False)) {
            pattern.flags |= TxKeywordPattern::kNoCompletion;
        } else if (!completion.Is(KwdKeyword::True)) {
            Error("補完候補エラー.", item.line);
            return false;
        }
        return true;
    }
    if (item.Is(KwdKeyword::GoTo) || item.Is(KwdKeyword::PostGoTo)) {
        std::uint8_t flags = item.Is(KwdKeyword::PostGoTo) ? TxKeywordPattern::kPostGoTo : 0;
        KwdToken sign = NextToken();
        if (sign.IsChar('+')) {
            flags |= TxKeywordPattern::kRelativeUp;
        } else if (sign.IsChar('-')) {
            flags |= TxKeywordPattern::kRelativeDown;
        } else {
            // Without a sign the number is an absolute context, and the token goes back to begin
            // the expression.
            Reader().Unread(std::move(sign));
        }
        int target = 0;
        if (!Evaluate(target, false)) {
            Error("<コンテキスト番号>に誤りがあります.", item.line);
            return false;
        }
        bool relative = (flags & (TxKeywordPattern::kRelativeUp | TxKeywordPattern::kRelativeDown)) != 0;
        if (relative && target < 0) {
            // A negative step turns the direction round.
            flags ^= TxKeywordPattern::kRelativeUp | TxKeywordPattern::kRelativeDown;
            // The smallest int has no positive counterpart, so it takes the limit that the clamp
            // below would give. Otherwise + followed by -2 becomes a step of 2 in the down
            // direction.
            target = target == -2147483647 - 1 ? kMaxContext : -target;
        }
        // Clears the direction and timing bits of an earlier jump item but keeps other flags, such
        // as kNoCompletion.
        pattern.flags = static_cast<std::uint8_t>((pattern.flags & ~(TxKeywordPattern::kRelativeUp |
                                                                      TxKeywordPattern::kRelativeDown |
                                                                      TxKeywordPattern::kPostGoTo)) | flags);
        // A relative step may be 0, while an absolute target starts at 1: +0 stays 0, but a plain
        // 0 becomes 1.
        pattern.target = static_cast<std::uint16_t>(relative ? Clamp(target, 0, kMaxContext) : Clamp(target, 1, kMaxContext));
        return true;
    }
    if (StartsExpression(item)) {
        Reader().Unread(std::move(item));
        int tokenClass = 0;
        if (!Evaluate(tokenClass)) return false;
        // Clamped before narrowing to a byte, so -5 becomes 0. A second class is still evaluated,
        // to consume its tokens, but not stored.
        if (!hasClass) pattern.tokenClass = static_cast<std::uint8_t>(Clamp(tokenClass, 0, kMaxTokenClass));
        hasClass = true;
        return true;
    }
    Error("指定に誤りがあります.", item.line);
    return false;
}

void TxKwdFileParser::CompletionStatement(int line, KeywordContextBlock* block) {
    KwdToken word = NextToken();
    if (word.kind != KwdTokenKind::String || word.quote == '/') {
        Reader().Unread(std::move(word));
        Error("補完候補の記述に誤りがあります.", line);
    } else {
        definition_.words.push_back({Unescaped(word.text, true), !IgnoresCase(word), block ? &block->contexts : nullptr});
    }
    Reader().SkipLine(line);
}

void TxKwdFileParser::OpenBrace(int line) {
    braces_.push_back(Brace{line, pendingBlock_ != nullptr});
    // Plain braces leave activeBlock_ alone, so statements inside them still belong to the
    // surrounding block. Since context headers are refused within braces, one active block is
    // enough.
    if (pendingBlock_) {
        activeBlock_ = pendingBlock_;
        activeBrace_ = braces_.size() - 1;
        pendingBlock_ = nullptr;
    }
}

void TxKwdFileParser::CloseBrace(int line) {
    // An included file cannot close a brace of the file that included it: with one brace open at
    // its start, a first closing brace is an error.
    if (braces_.size() <= frames_.back().braceBase) {
        Error(kSyntaxError, line);
        return;
    }
    // The block ends only with the brace that opened it; closing a plain brace nested inside
    // leaves it active.
    if (activeBlock_ && activeBrace_ == braces_.size() - 1) activeBlock_ = nullptr;
    braces_.pop_back();
}
