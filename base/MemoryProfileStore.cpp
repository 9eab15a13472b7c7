// A profile store held in memory.
#include "base/MemoryProfileStore.h"

// Keeps settings in one map whose key joins section and key name, so a value costs one lookup.
// Name builds that key in ASCII lower case for each access; the setters go through Put, which
// honours the read-only flag, and the getters through Find, which also checks the kind. Integers
// live in the integer field, while text and binary data share bytes.
std::string MemoryProfileStore::Name(const char* section, const char* key) {
    // A separator no registry name can hold keeps "a" + "bc" apart from "ab" + "c".
    std::string name = std::string(section ? section : "") + '\0' + (key ? key : "");
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// A value stored as another kind counts as missing: GetInt on a string gives nothing. The pointer
// leads into the map, so use it before the value is erased or overwritten.
const MemoryProfileStore::Value* MemoryProfileStore::Find(const char* section, const char* key, Kind kind) const {
    auto found = values_.find(Name(section, key));
    if (found == values_.end() || found->second.kind != kind) return nullptr;
    return &found->second;
}

// Overwrites whatever was there, even a value of another kind, since a name holds one value.
bool MemoryProfileStore::Put(const char* section, const char* key, Value value) {
    if (readOnly_) return false;
    values_[Name(section, key)] = std::move(value);
    return true;
}

std::optional<std::uint32_t> MemoryProfileStore::GetInt(const char* section, const char* key) {
    const Value* value = Find(section, key, Kind::kInt);
    if (!value) return std::nullopt;
    return value->integer;
}

std::optional<std::string> MemoryProfileStore::GetString(const char* section, const char* key) {
    const Value* value = Find(section, key, Kind::kString);
    if (!value) return std::nullopt;
    return value->bytes;
}

std::optional<std::vector<std::uint8_t>> MemoryProfileStore::GetBinary(const char* section, const char* key) {
    const Value* value = Find(section, key, Kind::kBinary);
    if (!value) return std::nullopt;
    return std::vector<std::uint8_t>(value->bytes.begin(), value->bytes.end());
}

bool MemoryProfileStore::SetInt(const char* section, const char* key, std::uint32_t value) {
    return Put(section, key, Value{Kind::kInt, value, {}});
}

bool MemoryProfileStore::SetString(const char* section, const char* key, const std::string& text) {
    // A registry string ends at its first NUL.
    return Put(section, key, Value{Kind::kString, 0, text.substr(0, text.find('\0'))});
}

bool MemoryProfileStore::SetBinary(const char* section, const char* key, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    return Put(section, key, Value{Kind::kBinary, 0, std::string(bytes, bytes + size)});
}

// False also when no such value existed; the kind does not matter.
bool MemoryProfileStore::DeleteValue(const char* section, const char* key) {
    if (readOnly_) return false;
    return values_.erase(Name(section, key)) != 0;
}
