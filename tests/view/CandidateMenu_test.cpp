// The status text of the completion menu's highlighted item, from the page the menu publishes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/TextScanner.h"
#include "view/CandidateMenu.h"

namespace {

// Help for two words; the state it is asked in is part of the answer.
class HelpScanner : public TextScanner {
public:
    HelpScanner() : TextScanner(nullptr) {}
    const char* GetHelp(const char* word, int state) noexcept override {
        lastState = state;
        if (std::string(word) == "printf") return "書式付き出力";
        if (std::string(word) == "puts") return " \t ";
        return nullptr;
    }
    int lastState = 0;
};

TEST(CandidateMenu, HighlightedItemsShowTheirCandidateAndHelp) {
    const std::vector<std::string> candidates = {"a1", "a2", "printf", "puts", "putc", "z"};
    HelpScanner scanner;
    // The second page of a menu with pages of three: candidates 3-5.
    const TxCandidateMenuPage page{&candidates, 3, 3, &scanner, 0x85};
    const TxCandidateMenuPage withHelp{&candidates, 2, 2, &scanner, 0x85};
    const TxCandidateMenuPage words{&candidates, 0, 6, nullptr, 1};
    struct Case {
        const char* name;
        const TxCandidateMenuPage& page;
        unsigned id;
        std::string text;
    } cases[] = {
        {"first item of a later page", page, 34500, "補完候補: puts"},  // blank help left out
        {"last item", page, 34502, "補完候補: z"},
        {"past the page", page, 34503, ""},
        {"help in brackets", withHelp, 34500, "補完候補: printf  [ 書式付き出力 ]"},
        {"no help", withHelp, 34501, "補完候補: puts"},
        {"next page item", page, kNextCandidatePage, ""},
        {"previous page item", page, kPreviousCandidatePage, ""},
        {"below the range", page, 34499, ""},
        {"without scanner", words, 34502, "補完候補: printf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CandidateMenuItemHelp(c.page, c.id), c.text) << c.name;
    }
    CandidateMenuItemHelp(withHelp, 34500);
    EXPECT_EQ(scanner.lastState, 0x85);
}

TEST(CandidateMenu, APageThatClaimsMoreThanThereAreGivesNothingBeyond) {
    const std::vector<std::string> candidates = {"x1", "x2"};
    const TxCandidateMenuPage page{&candidates, 1, 5, nullptr, 1};
    EXPECT_EQ(CandidateMenuItemHelp(page, 34500), "補完候補: x2");
    EXPECT_EQ(CandidateMenuItemHelp(page, 34501), "");
}

}  // namespace
