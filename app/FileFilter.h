// The filter list of the open and save dialogs, built from the languages: "title|patterns|"
// pairs ended by one more '|'.
#pragma once

#include <string>
#include <vector>

struct TxFilterLanguage {
    std::string name;
    std::string title;
    std::string extensions;  // blank-separated, a leading '.' allowed
};

// Orders two titles (strcoll in the program).
using TitleCollation = int (*)(const char* a, const char* b);

// Seven fixed entries, then one per language sorted by title, leaving out "TEXT", "MAIL",
// languages without a title or extensions and languages whose title or extensions hold a '|'
// (it would split the entry). The entry of languageName gets extraExtension (no leading '.')
// unless it has it, and its 0-based index goes to *filterIndex ("TEXT" and "MAIL" give 1, the
// text-file entry). With no languages the filter is a fixed list and *filterIndex stays.
// Returns the number of entries.
int BuildFileFilter(std::string& filter, const std::vector<TxFilterLanguage>& languages, const char* languageName,
                    int* filterIndex, const char* extraExtension, TitleCollation collate);

// The form the file dialog reads: every '|' (not a trail byte) becomes a NUL.
std::string FilterForDialog(const std::string& filter);
