// Compiling regular expressions and plain search strings into node programs.
#include "language/RegexCompiler.h"

#include <algorithm>
#include <cstring>

#include "base/Sjis.h"
#include "language/FuzzyMap.h"
#include "language/FuzzyTable.h"
#include "language/RegexEscape.h"

namespace {

using Kind = RegexNodeKind;

// Turns pattern text into a flat vector of nodes inside the TxRegex it was given. CompileRegex
// walks the pattern and hands brackets, escapes, look-aheads and quantifiers to the parse methods,
// while CompilePlain takes its text character by character; both append nodes through Emit and end
// in Finish. The branches of a group are chained by node index, with open_ holding the groups not
// yet closed. quantifiable_ and literalOpen_ carry from one step to the next which node may still
// be changed. An object serves one compile, since hidden_ and plain_ are not reset on entry.
constexpr const char* kClassLetters = "wsdzkhjyWSDZKHJY";

// The lead byte goes into the high half: 0x82 0xA0 gives 0x82A0. Single bytes stay below 0x100, so
// AddChar can tell the two widths apart by value.
unsigned CodeAt(const char* p, std::size_t length) {
    unsigned char first = static_cast<unsigned char>(p[0]);
    return length == 2 ? (first << 8 | static_cast<unsigned char>(p[1])) : first;
}

// Group markers take no text themselves, so the emptiness test in CompileRegex passes over them.
bool IsGroupNode(Kind kind) {
    return kind == Kind::GroupOpen || kind == Kind::LazyGroupOpen || kind == Kind::Alternative ||
           kind == Kind::LazyAlternative || kind == Kind::GroupClose || kind == Kind::LazyGroupClose;
}

bool IsFrameNode(Kind kind) {
    return kind == Kind::WordStart || kind == Kind::WordEnd || kind == Kind::LooseWordStart ||
           kind == Kind::LooseWordEnd;
}

// Joins the new range to the last one when the two overlap or touch, so 'a'-'c' followed by
// 'd'-'f' is stored as 'a'-'f'. Earlier ranges are not looked at; the list may stay unsorted,
// which is enough for the linear test in the matcher.
void AddRange(std::vector<RegexCharRange>& ranges, RegexCharRange range) {
    if (!ranges.empty()) {
        RegexCharRange& last = ranges.back();
        // A named class keeps a class number in its last field, not a code, so it must not be
        // merged. Adding 1u widens the sum, so a range ending at 0xFFFF does not wrap round to 0.
        if (!last.IsNamedClass() && !range.IsNamedClass() && range.first <= last.last + 1u &&
            range.last + 1u >= last.first) {
            last.first = std::min(last.first, range.first);
            last.last = std::max(last.last, range.last);
            return;
        }
    }
    ranges.push_back(range);
}

// Reads a decimal count of at most 65535; false when none is there or it is too big.
bool ReadCount(const char*& p, unsigned* value) {
    if (*p < '0' || *p > '9') return false;
    unsigned v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + static_cast<unsigned>(*p - '0');
        // Tested after each digit, so v cannot overflow however long the number is. On failure p
        // stays at the digit that went over, where ApplyQuantifier finds neither ',' nor '}' and
        // refuses: "{70000}" stops at its last zero.
        if (v > 0xFFFF) return false;
        ++p;
    }
    *value = v;
    return true;
}

}  // namespace

RegexCompiler::RegexCompiler(TxRegex& re, RegexFlags flags, int terminator, int lookAheadDepth)
    : re_(re), flags_(flags), terminator_(terminator), lookAheadDepth_(lookAheadDepth) {}

// Any new node ends the current literal run, so a later character cannot be added to a node that
// is no longer last. The result is an index because the next Emit may reallocate the vector and
// leave references dangling. Setting quantifiable_ is up to the caller.
std::uint32_t RegexCompiler::Emit(Kind kind) {
    re_.nodes_.emplace_back();
    re_.nodes_.back().kind = kind;
    literalOpen_ = false;
    return static_cast<std::uint32_t>(re_.nodes_.size() - 1);
}

std::uint32_t RegexCompiler::EmitSet(std::vector<RegexCharRange> ranges, bool negated, std::uint16_t min,
                                     std::uint16_t max) {
    std::uint32_t index = Emit(Kind::Set);
    TxRegexNode& node = re_.nodes_[index];
    node.ranges = std::move(ranges);
    node.subKind = negated ? 1 : 0;
    node.min = min;
    node.max = max;
    return index;
}

// subKind holds the byte width of the last character in the literal, which ApplyQuantifier needs
// to split that character off.
std::uint32_t RegexCompiler::EmitLiteral(const char* bytes, std::size_t length) {
    std::uint32_t index = Emit(Kind::Literal);
    re_.nodes_[index].literal.assign(bytes, length);
    re_.nodes_[index].subKind = static_cast<std::uint8_t>(length);
    return index;
}

// Group 0 wraps a whole regular expression and does not count as nesting. A plain search has no
// group 0, so there each open group counts.
std::size_t RegexCompiler::NestedGroups() const { return plain_ || open_.empty() ? open_.size() : open_.size() - 1; }

// Hidden groups take a number like the others, in the order of their opening; Finish builds the
// map that leaves them out. The limit is not applied when no group is open, so group 0 always
// succeeds. Clearing quantifiable_ makes "(*" an error.
bool RegexCompiler::OpenNewGroup(bool hidden) {
    if (!open_.empty() && NestedGroups() >= kMaxNestedGroups) return false;
    std::uint32_t number = static_cast<std::uint32_t>(hidden_.size());
    hidden_.push_back(hidden);
    std::uint32_t index = Emit(Kind::GroupOpen);
    re_.nodes_[index].group = number;
    open_.push_back(OpenGroup{number, index, index});
    quantifiable_ = -1;
    return true;
}

// Hooks the new branch to the previous one and becomes the end of the chain, which
// CloseInnermostGroup later ties to the closing node.
void RegexCompiler::AddAlternative() {
    OpenGroup& group = open_.back();
    std::uint32_t index = Emit(Kind::Alternative);
    re_.nodes_[index].group = group.number;
    re_.nodes_[group.lastBranch].link = index;
    group.lastBranch = index;
    quantifiable_ = -1;
}

// Completes the chain open, alternatives, close. For "(a|b)" with the group opened at node 1, the
// nodes are 1 open, 2 'a', 3 alternative, 4 'b', 5 close, and the links run 1 to 3 to 5. The
// closing node becomes quantifiable, so a following quantifier repeats the whole group.
std::uint32_t RegexCompiler::CloseInnermostGroup() {
    OpenGroup group = open_.back();
    open_.pop_back();
    std::uint32_t close = Emit(Kind::GroupClose);
    std::vector<TxRegexNode>& nodes = re_.nodes_;
    nodes[close].group = group.number;
    nodes[group.lastBranch].link = close;
    // Each node of the chain learns both ends of its group, so the matcher can go from any branch
    // straight to the closing node. The walk stops at the closing node before its link is read.
    for (std::uint32_t i = group.openIndex;; i = nodes[i].link) {
        nodes[i].openIndex = group.openIndex;
        nodes[i].closeIndex = close;
        if (i == close) break;
    }
    nodes[close].link = 0;
    quantifiable_ = close;
    return close;
}

void RegexCompiler::AddChar(unsigned code) {
    char bytes[2];
    std::size_t width = 1;
    if (code > 0xFF) {
        bytes[0] = static_cast<char>(code >> 8);
        bytes[1] = static_cast<char>(code & 0xFF);
        width = 2;
    } else {
        bytes[0] = static_cast<char>(code);
    }
    std::vector<TxRegexNode>& nodes = re_.nodes_;
    // A literal holds at most 8 bytes and a longer run goes on in a new node: "abcdefghij" becomes
    // "abcdefgh" and "ij". A double-byte character is not split, because the test counts its full
    // width.
    if (literalOpen_ && nodes.back().literal.size() + width <= 8) {
        nodes.back().literal.append(bytes, width);
        nodes.back().subKind = static_cast<std::uint8_t>(width);
    } else {
        EmitLiteral(bytes, width);
    }
    // A lone lead byte stands alone, so that it never joins the next character into a pair.
    literalOpen_ = !(width == 1 && sjis::IsLeadByte(static_cast<unsigned char>(code)));
    quantifiable_ = static_cast<long>(nodes.size() - 1);
}

// p already stands after the character and moves on by one more byte when a voicing mark is taken
// with it. Line breaks are dealt with before fuzzy lookup. False comes back only when the group
// that EmitEquivalence needs would nest too deep.
bool RegexCompiler::AddLiteralCode(unsigned code, const char*& p) {
    if ((flags_ & regex_flags::kMultiLine) && (code == '\r' || code == '\n')) {
        std::vector<TxRegexNode>& nodes = re_.nodes_;
        // A carriage return emits subKind 1 and a line feed 2; a line feed right after a carriage
        // return turns that node into 3, so the two match as one CR LF and not as separate breaks.
        if (code == '\n' && !nodes.empty() && nodes.back().kind == Kind::LineBreak && nodes.back().subKind == 1) {
            nodes.back().subKind = 3;
        } else {
            std::uint32_t index = Emit(Kind::LineBreak);
            nodes[index].subKind = code == '\r' ? 1 : 2;
        }
        re_.state_ |= TxRegex::kHasLineBreak;
        quantifiable_ = -1;
        return true;
    }
    if (fuzzy_) {
        unsigned char next = static_cast<unsigned char>(*p);
        // The pair is looked for before the single kana; otherwise the kana would be replaced by
        // its own class and the mark left over as a separate character.
        if (code <= 0xFF && IsVoicedKanaPair(static_cast<unsigned char>(code), next)) {
            // The pair is one character under every bit: its own class, or itself alone.
            const char pair[3] = {static_cast<char>(code), static_cast<char>(next), '\0'};
            const char* pairClass = fuzzy_->Lookup(static_cast<std::uint16_t>(code << 8 | next));
            ++p;
            return EmitEquivalence(pairClass ? pairClass : pair);
        }
        if (const char* charClass = fuzzy_->Lookup(static_cast<std::uint16_t>(code))) return EmitEquivalence(charClass);
    }
    AddChar(code);
    return true;
}

// Splits the class text into voiced pairs and ordinary characters. Without pairs one set is
// enough; with pairs the result is a hidden group with a branch for each pair and a last branch
// for the set.
bool RegexCompiler::EmitEquivalence(const char* classText) {
    std::vector<std::string> pairs;
    std::vector<unsigned> codes;
    for (const char* c = classText; *c != '\0';) {
        unsigned char first = static_cast<unsigned char>(c[0]);
        if (IsVoicedKanaPair(first, static_cast<unsigned char>(c[1]))) {
            pairs.emplace_back(c, 2);
            c += 2;
            continue;
        }
        std::size_t length = sjis::CharLength(c);
        codes.push_back(CodeAt(c, length));
        c += length;
    }
    std::sort(codes.begin(), codes.end());
    std::vector<RegexCharRange> ranges;
    for (unsigned code : codes) {
        // The codes are sorted, so a duplicate or the next code in line extends the last range:
        // 0x41, 0x41, 0x42, 0x50 become 0x41-0x42 and 0x50.
        if (!ranges.empty() && code <= ranges.back().last + 1u) {
            ranges.back().last = static_cast<std::uint16_t>(std::max<unsigned>(ranges.back().last, code));
        } else if (ranges.size() < rangeLimit_) {
            ranges.push_back(RegexCharRange{static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(code)});
        }
    }
    if (pairs.empty()) {
        quantifiable_ = EmitSet(std::move(ranges), false, 1, 1);
        return true;
    }
    // A half-width kana with its voicing mark is two bytes that no set holds: one branch each,
    // wherever it stands in the class.
    if (!OpenNewGroup(true)) return false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) AddAlternative();
        EmitLiteral(pairs[i].data(), 2);
    }
    if (!ranges.empty()) {
        AddAlternative();
        EmitSet(std::move(ranges), false, 1, 1);
    }
    CloseInnermostGroup();
    return true;
}

// p stands at the quantifier character. Bounds start as those of '*', and the other forms change
// them. It fails when nothing can be repeated: at the start, after '(' or '|', after an anchor, or
// after another quantifier, since quantifiable_ is cleared below.
bool RegexCompiler::ApplyQuantifier(const char*& p) {
    if (quantifiable_ < 0) return false;
    unsigned min = 0;
    unsigned max = kRegexUnbounded;
    char c = *p++;
    if (c == '+') {
        min = 1;
    } else if (c == '?') {
        max = 1;
    } else if (c == '{') {
        // Either bound may be absent but not both: "{3}" is 3 to 3, "{3,}" has no upper limit,
        // "{,5}" is 0 to 5, while "{}" and "{,}" are errors.
        bool hasMin = ReadCount(p, &min);
        if (*p == '}') {
            if (!hasMin) return false;
            max = min;
        } else if (*p == ',') {
            ++p;
            bool hasMax = ReadCount(p, &max);
            if (!hasMin && !hasMax) return false;
            if (!hasMax) max = kRegexUnbounded;
            if (*p != '}') return false;
        } else {
            return false;
        }
        ++p;
        // A repetition that allows no character at all, such as "{0}", is refused, and so is a
        // reversed one such as "{3,2}".
        if (max < 1 || max < min) return false;
    }
    bool lazy = false;
    if (*p == '?') {
        ++p;
        // With equal bounds there is no choice to make, so the '?' of "a{3}?" is consumed and the
        // greedy node kept.
        lazy = min != max;
    }
    std::vector<TxRegexNode>& nodes = re_.nodes_;
    std::uint32_t index = static_cast<std::uint32_t>(quantifiable_);
    quantifiable_ = -1;
    if (nodes[index].kind == Kind::Literal) {
        // Only the last character of a literal run repeats.
        TxRegexNode& literal = nodes[index];
        std::size_t width = literal.subKind;
        std::size_t at = literal.literal.size() - width;
        unsigned code = CodeAt(literal.literal.data() + at, width);
        std::vector<RegexCharRange> single{{static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(code)}};
        // A literal of one character is changed into a set in place. A longer one loses its last
        // character to a new set: "abc*" becomes the literal "ab" and a set of 'c'.
        if (at == 0) {
            literal.kind = Kind::Set;
            literal.literal.clear();
            literal.ranges = std::move(single);
            // In a literal this field was the character width, and 1 left over from it would make
            // the set negated.
            literal.subKind = 0;
        } else {
            literal.literal.resize(at);
            index = EmitSet(std::move(single), false, 1, 1);
        }
        // The change in place does not go through Emit, so the run must be closed here, or the
        // next character would be appended to a node that is now a set.
        literalOpen_ = false;
    }
    // Fetched only now, because EmitSet above may have moved the nodes.
    TxRegexNode& node = nodes[index];
    if (node.kind == Kind::GroupClose) {
        std::uint32_t open = node.openIndex;
        // Both ends carry the bounds, since the matcher reads them from the opening node when it
        // enters an iteration and from the closing node when one is complete.
        nodes[open].min = nodes[index].min = static_cast<std::uint16_t>(min);
        nodes[open].max = nodes[index].max = static_cast<std::uint16_t>(max);
        if (lazy) {
            for (std::uint32_t i = open;; i = nodes[i].link) {
                // Relies on each lazy kind standing directly after its greedy kind in
                // RegexNodeKind. Opening node, alternatives and closing node all change together.
                nodes[i].kind = static_cast<Kind>(static_cast<int>(nodes[i].kind) + 1);
                if (i == index) break;
            }
        }
        return true;
    }
    node.min = static_cast<std::uint16_t>(min);
    node.max = static_cast<std::uint16_t>(max);
    if (lazy) node.kind = static_cast<Kind>(static_cast<int>(node.kind) + 1);
    return true;
}

// p stands at '[' and is moved past the bracket only on success. Classes and single characters are
// gathered into one list of ranges, which becomes one set node; negation is kept as a flag on that
// node.
bool RegexCompiler::ParseBracket(const char*& p) {
    const char* q = p + 1;
    if (*q == ']') {
        // '[]' is empty: nothing is emitted, so nothing is left to quantify.
        p = q + 1;
        quantifiable_ = -1;
        return true;
    }
    bool negated = false;
    if (*q == '^') {
        // "[^]" excludes nothing and therefore takes any character, line breaks included, which
        // '.' does not.
        if (q[1] == ']') {
            p = q + 2;
            quantifiable_ = EmitSet({{0, 0xFFFF}}, false, 1, 1);
            return true;
        }
        negated = true;
        ++q;
    }
    std::vector<RegexCharRange> ranges;
    for (;;) {
        if (*q == '\0' || ranges.size() > kMaxBracketRanges) return false;
        if (*q == ']') {
            ++q;
            break;
        }
        bool isChar = true;
        unsigned code = 0;
        std::size_t nameLength = 0;
        std::vector<RegexCharRange> named;
        if (*q == '\\') {
            // The NUL must be ruled out before strchr, which would find it as the end of
            // kClassLetters.
            if (q[1] == '\0') return false;
            if (std::strchr(kClassLetters, q[1])) {
                for (const RegexCharRange& range : *RegexClassRanges(q[1])) AddRange(ranges, range);
                q += 2;
                // A class cannot begin a range, so in "[\w-z]" the '-' is an ordinary character.
                isChar = false;
            } else {
                const char* cursor = q + 1;
                int value = 0;
                ParseEscape(cursor, &value, false);
                code = static_cast<unsigned>(value);
                q = cursor;
            }
        } else if (*q == '[' && MatchBracketName(q, &nameLength, &named)) {
            for (const RegexCharRange& range : named) AddRange(ranges, range);
            q += nameLength;
            isChar = false;
        } else {
            std::size_t length = sjis::CharLength(q);
            code = CodeAt(q, length);
            q += length;
        }
        if (!isChar) continue;
        unsigned last = code;
        // A '-' right before the closing bracket is itself a member: "[a-]" holds 'a' and '-'.
        if (*q == '-' && q[1] != ']' && q[1] != '\0') {
            ++q;
            if (*q == '\\') {
                const char* cursor = q + 1;
                int value = 0;
                // After '-' an escape is read as a character even when it is a class letter, so
                // "[a-\w]" ends at 'w'.
                if (!ParseEscape(cursor, &value, false)) return false;
                last = static_cast<unsigned>(value);
                q = cursor;
            } else {
                std::size_t length = sjis::CharLength(q);
                last = CodeAt(q, length);
                q += length;
            }
            if (last < code) return false;
        }
        AddRange(ranges, RegexCharRange{static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(last)});
    }
    if (ranges.size() > kMaxBracketRanges) return false;
    p = q;
    quantifiable_ = EmitSet(std::move(ranges), negated, 1, 1);
    return true;
}

// p stands at the backslash. Sequences that leave the switch by break take no quantifier; class
// letters and single characters return from the default case and may be repeated.
bool RegexCompiler::ParseEscapeSequence(const char*& p) {
    char c = p[1];
    if (c == '\0') return false;
    std::vector<RegexCharRange> letters{{'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
    std::vector<RegexCharRange> word{{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
    switch (c) {
    case '<': Emit(Kind::WordStart); break;
    case '>': Emit(Kind::WordEnd); break;
    case 'b':
    case 'B': re_.nodes_[Emit(Kind::WordBoundary)].boundary = c == 'b'; break;
    case 'n':
        if (flags_ & regex_flags::kMultiLine) {
            Emit(Kind::LineBreak);
            re_.state_ |= TxRegex::kHasLineBreak;
        } else {
            AddChar('\n');
        }
        break;
    case 'i':
        Emit(Kind::WordStart);
        EmitSet(letters, false, 1, 1);
        EmitSet(word, false, 0, kRegexUnbounded);
        Emit(Kind::WordEnd);
        break;
    // An identifier, optional blanks and tabs, then a colon, as in "done :".
    case 'l':
        Emit(Kind::WordStart);
        EmitSet(letters, false, 1, 1);
        EmitSet(word, false, 0, kRegexUnbounded);
        EmitSet({{'\t', '\t'}, {' ', ' '}}, false, 0, kRegexUnbounded);
        EmitLiteral(":", 1);
        break;
    // A double-quoted string with backslash escapes: a quote, ordinary characters, then any number
    // of groups made of a backslash, one character and more ordinary characters, then the closing
    // quote. The plain set excludes the backslash, so there is one way to divide the text between
    // set and group.
    case 'q': {
        std::vector<RegexCharRange> plainChars{{'"', '"'}, {'\\', '\\'}};
        EmitLiteral("\"", 1);
        EmitSet(plainChars, true, 0, kRegexUnbounded);
        if (!OpenNewGroup(true)) return false;
        EmitLiteral("\\", 1);
        Emit(Kind::Any);
        EmitSet(plainChars, true, 0, kRegexUnbounded);
        std::uint32_t close = CloseInnermostGroup();
        std::vector<TxRegexNode>& nodes = re_.nodes_;
        // The group is made repeatable directly on both ends, as ApplyQuantifier would do for '*'.
        nodes[close].min = nodes[nodes[close].openIndex].min = 0;
        nodes[close].max = nodes[nodes[close].openIndex].max = kRegexUnbounded;
        EmitLiteral("\"", 1);
        break;
    }
    default:
        if (std::strchr(kClassLetters, c)) {
            // An upper-case letter uses the ranges of its lower-case partner with the set negated:
            // "\D" is "\d" turned round.
            bool negated = c >= 'A' && c <= 'Z';
            char lower = negated ? static_cast<char>(c - 'A' + 'a') : c;
            p += 2;
            quantifiable_ = EmitSet(*RegexClassRanges(lower), negated, 1, 1);
            return true;
        }
        const char* cursor = p + 1;
        int value = 0;
        ParseEscape(cursor, &value, false);
        p = cursor;
        // An escaped character takes the same path as a typed one, so with kMultiLine "\x0A"
        // becomes a line break node. p has to be past the escape first, because the next byte may
        // be a voicing mark.
        return AddLiteralCode(static_cast<unsigned>(value), p);
    }
    p += 2;
    quantifiable_ = -1;
    return true;
}

// The inner pattern is compiled by a compiler of its own into a TxRegex owned by the node, with
// its own groups. Word frames and option letters are switched off there because they belong to the
// pattern as a whole.
bool RegexCompiler::ParseLookAhead(const char*& p) {
    if (lookAheadDepth_ + 1 > kMaxLookAheadDepth) return false;
    bool negative = p[2] == '!';
    auto nested = std::make_unique<TxRegex>();
    RegexFlags nestedFlags =
        flags_ & ~(regex_flags::kWholeWord | regex_flags::kOptionLetters | regex_flags::kLooseWord);
    RegexCompiler compiler(*nested, nestedFlags, ')', lookAheadDepth_ + 1);
    bool terminated = false;
    const char* after = compiler.CompileRegex(p + 3, &terminated);
    // An unclosed look-ahead is an error, and so is an empty one, for which CompileRegex returns
    // null.
    if (!after || !terminated) return false;
    if (nested->state_ & TxRegex::kHasLineBreak) re_.state_ |= TxRegex::kHasLineBreak;
    std::uint32_t index = Emit(Kind::LookAhead);
    re_.nodes_[index].lookAhead = std::move(nested);
    re_.nodes_[index].subKind = negative ? 1 : 0;
    p = after;
    quantifiable_ = -1;
    return true;
}

// Only 'i', 'g' and 'f' change anything; the other listed letters are skipped. The result is the
// first position that holds none of them, so the NUL ends the loop too.
const char* RegexCompiler::ReadOptionLetters(const char* p) {
    for (;; ++p) {
        switch (*p) {
        case 'i': re_.matchCase_ = 0; break;
        case 'g': re_.state_ |= TxRegex::kOptionG; break;
        case 'f': re_.state_ |= TxRegex::kOptionF; break;
        case 'I': case 'Z': case 'K': case 'S': case 'P': case 'M': case 'O': case 'E': case 'J': case 'A': break;
        default: return p;
        }
    }
}

const char* RegexCompiler::CompileRegex(const char* pattern, bool* terminated) {
    *terminated = false;
    re_.Clear();
    if (!pattern) return nullptr;
    re_.matchCase_ = (flags_ & regex_flags::kMatchCase) ? 1 : 0;
    fuzzy_ = GetFuzzyMap(flags_);
    re_.joinVoicedKana_ = fuzzy_ != nullptr;
    rangeLimit_ = 128;
    if (flags_ & regex_flags::kWholeWord) {
        Emit(Kind::WordStart);
    } else if (flags_ & regex_flags::kLooseWord) {
        Emit(Kind::LooseWordStart);
    }
    // The word frame nodes stay outside group 0, so they apply to each top-level branch and not
    // just to the first or last.
    OpenNewGroup(false);
    const char* p = pattern;
    bool branchStart = true;
    bool ok = true;
    while (ok) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\0') break;
        // Inside a look-ahead the ')' ends the pattern only when no inner group is open: in
        // "(?=(a)b)" the first one closes the group.
        if (terminator_ != 0 && c == static_cast<unsigned char>(terminator_) &&
            !(terminator_ == ')' && open_.size() > 1)) {
            ++p;
            *terminated = true;
            break;
        }
        bool wasBranchStart = branchStart;
        branchStart = false;
        std::size_t length = sjis::CharLength(p);
        // Both bytes are taken before the switch is reached, so a trail byte such as 0x5C is not
        // mistaken for a backslash.
        if (length == 2) {
            unsigned code = CodeAt(p, 2);
            p += 2;
            ok = AddLiteralCode(code, p);
            continue;
        }
        switch (c) {
        // An anchor only at the start of the pattern, a group or a branch. In "a^b" it is an
        // ordinary character.
        case '^':
            ++p;
            if (wasBranchStart) {
                Emit(Kind::LineStart);
                quantifiable_ = -1;
            } else {
                ok = AddLiteralCode('^', p);
            }
            break;
        case '$': {
            unsigned char next = static_cast<unsigned char>(p[1]);
            // An anchor only where a branch, a group or the pattern ends. In "a$b" it is an
            // ordinary character.
            bool atEnd = next == '\0' || next == '|' || next == ')' ||
                         (terminator_ != 0 && next == static_cast<unsigned char>(terminator_));
            ++p;
            if (atEnd) {
                Emit(Kind::LineEnd);
                quantifiable_ = -1;
            } else {
                ok = AddLiteralCode('$', p);
            }
            break;
        }
        case '.':
            ++p;
            quantifiable_ = Emit(Kind::Any);
            break;
        case '(':
            if (p[1] == '?' && (p[2] == '=' || p[2] == '!')) {
                ok = ParseLookAhead(p);
            } else {
                // Any other "(?" opens a normal group, and the '?' then fails as a quantifier with
                // nothing to repeat.
                bool hidden = p[1] == '?' && p[2] == ':';
                p += hidden ? 3 : 1;
                ok = OpenNewGroup(hidden);
                branchStart = true;
            }
            break;
        case '|':
            ++p;
            AddAlternative();
            branchStart = true;
            break;
        case ')':
            if (open_.size() <= 1) {
                ok = false;
                break;
            }
            ++p;
            CloseInnermostGroup();
            break;
        case '*':
        case '+':
        case '?':
        case '{':
            ok = ApplyQuantifier(p);
            break;
        case '[':
            ok = ParseBracket(p);
            break;
        case '\\':
            ok = ParseEscapeSequence(p);
            break;
        default:
            ++p;
            ok = AddLiteralCode(c, p);
            break;
        }
    }
    // More than one open group means a missing ')'. Clearing leaves no half-built program behind.
    if (!ok || open_.size() != 1) {
        re_.Clear();
        return nullptr;
    }
    CloseInnermostGroup();
    if (flags_ & regex_flags::kWholeWord) {
        Emit(Kind::WordEnd);
    } else if (flags_ & regex_flags::kLooseWord) {
        Emit(Kind::LooseWordEnd);
    }
    // A pattern that names no text or position beyond groups and word edges, such as "()" or "|",
    // is treated as an error.
    bool empty = std::all_of(re_.nodes_.begin(), re_.nodes_.end(),
                             [](const TxRegexNode& node) { return IsGroupNode(node.kind) || IsFrameNode(node.kind); });
    if (empty) {
        re_.Clear();
        return nullptr;
    }
    if (flags_ & regex_flags::kOptionLetters) p = ReadOptionLetters(p);
    Finish();
    return p;
}

// Null text counts as empty. No group 0 is opened, and plain_ is set before any node is added so
// that NestedGroups counts accordingly.
const char* RegexCompiler::CompilePlain(const char* text) {
    re_.Clear();
    plain_ = true;
    re_.matchCase_ = (flags_ & regex_flags::kMatchCase) ? 1 : 0;
    fuzzy_ = GetFuzzyMap(flags_);
    re_.joinVoicedKana_ = fuzzy_ != nullptr;
    rangeLimit_ = 16;
    if (flags_ & regex_flags::kWholeWord) {
        Emit(Kind::WordStart);
    } else if (flags_ & regex_flags::kLooseWord) {
        Emit(Kind::LooseWordStart);
    }
    const char* p = text ? text : "";
    while (*p != '\0') {
        std::size_t length = sjis::CharLength(p);
        if (length == 1 && terminator_ != 0 && *p == static_cast<char>(terminator_)) {
            ++p;
            break;
        }
        unsigned code = CodeAt(p, length);
        p += length;
        // A backslash at the very end has nothing to escape and stays a backslash, since
        // ParseEscape then returns false.
        if (length == 1 && code == '\\' && (flags_ & regex_flags::kPlainEscapes)) {
            int value = 0;
            if (ParseEscape(p, &value, false)) code = static_cast<unsigned>(value);
        }
        // The result can be ignored: no group is open between two characters here, so a hidden
        // group is not refused.
        AddLiteralCode(code, p);
    }
    if (flags_ & regex_flags::kWholeWord) {
        Emit(Kind::WordEnd);
    } else if (flags_ & regex_flags::kLooseWord) {
        Emit(Kind::LooseWordEnd);
    }
    if ((flags_ & regex_flags::kOptionLetters) && *p == 'i') {
        re_.matchCase_ = 0;
        ++p;
    }
    Finish();
    return p;
}

// Sizes the capture list by all groups, hidden ones included. The map leads from visible numbers
// to real ones and stays empty without hidden groups: "(?:a)(b)" gives 0 and 2, as group 1 is
// hidden. Analyze needs the finished nodes, so it comes last, before the program is marked as
// compiled.
void RegexCompiler::Finish() {
    re_.hiddenGroupCount_ = static_cast<int>(std::count(hidden_.begin(), hidden_.end(), true));
    re_.groups_.assign(hidden_.size(), RegexGroup{});
    re_.captureMap_.clear();
    if (re_.hiddenGroupCount_ > 0) {
        for (std::size_t i = 0; i < hidden_.size(); ++i) {
            if (!hidden_[i]) re_.captureMap_.push_back(static_cast<int>(i));
        }
    }
    re_.Analyze(!plain_);
    re_.state_ |= TxRegex::kCompiled;
}
