// The chained hash tables of the web scanners.
#include "plugins/web/KeywordTable.h"

#include <cstring>
#include <new>
#include <string_view>

std::uint32_t HashKeyword(const char* name) {
    std::uint32_t h = 0;
    // Multiplication binds tighter than '^'. For "if": 105 after 'i', then 945 ^ 102 = 983.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) h = h * 9 ^ *p;
    return h;
}

std::uint32_t HashKeywordNoCase(const char* name) {
    std::uint32_t h = 0;
    // Clearing bit 0x20 makes 'a' and 'A' equal. It also merges some other pairs, such as '[' and
    // '{', which costs only a comparison in Find.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) h = h * 9 ^ (*p & 0xDFu);
    return h;
}

namespace {

unsigned char LowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 0x20) : c; }

}  // namespace

int CompareNameNoCase(const char* a, const char* b) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    for (;; ++p, ++q) {
        unsigned char x = LowerAscii(*p), y = LowerAscii(*q);
        // A name that is a prefix of the other meets its terminating 0 first and sorts before it:
        // "ab" against "abc" gives -1.
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

std::uint32_t KeywordHashTable::Hash(const char* name) const {
    return match_ == Match::Case ? HashKeyword(name) : HashKeywordNoCase(name);
}

int KeywordHashTable::Build() noexcept {
    // A non-zero length marks a finished build. When the allocation fails it stays 0, so the next
    // call tries again.
    if (longest_ > 0) return longest_;
    // About five buckets for four rows, forced odd: 10 rows give 12 | 1 = 13.
    std::size_t bucketCount = BucketCount();
    KeywordRecord** buckets = new (std::nothrow) KeywordRecord*[bucketCount]();
    if (!buckets) return 0;
    int longest = 0;
    for (std::size_t i = 0; i < rowCount_; ++i) {
        KeywordRecord& row = rows_[i];
        std::uint32_t h = Hash(row.name);
        row.hash = static_cast<std::uint16_t>(h);
        KeywordRecord*& head = buckets[h % bucketCount];
        // Rows go in at the head of the chain, so of two equal names Find returns the one later in
        // the table.
        row.next = head;
        head = &row;
        int length = static_cast<int>(std::strlen(row.name));
        if (length > longest) longest = length;
    }
    buckets_ = buckets;
    longest_ = longest;
    return longest_;
}

const KeywordRecord* KeywordHashTable::Find(const char* word) noexcept {
    if (!word || Build() == 0) return nullptr;
    std::uint32_t h = Hash(word);
    for (const KeywordRecord* row = buckets_[h % BucketCount()]; row; row = row->next) {
        // The stored 16 bits rule out most other names before the string comparison; the bucket
        // itself comes from the full 32-bit hash.
        if (row->hash != static_cast<std::uint16_t>(h)) continue;
        bool equal = match_ == Match::Case ? std::strcmp(row->name, word) == 0 : CompareNameNoCase(row->name, word) == 0;
        if (equal) return row;
    }
    return nullptr;
}

bool StartsWithName(std::string_view name, std::string_view prefix, bool matchCase) {
    // Also keeps name[i] in range in the loop below.
    if (name.size() < prefix.size()) return false;
    if (matchCase) return name.compare(0, prefix.size(), prefix) == 0;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(static_cast<unsigned char>(name[i])) != LowerAscii(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

int KeywordHashTable::AppendCandidates(const char* prefix, KeywordList* list) noexcept {
    std::string_view wanted = prefix ? prefix : "";
    // Walks the rows in table order and uses no buckets, so it works before Build.
    for (std::size_t i = 0; i < rowCount_; ++i) {
        std::string_view name = rows_[i].name;
        if (wanted.empty() || (name.size() > wanted.size() && StartsWithName(name, wanted, match_ == Match::Case)))
            list->Append(name.data(), name.size());
    }
    return list->Count();
}
