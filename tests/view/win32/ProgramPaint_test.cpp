// The real program paints an opened file: a screen copy of VelinPad.exe shows the text in the
// colours of the file's language.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

// The built-in colours: keywords blue (bold), comments green, other text black, on white.
constexpr COLORREF kKeyword = RGB(0, 0, 255);
constexpr COLORREF kComment = RGB(0, 128, 0);
constexpr COLORREF kText = RGB(0, 0, 0);

TEST(ProgramPaint, AnOpenedCFileShowsItsKeywordsAndCommentsInTheirColours) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin_paint.c",
                                           "/* a comment over a line */\r\n"
                                           "int main(void) {\r\n"
                                           "    return sizeof(int); // another comment\r\n"
                                           "}\r\n"
                                           "static const char* text = \"a string\";\r\n");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Sync());
    EXPECT_NE(probe.Title().find("velin_paint.c"), std::string::npos) << probe.Title();
    ASSERT_TRUE(probe.Activate());
    // The window under the middle of the frame is the editor view.
    RECT frame;
    GetWindowRect(probe.MainWindow(), &frame);
    HWND view = WindowFromPoint(POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view, probe.MainWindow());
    ProbeScreenshot shot = probe.Screenshot(view);
    RECT all = {0, 0, shot.width, shot.height};
    EXPECT_GT(shot.Count(all, kKeyword), 40) << "keywords";
    EXPECT_GT(shot.Count(all, kComment), 80) << "comments";
    EXPECT_GT(shot.Count(all, kText), 40) << "plain text";
    EXPECT_GT(shot.Count(all, RGB(255, 255, 255)), shot.width * shot.height / 2) << "background";
    std::vector<std::string> shown;
    EXPECT_TRUE(probe.Close(IDCANCEL, &shown));
    EXPECT_TRUE(shown.empty()) << shown.front();
    DeleteFileA(path.c_str());
}

// The same C text in each kanji code (written with Python's codecs): the program reads it in its
// code, names the code in the status bar, and shows exactly what the Shift JIS file shows, in the
// colours of its comment, keywords and text.
TEST(ProgramPaint, AFileInEachKanjiCodeIsShownAsTheShiftJisFileIs) {
    // A file this short has too few UTF-7 runs for detection: it is opened as UTF-7 by name.
    const struct {
        const char* file;
        const char* switches;
        const char* codeName;
    } cases[] = {
        {"sjis.c", "", "SJIS"},         {"euc.c", "", "EUC"},       {"jis.c", "", "JIS"},
        {"utf8.c", "", "UTF-8N"},       {"utf16le.c", "", "Unicode LE"}, {"utf7.c", "-k7 ", "UTF-7"},
    };
    ProbeScreenshot reference;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ProgramProbe::ClearSettings();
        const std::string path = std::string(VELIN_TEST_DATA_DIR) + "\\kanji\\paint\\" + c.file;
        ProgramProbe probe;
        ASSERT_TRUE(probe.Start(std::string("-ro ") + c.switches + "\"" + path + "\""));
        ASSERT_TRUE(probe.Sync());
        EXPECT_EQ(c.codeName, probe.StatusText(4));
        ASSERT_TRUE(probe.Activate());
        RECT frame;
        GetWindowRect(probe.MainWindow(), &frame);
        HWND view = WindowFromPoint(POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
        ASSERT_NE(view, probe.MainWindow());
        ProbeScreenshot shot = probe.Screenshot(view);
        RECT all = {0, 0, shot.width, shot.height};
        EXPECT_GT(shot.Count(all, kComment), 150) << "the comment with its Japanese text";
        EXPECT_GT(shot.Count(all, kKeyword), 60) << "int, void, return, static, const, char";
        EXPECT_GT(shot.Count(all, kText), 150) << "the string with its Japanese text";
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(view, nullptr), &thread);
        if (reference.width == 0) {
            reference = shot;
        } else {
            EXPECT_EQ(0, reference.DifferingPixels(shot, thread.rcCaret));
        }
        std::vector<std::string> shown;
        EXPECT_TRUE(probe.Close(IDCANCEL, &shown));
    }
}

// A user's keyword file with broken statements, in the share folder of a copy of the program.
// Its valid statements: "ok" is a keyword in context 1; "{{" opens context 2, a comment up to "}}".
const char kBrokenKeywordFile[] =
    "Id: 'MINE'\r\n"
    "Title: 'Mine'\r\n"
    "Extensions: 'mine'\r\n"
    "LineComment: '#'\r\n"
    "LineComment: ';'\r\n"
    "this is no statement\r\n"
    "Context 1: {\r\n"
    "    \"ok\", FgKeyword\r\n"
    "    '{{', FgComment, GoTo 2\r\n"
    "}\r\n"
    "Context 2: {\r\n"
    "    Default, FgComment\r\n"
    "    '}}', FgComment, PostGoTo 1\r\n"
    "    \"ok\", FgNoSuchClass\r\n"
    "}\r\n";

std::string ProgramWithKeywordFile() {
    const std::string root = TempPath("velin_kwd_program");
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\bin").c_str(), nullptr);
    CreateDirectoryA((root + "\\share").c_str(), nullptr);
    const std::string program = root + "\\bin\\VelinPad.exe";
    CopyFileA(ProgramProbe::ProgramPath().c_str(), program.c_str(), FALSE);
    TempFile("velin_kwd_program\\share\\lx_mine.kwd", kBrokenKeywordFile);
    return program;
}

// Start after start, without a box: the first display the program settles on is the one a
// refresh paints, with the lines inside the comment context in the comment colour.
TEST(ProgramPaint, ABrokenKeywordFileColoursWithoutABoxAndTheFirstDisplayIsFinal) {
    const std::string program = ProgramWithKeywordFile();
    std::string text = "ok before\r\n";
    for (int i = 0; i < 6; ++i) text += "{{ ok opens\r\nok ok inside ok\r\nok ok ok }} ok\r\nok between\r\n";
    text += "{{\r\n";
    for (int i = 0; i < 200; ++i) text += "ok to the end\r\n";
    const std::string path = TempFile("velin_kwd_sample.mine", text);
    for (int start = 0; start < 5; ++start) {
        SCOPED_TRACE(start);
        ProgramProbe::ClearSettings();
        ProgramProbe probe;
        ASSERT_TRUE(probe.StartProgram(program, "\"" + path + "\"", 30000));
        ASSERT_TRUE(probe.Sync());
        EXPECT_TRUE(probe.Dialogs().empty()) << probe.Dialogs().front().text;
        // Nothing is done to the window before the first copy: an activation could repaint it.
        RECT frame;
        GetWindowRect(probe.MainWindow(), &frame);
        HWND view = WindowFromPoint(POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
        ASSERT_NE(view, probe.MainWindow());
        const ProbeScreenshot first = probe.Screenshot(view);
        ASSERT_TRUE(probe.SendCommand(35212));
        ASSERT_TRUE(probe.Sync());
        const ProbeScreenshot refreshed = probe.Screenshot(view);
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(view, nullptr), &thread);
        EXPECT_EQ(0, first.DifferingPixels(refreshed, thread.rcCaret));
        const RECT all = {0, 0, refreshed.width, refreshed.height};
        EXPECT_GT(refreshed.Count(all, kKeyword), 40) << "ok outside the comments";
        EXPECT_GT(refreshed.Count(all, kComment), 4 * refreshed.Count(all, kKeyword)) << "the comments";
        std::vector<std::string> shown;
        EXPECT_TRUE(probe.Close(IDCANCEL, &shown));
        EXPECT_TRUE(shown.empty()) << shown.front();
    }
    DeleteFileA(path.c_str());
}

}  // namespace
