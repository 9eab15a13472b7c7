// The program's completion candidate list: the strings a scanner appends live in the program's heap.
#pragma once

#include "language/TextScanner.h"

#include <string>
#include <vector>

class KeywordStringList final : public KeywordList {
public:
    void Append(const char* text, std::size_t length) noexcept override {
        try {
            items.emplace_back(text, length);
        } catch (const std::bad_alloc&) {
            // A candidate that cannot be stored is not offered.
        }
    }
    int Count() const noexcept override { return static_cast<int>(items.size()); }

    std::vector<std::string> items;
};
