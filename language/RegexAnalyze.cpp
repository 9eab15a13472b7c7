// The analysis after compiling: minimum match length, possible first bytes and the anchors.
#include <algorithm>
#include <cstring>

#include "base/Sjis.h"
#include "language/Regex.h"
#include "language/RegexMatcher.h"

namespace {

using Kind = RegexNodeKind;

// Keeps the minimum length within an int. A capped length times a 16-bit repeat count also still
// fits in 64 bits.
constexpr std::uint64_t kLengthCap = 0x7FFFFFFF;

bool IsOpen(Kind kind) { return kind == Kind::GroupOpen || kind == Kind::LazyGroupOpen; }
bool IsBranchEnd(Kind kind) {
    return kind == Kind::Alternative || kind == Kind::LazyAlternative || kind == Kind::GroupClose ||
           kind == Kind::LazyGroupClose;
}
bool IsClose(Kind kind) { return kind == Kind::GroupClose || kind == Kind::LazyGroupClose; }

bool Contains(const std::vector<RegexCharRange>& ranges, unsigned code) {
    for (const RegexCharRange& range : ranges) {
        // A named class has first above last, so the plain comparison could not hold for it and
        // its code goes to IsCharClass instead.
        if (range.IsNamedClass() ? IsCharClass(code, range.last) : (code >= range.first && code <= range.last)) {
            return true;
        }
    }
    return false;
}

// Walks the node program recursively, returning the minimum length and marking possible first
// bytes on the way. It only sets bits in the caller's 32-byte table, so the table has to be zeroed
// beforehand.
class Analyzer {
public:
    Analyzer(const std::vector<TxRegexNode>& nodes, bool matchCase, std::uint8_t* firstBytes)
        : nodes_(nodes), fold_(!matchCase), firstBytes_(firstBytes) {}

    // Minimum length of the nodes from..to (to an alternative, close or the end), collecting
    // first bytes while nothing needs to be consumed before.
    std::uint64_t Sequence(std::size_t from, std::size_t to, bool collect) {
        std::uint64_t length = 0;
        for (std::size_t i = from; i < to;) {
            const TxRegexNode& node = nodes_[i];
            if (IsBranchEnd(node.kind)) break;
            // Nodes after a line end add neither length nor first bytes, which can only make the
            // minimum smaller.
            if (node.kind == Kind::LineEnd) break;
            // Collecting goes on past optional nodes because their length is 0. For [0-9]*x the
            // digits are added, the length stays 0, x is added too, and the minimum becomes 1.
            bool first = collect && length == 0;
            if (IsOpen(node.kind)) {
                std::uint64_t shortest = kLengthCap;
                // The links lead from the open node through the alternatives to the close. Each
                // branch is measured from the node after its head, and Sequence stops by itself at
                // the next alternative. For (ab|c){2} the branches give 2 and 1, so the group adds
                // 1 * 2 = 2.
                for (std::size_t branch = i;; branch = nodes_[branch].link) {
                    shortest = std::min(shortest, Sequence(branch + 1, node.closeIndex, first));
                    if (nodes_[branch].link == node.closeIndex) break;
                }
                // A group with min 0 adds no length, though its first bytes were collected, so the
                // nodes after it are collected as well.
                length += shortest * node.min;
                i = node.closeIndex + 1;
            } else {
                if (first) AddFirstBytes(node);
                length += NodeLength(node);
                ++i;
            }
            length = std::min(length, kLengthCap);
        }
        return length;
    }

private:
    // Gives a lower bound in bytes, never an exact length, because a node may match characters of
    // either width.
    static std::uint64_t NodeLength(const TxRegexNode& node) {
        switch (node.kind) {
        case Kind::Literal: return node.literal.size();
        case Kind::Set:
        case Kind::LazySet: {
            // Named classes are single-byte tests, so they never double the length.
            bool doubleByte = node.subKind == 0 && !node.ranges.empty() &&
                              std::all_of(node.ranges.begin(), node.ranges.end(), [](const RegexCharRange& r) {
                                  return !r.IsNamedClass() && r.first >= 0x100;
                              });
            // Two bytes per repeat count only when every range starts at 0x100 or above:
            // 0x829F-0x82F1 with min 3 gives 6. A negated, empty or mixed set counts one byte per
            // repeat.
            return static_cast<std::uint64_t>(node.min) * (doubleByte ? 2 : 1);
        }
        case Kind::Any:
        case Kind::LazyAny: return node.min;
        // Line breaks land here too and count as 0, although they take bytes. The first bytes of
        // the node after them are therefore collected as well, which widens the table but loses no
        // match.
        default: return 0;
        }
    }

    // Byte 0x41 goes to bit 1 of element 8, the layout MayStartWith reads.
    void Set(unsigned byte) { firstBytes_[byte >> 3] |= static_cast<std::uint8_t>(1u << (byte & 7)); }

    void SetWithCase(unsigned byte) {
        Set(byte);
        if (fold_ && ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'))) Set(byte ^ 0x20);
    }

    void AddFirstBytes(const TxRegexNode& node) {
        switch (node.kind) {
        // For a double-byte character this is the lead byte, which lies outside the ASCII letters
        // and so is not folded.
        case Kind::Literal: SetWithCase(static_cast<unsigned char>(node.literal[0])); break;
        case Kind::Set:
        case Kind::LazySet:
            if (node.subKind == 1) {
                AddNegatedSet(node.ranges);
            } else {
                AddSet(node.ranges);
            }
            break;
        case Kind::Any:
        case Kind::LazyAny:
            for (unsigned b = 0; b < 256; ++b) {
                if (b != '\r' && b != '\n') Set(b);
            }
            break;
        case Kind::LineBreak:
            // CR can begin every kind but LF alone, and LF only the kinds "any" and LF; a CR LF
            // pair begins with CR.
            if (node.subKind != 2) Set('\r');
            if (node.subKind == 0 || node.subKind == 2) Set('\n');
            break;
        default: break;
        }
    }

    void AddSet(const std::vector<RegexCharRange>& ranges) {
        for (const RegexCharRange& range : ranges) {
            if (range.IsNamedClass()) {
                for (unsigned b = 0; b < 256; ++b) {
                    // Codes 13 and up are negated classes, which hold every double-byte character.
                    // All bytes are let through so that no lead byte is lost.
                    if (range.last >= 13 || IsCharClass(b, range.last)) SetWithCase(b);
                }
                continue;
            }
            // Covers the single-byte part of the range; a range that starts above 0xFF skips this
            // loop.
            for (unsigned code = range.first; code <= std::min<unsigned>(range.last, 0xFF); ++code) SetWithCase(code);
            if (range.last >= 0x100) {
                // For double-byte codes only the high byte can come first: 0x829F-0x82F1 marks
                // just 0x82. A range that begins below 0x100 starts here at lead 0x01.
                for (unsigned lead = std::max<unsigned>(range.first, 0x100) >> 8; lead <= range.last >> 8u; ++lead) Set(lead);
            }
        }
    }

    void AddNegatedSet(const std::vector<RegexCharRange>& ranges) {
        for (unsigned b = 0; b < 256; ++b) {
            bool held = Contains(ranges, b);
            // When case is ignored, a letter is excluded if the set names either case, so [^a]
            // rules out both 'a' and 'A'.
            if (fold_ && ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))) held = held || Contains(ranges, b ^ 0x20);
            if (held && sjis::IsLeadByte(static_cast<unsigned char>(b))) {
                // A lead byte starts double-byte characters too; it is left out only when the set
                // holds all of them.
                held = std::any_of(ranges.begin(), ranges.end(), [b](const RegexCharRange& r) {
                    // With the range 0x00-0x813F, byte 0x81 is held as a single code, but the
                    // range ends before 0x81FF, so 0x81 stays a possible first byte.
                    return !r.IsNamedClass() && r.first <= (b << 8) && r.last >= (b << 8 | 0xFF);
                });
            }
            if (!held) Set(b);
        }
    }

    const std::vector<TxRegexNode>& nodes_;
    bool fold_;
    std::uint8_t* firstBytes_;
};

// True only if no way into the node avoids a line start: (^a|^b) passes, while (^a|b) and (^a)? do
// not. An empty branch leads to an alternative or close node and gives false.
bool BranchStartsWithLineStart(const std::vector<TxRegexNode>& nodes, std::size_t index) {
    const TxRegexNode& node = nodes[index];
    if (node.kind == Kind::LineStart) return true;
    if (!IsOpen(node.kind) || node.min == 0) return false;
    for (std::size_t branch = index;; branch = nodes[branch].link) {
        if (!BranchStartsWithLineStart(nodes, branch + 1)) return false;
        if (nodes[branch].link == node.closeIndex) return true;
    }
}

bool GroupEndsWithLineEnd(const std::vector<TxRegexNode>& nodes, std::size_t openIndex) {
    const TxRegexNode& open = nodes[openIndex];
    for (std::size_t branch = openIndex;; branch = nodes[branch].link) {
        std::size_t endNode = nodes[branch].link;
        // In an empty branch the node before endNode would be the branch head itself, so it is
        // refused before that node is read.
        if (endNode == branch + 1) return false;
        const TxRegexNode& last = nodes[endNode - 1];
        // A branch may also end in a nested group. Its close node supplies min and openIndex, so
        // both must be filled in on the close as well as on the open node.
        bool ends = last.kind == Kind::LineEnd ||
                    (IsClose(last.kind) && last.min > 0 && GroupEndsWithLineEnd(nodes, last.openIndex));
        if (!ends) return false;
        if (endNode == open.closeIndex) return true;
    }
}

// Whether the node matches exactly one character and nothing else.
bool IsOneCharacter(const TxRegexNode& node) {
    switch (node.kind) {
    // subKind is the width of the last character added, so equality means there is only one: "ab"
    // has size 2 and width 1 and fails, while one double-byte character has 2 and 2.
    case Kind::Literal: return node.literal.size() == node.subKind;
    case Kind::Set:
    case Kind::Any: return node.min == 1 && node.max == 1;
    default: return false;
    }
}

// Whether every branch of the group is one node of one character.
bool BranchesAreSingleCharacters(const std::vector<TxRegexNode>& nodes, std::size_t openIndex) {
    const TxRegexNode& open = nodes[openIndex];
    for (std::size_t branch = openIndex;; branch = nodes[branch].link) {
        std::size_t endNode = nodes[branch].link;
        // The next link sits exactly two nodes on only when the branch holds a single node.
        if (endNode != branch + 2 || !IsOneCharacter(nodes[branch + 1])) return false;
        if (endNode == open.closeIndex) return true;
    }
}

// Whether the group's branches are all single literals.
bool BranchesAreLiterals(const std::vector<TxRegexNode>& nodes, std::size_t openIndex) {
    const TxRegexNode& open = nodes[openIndex];
    for (std::size_t branch = openIndex;; branch = nodes[branch].link) {
        std::size_t endNode = nodes[branch].link;
        if (endNode != branch + 2 || nodes[branch + 1].kind != Kind::Literal) return false;
        if (endNode == open.closeIndex) return true;
    }
}

// The longest literal of the nodes from..to other than skip that every match passes through:
// literals of the sequence itself and of groups entered at least once that have one branch.
void CollectRequiredLiteral(const std::vector<TxRegexNode>& nodes, std::size_t from, std::size_t to, std::size_t skip,
                            std::size_t* best) {
    for (std::size_t i = from; i < to;) {
        const TxRegexNode& node = nodes[i];
        if (IsBranchEnd(node.kind)) break;
        if (IsOpen(node.kind)) {
            // Groups with several branches or with min 0 are passed over whole, since a match can
            // avoid their literals.
            if (node.min >= 1 && node.link == node.closeIndex) CollectRequiredLiteral(nodes, i + 1, node.closeIndex, skip, best);
            i = node.closeIndex + 1;
            continue;
        }
        // Index 0 stands for "none yet", which works because the search starts after the open node
        // of group 0. On equal lengths the earlier literal stays.
        if (node.kind == Kind::Literal && i != skip && (*best == 0 || node.literal.size() > nodes[*best].literal.size())) *best = i;
        ++i;
    }
}

}  // namespace

// Derives the facts the search uses to rule out starts early. Every field is reset first, so a
// second call on a changed program keeps nothing from the first.
void TxRegex::Analyze(bool hasGroupZero) {
    PrepareRegexSets(nodes_, matchCase_ != 0);
    std::memset(firstBytes_, 0, sizeof firstBytes_);
    Analyzer analyzer(nodes_, matchCase_ != 0, firstBytes_);
    minLength_ = static_cast<int>(analyzer.Sequence(0, nodes_.size(), true));
    // A minimum of 0 means a match may need no byte at all, or begins with nodes counted as 0, so
    // the first-byte test must let every byte through.
    if (minLength_ == 0) std::memset(firstBytes_, 0xFF, sizeof firstBytes_);
    boundToStart_ = false;
    boundToEnd_ = false;
    leadingRunSkip_ = false;
    leadingGroupRun_ = false;
    literalBranches_ = false;
    requiredLiteral_.clear();
    requiredAt_ = nullptr;
    requiredTextEnd_ = nullptr;
    singleFirstByte_ = -1;
    int firstByteCount = 0;
    for (unsigned b = 1; b < 256; ++b) {
        if (MayStartWith(static_cast<unsigned char>(b))) {
            ++firstByteCount;
            singleFirstByte_ = static_cast<int>(b);
        }
    }
    // The loop leaves the last byte it found, which is valid only if it was the sole one. NUL is
    // not counted in the loop and is therefore checked here.
    if (firstByteCount != 1 || MayStartWith(0)) singleFirstByte_ = -1;
    // A literal that every match starts with, when the program begins with it.
    prefix_.clear();
    std::size_t firstNode = hasGroupZero ? 1 : 0;
    // With several branches no single literal begins every match, so there is no prefix.
    bool singleBranch = !hasGroupZero || (nodes_[0].kind == Kind::GroupOpen && nodes_[0].link == nodes_[0].closeIndex);
    // The prefix is compared byte for byte, so it is used only when case matters.
    if (matchCase_ && singleBranch && nodes_.size() > firstNode && nodes_[firstNode].kind == Kind::Literal) {
        prefix_ = nodes_[firstNode].literal;
    }
    // Without group 0 the anchors, run flags and required literal keep the reset values; the steps
    // below rely on the group's open and close nodes.
    if (!hasGroupZero) return;
    std::size_t open = nodes_[0].kind == Kind::GroupOpen ? 0 : 1;
    // Asked at node 0 rather than at the group, so that a line start standing ahead of group 0
    // counts too.
    boundToStart_ = BranchStartsWithLineStart(nodes_, 0);
    boundToEnd_ = GroupEndsWithLineEnd(nodes_, open);
    const TxRegexNode& run = nodes_[1];
    const bool oneBranch = nodes_[open].link == nodes_[open].closeIndex;
    leadingGroupRun_ = open == 0 && oneBranch && run.kind == Kind::GroupOpen && run.max == kRegexUnbounded &&
                       BranchesAreSingleCharacters(nodes_, 1);
    // Only greedy runs without an upper limit qualify. With [a-z]+5 on "abc1" the attempt at a
    // runs to the 1 and fails, and starts at b or c would run to the same 1.
    leadingRunSkip_ = leadingGroupRun_ || (open == 0 && oneBranch && nodes_.size() > 2 &&
                                           (run.kind == Kind::Set || run.kind == Kind::Any) &&
                                           run.max == kRegexUnbounded);
    literalBranches_ = open == 0 && nodes_[0].min == 1 && nodes_[0].max == 1 && BranchesAreLiterals(nodes_, 0);
    // A literal that is not where the match begins: a text without it cannot match.
    std::size_t required = 0;
    // The node right after the open is left out because it is where the match begins. For ab(cde)x
    // that skips ab and picks cde, the longest of the rest.
    if (oneBranch) CollectRequiredLiteral(nodes_, open + 1, nodes_[open].closeIndex, open + 1, &required);
    if (required != 0) requiredLiteral_ = nodes_[required].literal;
}
