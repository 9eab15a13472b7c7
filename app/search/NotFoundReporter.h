// How the find dialog reports a search that found nothing: a text reported once in the status
// line, then only beeps until the text changes; the message-box form every time.
#pragma once

#include <string>

class NotFoundReporter {
public:
    enum class Action { kMessageBox, kStatusError, kBeep };

    struct Report {
        Action action;
        std::string message;     // for the message box or the status line
        bool revertText;         // incremental search: put the last found text back in the combo
        std::string revertedTo;  // that text
    };

    // The report for findText; regex words the message for patterns. incremental tells whether
    // the find dialog searches while the user types.
    Report NotFound(const std::string& findText, bool regex, bool messageBox, bool incremental);
    // A search that succeeded: its text is what a failed incremental search reverts to.
    void Found(const std::string& findText) { lastFound_ = findText; }

    const std::string& LastFound() const { return lastFound_; }

private:
    std::string lastReported_;
    std::string lastFound_;
};
