// Search result codes as status-line messages.
#include "document/SearchResultText.h"

#include "document/SearchState.h"

namespace {

// The text is placed between the two halves as it is; it is never a format string.
SearchReport Quote(const char* before, const std::string& text, const char* after, bool error) {
    return SearchReport{std::string(before) + text + after, error};
}

}  // namespace

SearchReport SearchResultReport(int code, const std::string& text) {
    using namespace search_result;
    switch (code) {
    case kFound:
        return Quote("文字列 \"", text, "\" が見つかりました.", false);
    case kFoundWrapped:
        // A wrapped match is still a match, yet its error flag is set, so it gets the beep that a
        // match before the end of the file does not.
        return Quote("文字列 \"", text, "\" がファイルの終わりを越えてから見つかりました.", true);
    case kRegexFound:
        return Quote("正規表現 \"", text, "\" に一致する文字列がみつかりました.", false);
    case kRegexFoundWrapped:
        return Quote("正規表現 \"", text, "\" に一致する文字列がファイルの終わりを越えてから見つかりました.", true);
    case kNotFound:
        return Quote("文字列 \"", text, "\" が見つかりません.", true);
    case kRegexNotFound:
        return Quote("正規表現 \"", text, "\" に一致する文字列が見つかりません.", true);
    case kBadRegex:
        return Quote("正規表現 \"", text, "\" に誤りがあります.", true);
    case kStopped:
        return Quote("\"", text, "\" の検索を中止しました.", true);
    case kNoWord:
        // There is no word to quote for this code, so the text argument is ignored.
        return SearchReport{"選択範囲またはカーソル位置に単語がありません.", true};
    default:
        // Codes without a case, such as 0 or kLineTooLong, end here: the error flag is set but the
        // message is empty.
        return SearchReport{std::string(), true};
    }
}
