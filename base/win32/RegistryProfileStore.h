// The profile store in the registry: section S and key K are the value K of the key
// HKEY_CURRENT_USER\<root>\S, the way the framework's profile functions lay them out.
#pragma once

#include "base/ProfileStore.h"

#include <utility>

class RegistryProfileStore : public ProfileStore {
public:
    // The program's own root.
    static constexpr const char* kProgramRoot = "Software\\Morvale\\VelinPad";

    // root is a key path below HKEY_CURRENT_USER.
    explicit RegistryProfileStore(std::string root = kProgramRoot) : root_(std::move(root)) {}

    std::optional<std::uint32_t> GetInt(const char* section, const char* key) override;
    std::optional<std::string> GetString(const char* section, const char* key) override;
    std::optional<std::vector<std::uint8_t>> GetBinary(const char* section, const char* key) override;

    bool SetInt(const char* section, const char* key, std::uint32_t value) override;
    bool SetString(const char* section, const char* key, const std::string& text) override;
    bool SetBinary(const char* section, const char* key, const void* data, std::size_t size) override;
    bool DeleteValue(const char* section, const char* key) override;

    // Removes the root key with everything below it; tests clean up their own root with it.
    bool DeleteRoot();

    const std::string& root() const { return root_; }

private:
    std::string SectionPath(const char* section) const;
    std::optional<std::vector<std::uint8_t>> Query(const char* section, const char* key, unsigned long& type);
    bool Write(const char* section, const char* key, unsigned long type, const void* data, std::size_t size);

    std::string root_;
};
