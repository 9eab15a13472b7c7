// The completion menu's published page and its item help.
#include "view/CandidateMenu.h"

#include "language/TextScanner.h"

namespace {
// Holds the one page the program shows and builds the help for its items. The pointer is borrowed,
// so whoever publishes a page must keep it alive until another page or null is published. Help
// goes from menu id to candidate, then to the scanner's text, then to the status line.
const TxCandidateMenuPage* g_shownPage = nullptr;
}  // namespace

std::string CandidateStatusText(const std::string& candidate, const char* help) {
    std::string text = "補完候補: " + candidate;
    const std::string helpText = help ? help : "";
    if (helpText.find_first_not_of(" \t") != std::string::npos) text += "  [ " + helpText + " ]";
    return text;
}

const TxCandidateMenuPage* ShownCandidateMenu() { return g_shownPage; }

void PublishCandidateMenu(const TxCandidateMenuPage* page) { g_shownPage = page; }

std::string CandidateMenuItemHelp(const TxCandidateMenuPage& page, unsigned id) {
    if (!page.candidates || id < kFirstCandidateItem || id >= kFirstCandidateItem + static_cast<unsigned>(page.count)) {
        return std::string();
    }
    // With first 20, id 34502 is candidate 22, which is checked against the list's size as well as
    // the page's count.
    const std::size_t index = static_cast<std::size_t>(page.first) + (id - kFirstCandidateItem);
    if (index >= page.candidates->size()) return std::string();
    const std::string& candidate = (*page.candidates)[index];
    const char* help = page.scanner ? page.scanner->GetHelp(candidate.c_str(), page.state) : nullptr;
    return CandidateStatusText(candidate, help);
}
