// The real program on an HTML page: tags deleted and the table's entities decoded from the
// commands while numeric references stay, the page saved and compared byte for byte; a ruled line drawn from the keyboard commands and saved; the
// HTML line break and a typed Tab on a page.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileSave = 0xE103;
constexpr UINT kDeleteTags = 35428;
constexpr UINT kEntitiesToCharacters = 35431;
constexpr UINT kHtmlToText = 35433;
constexpr UINT kUndo = 57643;
constexpr UINT kDrawRight = 35275;
constexpr UINT kDrawDown = 35277;
constexpr UINT kHtmlLineBreak = 35426;

class TransformProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramProbe::ClearSettings(); }
    void TearDown() override { ProgramProbe::ClearSettings(); }
};

// Both entity commands decode the table's names, with or without ";", and leave every other
// reference as written: numeric ones too.
TEST_F(TransformProgramTest, DeleteTagsAndDecodeEntitiesOfAPage) {
    const std::string page =
        "<html><body>\r\n"
        "<p>漢字 &amp; <b>太字</b> &#x3042;&hellip;</p>\r\n"
        "<p>&#12354; &#x41; &#65; &#9472; &lt &gt; &quot;&nbsp&copy;&reg</p>\r\n"
        "<a\r\n href=\"x\">リンク</a>\r\n"
        "</body></html>\r\n";
    const std::string text = "\r\n漢字 & 太字 &#x3042;&hellip;\r\n&#12354; &#x41; &#65; &#9472; < > \" (C)(R)\r\nリンク\r\n\r\n";
    const std::string path = TempFile("velin-transform-page.html", page);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.PressKey(VK_END, {VK_CONTROL, VK_SHIFT}));
    ASSERT_TRUE(probe.SendCommand(kDeleteTags));
    ASSERT_TRUE(probe.SendCommand(kEntitiesToCharacters));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(FileBytes(path), text);
    // Back to the page, then the one command that does both.
    ASSERT_TRUE(probe.SendCommand(kUndo));
    ASSERT_TRUE(probe.SendCommand(kUndo));
    ASSERT_TRUE(probe.PressKey(VK_HOME, {VK_CONTROL}));
    ASSERT_TRUE(probe.PressKey(VK_END, {VK_CONTROL, VK_SHIFT}));
    ASSERT_TRUE(probe.SendCommand(kHtmlToText));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(FileBytes(path), text);
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST_F(TransformProgramTest, RuledLinesFromTheKeyboardCommands) {
    const std::string path = TempFile("velin-transform-rules.txt", "\r\n\r\n\r\n漢");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    for (UINT id : {kDrawRight, kDrawRight, kDrawDown}) ASSERT_TRUE(probe.SendCommand(id));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(FileBytes(path), "──┐\r\n    ↓\r\n\r\n漢");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

// The page is bound to its language by its extension, so the break tag comes from the scanner's
// view of the caret: after the text of the paragraph it is markup text. The Tab key goes through
// the real keyboard.
TEST_F(TransformProgramTest, HtmlLineBreakAndATypedTab) {
    const std::string path = TempFile("velin-transform-break.html", "<p>ab</p>\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-l1.5 \"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.SendCommand(kHtmlLineBreak));
    ASSERT_TRUE(probe.PressKey(VK_TAB));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    ASSERT_TRUE(probe.Sync());
    EXPECT_EQ(FileBytes(path), "<p>a<br>\r\n\tb</p>\r\n");
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
