// Static keyword tables of the web scanners: the shared row record, the two hashes and the
// chained hash table built once per process over a table's rows.
#pragma once

#include "language/TextScanner.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct KeywordRecord {
    const char* name;
    std::uint16_t flags;  // low byte a token class (or a code the scanner resolves), high byte kinds
    std::uint16_t hash;   // low 16 bits of the name's hash, written by the build
    const char* help;     // or null
    KeywordRecord* next;  // bucket chain, written by the build
};

std::uint32_t HashKeyword(const char* name);
// Hashes ASCII letters the same in either case.
std::uint32_t HashKeywordNoCase(const char* name);

// Compares two names with ASCII letters folded to lower case: -1, 0 or 1.
int CompareNameNoCase(const char* a, const char* b);
// Whether a name begins with prefix, exactly or with ASCII letters folded.
bool StartsWithName(std::string_view name, std::string_view prefix, bool matchCase);

class KeywordHashTable {
public:
    enum class Match { Case, NoCase };

    constexpr KeywordHashTable(KeywordRecord* rows, std::size_t rowCount, Match match)
        : rows_(rows), rowCount_(rowCount), match_(match) {}

    // Chains the rows into their buckets the first time; returns the longest name length.
    int Build() noexcept;
    // The first row of the word's bucket whose name equals it by the table's rule, or null.
    const KeywordRecord* Find(const char* word) noexcept;
    // Every name with an empty prefix; otherwise the names that begin with the prefix (by the
    // table's rule) and are longer than it. Returns the list's count.
    int AppendCandidates(const char* prefix, KeywordList* list) noexcept;

    std::size_t RowCount() const { return rowCount_; }
    std::size_t BucketCount() const { return (rowCount_ * 5 / 4) | 1; }
    const KeywordRecord& Row(std::size_t i) const { return rows_[i]; }

private:
    std::uint32_t Hash(const char* name) const;

    KeywordRecord* rows_;
    std::size_t rowCount_;
    Match match_;
    KeywordRecord** buckets_ = nullptr;
    int longest_ = 0;
};
