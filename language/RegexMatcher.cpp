// Running a node program: the backtracking matcher with greedy and lazy repetition, groups and
// look-ahead, and the search loop around it.
#include "language/RegexMatcher.h"

#include <cstring>
#include <limits>

#include "base/Sjis.h"
#include "language/FuzzyTable.h"

namespace {

using Kind = RegexNodeKind;

// Runs a node program against Shift-JIS text. SearchFrom picks start positions, passing over those
// that cannot begin a match, and MatchAt tries a single one; both call RegexMatcher::Run. Run goes
// forward through the nodes and leaves an entry on stack_ for each choice it could make
// differently, and Backtrack resumes from the newest entry when a node fails. Captures live in the
// groups_ of the TxRegex and iteration counts in counters_ by nesting depth. One step budget
// covers a whole search, look-aheads included. PrepareRegexSets must have filled the byte tables
// before sets are matched.
std::uint32_t Limit(std::uint16_t max) {
    return max == kRegexUnbounded ? std::numeric_limits<std::uint32_t>::max() : max;
}

// The code of the character at p (p before end) and its length.
unsigned ReadChar(const char* p, const char* end, std::size_t* length) {
    std::size_t n = sjis::CharLength(p, end);
    *length = n;
    unsigned char first = static_cast<unsigned char>(p[0]);
    return n == 2 ? (first << 8 | static_cast<unsigned char>(p[1])) : first;
}

bool IsAsciiLetter(unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Under fuzzy search a half-width kana with its voicing mark is one character of the text.
bool PairAt(bool join, const char* p, const char* end) {
    // The mark is tested here first: most bytes are no mark, and the table is a call away.
    return join && end - p >= 2 && (p[1] == '\xDE' || p[1] == '\xDF') &&
           IsVoicedKanaPair(static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]));
}

// The start of the character that ends at p (low a boundary before it), a voiced pair as one.
const char* PrevTextChar(bool join, const char* low, const char* p) {
    const char* q = RegexPrevCharStart(low, p);
    // The byte before the mark must start a character itself. In 0x82 0xB6 0xDE the 0xB6 is a
    // trail byte, so it makes no pair with the mark.
    if (join && q > low && PairAt(true, q - 1, p) && RegexPrevCharStart(low, q) == q - 1) return q - 1;
    return q;
}

// Whether p stands between a half-width kana and its voicing mark (low a boundary before p).
bool InsideVoicedPair(bool join, const char* low, const char* p, const char* end) {
    return p > low && PairAt(join, p - 1, end) && RegexPrevCharStart(low, p) == p - 1;
}

// The table has one bit for each byte value: 0x41 is bit 1 of element 8.
bool HasByte(const TxRegexNode& node, char byte) {
    const unsigned char b = static_cast<unsigned char>(byte);
    return (node.singleBytes[b >> 3] >> (b & 7)) & 1;
}

bool RangesContain(const std::vector<RegexCharRange>& ranges, unsigned code) {
    for (const RegexCharRange& range : ranges) {
        if (range.IsNamedClass()) {
            // For a named class the last field holds the class to ask for, not the end of a range.
            if (IsCharClass(code, range.last)) return true;
        } else if (code >= range.first && code <= range.last) {
            return true;
        }
    }
    return false;
}

// Avoids a negative difference, which would turn into a huge unsigned size.
std::size_t Remaining(const char* pos, const char* end) { return pos < end ? static_cast<std::size_t>(end - pos) : 0; }

bool WordBefore(const char* pos, const RegexMatchContext& context) {
    return pos <= context.textEnd && TxRegex::WordCharBefore(pos, context.textStart);
}

bool WordAfter(const char* pos, const RegexMatchContext& context) {
    return pos < context.textEnd && IsRegexWordByte(static_cast<unsigned char>(*pos));
}

bool LiteralMatches(const TxRegexNode& node, bool matchCase, bool join, const char* pos, const char* end) {
    const std::string& bytes = node.literal;
    // Pattern and text advance by the same widths, so this one test covers all reads in the loop.
    if (Remaining(pos, end) < bytes.size()) return false;
    const char* p = bytes.data();
    const char* patternEnd = p + bytes.size();
    std::size_t length = 0;
    while (p < patternEnd) {
        length = sjis::CharLength(p, patternEnd);
        unsigned char pb = static_cast<unsigned char>(*p);
        if (length == 2) {
            // Double-byte characters must be equal byte for byte; case is folded for ASCII letters
            // alone.
            if (pos[0] != p[0] || pos[1] != p[1]) return false;
        } else {
            unsigned char tb = static_cast<unsigned char>(*pos);
            // Flipping 0x20 switches the case of an ASCII letter: 0x41 and 0x61. The letter test
            // is needed because the same flip would make '[' equal to '{'.
            if (tb != pb && !(!matchCase && IsAsciiLetter(pb) && tb == (pb ^ 0x20))) return false;
            // A lone lead byte must not take the first half of a double-byte character.
            if (sjis::IsLeadByte(pb) && sjis::CharLength(pos, end) != 1) return false;
        }
        p += length;
        pos += length;
    }
    // Nor may it take a half-width kana without the voicing mark that follows.
    return !(length == 1 && PairAt(join, pos - 1, end));
}

// The bytes at p against the literal, ASCII letters of either case unless matchCase (a superset
// of what the matcher takes, so a miss rules a match out).
bool EqualBytes(const char* p, const std::string& literal, bool matchCase) {
    // The caller must make sure that literal.size() bytes can be read at p.
    for (std::size_t i = 0; i < literal.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(p[i]);
        unsigned char b = static_cast<unsigned char>(literal[i]);
        if (a != b && (matchCase || !IsAsciiLetter(b) || a != (b ^ 0x20))) return false;
    }
    return true;
}

bool SetHolds(const TxRegexNode& node, bool matchCase, unsigned code) {
    bool negated = node.subKind == 1;
    bool inside = RangesContain(node.ranges, code);
    if (!matchCase && IsAsciiLetter(code)) {
        // With case ignored, "[^a]" refuses 'A' as well as 'a', and "[a]" takes both.
        bool other = RangesContain(node.ranges, code ^ 0x20);
        // Folding: a plain set takes either case, a negated set only when neither case is listed.
        return negated ? !(inside || other) : (inside || other);
    }
    return negated ? !inside : inside;
}

}  // namespace

// Needs p > low, with low at a character boundary. Lead and trail values overlap, so the byte
// before p does not tell by itself what it is; the run of lead bytes before it is counted instead.
// For 0x83 0x5C the distance from b to p is 2, so the character starts at p - 2; for 0x83 0x83
// 0x41 it is 3, and the last byte stands alone.
const char* RegexPrevCharStart(const char* low, const char* p) {
    const char* last = p - 1;
    if (*last == '\0' || last == low) return last;
    const char* b = last;
    while (b > low && sjis::IsLeadByte(static_cast<unsigned char>(b[-1]))) --b;
    // Bytes b .. last-1 are lead bytes after a boundary, so they pair up from b.
    return (p - b) % 2 == 0 ? p - 2 : p - 1;
}

bool TxRegex::WordCharBefore(const char* pos, const char* textStart) {
    if (pos <= textStart) return false;
    // A word byte is ASCII, so the character before is a word character only when it is that byte alone.
    if (!IsRegexWordByte(static_cast<unsigned char>(pos[-1]))) return false;
    return RegexPrevCharStart(textStart, pos) == pos - 1;
}

// Works out each single-byte answer in advance, with negation and case folding already applied.
// The tables must be made again when ranges, negation or matchCase change, because the matcher
// reads the bits without checking them.
void PrepareRegexSets(std::vector<TxRegexNode>& nodes, bool matchCase) {
    for (TxRegexNode& node : nodes) {
        if (node.kind != Kind::Set && node.kind != Kind::LazySet) continue;
        std::memset(node.singleBytes, 0, sizeof node.singleBytes);
        for (unsigned b = 0; b < 256; ++b) {
            if (SetHolds(node, matchCase, b)) node.singleBytes[b >> 3] |= static_cast<std::uint8_t>(1u << (b & 7));
        }
    }
}

bool RegexMatcher::SetContains(const TxRegex& re, const TxRegexNode& node, unsigned code) const {
    // Codes from 256 up have no bit in the table and are tested against the ranges each time.
    if (code < 256) return (node.singleBytes[code >> 3] >> (code & 7)) & 1;
    return SetHolds(node, re.matchCase_ != 0, code);
}

// Tells whether the node takes the one character at p, which must lie before end. The length is
// set even when the answer is no.
bool RegexMatcher::TakesChar(const TxRegex& re, const TxRegexNode& node, const char* p, const char* end,
                             std::size_t* length) const {
    const bool any = node.kind == Kind::Any || node.kind == Kind::LazyAny;
    if (PairAt(re.joinVoicedKana_, p, end)) {
        *length = 2;
        // A set takes the pair when it holds both of its bytes.
        return any || (HasByte(node, p[0]) && HasByte(node, p[1]));
    }
    unsigned code = ReadChar(p, end, length);
    return any ? (code != '\r' && code != '\n') : SetContains(re, node, code);
}

void RegexMatcher::KeepGroupForBacktrack(const TxRegex& re, std::uint32_t group, int depth) {
    // An earlier capture of the group (from an enclosing repetition) must come back when this
    // attempt at the group is undone.
    if (stack_.empty()) return;
    const RegexGroup& kept = re.groups_[group];
    // The count of 0 goes back into counters_ at this depth, matching the value the opening node
    // has just set.
    stack_.push_back(Entry{kRestoreGroup, depth, group, kept.start, kept.end, 0, nullptr, nullptr});
}

// Begins one greedy iteration at the first branch and leaves an entry for the alternative. That
// entry names the next branch, or the closing node when there is just one branch, which stands for
// leaving the group.
void RegexMatcher::EnterIteration(TxRegex& re, const TxRegexNode& open, const char* pos, int depth) {
    RegexGroup& group = re.groups_[open.group];
    bool moreBranches = open.link != open.closeIndex;
    // With a single branch the only alternative is to leave, and that is allowed only once the
    // minimum is reached. For "(a)*" the count 0 meets the minimum 0, so the group may be passed
    // without taking anything.
    if (moreBranches || counters_[depth] >= open.min) {
        // The capture of the previous iteration travels in the entry, since the lines below
        // overwrite it.
        stack_.push_back(Entry{kNextBranch, depth, open.link, pos, nullptr, 0, group.start, group.end});
    }
    group.start = pos;
    group.end = nullptr;
}

// Returns the end of the match, or null. Null also stands for a spent budget, so callers look at
// budget->exhausted to tell the two apart. When leadingRunEnd is given, it receives the place
// where the greedy run of node 1 stopped, even if the match fails.
const char* RegexMatcher::Run(TxRegex& re, const char* start, const RegexMatchContext& context,
                              const char** leadingRunEnd) {
    for (RegexGroup& group : re.groups_) group = RegexGroup{};
    const std::vector<TxRegexNode>& nodes = re.nodes_;
    const std::uint32_t count = static_cast<std::uint32_t>(nodes.size());
    if (count == 0) return start;
    const char* const end = context.textEnd;
    const bool join = re.joinVoicedKana_;
    if (re.literalBranches_) return RunLiteralBranches(re, start, context);
    stack_.clear();
    std::uint32_t i = 0;
    const char* pos = start;
    int depth = -1;
    for (;;) {
        if (!context.budget->Take(1)) return nullptr;
        // Getting past the last node means that everything before it has matched.
        if (i == count) return pos;
        const TxRegexNode& node = nodes[i];
        bool ok = true;
        switch (node.kind) {
        case Kind::Literal:
            ok = LiteralMatches(node, re.matchCase_ != 0, join, pos, end);
            if (ok) {
                pos += node.literal.size();
                ++i;
            }
            break;
        case Kind::Set:
        // Takes the longest run in one go and leaves a single entry for all shorter ones, rather
        // than one entry for each character.
        case Kind::Any: {
            const bool any = node.kind == Kind::Any;
            const std::uint32_t limit = Limit(node.max);
            std::uint32_t taken = 0;
            // The shortest end the minimum allows. Backtracking does not go below it.
            const char* minPos = node.min == 0 ? pos : nullptr;
            const char* p = pos;
            // While the run holds single bytes only, stepping back is one byte at a time and needs
            // no search for character starts.
            bool singleBytes = true;
            while (taken < limit && p < end) {
                const unsigned char b = static_cast<unsigned char>(*p);
                if (PairAt(join, p, end)) {
                    if (!any && !(HasByte(node, p[0]) && HasByte(node, p[1]))) break;
                    p += 2;
                    // A lead byte at the end of the text or before a NUL has no partner and counts
                    // as a single byte.
                    singleBytes = false;
                } else if (!sjis::IsLeadByte(b) || end - p < 2 || p[1] == '\0') {
                    // A single byte is tested by its bit, without reading a code.
                    bool belongs = any ? (b != '\r' && b != '\n') : ((node.singleBytes[b >> 3] >> (b & 7)) & 1) != 0;
                    if (!belongs) break;
                    ++p;
                } else {
                    if (!any && !SetContains(re, node, static_cast<unsigned>(b) << 8 | static_cast<unsigned char>(p[1])))
                        break;
                    p += 2;
                    singleBytes = false;
                }
                if (++taken == node.min) minPos = p;
            }
            if (i == 1 && leadingRunEnd) *leadingRunEnd = p;
            // Long runs cost extra, so that one step over much text is not as cheap as a short
            // one: 160 characters add 10.
            context.budget->Take(taken / 16);
            if (taken < node.min) {
                ok = false;
                break;
            }
            // When no node follows, the longest run already is the match, and shorter ones need
            // not be kept.
            if (taken > node.min && i + 1 != count) {
                stack_.push_back(Entry{kStepBack, depth, i + 1, minPos, p, singleBytes ? 1u : 0u, nullptr, nullptr});
            }
            pos = p;
            ++i;
            break;
        }
        case Kind::LazySet:
        case Kind::LazyAny: {
            const char* p = pos;
            // The minimum is compulsory; anything beyond it is taken only when a later node fails.
            for (std::uint32_t k = 0; k < node.min && ok; ++k) {
                if (p >= end) {
                    ok = false;
                    break;
                }
                std::size_t length;
                ok = TakesChar(re, node, p, end, &length);
                p += length;
            }
            if (!ok) break;
            if (p < end && node.max != node.min && i + 1 != count) {
                std::size_t length;
                if (TakesChar(re, node, p, end, &length)) {
                    // How many more characters may be taken: "{2,5}?" allows 3. The entry is
                    // pushed only after the next character has been checked, and it points past
                    // that character, so Backtrack can resume there directly.
                    std::uint32_t allowed = node.max == kRegexUnbounded ? Limit(node.max) : node.max - node.min;
                    stack_.push_back(Entry{kTakeMore, depth, i + 1, nullptr, p + length, allowed, nullptr, nullptr});
                }
            }
            pos = p;
            ++i;
            break;
        }
        case Kind::LineBreak: {
            // The newline test reads textEnd_ of breakSource. Nested patterns get the same
            // breakSource, because Run does not set the text bounds of the nested TxRegex.
            int length = context.breakSource->MatchNewline(node, pos);
            ok = length > 0;
            if (ok) {
                pos += length;
                ++i;
            }
            break;
        }
        case Kind::WordBoundary:
            // A boundary exists when exactly one side is a word character; for \B the field is
            // false and both sides must agree.
            ok = (WordBefore(pos, context) != WordAfter(pos, context)) == node.boundary;
            if (ok) ++i;
            break;
        case Kind::WordStart:
            ok = WordAfter(pos, context) && !WordBefore(pos, context);
            if (ok) ++i;
            break;
        case Kind::WordEnd:
            ok = WordBefore(pos, context) && !WordAfter(pos, context);
            if (ok) ++i;
            break;
        case Kind::LooseWordStart:
            ok = !WordBefore(pos, context);
            if (ok) ++i;
            break;
        case Kind::LooseWordEnd:
            ok = !WordAfter(pos, context);
            if (ok) ++i;
            break;
        case Kind::LineStart:
            ok = pos == context.textStart || pos[-1] == '\r' || pos[-1] == '\n';
            if (ok) ++i;
            break;
        case Kind::LineEnd:
            ok = pos >= end || *pos == '\r' || *pos == '\n';
            if (ok) ++i;
            break;
        // Runs the nested program at pos without moving pos. It has a matcher of its own, so the
        // entries on this stack stay untouched, but it draws on the same budget.
        case Kind::LookAhead: {
            TxRegex& nested = *node.lookAhead;
            RegexMatchContext inner{context.textStart, end, context.breakSource, context.budget};
            bool found = false;
            bool startOk = !nested.boundToStart_ || pos == context.textStart || pos[-1] == '\r' || pos[-1] == '\n';
            // A nested pattern that takes a character cannot begin with a byte outside its first bytes.
            if (nested.minLength_ > 0 && pos < end && !nested.MayStartWith(static_cast<unsigned char>(*pos))) {
                startOk = false;
            }
            if (startOk && Remaining(pos, end) >= static_cast<std::size_t>(nested.minLength_)) {
                if (!nested.matcher_) nested.matcher_ = std::make_unique<RegexMatcher>();
                found = nested.matcher_->Run(nested, pos, inner, nullptr) != nullptr;
            }
            // Must come before the result is used. A nested run that ran out of steps also returns
            // null, and a negative look-ahead would take that for success.
            if (context.budget->exhausted) return nullptr;
            ok = found != (node.subKind == 1);
            if (ok) ++i;
            break;
        }
        case Kind::GroupOpen:
            if (++depth >= static_cast<int>(counters_.size())) return nullptr;
            counters_[depth] = 0;
            // Saved before EnterIteration overwrites the capture. This entry also lies below the
            // one for the other branches, so it is reached only after they have failed.
            KeepGroupForBacktrack(re, node.group, depth);
            EnterIteration(re, node, pos, depth);
            ++i;
            break;
        case Kind::LazyGroupOpen: {
            if (++depth >= static_cast<int>(counters_.size())) return nullptr;
            counters_[depth] = 0;
            KeepGroupForBacktrack(re, node.group, depth);
            RegexGroup& group = re.groups_[node.group];
            bool moreBranches = node.link != node.closeIndex;
            // A lazy group that may be empty is skipped first. The entry keeps the inner depth and
            // the opening node, so a later failure enters the first branch; depth itself goes back
            // because the group has been left.
            if (node.min == 0) {
                stack_.push_back(Entry{kLazyRetry, depth, i, pos, nullptr, 0, nullptr, nullptr});
                --depth;
                i = node.closeIndex + 1;
            } else {
                // The minimum requires an iteration, so the first branch is entered at once and
                // only the other branches are kept as choices.
                if (moreBranches) stack_.push_back(Entry{kLazyRetry, depth, node.link, pos, nullptr, 0, nullptr, nullptr});
                group.start = pos;
                group.end = nullptr;
                ++i;
            }
            break;
        }
        case Kind::Alternative:
        case Kind::LazyAlternative:
        case Kind::GroupClose:
        // Reaching an alternative means that the branch before it is complete, so it is handled
        // like the closing node.
        case Kind::LazyGroupClose: {
            const std::uint32_t closeIndex = node.closeIndex;
            const TxRegexNode& close = nodes[closeIndex];
            const TxRegexNode& open = nodes[close.openIndex];
            RegexGroup& group = re.groups_[close.group];
            // With no entry below, a failure ends the whole match, and there is nothing to restore
            // for.
            if (!stack_.empty()) {
                stack_.push_back(Entry{kRestoreGroup, depth, close.group, group.start, group.end, counters_[depth],
                                       nullptr, nullptr});
            }
            group.end = pos;
            std::uint32_t done = ++counters_[depth];
            // Stops at the maximum, and after an iteration that took no text, which would
            // otherwise repeat for ever in patterns like "(a*)*". At the end of the text it stops
            // as soon as the minimum is met.
            bool stop = done >= Limit(close.max) || pos == group.start || (pos >= end && done >= close.min);
            if (stop) {
                --depth;
                i = closeIndex + 1;
            } else if (close.kind == Kind::LazyGroupClose) {
                // Lazy groups try to go on after the group first and keep another iteration as the
                // second choice.
                if (done >= close.min) {
                    stack_.push_back(Entry{kLazyRetry, depth, close.openIndex, pos, nullptr, done, nullptr, nullptr});
                    --depth;
                    i = closeIndex + 1;
                } else {
                    // Still below the minimum, so another iteration begins without the choice of
                    // leaving.
                    if (open.link != open.closeIndex) {
                        stack_.push_back(Entry{kLazyRetry, depth, open.link, pos, nullptr, done, nullptr, nullptr});
                    }
                    group.start = pos;
                    group.end = nullptr;
                    i = close.openIndex + 1;
                }
            } else {
                // Greedy groups try another iteration first; EnterIteration leaves the entry for
                // going on after the group.
                EnterIteration(re, open, pos, depth);
                i = close.openIndex + 1;
            }
            break;
        }
        }
        if (!ok && !Backtrack(re, context, i, pos, depth)) return nullptr;
    }
}

// Expects a group opening at node 0 and one literal right behind each branch node. Needs no stack,
// since each branch either fits as a whole or fails.
const char* RegexMatcher::RunLiteralBranches(TxRegex& re, const char* start, const RegexMatchContext& context) {
    // The first branch whose literal is here wins, as backtracking through them would find.
    const std::vector<TxRegexNode>& nodes = re.nodes_;
    const bool matchCase = re.matchCase_ != 0;
    for (std::uint32_t branch = 0;; branch = nodes[branch].link) {
        if (!context.budget->Take(1)) return nullptr;
        const TxRegexNode& literal = nodes[branch + 1];
        if (LiteralMatches(literal, matchCase, re.joinVoicedKana_, start, context.textEnd)) {
            const char* matchEnd = start + literal.literal.size();
            // Fills group 0 as the normal run would, so callers see no difference.
            re.groups_[0] = RegexGroup{start, matchEnd};
            return matchEnd;
        }
        if (nodes[branch].link == nodes[0].closeIndex) return nullptr;
    }
}

// Follows the repeated group that opens at node 1 for as long as some branch fits, and returns
// where it stops. Each branch is read as a single node directly behind its branch node. The first
// branch that fits decides the step.
const char* RegexMatcher::GroupRunEnd(const TxRegex& re, const char* pos, const char* end) const {
    const std::vector<TxRegexNode>& nodes = re.nodes_;
    const std::uint32_t closeIndex = nodes[1].closeIndex;
    while (pos < end) {
        std::size_t length = 0;
        bool taken = false;
        for (std::uint32_t branch = 1; !taken; branch = nodes[branch].link) {
            const TxRegexNode& node = nodes[branch + 1];
            if (node.kind == Kind::Literal) {
                taken = LiteralMatches(node, re.matchCase_ != 0, re.joinVoicedKana_, pos, end);
                length = node.literal.size();
            } else {
                taken = TakesChar(re, node, pos, end, &length);
            }
            if (nodes[branch].link == closeIndex) break;
        }
        if (!taken) break;
        pos += length;
    }
    return pos;
}

// Resumes from the newest entry and sets index, pos and depth for Run to go on with. An entry
// stays on the stack while it has choices left. False means that no choice remains or the budget
// is spent.
bool RegexMatcher::Backtrack(TxRegex& re, const RegexMatchContext& context, std::uint32_t& index, const char*& pos,
                             int& depth) {
    const std::vector<TxRegexNode>& nodes = re.nodes_;
    const char* const end = context.textEnd;
    while (!stack_.empty()) {
        if (!context.budget->Take(1)) return false;
        Entry& entry = stack_.back();
        depth = entry.depth;
        switch (entry.type) {
        case kStepBack: {
            const bool join = re.joinVoicedKana_;
            // Gives back one character. entry.pos is the shortest end allowed and entry.pos2 the
            // end tried last.
            const char* back = entry.count ? entry.pos2 - 1 : PrevTextChar(join, entry.pos, entry.pos2);
            // Before a literal, only positions that hold its first byte can succeed.
            const TxRegexNode& next = nodes[entry.node];
            if (next.kind == Kind::Literal) {
                const char first = next.literal[0];
                // With matchCase off and a letter first, either case could match, so no position
                // is skipped. Otherwise, with "a*" before "ab" on "aaab", the run ends at 3 and
                // position 2 holds an 'a', so matching resumes there.
                if (re.matchCase_ || !IsAsciiLetter(static_cast<unsigned char>(first))) {
                    while (back > entry.pos && *back != first) {
                        back = entry.count ? back - 1 : PrevTextChar(join, entry.pos, back);
                    }
                }
            } else if (next.kind == Kind::LookAhead && next.subKind == 0 && next.lookAhead->minLength_ > 0) {
                // Likewise before a look-ahead that takes a character: only its first bytes.
                const TxRegex& nested = *next.lookAhead;
                while (back > entry.pos && !nested.MayStartWith(static_cast<unsigned char>(*back))) {
                    back = entry.count ? back - 1 : PrevTextChar(join, entry.pos, back);
                }
            }
            index = entry.node;
            pos = back;
            // The shortest end is tried last, whatever byte it holds, and then the entry is used
            // up.
            if (back == entry.pos) {
                stack_.pop_back();
            } else {
                entry.pos2 = back;
            }
            return true;
        }
        case kTakeMore: {
            // The entry names the node to go on with, so the repeated one stands just before it.
            const TxRegexNode& node = nodes[entry.node - 1];
            index = entry.node;
            pos = entry.pos2;
            // The character before pos2 is used up by resuming here. With 3 allowed, 2 remain, and
            // the entry is kept only if the next character fits as well.
            std::uint32_t allowed = entry.count - 1;
            bool keep = allowed > 0 && pos < end;
            if (keep) {
                std::size_t length;
                keep = TakesChar(re, node, pos, end, &length);
                entry.pos2 = pos + length;
                entry.count = allowed;
            }
            if (!keep) stack_.pop_back();
            return true;
        }
        case kNextBranch: {
            // Either the next branch or the closing node. The closing node means that all branches
            // were tried and the group is now left.
            const TxRegexNode& held = nodes[entry.node];
            RegexGroup& group = re.groups_[held.group];
            pos = entry.pos;
            index = entry.node + 1;
            if (held.kind == Kind::GroupClose || held.kind == Kind::LazyGroupClose) {
                // Leaving the group here keeps its last completed iteration.
                group.start = entry.savedStart;
                group.end = entry.savedEnd;
                --depth;
                stack_.pop_back();
                return true;
            }
            group.start = pos;
            group.end = nullptr;
            const TxRegexNode& open = nodes[held.openIndex];
            entry.node = held.link;
            // The entry would next stand for leaving the group, which is not allowed below the
            // minimum. counters_ is right at this point because the restore entries above have
            // already been undone.
            if (entry.node == held.closeIndex && counters_[depth] < open.min) stack_.pop_back();
            return true;
        }
        // Undoes a capture and a count and offers no new way forward, so the loop goes on to the
        // entry below.
        case kRestoreGroup: {
            RegexGroup& group = re.groups_[entry.node];
            group.start = entry.pos;
            group.end = entry.pos2;
            counters_[depth] = entry.count;
            stack_.pop_back();
            break;
        }
        // Starts the postponed iteration with the count it had when put off. When the chain
        // reaches the closing node the entry is dropped, since leaving the group is not among its
        // choices.
        case kLazyRetry: {
            const TxRegexNode& held = nodes[entry.node];
            RegexGroup& group = re.groups_[held.group];
            pos = entry.pos;
            index = entry.node + 1;
            counters_[depth] = entry.count;
            group.start = pos;
            group.end = nullptr;
            entry.node = held.link;
            if (entry.node == held.closeIndex) stack_.pop_back();
            return true;
        }
        }
    }
    return false;
}

// Returns the length of the break at pos, or 0 for none. subKind 0 takes any kind and counts CR LF
// as one break; 1 and 2 take a single CR or LF, and 3 needs both together.
int TxRegex::MatchNewline(const TxRegexNode& node, const char* pos) const {
    if (pos >= textEnd_) return 0;
    bool crLf = pos[0] == '\r' && pos + 1 < textEnd_ && pos[1] == '\n';
    switch (node.subKind) {
    case 0: return pos[0] == '\n' ? 1 : pos[0] == '\r' ? (crLf ? 2 : 1) : 0;
    case 1: return pos[0] == '\r' ? 1 : 0;
    case 2: return pos[0] == '\n' ? 1 : 0;
    case 3: return crLf ? 2 : 0;
    default: return 0;
    }
}

// Tries pos alone. The text bounds are kept in the object, where MatchNewline and a later Match
// read them. matchLength_ stays -1 on each refusal.
const char* TxRegex::MatchAt(const char* pos, const char* textStart, const char* textEnd) {
    textStart_ = textStart;
    textEnd_ = textEnd;
    matchLength_ = -1;
    tooComplex_ = false;
    if (!IsCompiled()) return nullptr;
    if (InsideVoicedPair(joinVoicedKana_, textStart, pos, textEnd)) return nullptr;
    if (boundToStart_ && pos != textStart && pos[-1] != '\r' && pos[-1] != '\n') return nullptr;
    if (static_cast<std::size_t>(textEnd - pos) < static_cast<std::size_t>(minLength_)) return nullptr;
    // Every match begins with the prefix: a cheap refusal before the matcher is set up.
    if (!prefix_.empty() && (static_cast<std::size_t>(textEnd - pos) < prefix_.size() ||
                             std::memcmp(pos, prefix_.data(), prefix_.size()) != 0))
        return nullptr;
    // The limit grows with the length of the whole text, not just the part after pos.
    RegexStepBudget budget{kStepBase + kStepsPerByte * static_cast<std::uint64_t>(textEnd - textStart)};
    RegexMatchContext context{textStart, textEnd, this, &budget};
    if (!matcher_) matcher_ = std::make_unique<RegexMatcher>();
    const char* matchEnd = matcher_->Run(*this, pos, context, nullptr);
    // Lets the caller tell a search that was given up from one that found nothing.
    tooComplex_ = budget.exhausted;
    if (matchEnd) {
        matchStart_ = pos;
        matchLength_ = static_cast<int>(matchEnd - pos);
    }
    return matchEnd;
}

// A position inside the text used last keeps its bounds, so anchors can look at what stands before
// it. Any other pointer is taken as the start of a NUL-terminated text of its own.
const char* TxRegex::Match(const char* pos) {
    if (!textStart_ || pos < textStart_ || pos > textEnd_) return MatchAt(pos, pos, pos + std::strlen(pos));
    return MatchAt(pos, textStart_, textEnd_);
}

// The result points into the buffer of text, so the string must outlive it and must not change.
const char* TxRegex::SearchString(const std::string& text) {
    return Search(text.c_str(), static_cast<int>(text.size()), 0);
}

// A negative length means a NUL-terminated text. textStart_ is the start of the text and not of
// the search, so line and word tests at start see the characters before it.
const char* TxRegex::Search(const char* text, int length, int start) {
    matchLength_ = -1;
    tooComplex_ = false;
    if (!IsCompiled() || !text) return nullptr;
    if (length < 0) length = static_cast<int>(std::strlen(text));
    if (start < 0 || start > length) return nullptr;
    textStart_ = text;
    textEnd_ = text + length;
    return SearchFrom(text + start);
}

// Expects textStart_ and textEnd_ to be set and pos to be a character boundary between them. Start
// positions are tried from left to right, and all of them share one budget.
const char* TxRegex::SearchFrom(const char* pos) {
    const char* const start = textStart_;
    const char* const end = textEnd_;
    const std::size_t minLength = static_cast<std::size_t>(minLength_);
    RegexStepBudget budget{kStepBase + kStepsPerByte * static_cast<std::uint64_t>(end - start)};
    RegexMatchContext context{start, end, this, &budget};
    if (!matcher_) matcher_ = std::make_unique<RegexMatcher>();
    RegexMatcher& matcher = *matcher_;
    if (static_cast<std::size_t>(end - pos) < minLength) return nullptr;
    if (!MayHoldRequiredLiteral(pos)) return nullptr;
    const char* const last = end - minLength;  // the last position with room for a match
    while (pos <= last) {
        // At the very end there is no byte to test, yet a pattern that can match nothing may still
        // succeed there.
        if (!boundToStart_ && pos < end && !MayStartWith(static_cast<unsigned char>(*pos))) {
            pos = SkipToCandidate(pos, last);
            if (pos > last) break;
        }
        // No match begins at the voicing mark of a pair.
        if (InsideVoicedPair(joinVoicedKana_, start, pos, end)) {
            ++pos;
            continue;
        }
        bool candidate = !boundToStart_ || pos == start || pos[-1] == '\r' || pos[-1] == '\n';
        if (candidate && !prefix_.empty() &&
            std::memcmp(pos, prefix_.data(), prefix_.size()) != 0) {
            candidate = false;
        }
        if (candidate) {
            const char* runEnd = nullptr;
            const char* matchEnd = matcher.Run(*this, pos, context, leadingRunSkip_ ? &runEnd : nullptr);
            if (matchEnd) {
                matchStart_ = pos;
                matchLength_ = static_cast<int>(matchEnd - pos);
                return pos;
            }
            if (budget.exhausted) {
                tooComplex_ = true;
                return nullptr;
            }
            // Every later start up to where the leading run stopped tries a subset of the same ends.
            if (leadingGroupRun_) runEnd = matcher.GroupRunEnd(*this, pos, end);
            // With leadingRunSkip_ set, "[0-9]+x" on "12345 7x" stops its run at the blank; starts
            // inside the digits would stop there too, so the search moves to the blank and then
            // past it.
            if (runEnd && runEnd > pos) pos = runEnd;
        }
        if (pos >= end) break;
        // A pattern bound to line starts can match next only after a line break, so the rest of
        // the line is passed over.
        if (boundToStart_) {
            // Line breaks are never trail bytes, so the byte after one starts a character.
            while (pos < end && *pos != '\r' && *pos != '\n') ++pos;
            if (pos >= end) break;
            ++pos;
        } else {
            // Moves by a whole character, so no attempt begins at a trail byte or at a voicing
            // mark.
            pos = PairAt(joinVoicedKana_, pos, end) ? pos + 2 : sjis::NextChar(pos, end);
        }
    }
    return nullptr;
}

// False proves that no match exists from pos on, because each match must contain this literal.
// True is only a maybe. The place found is remembered, so repeated searches through one text need
// not scan again.
bool TxRegex::MayHoldRequiredLiteral(const char* pos) {
    if (requiredLiteral_.empty()) return true;
    // A place found by an earlier search of the same text is only a hint to go on searching.
    if (requiredTextEnd_ == textEnd_ && requiredAt_ >= pos) return true;
    const std::size_t size = requiredLiteral_.size();
    if (static_cast<std::size_t>(textEnd_ - pos) < size) return false;
    const char* const last = textEnd_ - size;
    const unsigned char first = static_cast<unsigned char>(requiredLiteral_[0]);
    const bool foldFirst = !matchCase_ && IsAsciiLetter(first);
    // Goes byte by byte without regard to character boundaries. A hit inside a double-byte
    // character merely lets the search go ahead.
    for (const char* p = pos; p <= last; ++p) {
        if (foldFirst) {
            // Setting 0x20 maps both cases of a letter to the same value, so one comparison covers
            // them.
            if ((static_cast<unsigned char>(*p) | 0x20) != (first | 0x20)) continue;
        } else {
            const void* hit = std::memchr(p, first, static_cast<std::size_t>(last - p) + 1);
            if (!hit) break;
            p = static_cast<const char*>(hit);
        }
        if (EqualBytes(p, requiredLiteral_, matchCase_ != 0)) {
            requiredAt_ = p;
            requiredTextEnd_ = textEnd_;
            return true;
        }
    }
    return false;
}

// Returns the next position whose first byte may begin a match, or one past last when there is
// none. pos must be a character boundary, because the pairing of bytes is counted from it.
const char* TxRegex::SkipToCandidate(const char* pos, const char* last) const {
    const char* const end = textEnd_;
    if (singleFirstByte_ >= 0) {
        // One possible first byte: find it, then make sure it starts a character (the bytes
        // before it back to the last byte that cannot lead pair up from a boundary).
        const char wanted = static_cast<char>(singleFirstByte_);
        while (pos <= last) {
            const void* hit = std::memchr(pos, wanted, static_cast<std::size_t>(last - pos) + 1);
            if (!hit) break;
            const char* q = static_cast<const char*>(hit);
            const char* b = q;
            while (b > pos && sjis::IsLeadByte(static_cast<unsigned char>(b[-1]))) --b;
            // An even distance means that the lead bytes before q pair up among themselves and q
            // starts a character. Looking for 0x41 in 0x83 0x41, the distance is 1, so the hit is
            // a trail byte.
            if ((q - b) % 2 == 0) return q;
            pos = q + 1;  // q was a trail byte, so the next byte starts a character
        }
        // One past last makes the loop in SearchFrom end.
        return last + 1;
    }
    while (pos <= last && pos < end && !MayStartWith(static_cast<unsigned char>(*pos))) pos = sjis::NextChar(pos, end);
    return pos;
}
