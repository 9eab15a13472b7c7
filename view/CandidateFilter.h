// The completion list's model: the candidates, the prefix typed so far and the candidates that
// still match it, narrowed by each typed character, with the selected one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TxCandidateFilter {
public:
    // What a typed character does to the list.
    enum class CharResult {
        kRejected,   // no candidate continues: beep, the character is not inserted
        kNarrowed,   // the view inserts the (possibly recased) character
        kCompleted,  // the one candidate left equals the prefix: insert, accept, close
    };

    // candidates in the order shown; matchCase decides how the prefix compares.
    TxCandidateFilter(std::vector<std::string> candidates, const std::string& prefix, bool matchCase);

    const std::vector<std::string>& Candidates() const { return candidates_; }
    int FilteredCount() const { return static_cast<int>(filtered_.size()); }
    // The candidate at a filtered row.
    const std::string& FilteredAt(int row) const { return candidates_[filtered_[row]]; }
    int Selected() const { return selected_; }
    // The selected candidate, or null.
    const std::string* SelectedText() const;
    const std::string& Prefix() const { return prefix_; }
    const std::string& PrefixAtOpen() const { return prefixAtOpen_; }
    bool MatchCase() const { return matchCase_; }

    // Selects a filtered row, clamped to -1 .. count - 1.
    void Select(int row);

    // One typed character (a byte, or lead << 8 | trail). A letter may be changed to the other
    // case so that the text the view inserts agrees with the candidates.
    CharResult Feed(unsigned* ch);
    // Drops the prefix's last character; false when it is back at its opening length.
    bool ShortenPrefix();
    // The part beyond the prefix that every filtered candidate shares, taken from the selected
    // one (the first when none is); stops at control characters other than tab.
    std::string CommonPart() const;
    // Filters the whole list again by prefix: the selection stays on the same candidate when it
    // is kept, else goes to the first kept one that collates after it, else to the last.
    void Refilter(const std::string& prefix);

private:
    bool Matches(const std::string& candidate, const std::string& prefix) const;
    std::vector<int> Keep(const std::vector<int>& from, const std::string& prefix) const;

    std::vector<std::string> candidates_;
    std::vector<int> filtered_;
    std::string prefix_;
    std::string prefixAtOpen_;
    bool matchCase_;
    int selected_ = 0;
};

// Whether a byte is an ASCII letter, and the letter in the other case.
bool IsAsciiLetterByte(unsigned c);
unsigned OtherCase(unsigned c);
