// Tokens of keyword-definition files, read character by character over Shift JIS text.
#include "language/KeywordReader.h"

#include "base/FileSystem.h"
#include "base/Sjis.h"

#include <cstdio>

#include <cstring>
#include <utility>

namespace {

// Turns the bytes of a keyword-definition file into tokens, and reads those bytes from disk under
// a size cap. Next skips blanks and comments, then picks ReadString, ReadNumber or ReadName by the
// first byte; each starts at p_ and leaves it just behind what it took. They share one position,
// one line counter and one push-back slot, so tokens come out in text order. A malformed number
// gives an Error token and an unclosed string ends with its line, so the caller can go on reading
// after either.
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsNamePart(unsigned char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsHexDigit(unsigned char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 'a' - 'A') : c; }

// Literals are summed in 64 bits and tested after each digit, so even this value times 16 plus 15
// cannot overflow before the test sees it.
constexpr std::int64_t kLargestLiteral = 0x7FFFFFFF;

// A row with a keyword yields a Keyword token and its number goes unused; a row with None yields a
// Number token, so an expression can use the name as a plain value.
struct NameEntry {
    const char* name;  // lower case
    KwdKeyword keyword;
    int number;        // for KwdKeyword::None: the number the name stands for
};

// Searched from the front by exact comparison with a lower-cased name, so an entry with a capital
// letter would not be found. SubLangN stands for N * 128, as 384 for sublang3.
const NameEntry kNames[] = {
    {"id", KwdKeyword::Id, 0}, {"title", KwdKeyword::Title, 0}, {"extensions", KwdKeyword::Extensions, 0},
    {"tabstop", KwdKeyword::TabStop, 0}, {"linecomment", KwdKeyword::LineComment, 0},
    {"blockcomment", KwdKeyword::BlockComment, 0}, {"idcharacters", KwdKeyword::IdCharacters, 0},
    {"ifdefpattern", KwdKeyword::IfdefPattern, 0}, {"includepattern", KwdKeyword::IncludePattern, 0},
    {"headingpattern", KwdKeyword::HeadingPattern, 0}, {"headinglabel", KwdKeyword::HeadingLabel, 0},
    {"bgcoloring", KwdKeyword::BgColoring, 0}, {"baselanguage", KwdKeyword::BaseLanguage, 0},
    {"tagpattern", KwdKeyword::TagPattern, 0}, {"context", KwdKeyword::Context, 0},
    {"default", KwdKeyword::Default, 0}, {"goto", KwdKeyword::GoTo, 0}, {"postgoto", KwdKeyword::PostGoTo, 0},
    {"true", KwdKeyword::True, 0}, {"false", KwdKeyword::False, 0}, {"on", KwdKeyword::True, 0},
    {"off", KwdKeyword::False, 0}, {"const", KwdKeyword::Const, 0}, {"include", KwdKeyword::Include, 0},
    {"sublang1", KwdKeyword::None, 128}, {"sublang2", KwdKeyword::None, 256}, {"sublang3", KwdKeyword::None, 384},
    {"sublang4", KwdKeyword::None, 512}, {"sublang5", KwdKeyword::None, 640}, {"sublang6", KwdKeyword::None, 768},
    {"sublang7", KwdKeyword::None, 896},
    {"fgtext", KwdKeyword::None, 0}, {"fgcomment", KwdKeyword::None, 1}, {"fgstring", KwdKeyword::None, 2},
    {"fgcharacter", KwdKeyword::None, 3}, {"fghtmltag", KwdKeyword::None, 4}, {"fgnumber", KwdKeyword::None, 6},
    {"fgidentifier", KwdKeyword::None, 7}, {"fgkeyword", KwdKeyword::None, 8},
    {"fginstruction", KwdKeyword::None, 9}, {"fgregister", KwdKeyword::None, 10},
    {"fgpreprocessor", KwdKeyword::None, 11}, {"fguserkeyword1", KwdKeyword::None, 12},
    {"fguserkeyword2", KwdKeyword::None, 13}, {"fguserkeyword3", KwdKeyword::None, 14},
    {"fguserkeyword4", KwdKeyword::None, 15}, {"fghtmlelementname", KwdKeyword::None, 16},
    {"fghtmlattributename", KwdKeyword::None, 17}, {"fghtmldelimiter", KwdKeyword::None, 18},
    {"fghtmlurl", KwdKeyword::None, 19}, {"fghtmlentity", KwdKeyword::None, 20},
    {"fgsystemcall", KwdKeyword::None, 21}, {"fgsystemtype", KwdKeyword::None, 22},
    {"fgsystemsymbol", KwdKeyword::None, 23}, {"fgbuiltinfunction", KwdKeyword::None, 24},
    {"fgpredefinedsymbol", KwdKeyword::None, 25}, {"fgregularexpression", KwdKeyword::None, 26},
    {"fgsequencenumber", KwdKeyword::None, 27}, {"fghtmlillegalcharacter", KwdKeyword::None, 28},
};

// FgAux1-20 (30-49), FgAuxComment1-5 (50-54), FgAuxString1-5 (55-59).
bool NumberedClass(const std::string& name, int& value) {
    // first is the value of the class numbered 1 and count the highest number taken:
    // "fgauxstring3" gives 55 + 3 - 1 = 57.
    struct Family {
        const char* prefix;
        int first;
        int count;
    };
    static const Family kFamilies[] = {{"fgauxcomment", 50, 5}, {"fgauxstring", 55, 5}, {"fgaux", 30, 20}};
    for (const Family& family : kFamilies) {
        std::size_t length = std::strlen(family.prefix);
        // At most two digits may follow the prefix, which keeps n small. The length test also
        // stops the longer families from passing as fgaux: a bare "fgauxcomment" has 12
        // characters, more than 5 + 2, and ends as no class.
        if (name.compare(0, length, family.prefix) != 0 || name.size() == length || name.size() > length + 2) continue;
        int n = 0;
        for (std::size_t i = length; i < name.size(); ++i) {
            if (!IsDigit(static_cast<unsigned char>(name[i]))) return false;
            n = n * 10 + (name[i] - '0');
        }
        // A leading zero is refused, so a class has one spelling: "fgaux1" is 30, while "fgaux01"
        // and "fgaux21" end as plain identifiers.
        if (name[length] == '0' || n < 1 || n > family.count) return false;
        value = family.first + n - 1;
        return true;
    }
    return false;
}

}  // namespace

// Members are initialised in their declared order, text_ first, so p_ and end_ point into the
// reader's own string. Both stay valid because text_ is not changed afterwards.
TxKwdReader::TxKwdReader(std::string text)
    : text_(std::move(text)), p_(text_.data()), end_(text_.data() + text_.size()) {}

// There is one slot: a second Unread before the next Next replaces the first token. line_ is not
// moved back; the token carries its own line.
void TxKwdReader::Unread(KwdToken token) {
    unread_ = std::move(token);
    hasUnread_ = true;
}

// Stops at the first byte of a token or at end_. Line breaks are counted here alone, which works
// because strings stop in front of a line break. A CR is a plain blank, so CR LF counts as one
// line.
void TxKwdReader::SkipBlanksAndComments() {
    while (p_ < end_) {
        char c = *p_;
        if (c == '\n') {
            ++line_;
            ++p_;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++p_;
        } else if (c == '/' && p_ + 1 < end_ && p_[1] == '/') {
            while (p_ < end_ && *p_ != '\n') ++p_;
        } else if (c == '/' && p_ + 1 < end_ && p_[1] == '*') {
            p_ += 2;
            while (p_ < end_ && !(*p_ == '*' && p_ + 1 < end_ && p_[1] == '/')) {
                if (*p_ == '\n') ++line_;
                p_ = sjis::NextChar(p_, end_);
            }
            // An unclosed comment takes the rest of the text; adding 2 there would put p_ behind
            // end_.
            p_ = p_ < end_ ? p_ + 2 : end_;
        } else {
            return;
        }
    }
}

KwdToken TxKwdReader::Next(bool inExpression) {
    // An unread token comes back as it was first read: inExpression has no effect on it, so a '/'
    // already read as a pattern stays a String.
    if (hasUnread_) {
        hasUnread_ = false;
        return std::move(unread_);
    }
    // Taken before the blanks are skipped, while line_ is still the line of the token read last.
    // In "8 / 2" the '/' is then a division, but at the start of the next line it opens a pattern.
    int lineBefore = line_;
    SkipBlanksAndComments();
    KwdToken token;
    token.line = line_;
    // The token still has its default kind End, and further calls at the end of the text give End
    // again.
    if (p_ >= end_) return token;
    unsigned char c = static_cast<unsigned char>(*p_);
    bool division = inExpression && c == '/' && line_ == lineBefore;
    if ((c == '\'' || c == '"' || c == '/') && !division) return ReadString(static_cast<char>(c));
    if (IsDigit(c)) return ReadNumber();
    if (IsLetter(c) || c == '_') return ReadName();
    // ReadNumber takes no '.', so "1..5" reads as 1, Range, 5. A single '.' falls through to Char.
    if (c == '.' && p_ + 1 < end_ && p_[1] == '.') {
        p_ += 2;
        token.kind = KwdTokenKind::Range;
        return token;
    }
    // Any byte that opens no other token, NUL included, becomes a Char. The double-byte character
    // 0x82 0xA0 gets the code 0x82A0.
    std::size_t length = sjis::CharLength(p_, end_);
    token.kind = KwdTokenKind::Char;
    token.code = length == 2 ? (c << 8 | static_cast<unsigned char>(p_[1])) : c;
    p_ += length;
    return token;
}

// Called with p_ on the opening quote. A string without a closing quote ends at the line break and
// is still a String, only without options.
KwdToken TxKwdReader::ReadString(char quote) {
    KwdToken token;
    token.kind = KwdTokenKind::String;
    token.quote = quote;
    token.line = line_;
    const char* start = ++p_;
    // A backslash takes exactly the next character with it, so an escaped quote or backslash
    // never closes the string, and the trail byte of a double-byte character is never a backslash.
    while (p_ < end_ && *p_ != quote && *p_ != '\n' && *p_ != '\r') {
        // In 'a\'b' this step passes the backslash and the next one the quote, so the text is
        // a\'b. A backslash at the end of the line takes nothing with it, or the string would run
        // on into the next line.
        if (*p_ == '\\' && p_ + 1 < end_ && p_[1] != '\n' && p_[1] != '\r') ++p_;
        p_ = sjis::NextChar(p_, end_);
    }
    const char* stop = p_;
    // The first bytes count, cut at a character boundary.
    const char* kept = start;
    // Only the kept text is cut; p_ already stands at the closing quote, so the surplus is not
    // read as tokens. With 999 bytes kept, a double-byte character next is left out whole.
    while (kept < stop) {
        const char* next = sjis::NextChar(kept, stop);
        if (static_cast<std::size_t>(next - start) > kMaxTextBytes) break;
        kept = next;
    }
    token.text.assign(start, kept);
    if (p_ < end_ && *p_ == quote) {
        ++p_;
        // Option letters must touch the quote. A seventh letter stays unread and begins the next
        // name.
        while (p_ < end_ && token.options.size() < kMaxOptionLetters && IsLetter(static_cast<unsigned char>(*p_)))
            token.options += *p_++;
    }
    return token;
}

// Reads unsigned numbers only; a '-' in front arrives as a Char of its own. Without "0x" the
// digits are decimal even after a leading zero: "010" is 10.
KwdToken TxKwdReader::ReadNumber() {
    KwdToken token;
    token.line = line_;
    token.kind = KwdTokenKind::Number;
    bool overflow = false;
    std::int64_t value = 0;
    if (*p_ == '0' && p_ + 1 < end_ && (p_[1] == 'x' || p_[1] == 'X')) {
        p_ += 2;
        // "0x" needs at least one digit behind it; the reader then stands after the x.
        if (p_ >= end_ || !IsHexDigit(static_cast<unsigned char>(*p_))) {
            token.kind = KwdTokenKind::Error;
            token.text = "16進定数が正しくありません.";
            return token;
        }
        for (; p_ < end_ && IsHexDigit(static_cast<unsigned char>(*p_)); ++p_) {
            unsigned char d = static_cast<unsigned char>(*p_);
            int digit = IsDigit(d) ? d - '0' : (Lower(static_cast<char>(d)) - 'a' + 10);
            value = value * 16 + digit;
            // Clamping keeps value bounded however many digits follow, and the flag remembers the
            // overflow.
            if (value > kLargestLiteral) {
                overflow = true;
                value = kLargestLiteral;
            }
        }
    } else {
        for (; p_ < end_ && IsDigit(static_cast<unsigned char>(*p_)); ++p_) {
            value = value * 10 + (*p_ - '0');
            if (value > kLargestLiteral) {
                overflow = true;
                value = kLargestLiteral;
            }
        }
    }
    // Reported only after the last digit, so the tail of an overlong number is not read as a
    // second one.
    if (overflow) {
        token.kind = KwdTokenKind::Error;
        token.text = "式に誤りがあります";
        return token;
    }
    token.value = value;
    return token;
}

// The lower-cased name is tried as a table name, then as a numbered class, and is an Identifier
// when both fail. text holds the name in each case.
KwdToken TxKwdReader::ReadName() {
    KwdToken token;
    token.line = line_;
    const char* start = p_;
    while (p_ < end_ && IsNamePart(static_cast<unsigned char>(*p_))) ++p_;
    std::size_t length = static_cast<std::size_t>(p_ - start);
    // p_ is already behind the whole name, so what is cut off is dropped and does not become
    // another token.
    if (length > kMaxTextBytes) length = kMaxTextBytes;
    std::string name;
    name.reserve(length);
    for (std::size_t i = 0; i < length; ++i) name += Lower(start[i]);
    // The reserved auxiliary classes are the auxiliary ones under another name.
    static const char kReserved[] = "fgreserved";
    // "fgreserved3" becomes "fgaux3" and so 32; "fgreservedcomment2" becomes "fgauxcomment2" and
    // so 51. The token's text holds the new name too.
    if (name.compare(0, sizeof kReserved - 1, kReserved) == 0) name = "fgaux" + name.substr(sizeof kReserved - 1);

    for (const NameEntry& entry : kNames) {
        if (name != entry.name) continue;
        if (entry.keyword == KwdKeyword::None) {
            token.kind = KwdTokenKind::Number;
            token.value = entry.number;
        } else {
            token.kind = KwdTokenKind::Keyword;
            token.keyword = entry.keyword;
        }
        token.text = std::move(name);
        return token;
    }
    int value = 0;
    if (NumberedClass(name, value)) {
        token.kind = KwdTokenKind::Number;
        token.value = value;
    } else {
        token.kind = KwdTokenKind::Identifier;
    }
    token.text = std::move(name);
    return token;
}

// Lets a caller drop the rest of a statement. A '}' is given back even on the same line, so the
// block it closes can still be ended. End needs no giving back, since Next repeats it.
void TxKwdReader::SkipLine(int line) {
    while (true) {
        KwdToken token = Next();
        if (token.kind == KwdTokenKind::End) return;
        if (token.line != line || token.IsChar('}')) {
            Unread(std::move(token));
            return;
        }
    }
}

// bytes counts only when the result is Read: after a read error it may hold the part read so far.
KwdReadResult ReadKeywordFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    os::FileStatus status;
    if (!os::Files().GetStatus(path, status)) return KwdReadResult::CannotOpen;
    // Opening a pipe waits for a writer and a device may never end, so only plain files are read.
    if (status.isFolder || status.isDevice) return KwdReadResult::NotAFile;
    if (status.size > kMaxKeywordFileBytes) return KwdReadResult::TooLarge;
    std::FILE* file = os::Files().Open(path, "rb");
    if (!file) return KwdReadResult::CannotOpen;
    // The file may grow after its size was taken: the read stops one byte past the cap.
    char chunk[16384];
    bool tooLarge = false;
    // The size is tested after each chunk, so what is held passes the cap by less than one chunk.
    // A file of exactly the cap is accepted.
    for (std::size_t n; !tooLarge && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.append(chunk, n);
        tooLarge = bytes.size() > kMaxKeywordFileBytes;
    }
    // fread returns 0 both at the end and on an error, and only the open stream can tell them
    // apart, so this must come before fclose.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge) {
        bytes.clear();
        return KwdReadResult::TooLarge;
    }
    return failed ? KwdReadResult::CannotOpen : KwdReadResult::Read;
}

// The messages are string literals, so the caller frees nothing; Read gives an empty string, not
// null.
const char* KwdReadError(KwdReadResult result, bool include) {
    switch (result) {
    case KwdReadResult::Read: break;
    case KwdReadResult::CannotOpen: return include ? "インクルードファイルが開けません." : "キーワードファイルが開けません.";
    case KwdReadResult::NotAFile:
        return include ? "インクルードファイルが普通のファイルではありません."
                       : "キーワードファイルが普通のファイルではありません.";
    case KwdReadResult::TooLarge:
        return include ? "インクルードファイルが大きすぎます." : "キーワードファイルが大きすぎます.";
    }
    return "";
}
