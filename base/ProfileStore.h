// Where the program keeps its settings: integer, string and binary values by section and key.
// The registry on Windows; a memory store for tests and for runs without a registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    // Each getter gives nothing when the value is missing or of another kind.
    virtual std::optional<std::uint32_t> GetInt(const char* section, const char* key) = 0;
    virtual std::optional<std::string> GetString(const char* section, const char* key) = 0;
    virtual std::optional<std::vector<std::uint8_t>> GetBinary(const char* section, const char* key) = 0;

    // Each setter and the delete report whether the store took the change.
    virtual bool SetInt(const char* section, const char* key, std::uint32_t value) = 0;
    virtual bool SetString(const char* section, const char* key, const std::string& text) = 0;
    virtual bool SetBinary(const char* section, const char* key, const void* data, std::size_t size) = 0;
    virtual bool DeleteValue(const char* section, const char* key) = 0;
};

// The store the program's settings go to. Until one is installed it is a process-wide memory store.
ProfileStore& ActiveProfileStore();

// Installs a store (null goes back to the memory store) and returns the previous one.
ProfileStore* SetActiveProfileStore(ProfileStore* store);

// Installs a store for the lifetime of a scope; tests use it around each case.
class ProfileStoreScope {
public:
    explicit ProfileStoreScope(ProfileStore& store) : previous_(SetActiveProfileStore(&store)) {}
    ~ProfileStoreScope() { SetActiveProfileStore(previous_); }
    ProfileStoreScope(const ProfileStoreScope&) = delete;
    ProfileStoreScope& operator=(const ProfileStoreScope&) = delete;

private:
    ProfileStore* previous_;
};
