// Every program-wide value the search dialogs change, cleared for a test and put back after it;
// the program's own search dialogs are registered for the views meanwhile.
#pragma once

#include <string>

#include "app/win32/search/TxSearchDialogs.h"
#include "document/FindSettings.h"
#include "document/ReplaceSettings.h"
#include "document/SearchHistory.h"
#include "document/SearchState.h"
#include "settings/OptionVariables.h"
#include "view/win32/SearchDialogHost.h"

// Declare one before the test touches any search setting and let it live to the end. A new global
// needs four edits here: a member, its copy in the initializer list, its start value and its
// restore.
class DialogStateScope {
public:
    // The initializer list copies the old values before the body overwrites them.
    DialogStateScope()
        : find_(g_findString), word_(g_searchWord), case_(g_searchCase), regex_(g_searchRegex), fuzzy_(g_searchFuzzy),
          fuzzyBits_(g_fuzzyBits), incremental_(g_searchIncremental), close_(g_closeWhenFound),
          replace_(g_replaceString), range_(g_replaceAllRange), init_(g_replaceInitFromFind),
          findHistory_(g_findHistory), replaceHistory_(g_replaceHistory), filterHistory_(g_filterHistory),
          filter_(g_scanFilter), multiFile_(g_multiFileMode), backToSingle_(g_scanBackToSingle),
          showItem_(g_scanShowItem), wrap_(g_optSearchWrap), beep_(g_optBeepMode) {
        // Must be read before RegisterSearchDialogs installs the program's dialogs, or the
        // destructor would put those back instead of the earlier host.
        saved_ = SearchDialogHost();
        RegisterSearchDialogs();
        g_findString.clear();
        g_searchWord = g_searchCase = g_searchRegex = g_searchFuzzy = 0;
        // The fuzzy options start at their defaults, not at zero, although fuzzy search itself is
        // off.
        g_fuzzyBits = kDefaultFuzzyBits;
        g_searchIncremental = g_closeWhenFound = 0;
        g_replaceString.clear();
        g_replaceAllRange = replace_range::kWholeFile;
        g_replaceInitFromFind = 0;
        g_findHistory.clear();
        g_replaceHistory.clear();
        g_filterHistory.clear();
        g_scanFilter.clear();
        g_multiFileMode = 0;
        // These last four start nonzero, so a test that needs one of them off has to say so.
        g_scanBackToSingle = 1;
        g_scanShowItem = 1;
        g_optSearchWrap = 1;
        g_optBeepMode = 2;
    }
    ~DialogStateScope() {
        // Only the pointer is put back, so the earlier host must still exist when the scope ends.
        SetSearchDialogHost(saved_);
        g_findString = find_;
        g_searchWord = word_;
        g_searchCase = case_;
        g_searchRegex = regex_;
        g_searchFuzzy = fuzzy_;
        g_fuzzyBits = fuzzyBits_;
        g_searchIncremental = incremental_;
        g_closeWhenFound = close_;
        g_replaceString = replace_;
        g_replaceAllRange = range_;
        g_replaceInitFromFind = init_;
        g_findHistory = findHistory_;
        g_replaceHistory = replaceHistory_;
        g_filterHistory = filterHistory_;
        g_scanFilter = filter_;
        g_multiFileMode = multiFile_;
        g_scanBackToSingle = backToSingle_;
        g_scanShowItem = showItem_;
        g_optSearchWrap = wrap_;
        g_optBeepMode = beep_;
    }
    // A copy would restore the globals a second time, over whatever was set since the first.
    DialogStateScope(const DialogStateScope&) = delete;
    DialogStateScope& operator=(const DialogStateScope&) = delete;

private:
    // Not owned: the scope never deletes it.
    TxSearchDialogHost* saved_;
    std::string find_;
    int word_, case_, regex_, fuzzy_;
    std::uint32_t fuzzyBits_;
    int incremental_, close_;
    std::string replace_;
    int range_, init_;
    SearchHistory findHistory_, replaceHistory_, filterHistory_;
    std::string filter_;
    int multiFile_, backToSingle_, showItem_;
    int wrap_, beep_;
};
