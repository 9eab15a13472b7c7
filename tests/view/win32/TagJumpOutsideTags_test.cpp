// The tag jump and the bracket jump's fall-back to it in a page over the web scanner: from within
// a tag they select its partner; from text between tags, a comment or a script string they find no
// tag to start from, say so, select nothing, and the next typed key is inserted at the caret.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/ScannerHarness.h"
#include "support/win32/EditorRig.h"

namespace {

class TagJumpOutsideTags : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        editor_rig::SharedRigTest::SetUp();
        g_optBeepMode = 0;
        g_optInsertMode = 0;
        g_insertState = 1;
    }
};

constexpr UINT kJumpToMatchingBracket = 35235;
const char kNotInTag[] = "カーソルがHTMLタグ内にありません.";
const char kNoBracket[] = "対応する括弧が見つかりません.";

struct TagCase {
    const char* name;
    const char* page;
    UINT id;
    int caret;
    const char* selected;  // empty: nothing
    int caretAfter;
    const char* status;
};

// <div> 0-5, <div> 5-10, "in" 10-12, </div> 12-18, </div> 18-24
const char kDivs[] = "<div><div>in</div></div>";
const char kComment[] = "<html><body><!-- a b --></body></html>";
const char kScript[] = "<script>var s = \"a b\";</script>";

const TagCase kCases[] = {
    {"JumpBetweenTheLettersOfText", kDivs, ID_HTML_MATCHING_TAG, 11, "", 11, kNotInTag},
    {"BracketJumpBetweenTheLettersOfText", kDivs, kJumpToMatchingBracket, 11, "", 11, kNoBracket},
    {"SelectTagBetweenTheLettersOfText", kDivs, ID_HTML_SELECT_TAG, 11, "", 11, kNotInTag},
    {"JumpInAComment", kComment, ID_HTML_MATCHING_TAG, 18, "", 18, kNotInTag},
    {"BracketJumpInAComment", kComment, kJumpToMatchingBracket, 18, "", 18, kNoBracket},
    {"JumpInAScriptString", kScript, ID_HTML_MATCHING_TAG, 18, "", 18, kNotInTag},
    {"BracketJumpInAScriptString", kScript, kJumpToMatchingBracket, 18, "", 18, kNoBracket},
    {"JumpFromTheOuterOpeningTag", kDivs, ID_HTML_MATCHING_TAG, 1, "</div>", 18, ""},
    {"BracketJumpFromTheInnerClosingTag", kDivs, kJumpToMatchingBracket, 14, "<div>", 5, ""},
};

TEST_F(TagJumpOutsideTags, TheJumpStartsOnlyFromATag) {
    auto scanner = scan_test::CreateScanner({"lx_web", "HTML40"});
    ASSERT_TRUE(scanner);
    for (const TagCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Doc()->SetScanner(scanner.get());
        Load(c.page);
        Caret(0, c.caret);
        Frame()->lastStatus.clear();
        Command(c.id);
        EXPECT_EQ(SelectedText(), c.selected);
        EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, c.caretAfter}));
        EXPECT_EQ(LastStatus(), c.status);
        if (*c.selected) continue;
        Type("x");
        std::string expected = c.page;
        expected.insert(static_cast<std::size_t>(c.caret), "x");
        EXPECT_EQ(Doc()->Bytes(), expected);
    }
    // The shared document must not keep the scanner this test frees.
    Doc()->SetScanner(nullptr);
    Load("");
}

}  // namespace
