// The status-line report of a search result code.
#pragma once

#include <string>

struct SearchReport {
    std::string message;
    bool error;  // shown as an error: with the rate-limited beep
};

// The message of a search_result code for the search text; an unknown code gives an empty
// error message.
SearchReport SearchResultReport(int code, const std::string& text);
