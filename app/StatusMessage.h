// The text the main frame's message pane shows for a status message: one line of at most
// 500 bytes.
#pragma once

#include <string>

constexpr std::size_t kMaxStatusMessage = 500;

// Control bytes become blanks and the text is cut to the bound at a character boundary; an
// empty result stands for the idle prompt.
std::string SanitizeStatusMessage(const char* text);
