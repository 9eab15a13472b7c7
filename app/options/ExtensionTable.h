// The extension-map page's rows without the window: one row per extension entry and a last
// "新規" row, edited, sorted and rebuilt from the languages, then written into the map on OK.
#pragma once

#include "language/ExtensionMap.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TxLangProperty;

// What the page knows of one language of the sheet.
struct ExtensionLanguage {
    std::string name;
    std::string title;
    std::vector<std::string> extensions;  // lower case, no dots, in their listed order
    int tabWidth = 8;
    bool hidden = false;
};

ExtensionLanguage DescribeLanguage(const TxLangProperty& language);

struct ExtensionRow {
    TxExtensionEntry entry;
    bool isNewRow = false;  // the "新規" row, always last, without an entry
};

// Leading '.' and blanks and trailing blanks removed, ASCII letters lowered.
std::string NormalizeExtension(const std::string& typed);
// True when the text holds a blank, '.', ',', ':', '*', '/', '\', a double quote, tab, CR or LF
// (a double-byte character is never one of them).
bool HasBadExtensionChar(const std::string& text);

class ExtensionTable {
public:
    static constexpr const char* kNewRowText = "新規";
    static constexpr int kMinTabWidth = 2, kMaxTabWidth = 32;

    enum class EditResult { kUnchanged, kChanged, kDuplicate, kBadCharacter };

    // The languages in the map's order; the first call also fixes the sort (column 0, rising).
    explicit ExtensionTable(std::vector<ExtensionLanguage> languages);

    // One row per entry of the map and the "新規" row, sorted.
    void Load(const TxExtensionMap& map);
    const std::vector<ExtensionRow>& Rows() const { return rows_; }
    const std::vector<ExtensionLanguage>& Languages() const { return languages_; }
    // The language's title, or the name itself when it is not one of the sheet's languages.
    std::string TitleOf(const std::string& name) const;

    // The end of a label edit of the extension: normalised, checked and stored; the "新規" row
    // becomes {extension, "TEXT", 8} and a new "新規" row follows. normalized receives the text
    // the messages name.
    EditResult EditExtension(std::size_t row, const std::string& typed, std::string* normalized = nullptr);
    // Column 1 and 2 of the in-place combo; true when the row changed.
    bool SetLanguage(std::size_t row, const std::string& language);
    bool SetTabWidth(std::size_t row, int width);
    // Removes an entry row; the row to focus afterwards, none for the "新規" row.
    std::optional<std::size_t> Delete(std::size_t row);
    // A header click: the sort column toggles its own direction, another column becomes the sort
    // column with the direction it had.
    void ClickHeader(int column);
    void Sort();
    // Every row rebuilt from the languages' extensions (c, h, cpp and txt reserved).
    void Defaults();
    // Empties the map and fills it with the rows' entries.
    void ApplyTo(TxExtensionMap& map) const;

    int SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return descending_[sortColumn_]; }
    bool modified = false;

private:
    const ExtensionLanguage* FindLanguage(const std::string& name) const;
    bool Less(const ExtensionRow& a, const ExtensionRow& b) const;
    bool TakenByOther(const std::string& extension, std::size_t exceptRow) const;

    std::vector<ExtensionLanguage> languages_;
    std::vector<ExtensionRow> rows_;
    int sortColumn_ = 0;
    bool descending_[3] = {false, false, false};
};
