// A profile store held in memory; section and key names compare without regard to ASCII case,
// as registry names do.
#pragma once

#include "base/ProfileStore.h"

#include <map>

class MemoryProfileStore : public ProfileStore {
public:
    std::optional<std::uint32_t> GetInt(const char* section, const char* key) override;
    std::optional<std::string> GetString(const char* section, const char* key) override;
    std::optional<std::vector<std::uint8_t>> GetBinary(const char* section, const char* key) override;

    bool SetInt(const char* section, const char* key, std::uint32_t value) override;
    bool SetString(const char* section, const char* key, const std::string& text) override;
    bool SetBinary(const char* section, const char* key, const void* data, std::size_t size) override;
    bool DeleteValue(const char* section, const char* key) override;

    // Number of values held in all sections.
    std::size_t ValueCount() const { return values_.size(); }
    // Makes every later setter fail, to test how callers handle a store that refuses.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

private:
    enum class Kind { kInt, kString, kBinary };
    struct Value {
        Kind kind;
        std::uint32_t integer = 0;
        std::string bytes;
    };
    static std::string Name(const char* section, const char* key);
    const Value* Find(const char* section, const char* key, Kind kind) const;
    bool Put(const char* section, const char* key, Value value);

    std::map<std::string, Value> values_;
    bool readOnly_ = false;
};
