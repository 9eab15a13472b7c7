// The modified mark of a document's title: added when the flag is set, taken off when it is
// cleared, and a name that itself ends like the mark kept.
#include "document/DocumentTitle.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentTitle, TheMarkFollowsTheModifiedFlag) {
    struct {
        const char* name;
        const char* title;
        bool wasModified;
        bool modified;
        const char* expected;
    } const cases[] = {
        {"set", "C:\\docs\\a.txt", false, true, "C:\\docs\\a.txt *"},
        {"cleared", "C:\\docs\\a.txt *", true, false, "C:\\docs\\a.txt"},
        {"untitled set", "無題", false, true, "無題 *"},
        {"untitled cleared", "無題 *", true, false, "無題"},
        // A file named with the mark keeps it: only the mark a modification added goes.
        {"named like the mark, set", "memo *", false, true, "memo * *"},
        {"named like the mark, cleared", "memo * *", true, false, "memo *"},
        {"named like the mark, unmodified", "memo *", false, false, "memo *"},
        // "*" alone, or a star without its blank, is no mark.
        {"star alone", "*", true, false, "*"},
        {"star without blank", "a*", true, false, "a*"},
        {"empty set", "", false, true, " *"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleForModifiedFlag(c.title, c.wasModified, c.modified), c.expected) << c.name;
    }
}

TEST(DocumentTitle, WithoutTheMarkIsTheNameAUserSees) {
    struct {
        const char* title;
        const char* expected;
    } const cases[] = {
        {"無題 *", "無題"}, {"無題", "無題"}, {"C:\\a b\\c.txt *", "C:\\a b\\c.txt"}, {" *", ""}, {"", ""},
        {"x * *", "x *"},
    };
    for (const auto& c : cases) EXPECT_EQ(TitleWithoutModifiedMark(c.title), c.expected) << c.title;
}

}  // namespace
