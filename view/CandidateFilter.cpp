// Narrowing the completion list while typing.
#include "view/CandidateFilter.h"

#include "base/Sjis.h"
#include "base/SjisCompare.h"

#include <algorithm>
#include <cstring>

// Keeps a completion list in step with the typed prefix. The candidates stay fixed while filtered_
// holds ascending indexes into them and selected_ is a row of filtered_, not a candidate index.
// Feed narrows the present rows, whereas ShortenPrefix goes through Refilter, which starts from
// all candidates because a shorter prefix can bring some back. Both store the new prefix and rows
// before calling Select, which clamps against the new row count. Feed may rewrite the character it
// is given, so the caller should insert it only after the call.
bool IsAsciiLetterByte(unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

unsigned OtherCase(unsigned c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    return c;
}

// Every candidate enters the first list without being compared with prefix. The body reads
// candidates_, since the parameter has been moved from by then.
TxCandidateFilter::TxCandidateFilter(std::vector<std::string> candidates, const std::string& prefix, bool matchCase)
    : candidates_(std::move(candidates)), prefix_(prefix), prefixAtOpen_(prefix), matchCase_(matchCase) {
    filtered_.reserve(candidates_.size());
    for (std::size_t i = 0; i < candidates_.size(); ++i) filtered_.push_back(static_cast<int>(i));
    selected_ = filtered_.empty() ? -1 : 0;
}

const std::string* TxCandidateFilter::SelectedText() const {
    return selected_ >= 0 && selected_ < FilteredCount() ? &FilteredAt(selected_) : nullptr;
}

// With no rows both bounds are -1, so the result is no selection.
void TxCandidateFilter::Select(int row) { selected_ = std::clamp(row, -1, FilteredCount() - 1); }

bool TxCandidateFilter::Matches(const std::string& candidate, const std::string& prefix) const {
    if (candidate.size() < prefix.size()) return false;
    return matchCase_ ? sjis::CompareBytes(candidate.c_str(), prefix.c_str(), prefix.size()) == 0
                      : sjis::CompareBytesNoCase(candidate.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Keeps the order of from, so ascending indexes stay ascending; the binary search in Feed depends
// on that.
std::vector<int> TxCandidateFilter::Keep(const std::vector<int>& from, const std::string& prefix) const {
    std::vector<int> kept;
    for (int index : from) {
        if (Matches(candidates_[index], prefix)) kept.push_back(index);
    }
    return kept;
}

TxCandidateFilter::CharResult TxCandidateFilter::Feed(unsigned* ch) {
    std::string wanted = prefix_ + sjis::CharBytes(*ch);
    std::vector<int> kept = Keep(filtered_, wanted);
    if (kept.empty() && matchCase_ && IsAsciiLetterByte(*ch)) {
        // The other case may continue; then it is the letter the view inserts, so that the
        // text, the prefix and the candidates agree.
        const unsigned other = OtherCase(*ch);
        std::string retry = prefix_ + sjis::CharBytes(other);
        kept = Keep(filtered_, retry);
        if (!kept.empty()) {
            *ch = other;
            wanted = retry;
        }
    }
    // Nothing has been stored and *ch is unchanged here, so a rejected character leaves the list
    // as it was.
    if (kept.empty()) return CharResult::kRejected;
    // When case does not matter, the letter stays as typed if a kept candidate has it so at this
    // place; otherwise it takes the other case. With prefix "ge", a typed "t" and only "GETDATA"
    // kept, it becomes "T" and the prefix "geT". Kept candidates are at least as long as wanted,
    // so reading byte at is within bounds.
    if (!matchCase_ && IsAsciiLetterByte(*ch)) {
        const std::size_t at = prefix_.size();
        const bool exact = std::any_of(kept.begin(), kept.end(), [&](int i) {
            return static_cast<unsigned char>(candidates_[i][at]) == *ch;
        });
        if (!exact) {
            *ch = OtherCase(*ch);
            wanted[at] = static_cast<char>(*ch);
        }
    }
    // The selection follows its candidate, or moves to the next kept one (filtered rows keep the
    // candidates' order, so their indices ascend).
    const int previous = selected_ >= 0 && selected_ < FilteredCount() ? filtered_[selected_] : -1;
    // If candidate 4 was selected and 2, 5 and 9 are kept, this gives row 1, candidate 5. For a
    // previous index of 10 it gives 3, which the min below brings back to the last row.
    const int row = previous >= 0 ? static_cast<int>(std::lower_bound(kept.begin(), kept.end(), previous) - kept.begin()) : 0;
    prefix_ = wanted;
    filtered_ = std::move(kept);
    Select(std::min(row, FilteredCount() - 1));
    // The remaining candidate already matches the prefix, so equal lengths are enough to show that
    // nothing is left to type.
    if (filtered_.size() == 1 && candidates_[filtered_[0]].size() == prefix_.size()) return CharResult::kCompleted;
    return CharResult::kNarrowed;
}

bool TxCandidateFilter::ShortenPrefix() {
    if (prefix_.size() <= prefixAtOpen_.size()) return false;
    const char* begin = prefix_.c_str();
    // Steps back by a whole character, so a two-byte one is never cut in half.
    const char* last = sjis::PrevChar(begin, begin + prefix_.size());
    std::string shorter(begin, static_cast<std::size_t>(last - begin));
    if (shorter.size() < prefixAtOpen_.size()) shorter = prefixAtOpen_;
    Refilter(shorter);
    return true;
}

std::string TxCandidateFilter::CommonPart() const {
    if (filtered_.empty()) return std::string();
    const std::string& base = selected_ >= 0 && selected_ < FilteredCount() ? FilteredAt(selected_) : FilteredAt(0);
    // The opening list is unfiltered, so a candidate may be shorter than the prefix; the limit
    // keeps substr within the string.
    const std::size_t from = std::min(prefix_.size(), base.size());
    // A lone candidate gives its whole rest, control characters included.
    if (filtered_.size() == 1) return base.substr(from);
    const char* begin = base.c_str();
    const char* end = begin + base.size();
    const char* p = begin + from;
    while (p < end) {
        const std::size_t n = sjis::CharLength(p, end);
        const unsigned char c = static_cast<unsigned char>(*p);
        if (n == 1 && (c < 0x20 || c == 0x7F) && c != '\t') break;
        const std::size_t at = static_cast<std::size_t>(p - begin);
        bool shared = true;
        for (int index : filtered_) {
            const std::string& other = candidates_[index];
            // The whole character must fit in the other candidate before its bytes are compared.
            if (other.size() < at + n) {
                shared = false;
                break;
            }
            // Letters differing only in case count as shared, and the result keeps the spelling of
            // base. For "getName" and "getNode" after "ge" the loop stops at "a" against "o" and
            // returns "tN".
            if (n == 1 && !matchCase_ && IsAsciiLetterByte(c)) {
                const unsigned o = static_cast<unsigned char>(other[at]);
                if (o != c && o != OtherCase(c)) shared = false;
            } else if (std::memcmp(other.data() + at, p, n) != 0) {
                shared = false;
            }
            if (!shared) break;
        }
        if (!shared) break;
        p += n;
    }
    return std::string(begin + from, p);
}

void TxCandidateFilter::Refilter(const std::string& prefix) {
    std::vector<int> all(candidates_.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    std::vector<int> kept = Keep(all, prefix);
    // Must be read before filtered_ is replaced, because selected_ is a row of the old list.
    const int previous = selected_ >= 0 && selected_ < FilteredCount() ? filtered_[selected_] : -1;
    int row = kept.empty() ? -1 : static_cast<int>(kept.size()) - 1;
    if (previous >= 0) {
        auto same = std::find(kept.begin(), kept.end(), previous);
        if (same != kept.end()) {
            row = static_cast<int>(same - kept.begin());
        } else {
            const char* was = candidates_[previous].c_str();
            for (std::size_t i = 0; i < kept.size(); ++i) {
                // The comparison follows the C locale's collation, and the first row that sorts
                // after the old candidate wins.
                if (std::strcoll(candidates_[kept[i]].c_str(), was) > 0) {
                    row = static_cast<int>(i);
                    break;
                }
            }
        }
    }
    prefix_ = prefix;
    filtered_ = std::move(kept);
    Select(row);
}
