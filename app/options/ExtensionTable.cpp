// Editing, sorting and rebuilding the rows of the extension-map page.
#include "app/options/ExtensionTable.h"

#include "base/Sjis.h"
#include "base/SjisCompare.h"
#include "language/LangProperty.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

int CompareNoCase(const std::string& a, const std::string& b) { return sjis::CompareNoCase(a.c_str(), b.c_str()); }

struct Reserved {
    const char* extension;
    const char* language;
};
const Reserved kReserved[] = {{"c", "C"}, {"h", "C"}, {"cpp", "C++"}, {"txt", "MAIL"}};

const char* ReservedLanguage(const std::string& extension) {
    for (const Reserved& r : kReserved) {
        if (extension == r.extension) return r.language;
    }
    return nullptr;
}

}  // namespace

ExtensionLanguage DescribeLanguage(const TxLangProperty& language) {
    ExtensionLanguage described;
    described.name = language.name;
    described.title = language.title;
    language.GetExtensionList(described.extensions);
    described.tabWidth = language.tabWidth;
    described.hidden = language.IsHidden();
    return described;
}

std::string NormalizeExtension(const std::string& typed) {
    std::size_t start = 0;
    while (start < typed.size() && (typed[start] == '.' || IsBlankChar(typed[start]))) ++start;
    // Trailing blanks are single bytes: a trail byte is never a blank or a tab.
    std::size_t end = typed.size();
    while (end > start && IsBlankChar(typed[end - 1])) --end;
    return LowerExtension(typed.substr(start, end - start));
}

bool HasBadExtensionChar(const std::string& text) {
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end; p = sjis::NextChar(p, end)) {
        if (sjis::CharLength(p, end) != 1) continue;
        if (std::strchr(" .,:*/\\\"\t\r\n", *p) && *p != '\0') return true;
    }
    return false;
}

ExtensionTable::ExtensionTable(std::vector<ExtensionLanguage> languages) : languages_(std::move(languages)) {}

void ExtensionTable::Load(const TxExtensionMap& map) {
    rows_.clear();
    for (const auto& item : map.Entries()) rows_.push_back(ExtensionRow{item.second, false});
    rows_.push_back(ExtensionRow{{}, true});
    Sort();
}

const ExtensionLanguage* ExtensionTable::FindLanguage(const std::string& name) const {
    for (const ExtensionLanguage& language : languages_) {
        if (CompareNoCase(language.name, name) == 0) return &language;
    }
    return nullptr;
}

std::string ExtensionTable::TitleOf(const std::string& name) const {
    const ExtensionLanguage* language = FindLanguage(name);
    return language ? language->title : name;
}

bool ExtensionTable::Less(const ExtensionRow& a, const ExtensionRow& b) const {
    if (a.isNewRow || b.isNewRow) return b.isNewRow && !a.isNewRow;
    const ExtensionRow& x = descending_[sortColumn_] ? b : a;
    const ExtensionRow& y = descending_[sortColumn_] ? a : b;
    if (sortColumn_ == 1) {
        // By the text the column shows: a language the sheet does not know shows its name. Leaving
        // such rows out of the title order would make the order depend on where the sort met them.
        const int order = CompareNoCase(TitleOf(x.entry.language), TitleOf(y.entry.language));
        if (order != 0) return order < 0;
    } else if (sortColumn_ == 2 && x.entry.tabWidth != y.entry.tabWidth) {
        return x.entry.tabWidth < y.entry.tabWidth;
    }
    return CompareNoCase(x.entry.extension, y.entry.extension) < 0;
}

void ExtensionTable::Sort() {
    std::stable_sort(rows_.begin(), rows_.end(), [this](const ExtensionRow& a, const ExtensionRow& b) { return Less(a, b); });
}

void ExtensionTable::ClickHeader(int column) {
    if (column < 0 || column > 2) return;
    if (column == sortColumn_) {
        descending_[column] = !descending_[column];
    } else {
        sortColumn_ = column;
    }
    Sort();
}

bool ExtensionTable::TakenByOther(const std::string& extension, std::size_t exceptRow) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i != exceptRow && !rows_[i].isNewRow && CompareNoCase(rows_[i].entry.extension, extension) == 0) return true;
    }
    return false;
}

ExtensionTable::EditResult ExtensionTable::EditExtension(std::size_t row, const std::string& typed,
                                                         std::string* normalized) {
    if (row >= rows_.size()) return EditResult::kUnchanged;
    const std::string text = NormalizeExtension(typed);
    if (normalized) *normalized = text;
    if (text.empty() || text == kNewRowText) return EditResult::kUnchanged;
    if (TakenByOther(text, row)) return EditResult::kDuplicate;
    if (HasBadExtensionChar(text)) return EditResult::kBadCharacter;
    ExtensionRow& edited = rows_[row];
    if (edited.isNewRow) {
        edited = ExtensionRow{TxExtensionEntry{text, "TEXT", 8}, false};
        rows_.push_back(ExtensionRow{{}, true});
    } else {
        if (edited.entry.extension == text) return EditResult::kUnchanged;
        edited.entry.extension = text;
    }
    modified = true;
    return EditResult::kChanged;
}

bool ExtensionTable::SetLanguage(std::size_t row, const std::string& language) {
    if (row >= rows_.size() || rows_[row].isNewRow || rows_[row].entry.language == language) return false;
    rows_[row].entry.language = language;
    modified = true;
    return true;
}

bool ExtensionTable::SetTabWidth(std::size_t row, int width) {
    if (row >= rows_.size() || rows_[row].isNewRow || width < kMinTabWidth || width > kMaxTabWidth) return false;
    if (rows_[row].entry.tabWidth == width) return false;
    rows_[row].entry.tabWidth = width;
    modified = true;
    return true;
}

std::optional<std::size_t> ExtensionTable::Delete(std::size_t row) {
    if (row >= rows_.size() || rows_[row].isNewRow) return std::nullopt;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    modified = true;
    // The "新規" row is still last; after the last entry the focus goes to the entry before it.
    if (rows_[row].isNewRow && row > 0) return row - 1;
    return row;
}

void ExtensionTable::Defaults() {
    rows_.clear();
    std::vector<std::string> taken;
    auto isTaken = [&](const std::string& extension) {
        return std::find(taken.begin(), taken.end(), extension) != taken.end();
    };
    auto take = [&](const std::string& extension, const ExtensionLanguage& language) {
        taken.push_back(extension);
        rows_.push_back(ExtensionRow{TxExtensionEntry{extension, language.name, language.tabWidth}, false});
    };
    for (const ExtensionLanguage& language : languages_) {
        if (language.hidden || language.extensions.empty()) continue;
        const std::string& first = language.extensions.front();
        const char* reservedFor = ReservedLanguage(first);
        if (isTaken(first) || first == "h" || (reservedFor && language.name != reservedFor)) continue;
        take(first, language);
    }
    for (const ExtensionLanguage& language : languages_) {
        if (language.hidden) continue;
        for (std::size_t i = 1; i < language.extensions.size(); ++i) {
            const std::string& extension = language.extensions[i];
            if (isTaken(extension) || extension == "c" || extension == "cpp" || extension == "txt") continue;
            if (extension == "h" && language.name != "C") continue;
            take(extension, language);
        }
    }
    rows_.push_back(ExtensionRow{{}, true});
    Sort();
    modified = true;
}

void ExtensionTable::ApplyTo(TxExtensionMap& map) const {
    map.RemoveAll();
    for (const ExtensionRow& row : rows_) {
        if (!row.isNewRow) map.Set(row.entry.extension, row.entry.language, row.entry.tabWidth);
    }
}
