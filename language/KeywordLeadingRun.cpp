// Keyword patterns opening with a set and a greedy run: their shape, the run, and the test that
// rules out a look-ahead behind it.
#include "language/KeywordLeadingRun.h"

#include "base/Sjis.h"
#include "language/RegexCharClass.h"

#include <cstring>

namespace {

using Kind = RegexNodeKind;

bool IsOnce(const TxRegexNode& node) { return node.min == 1 && node.max == 1; }

// A double-byte character starts at p, as the matcher reads one.
bool DoubleByteAt(const char* p, const char* end) {
    return sjis::IsLeadByte(static_cast<unsigned char>(*p)) && end - p >= 2 && p[1] != '\0';
}

}  // namespace

TxKeywordLeadingRun TxKeywordLeadingRun::Of(const TxRegex& pattern) {
    TxKeywordLeadingRun shape;
    if (!pattern.IsCompiled()) return shape;
    // Group 0 with one branch around: the first set, the run and at most one node behind it.
    const std::vector<TxRegexNode>& nodes = pattern.Nodes();
    const std::size_t count = nodes.size();
    if (count < 4 || count > 5) return shape;
    const TxRegexNode& open = nodes[0];
    if (open.kind != Kind::GroupOpen || !IsOnce(open) || open.link != count - 1 || open.closeIndex != count - 1 ||
        nodes[count - 1].kind != Kind::GroupClose)
        return shape;
    const TxRegexNode& first = nodes[1];
    const TxRegexNode& rest = nodes[2];
    if (first.kind != Kind::Set || !IsOnce(first)) return shape;
    if (rest.kind != Kind::Set || rest.max != kRegexUnbounded || rest.min > 1) return shape;
    shape.tail_ = Tail::kEnd;
    if (count == 5) {
        const TxRegexNode& next = nodes[3];
        const TxRegex* lookAhead = next.kind == Kind::LookAhead && next.subKind == 0 ? next.lookAhead.get() : nullptr;
        if (next.kind == Kind::WordBoundary) {
            shape.boundary_ = next.boundary;
            shape.tail_ = Tail::kBoundary;
        } else if (lookAhead && lookAhead->MinLength() > 0 && !lookAhead->BoundToStart()) {
            shape.lookAhead_ = lookAhead;
            shape.tail_ = Tail::kLookAhead;
        } else {
            shape.tail_ = Tail::kNone;
            return shape;
        }
    }
    shape.restMin_ = rest.min;
    shape.first_ = first.singleBytes;
    shape.rest_ = rest.singleBytes;
    return shape;
}

bool TxKeywordLeadingRun::SameRun(const TxKeywordLeadingRun& other) const {
    return tail_ != Tail::kNone && other.tail_ != Tail::kNone && restMin_ == other.restMin_ &&
           std::memcmp(first_, other.first_, 32) == 0 && std::memcmp(rest_, other.rest_, 32) == 0;
}

bool TxKeywordLeadingRun::Measure(const char* pos, const char* end, const char*& runEnd) const {
    runEnd = nullptr;
    if (pos >= end) return true;
    if (DoubleByteAt(pos, end)) return false;
    if (!Holds(first_, static_cast<unsigned char>(*pos))) return true;
    const char* p = pos + 1;
    while (p < end) {
        if (DoubleByteAt(p, end)) return false;
        if (!Holds(rest_, static_cast<unsigned char>(*p))) break;
        ++p;
    }
    if (static_cast<std::size_t>(p - pos) < 1u + restMin_) return true;
    runEnd = p;
    return true;
}

bool TxKeywordLeadingRun::LookAheadMayStart(const char* pos, const char* runEnd, const char* end) const {
    // The look-ahead takes a character, so it cannot hold at the text's end.
    for (const char* q = pos + 1 + restMin_; q <= runEnd && q < end; ++q)
        if (lookAhead_->MayStartWith(static_cast<unsigned char>(*q))) return true;
    return false;
}

const char* TxKeywordLeadingRun::BoundaryEnd(const char* pos, const char* runEnd, const char* lineStart,
                                             const char* end) const {
    // The run gives back one byte at a time, as the matcher does, longest first.
    for (const char* q = runEnd; q >= pos + 1 + restMin_; --q) {
        bool after = q < end && IsRegexWordByte(static_cast<unsigned char>(*q));
        if ((TxRegex::WordCharBefore(q, lineStart) != after) == boundary_) return q;
    }
    return nullptr;
}
