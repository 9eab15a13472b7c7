// Registry setting rows and the list of loaded rows.
#include "settings/SettingRow.h"

#include "base/ProfileStore.h"

#include <cstdlib>

namespace {

// Caches profile values in rows that are read once and written back together. The getters and
// setters go through Load, which takes a snapshot of the value and links the row into this list.
// Setters change memory only; FlushSettingRows walks the list and compares each row with its
// snapshot, so a row never used is never written. ReleaseSettingRows flushes, resets the rows and
// empties the list, after which the next use reads the store again.
TxSettingRow* g_loadedRows = nullptr;

}  // namespace

TxSettingRow::TxSettingRow(const char* section, const char* key, int defaultValue)
    : section_(section), key_(key), kind_(kInteger), integer_(defaultValue), defaultInteger_(defaultValue),
      defaultText_(nullptr) {}

TxSettingRow::TxSettingRow(const char* section, const char* key, const char* defaultText)
    : section_(section), key_(key), kind_(kString), integer_(0), text_(defaultText ? defaultText : ""),
      defaultInteger_(0), defaultText_(defaultText) {}

TxSettingRow::~TxSettingRow() {
    // The link is the pointer that leads to a row, so the head and a middle row are unlinked the
    // same way. A row never loaded is not found and the list stays as it is.
    for (TxSettingRow** link = &g_loadedRows; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

void TxSettingRow::Load() {
    if (state_ != kNotLoaded) return;
    ProfileStore& store = ActiveProfileStore();
    if (kind_ == kInteger) {
        // The store holds unsigned values: a default of -1 passes through as 0xFFFFFFFF and comes
        // back as -1.
        integer_ = static_cast<int>(store.GetInt(section_, key_).value_or(static_cast<std::uint32_t>(defaultInteger_)));
    } else {
        text_ = store.GetString(section_, key_).value_or(defaultText_ ? defaultText_ : "");
    }
    readInteger_ = integer_;
    readText_ = text_;
    state_ = kLoaded;
    // Reached only from kNotLoaded, so a row cannot enter the list twice.
    next_ = g_loadedRows;
    g_loadedRows = this;
}

int TxSettingRow::GetInt() {
    Load();
    return integer_;
}

const std::string& TxSettingRow::GetString() {
    Load();
    return text_;
}

int TxSettingRow::SetInt(int value) {
    Load();
    const int previous = integer_;
    if (value != previous) {
        integer_ = value;
        // Setting the old value again later leaves this state in place, but the flush compares
        // values and not states, so such a row is not written for it.
        state_ = kModified;
    }
    return previous;
}

bool TxSettingRow::SetString(const char* text) {
    Load();
    const std::string replacement = text ? text : "";
    if (replacement == text_) return false;
    text_ = replacement;
    state_ = kModified;
    return true;
}

// With n = 4 the text "0x10 010 10" gives 16, 8, 10 and 0, and returns 3: a leading 0 means octal.
// "-1" wraps in strtoul and is cut to 32 bits, which gives -1 again, so negative numbers from
// FormatIntList survive.
int TxSettingRow::ParseIntList(int* values, int n) {
    const char* p = GetString().c_str();
    int count = 0;
    while (count < n) {
        while (*p == ' ') ++p;
        if (*p == '\0') break;
        char* end = nullptr;
        const unsigned long number = std::strtoul(p, &end, 0);
        if (end == p) break;
        values[count++] = static_cast<int>(static_cast<std::uint32_t>(number));
        p = end;
    }
    for (int i = count; i < n; ++i) values[i] = 0;
    return count;
}

int TxSettingRow::FormatIntList(const int* values, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i) text += ' ';
        text += std::to_string(values[i]);
    }
    SetString(text.c_str());
    return n;
}

void TxSettingRow::Claim() {
    Load();
    claimed_ = true;
}

bool FlushSettingRows() {
    ProfileStore& store = ActiveProfileStore();
    bool allStored = true;
    for (TxSettingRow* row = g_loadedRows; row; row = row->next_) {
        row->state_ = TxSettingRow::kLoaded;
        const bool claimed = row->claimed_;
        bool stored = true;
        if (row->kind_ == TxSettingRow::kInteger) {
            // The store is asked only when the value here is unchanged and unclaimed; a missing
            // value then gets the one in memory, even if that is the default.
            if (claimed || row->integer_ != row->readInteger_ || !store.GetInt(row->section_, row->key_)) {
                stored = store.SetInt(row->section_, row->key_, static_cast<std::uint32_t>(row->integer_));
            }
        } else if (claimed || row->text_ != row->readText_ || !store.GetString(row->section_, row->key_)) {
            stored = store.SetString(row->section_, row->key_, row->text_);
        }
        // A refused row keeps its claim and its old snapshot, so the next flush finds the same
        // reason to write it.
        if (!stored) {
            allStored = false;
            continue;
        }
        row->claimed_ = false;
        row->readInteger_ = row->integer_;
        row->readText_ = row->text_;
    }
    return allStored;
}

void ReleaseSettingRows() {
    FlushSettingRows();
    TxSettingRow* row = g_loadedRows;
    while (row) {
        TxSettingRow* next = row->next_;
        row->integer_ = row->defaultInteger_;
        row->text_ = row->defaultText_ ? row->defaultText_ : "";
        row->state_ = TxSettingRow::kNotLoaded;
        row->claimed_ = false;
        row->next_ = nullptr;
        row = next;
    }
    g_loadedRows = nullptr;
}
