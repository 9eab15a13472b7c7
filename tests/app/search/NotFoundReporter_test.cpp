// The find dialog's not-found reports: once in the status line per text, then beeps; the
// message box every time; incremental search reverting to the last found text.
#include "app/search/NotFoundReporter.h"

#include <gtest/gtest.h>

namespace {

using Action = NotFoundReporter::Action;

TEST(NotFoundReporter, QuietReportsOncePerTextThenBeeps) {
    NotFoundReporter reporter;
    reporter.Found("ab");
    NotFoundReporter::Report first = reporter.NotFound("abx", false, false, true);
    EXPECT_EQ(first.action, Action::kStatusError);
    EXPECT_EQ(first.message, "文字列 \"abx\" が見つかりません.");
    EXPECT_TRUE(first.revertText);
    EXPECT_EQ(first.revertedTo, "ab");
    EXPECT_EQ(reporter.NotFound("abx", false, false, true).action, Action::kBeep);
    EXPECT_EQ(reporter.NotFound("abx", false, false, true).message, "");
    // Another text is reported again.
    EXPECT_EQ(reporter.NotFound("aby", true, false, true).message,
              "正規表現 \"aby\" に一致する文字列パターンが見つかりません.");
}

TEST(NotFoundReporter, TheMessageBoxFormReportsEveryTime) {
    NotFoundReporter reporter;
    for (int i = 0; i < 2; ++i) {
        NotFoundReporter::Report report = reporter.NotFound("q", false, true, false);
        EXPECT_EQ(report.action, Action::kMessageBox);
        EXPECT_EQ(report.message, "文字列 \"q\" が見つかりません.");
        EXPECT_FALSE(report.revertText);
    }
    // The box counts as reported, so the quiet form after it only beeps.
    EXPECT_EQ(reporter.NotFound("q", false, false, false).action, Action::kBeep);
}

}  // namespace
