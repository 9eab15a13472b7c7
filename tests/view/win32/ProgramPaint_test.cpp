// The real program paints an opened file: a screen copy of VelinPad.exe shows the text in the
// colours of the file's language.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"

namespace {

std::string WriteTempFile(const char* name, const std::string& bytes) {
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string path = std::string(folder) + name;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return path;
}

// The built-in colours: keywords blue (bold), comments green, other text black, on white.
constexpr COLORREF kKeyword = RGB(0, 0, 255);
constexpr COLORREF kComment = RGB(0, 128, 0);
constexpr COLORREF kText = RGB(0, 0, 0);

TEST(ProgramPaint, AnOpenedCFileShowsItsKeywordsAndCommentsInTheirColours) {
    ProgramProbe::ClearSettings();
    const std::string path = WriteTempFile("velin_paint.c",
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

}  // namespace
