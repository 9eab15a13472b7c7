// The marker bytes of keyword-file completion texts and their removal for display and comparison.
#pragma once

#include <string>

namespace keyword_marker {
constexpr char kCaret = '\x7F';   // written "\c": where the caret goes after completion
constexpr char kIndent = '\x01';  // written "\i": where the line's indent is repeated
}  // namespace keyword_marker

// in without its 0x7F bytes (0x7F is never a trail byte, so no character is split).
void RemoveMarkers(const std::string& in, std::string& out);
