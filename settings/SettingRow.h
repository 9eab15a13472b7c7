// A registry setting defined statically: one integer or one string, read on first use,
// changed in memory and written back with the other loaded rows when the program ends.
// Another running copy of the program may write the same rows, so a row is written back only
// when this process changed it, the store holds no usable value for it, or the process claimed
// it as its own state.
#pragma once

#include <cstdint>
#include <string>

class TxSettingRow {
public:
    enum Kind : std::uint16_t { kString = 1, kInteger = 4 };
    enum State : std::uint16_t { kNotLoaded = 0, kLoaded = 1, kModified = 2 };

    // An integer row.
    TxSettingRow(const char* section, const char* key, int defaultValue);
    // A string row; a null default reads as the empty string.
    TxSettingRow(const char* section, const char* key, const char* defaultText);
    // A row that goes away leaves the list of loaded rows.
    ~TxSettingRow();
    TxSettingRow(const TxSettingRow&) = delete;
    TxSettingRow& operator=(const TxSettingRow&) = delete;

    // Reads the stored value (or the default when there is none) unless already loaded.
    void Load();

    int GetInt();
    const std::string& GetString();

    // Returns the previous value; a different value marks the row modified.
    int SetInt(int value);
    // A null text means the empty string. Returns true when the text changed.
    bool SetString(const char* text);

    // Reads up to n numbers separated by blanks (each as strtoul with base 0 reads it) and
    // returns how many were read; the reading stops at the end of the text or at anything that
    // is not a number, and the values not read are set to 0.
    int ParseIntList(int* values, int n);
    // Stores the n values in decimal separated by one blank; returns n.
    int FormatIntList(const int* values, int n);
    // The next flush writes the row whatever it holds, over what another process stored: for
    // state of this process's own (where its window was), which the last one to set it decides.
    void Claim();

    const char* section() const { return section_; }
    const char* key() const { return key_; }
    Kind kind() const { return kind_; }
    State state() const { return state_; }

private:
    friend bool FlushSettingRows();
    friend void ReleaseSettingRows();

    TxSettingRow* next_ = nullptr;  // the list of loaded rows, most recently loaded first
    const char* section_;
    const char* key_;
    Kind kind_;
    State state_ = kNotLoaded;
    bool claimed_ = false;
    int integer_;
    std::string text_;
    // The value as last read from or written to the store.
    int readInteger_ = 0;
    std::string readText_;
    const int defaultInteger_;
    const char* const defaultText_;
};

// Writes to the active profile store every loaded row that is claimed, whose value differs from
// the one read, or whose stored value is now missing or of another kind; a row left alone keeps
// what another process may have stored meanwhile. Every loaded row ends in state loaded, and
// unclaimed once written. Returns false when the store refused any of them.
bool FlushSettingRows();

// Flushes, then unloads every row: each goes back to its default and reads the store again on
// its next use.
void ReleaseSettingRows();
