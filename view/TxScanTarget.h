// What a view may offer the search dialogs for searching and replacing across several files:
// kinds of scan, stepping from item to item (each item shown in a view), and the filter of file
// names the walk keeps to.
#pragma once

#include <string>
#include <vector>

#include "language/Regex.h"

class TxEditorView;

class TxScanTarget {
public:
    virtual ~TxScanTarget();

    // Non-zero when it can scan for this view.
    virtual bool Attach(TxEditorView* view) = 0;
    virtual void SelectKind(int index) = 0;
    // Fills kinds with the names of the kinds of scan; returns the selected index.
    virtual int ListKinds(TxEditorView* view, std::vector<std::string>& kinds) = 0;
    // The item in view, or null when there is none.
    virtual TxEditorView* First(int flags) = 0;
    virtual TxEditorView* Last(int flags) = 0;
    virtual TxEditorView* Next(int flags) = 0;
    virtual TxEditorView* Previous(int flags) = 0;
    // Shows the user where the walk is.
    virtual void ShowItem() = 0;

    // Takes the filter text (blank-separated wildcards, each optionally in double quotes; blank
    // or "*.*" for none) and the walk's options. The patterns are compiled only when the text
    // changed; a wildcard that does not compile is dropped.
    void SetFilterPatterns(const std::string& filter, bool skipTags, bool updateScreen, bool showItem);
    void ClearFilterPatterns();
    // True when there is no filter or name matches one of its patterns.
    bool PassesFilter(const std::string& name);
    std::size_t FilterPatternCount() const { return patterns_.size(); }

protected:
    bool skipTags_ = true;
    bool updateScreen_ = true;
    bool showItem_ = true;

private:
    std::string filter_;
    std::vector<TxRegex> patterns_;
};
