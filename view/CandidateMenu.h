// The paged completion menu's ids, the page it publishes program-wide while it is shown, and the
// status text of its highlighted item.
#pragma once

#include <string>
#include <vector>

class TextScanner;

// A page's items are kFirstCandidateItem + index on the page; then the page turns.
constexpr unsigned kFirstCandidateItem = 34500;
constexpr unsigned kNextCandidatePage = 34950;
constexpr unsigned kPreviousCandidatePage = 34951;

// The status text of a candidate: "補完候補: " and the candidate, then "  [ help ]" when the help
// text is not blank.
std::string CandidateStatusText(const std::string& candidate, const char* help);

struct TxCandidateMenuPage {
    const std::vector<std::string>* candidates = nullptr;
    int first = 0;  // the index of the page's first candidate
    int count = 0;  // candidates on the page
    TextScanner* scanner = nullptr;  // the help text's source, or null
    int state = 1;                   // the lexical state the help is asked in
};

// The page of the menu being shown, or null.
const TxCandidateMenuPage* ShownCandidateMenu();
// page null: no menu is shown.
void PublishCandidateMenu(const TxCandidateMenuPage* page);

// The status text for menu item id of the page; empty when id is none of its candidates.
std::string CandidateMenuItemHelp(const TxCandidateMenuPage& page, unsigned id);
