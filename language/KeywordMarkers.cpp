// Removal of the completion markers from keyword texts.
#include "language/KeywordMarkers.h"

void RemoveMarkers(const std::string& in, std::string& out) {
    std::string text;
    text.reserve(in.size());
    for (char c : in)
        if (c != keyword_marker::kCaret) text += c;
    out = std::move(text);
}
