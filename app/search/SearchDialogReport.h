// What the find and replace dialogs tell the user after a search, a mark-all or a replace-all.
#pragma once

#include <string>

// How a report is shown.
enum class ReportForm {
    kStatus,       // the status line, no beep
    kStatusError,  // the status line with the beep
    kInfoBox,      // a message box with the information icon
    kErrorBox,     // a message box with the error icon
    kOkBox,        // a plain message box
    kNotFound,     // the dialog's not-found report (message-box form)
};

struct DialogReport {
    ReportForm form;
    std::string message;
};

extern const char kNoFindTextMessage[];  // "検索する文字列が指定されていません."
extern const char kAllReplacedMessage[];  // after Replace finds no further match

// The not-found text for the find text; regular expressions word it their own way.
std::string NotFoundText(bool regex, const std::string& text);

// The report of a replace-all result: a count, 0 (nothing found) or a search_result code.
DialogReport ReplaceAllReport(int result, const std::string& findText);

// The report of mark-all over count lines.
DialogReport MarkAllReport(int count);

// The report of a failed search from the find buttons; kStatus with an empty message for a
// stop with Esc, which only beeps.
DialogReport SearchFailureReport(int code, const std::string& findText);
