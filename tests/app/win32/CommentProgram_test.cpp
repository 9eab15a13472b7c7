// Comment commands in the real program on files written by hand, by their keys where they have
// one: the Visual Basic block of an ASP.NET page and the Ruby block of an eRuby page take their own
// markers; a line of a style sheet or of markup is commented on its own line, line after line, and
// comes back at the next start; each kind of PHP comment is selected and uncommented. Every file is
// saved and compared byte for byte.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileSave = 0xE103;
constexpr UINT kSelectAll = 0xE12A;
constexpr UINT kCommentLines = 35410;
constexpr UINT kUncomment = 35413;

// Ctrl+Alt+F10: the caret's line commented; Alt+F8: the comment at the caret selected.
bool CommentLineKey(const ProgramProbe& probe) { return probe.PressKey(VK_F10, {VK_CONTROL, VK_MENU}); }
bool SelectCommentKey(const ProgramProbe& probe) { return probe.PressKey(VK_F8, {VK_MENU}); }

// The file opened with the caret on a line (counted from 1).
bool Open(ProgramProbe& probe, const std::string& path, int line) {
    ProgramProbe::ClearSettings();
    return probe.Start("-l" + std::to_string(line) + " \"" + path + "\"") && probe.Activate();
}

// Down to the end of the next line, leaving any selection: the caret at a comment's end.
bool NextLineEnd(const ProgramProbe& probe) { return probe.PressKey(VK_DOWN) && probe.PressKey(VK_END); }

bool SaveAndClose(ProgramProbe& probe) { return probe.SendCommand(kFileSave) && probe.Close(IDNO); }

TEST(CommentProgram, VisualBasicOfAnAspNetPageAndRubyOfAnERubyPage) {
    const std::string aspx = TempFile("velin-comment-vb2.aspx",
                                      "<html><body>\r\n<%\r\n  Dim a As Integer = 1\r\n  a = a + 1\r\n"
                                      "  ' note here\r\n  Rem other note\r\n%>\r\n</body></html>\r\n");
    {
        ProgramProbe probe;
        ASSERT_TRUE(Open(probe, aspx, 3)) << ProgramProbe::ProgramPath();
        ASSERT_TRUE(CommentLineKey(probe));
        // The caret went on to line 4; lines 5 and 6 are the comments to take apart.
        ASSERT_TRUE(NextLineEnd(probe));
        ASSERT_TRUE(probe.SendCommand(kUncomment));
        ASSERT_TRUE(NextLineEnd(probe));
        ASSERT_TRUE(probe.SendCommand(kUncomment));
        EXPECT_TRUE(probe.Dialogs().empty());
        ASSERT_TRUE(SaveAndClose(probe));
    }
    EXPECT_EQ(FileBytes(aspx), "<html><body>\r\n<%\r\n'   Dim a As Integer = 1\r\n  a = a + 1\r\n"
                               "  note here\r\n  other note\r\n%>\r\n</body></html>\r\n");
    DeleteFileA(aspx.c_str());

    const std::string rhtml = TempFile("velin-comment-r2.rhtml",
                                       "<html><body>\r\n<%\r\n  a = 1\r\n  # note here\r\n%>\r\n</body></html>\r\n");
    {
        ProgramProbe probe;
        ASSERT_TRUE(Open(probe, rhtml, 3));
        ASSERT_TRUE(CommentLineKey(probe));
        ASSERT_TRUE(probe.PressKey(VK_END));
        ASSERT_TRUE(probe.SendCommand(kUncomment));
        ASSERT_TRUE(SaveAndClose(probe));
    }
    EXPECT_EQ(FileBytes(rhtml), "<html><body>\r\n<%\r\n#   a = 1\r\n  note here\r\n%>\r\n</body></html>\r\n");
    DeleteFileA(rhtml.c_str());
}

TEST(CommentProgram, LinesOfAStyleSheetAndOfMarkupAreCommentedEachOnItsOwn) {
    const std::string css = "body { margin: 0; }\r\np { color: blue; }\r\n";
    const std::string cssPath = TempFile("velin-comment-s.css", css);
    {
        ProgramProbe probe;
        ASSERT_TRUE(Open(probe, cssPath, 1));
        // Line after line: the caret goes on to the next line each time.
        ASSERT_TRUE(CommentLineKey(probe));
        ASSERT_TRUE(CommentLineKey(probe));
        ASSERT_TRUE(SaveAndClose(probe));
    }
    EXPECT_EQ(FileBytes(cssPath), "/* body { margin: 0; } */\r\n/* p { color: blue; } */\r\n");
    {
        // At the next start both lines are comments to take apart.
        ProgramProbe probe;
        ASSERT_TRUE(Open(probe, cssPath, 1));
        ASSERT_TRUE(probe.SendCommand(kSelectAll));
        ASSERT_TRUE(probe.SendCommand(kUncomment));
        ASSERT_TRUE(SaveAndClose(probe));
    }
    EXPECT_EQ(FileBytes(cssPath), css);
    DeleteFileA(cssPath.c_str());

    // A markup line by its key, a style line selected with Shift+Down and commented by the menu's command.
    const std::string page = TempFile("velin-comment-page.html",
                                      "<p>one</p>\r\n<p>two</p>\r\n<style>\r\np { color: blue; }\r\n"
                                      "b { color: red; }\r\n</style>\r\n");
    {
        ProgramProbe probe;
        ASSERT_TRUE(Open(probe, page, 1));
        ASSERT_TRUE(CommentLineKey(probe));
        // From the start of line 2, where the caret went, to the start of line 4 and its line selected.
        ASSERT_TRUE(probe.PressKey(VK_DOWN));
        ASSERT_TRUE(probe.PressKey(VK_DOWN));
        ASSERT_TRUE(probe.PressKey(VK_DOWN, {VK_SHIFT}));
        ASSERT_TRUE(probe.SendCommand(kCommentLines));
        ASSERT_TRUE(SaveAndClose(probe));
    }
    EXPECT_EQ(FileBytes(page), "<!-- <p>one</p> -->\r\n<p>two</p>\r\n<style>\r\n/* p { color: blue; } */\r\n"
                               "b { color: red; }\r\n</style>\r\n");
    DeleteFileA(page.c_str());
}

TEST(CommentProgram, EveryKindOfPhpCommentIsSelectedAndUncommented) {
    const std::string path = TempFile("velin-comment-u.php",
                                      "<?php\r\n# hash note\r\n// slash note\r\n/* star note */\r\n?>\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(Open(probe, path, 2));
    const char* const comments[] = {"# hash note", "// slash note", "/* star note */"};
    ASSERT_TRUE(probe.PressKey(VK_END));
    for (const char* comment : comments) {
        SCOPED_TRACE(comment);
        ASSERT_TRUE(SelectCommentKey(probe));
        ASSERT_TRUE(probe.PressKey('C', {VK_CONTROL}));
        EXPECT_EQ(ProgramProbe::ClipboardText(), comment);
        ASSERT_TRUE(probe.SendCommand(kUncomment));
        EXPECT_TRUE(probe.Dialogs().empty());
        ASSERT_TRUE(NextLineEnd(probe));
    }
    ASSERT_TRUE(SaveAndClose(probe));
    EXPECT_EQ(FileBytes(path), "<?php\r\nhash note\r\nslash note\r\nstar note\r\n?>\r\n");
    DeleteFileA(path.c_str());
}

}  // namespace
