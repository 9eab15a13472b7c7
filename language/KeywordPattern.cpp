// Keyword patterns: whole words framed only where they end in word characters, and the plain
// text a pattern matches for completion.
#include "language/KeywordPattern.h"

#include "base/Sjis.h"
#include "language/RegexCharClass.h"

#include <cstdio>

namespace {

bool IsAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void AppendCode(std::string& out, unsigned code) {
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

}  // namespace

void TxKeywordPattern::CompileWord(const std::string& text, bool matchCase) {
    RegexFlags flags = matchCase ? regex_flags::kMatchCase : 0;
    if (text.empty()) {
        CompileLiteralPattern("", flags, 0);
        return;
    }
    // The word as a regular expression: double-byte characters as they are, letters and digits
    // as they are, every other byte escaped (bytes that could pair with the next one by \x).
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::string pattern;
    const char* last = begin;
    for (const char* p = begin; p < end; p = sjis::NextChar(p, end)) {
        last = p;
        unsigned char c = static_cast<unsigned char>(*p);
        if (sjis::CharLength(p, end) == 2 && p[1] != '\0') {
            pattern.append(p, 2);
        } else if (IsAsciiAlnum(c) || c == '_' || sjis::IsHalfWidthKana(c)) {
            pattern += *p;
        } else if (c > ' ' && c < 0x7F) {
            pattern += '\\';
            pattern += *p;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            pattern += escape;
        }
    }
    bool wordFirst = IsRegexWordByte(static_cast<unsigned char>(*begin));
    bool wordLast = sjis::CharLength(last, end) == 1 && IsRegexWordByte(static_cast<unsigned char>(*last));
    if (wordFirst) pattern.insert(0, "\\<");
    if (wordLast) pattern += "\\>";
    Compile(pattern.c_str(), flags, 0);
}

bool TxKeywordPattern::GetLiteralText(std::string& out) {
    if (!completion.empty()) {
        out = completion;
        return true;
    }
    if (!(flags & kMayBeLiteral) || !IsCompiled()) return false;
    std::string text;
    for (const TxRegexNode& node : Nodes()) {
        bool once = node.min == 1 && node.max == 1;
        switch (node.kind) {
        case RegexNodeKind::Literal:
            text += node.literal;
            continue;
        case RegexNodeKind::Set:
            if (once && node.subKind == 0 && node.ranges.size() == 1 && !node.ranges[0].IsNamedClass() &&
                node.ranges[0].first == node.ranges[0].last) {
                AppendCode(text, node.ranges[0].first);
                continue;
            }
            break;
        case RegexNodeKind::WordBoundary:
        case RegexNodeKind::WordStart:
        case RegexNodeKind::WordEnd:
        case RegexNodeKind::LooseWordStart:
        case RegexNodeKind::LooseWordEnd:
        case RegexNodeKind::LineStart:
        case RegexNodeKind::LineEnd:
        case RegexNodeKind::LookAhead:
            continue;
        case RegexNodeKind::GroupOpen:
        case RegexNodeKind::GroupClose:
            // A group that matches once adds nothing of its own; a repeated one, a branch or
            // any other node means the text is not one fixed word.
            if (once) continue;
            break;
        default:
            break;
        }
        flags &= static_cast<std::uint8_t>(~kMayBeLiteral);
        return false;
    }
    out = std::move(text);
    return true;
}

std::string TxKeywordPattern::WholeWord() const {
    if (!IsCompiled()) return std::string();
    // Passed over: group 0 (matched once) around it, the word tests at both ends.
    const std::vector<TxRegexNode>& nodes = Nodes();
    std::size_t first = 0;
    std::size_t last = nodes.size();
    bool wordStart = false;
    bool wordEnd = false;
    while (first < last) {
        const TxRegexNode& head = nodes[first];
        const TxRegexNode& tail = nodes[last - 1];
        if (head.kind == RegexNodeKind::GroupOpen && head.link == head.closeIndex && head.closeIndex == last - 1 &&
            head.min == 1 && head.max == 1) {
            ++first;
            --last;
        } else if (head.kind == RegexNodeKind::WordStart && !wordStart) {
            wordStart = true;
            ++first;
        } else if (tail.kind == RegexNodeKind::WordEnd && !wordEnd) {
            wordEnd = true;
            --last;
        } else {
            break;
        }
    }
    if (!wordStart || !wordEnd || first == last) return std::string();
    std::string word;
    for (std::size_t i = first; i < last; ++i) {
        if (nodes[i].kind != RegexNodeKind::Literal) return std::string();
        word += nodes[i].literal;
    }
    for (char c : word)
        if (!IsRegexWordByte(static_cast<unsigned char>(c))) return std::string();
    return word;
}
