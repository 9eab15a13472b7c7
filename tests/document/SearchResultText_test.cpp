// The status-line reports of the search result codes.
#include "document/SearchResultText.h"

#include <gtest/gtest.h>

namespace {

struct ReportCase {
    int code;
    const char* message;
    bool error;
};

TEST(SearchResultText, EveryCodeHasItsMessage) {
    const ReportCase cases[] = {
        {1, "文字列 \"a%s\" が見つかりました.", false},
        {2, "文字列 \"a%s\" がファイルの終わりを越えてから見つかりました.", true},
        {3, "正規表現 \"a%s\" に一致する文字列がみつかりました.", false},
        {4, "正規表現 \"a%s\" に一致する文字列がファイルの終わりを越えてから見つかりました.", true},
        {-1, "文字列 \"a%s\" が見つかりません.", true},
        {-2, "正規表現 \"a%s\" に一致する文字列が見つかりません.", true},
        {-3, "正規表現 \"a%s\" に誤りがあります.", true},
        {-4, "\"a%s\" の検索を中止しました.", true},
        {-5, "選択範囲またはカーソル位置に単語がありません.", true},
        {-6, "", true},
        {0, "", true},
        {9, "", true},
    };
    for (const ReportCase& c : cases) {
        // A percent sign in the text is shown as it is, never read as a format.
        SearchReport report = SearchResultReport(c.code, "a%s");
        EXPECT_EQ(report.message, c.message) << c.code;
        EXPECT_EQ(report.error, c.error) << c.code;
    }
}

}  // namespace
