// The word maps every lx_web scanner shares: entity names, VBScript and JavaScript words. One
// registry lives while any scanner holds it; creating it also builds the static keyword tables.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

class TxKeywordRegistry {
public:
    // The shared registry, created on first use; null when memory runs out.
    static TxKeywordRegistry* Acquire() noexcept;
    // Gives back one Acquire; the last one destroys the registry.
    static void Release() noexcept;

    bool IsEntityName(std::string_view name) const { return entities_.find(name) != entities_.end(); }
    // The flags of a VBScript word given in lower case, or 0.
    std::uint32_t VBScriptFlags(std::string_view lowerWord) const;
    // The flags of a JavaScript word (case-sensitive), or 0.
    std::uint32_t JavaScriptFlags(std::string_view word) const;

private:
    TxKeywordRegistry() = default;
    void BuildAll();

    std::set<std::string, std::less<>> entities_;
    std::map<std::string, std::uint32_t, std::less<>> vbscript_;
    std::map<std::string, std::uint32_t, std::less<>> javascript_;
};
