// The messages code would show, taken instead of shown while the scope lives, each answered
// with OK.
#pragma once

#include <string>
#include <vector>

#include "base/ShowMessage.h"

class ShownMessages {
public:
    ShownMessages();
    ~ShownMessages();
    ShownMessages(const ShownMessages&) = delete;
    ShownMessages& operator=(const ShownMessages&) = delete;

    const std::vector<std::string>& Texts() const { return texts_; }
    // The last text, empty when none came.
    std::string Last() const { return texts_.empty() ? std::string() : texts_.back(); }

private:
    static int Take(const char* text, unsigned type);
    MessagePresenter saved_;
    static inline std::vector<std::string> texts_;
};
