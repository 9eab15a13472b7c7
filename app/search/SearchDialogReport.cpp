// The messages of the search dialogs.
#include "app/search/SearchDialogReport.h"

#include "document/SearchState.h"

// Translates the numeric results of searching, marking and replacing into a display form and a
// message. kNotFound goes out with an empty message, since the wording for it comes from
// NotFoundText.
const char kNoFindTextMessage[] = "検索する文字列が指定されていません.";
const char kAllReplacedMessage[] = "すべての文字列を置換しました.";

std::string NotFoundText(bool regex, const std::string& text) {
    if (regex) return "正規表現 \"" + text + "\" に一致する文字列パターンが見つかりません.";
    return "文字列 \"" + text + "\" が見つかりません.";
}

namespace {

std::string BadRegexText(const std::string& text) { return "正規表現 \"" + text + "\" に誤りがあります."; }

}  // namespace

DialogReport ReplaceAllReport(int result, const std::string& findText) {
    // Positive values are counts, so they are sorted out before 0 and the codes; 3 reports three
    // replacements.
    if (result > 0) return {ReportForm::kInfoBox, std::to_string(result) + " 個の文字列を置換しました."};
    if (result == 0) return {ReportForm::kNotFound, std::string()};
    if (result == search_result::kStopped) return {ReportForm::kStatus, "一括置換を中止しました."};
    if (result == search_result::kLineTooLong) return {ReportForm::kErrorBox, "一括置換で行の長さ制限を超えました."};
    // Whatever code is left is worded as a faulty pattern, so a new search_result code needs its
    // own test above.
    return {ReportForm::kOkBox, BadRegexText(findText)};
}

DialogReport MarkAllReport(int count) {
    if (count <= 0) return {ReportForm::kNotFound, std::string()};
    return {ReportForm::kStatus, std::to_string(count) + " 個所にブックマークを付けました."};
}

DialogReport SearchFailureReport(int code, const std::string& findText) {
    if (code == search_result::kBadRegex) return {ReportForm::kOkBox, BadRegexText(findText)};
    if (code == search_result::kStopped) return {ReportForm::kStatus, std::string()};
    // Here the fallback is the opposite of ReplaceAllReport's: an unlisted code counts as not
    // found.
    return {ReportForm::kNotFound, std::string()};
}
