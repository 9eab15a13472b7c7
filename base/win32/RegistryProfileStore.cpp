// The profile store in the registry under HKEY_CURRENT_USER.
#include "base/win32/RegistryProfileStore.h"

#include <windows.h>

#include <cstring>
#include <limits>

namespace {

// Opens a key and closes it at the end of the scope.
class Key {
public:
    Key() = default;
    ~Key() {
        if (handle_) RegCloseKey(handle_);
    }
    // A copy would close the same handle a second time.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    // Use one Open or Create for each object: another success would overwrite handle_ and the
    // first key would stay open.
    bool Open(const std::string& path, REGSAM access) {
        return RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, access, &handle_) == ERROR_SUCCESS;
    }
    // Opens the key when it exists already and otherwise makes it, along with missing keys above
    // it.
    bool Create(const std::string& path) {
        return RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                               nullptr, &handle_, nullptr) == ERROR_SUCCESS;
    }
    HKEY get() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

}  // namespace

// A null or empty section means the root key itself; with root A\B, section S gives A\B\S.
std::string RegistryProfileStore::SectionPath(const char* section) const {
    return section && *section ? root_ + "\\" + section : root_;
}

// Gives the raw bytes and leaves the type check to the getters. A missing key, a missing value and
// a failed read all come back as nullopt, and type is set only on success.
std::optional<std::vector<std::uint8_t>> RegistryProfileStore::Query(const char* section, const char* key,
                                                                     unsigned long& type) {
    Key opened;
    if (!opened.Open(SectionPath(section), KEY_QUERY_VALUE)) return std::nullopt;
    // The value may change between asking its size and reading it; ask again when it grew.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD valueType = 0;
        DWORD size = 0;
        if (RegQueryValueExA(opened.get(), key, nullptr, &valueType, nullptr, &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> data(size);
        LONG result = RegQueryValueExA(opened.get(), key, nullptr, &valueType, data.empty() ? nullptr : data.data(),
                                       &size);
        // A value that outgrows its buffer on all four attempts is reported like a missing one.
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS) return std::nullopt;
        // The value may also have shrunk: with 10 bytes asked for and 6 read, the last 4 are cut
        // off.
        data.resize(size);
        type = valueType;
        return data;
    }
    return std::nullopt;
}

bool RegistryProfileStore::Write(const char* section, const char* key, unsigned long type, const void* data,
                                 std::size_t size) {
    // The registry takes a 32-bit size; without this check a size of 4294967297 would be cast to 1
    // and a single byte stored.
    if (size > std::numeric_limits<DWORD>::max()) return false;
    Key created;
    if (!created.Create(SectionPath(section))) return false;
    return RegSetValueExA(created.get(), key, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) ==
           ERROR_SUCCESS;
}

std::optional<std::uint32_t> RegistryProfileStore::GetInt(const char* section, const char* key) {
    unsigned long type = 0;
    auto data = Query(section, key, type);
    // Both type and length must match, so the copy below reads exactly four bytes.
    if (!data || type != REG_DWORD || data->size() != sizeof(std::uint32_t)) return std::nullopt;
    std::uint32_t value = 0;
    std::memcpy(&value, data->data(), sizeof value);
    return value;
}

// A REG_EXPAND_SZ value is returned as stored, with its %NAME% parts not expanded.
std::optional<std::string> RegistryProfileStore::GetString(const char* section, const char* key) {
    unsigned long type = 0;
    auto data = Query(section, key, type);
    if (!data || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
    // A stored string need not carry its terminator; it ends at its first NUL either way.
    std::string text(data->begin(), data->end());
    // Without a NUL, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

std::optional<std::vector<std::uint8_t>> RegistryProfileStore::GetBinary(const char* section, const char* key) {
    unsigned long type = 0;
    auto data = Query(section, key, type);
    if (!data || type != REG_BINARY) return std::nullopt;
    return data;
}

bool RegistryProfileStore::SetInt(const char* section, const char* key, std::uint32_t value) {
    DWORD stored = value;
    return Write(section, key, REG_DWORD, &stored, sizeof stored);
}

bool RegistryProfileStore::SetString(const char* section, const char* key, const std::string& text) {
    // Cutting at the first NUL stores just what GetString would give back; the size then counts
    // the terminator, so "ab" is written as 3 bytes.
    const std::string terminated = text.substr(0, text.find('\0'));
    return Write(section, key, REG_SZ, terminated.c_str(), terminated.size() + 1);
}

bool RegistryProfileStore::SetBinary(const char* section, const char* key, const void* data, std::size_t size) {
    return Write(section, key, REG_BINARY, data, size);
}

// Opens without creating, so a missing section gives false and is not made by the attempt.
bool RegistryProfileStore::DeleteValue(const char* section, const char* key) {
    Key opened;
    if (!opened.Open(SectionPath(section), KEY_SET_VALUE)) return false;
    return RegDeleteValueA(opened.get(), key) == ERROR_SUCCESS;
}

// The result comes from trying to open the root afterwards, not from the two delete calls, so a
// root that never existed counts as removed.
bool RegistryProfileStore::DeleteRoot() {
    // Some systems remove the key itself with its tree, others only what is below it.
    RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, root_.c_str());
    Key left;
    return !left.Open(root_, KEY_READ);
}
