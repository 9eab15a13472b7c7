// The lines a print job lays out, and what it marks on them.
#pragma once

#include <cstdint>

class PrintTextSource {
public:
    virtual ~PrintTextSource() = default;

    virtual int LineCount() const = 0;
    // The line's bytes without its line break.
    virtual void Line(int index, const char** text, int* length) const = 0;
    // 0 for no bookmark, else the bookmark kind 1-3.
    virtual int Bookmark(int index) const = 0;
    virtual std::uint32_t BookmarkColor(int kind) const = 0;
    virtual int TabWidth() const = 0;
};
