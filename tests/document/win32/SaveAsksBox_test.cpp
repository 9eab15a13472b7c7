// The question before a save over a file whose text the load could not keep as it was, in the
// real Win32 message box (a UTF-8 file with U+2212, which the editor holds as the full-width
// minus): answered from a timer inside the box, so no test can hang; Cancel leaves the file
// byte for byte, OK writes it.
#include "base/ShowMessage.h"
#include "document/EditorDoc.h"

#include "document/DocFileTestUtil.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using docfile_test::FileFixture;

constexpr int kBoxTextId = 0xFFFF;  // the static control that holds a message box's text

std::string g_boxText;
int g_answerId = IDOK;
int g_boxes = 0;

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

VOID CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, timer);
    ++g_boxes;
    char text[8192] = {};
    GetDlgItemTextA(box, kBoxTextId, text, sizeof text);
    g_boxText = text;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(g_answerId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, g_answerId)));
}

DWORD WINAPI Watchdog(LPVOID) {
    Sleep(60000);
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
}

class SaveAsksBox : public FileFixture {
protected:
    static void SetUpTestSuite() { CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr)); }
    void SetUp() override {
        FileFixture::SetUp();
        previous_ = SetMessagePresenter(nullptr);  // the real box
        g_boxes = 0;
        g_boxText.clear();
    }
    void TearDown() override {
        SetMessagePresenter(previous_);
        FileFixture::TearDown();
    }

    // Saves doc over path with the next box answered by answerId.
    bool SaveAnswering(TxEditorDoc& doc, const std::string& path, int answerId) {
        g_answerId = answerId;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerBox);
        const bool saved = doc.OnSaveDocument(path);
        KillTimer(nullptr, timer);
        return saved;
    }

private:
    MessagePresenter previous_ = nullptr;
};

TEST_F(SaveAsksBox, CancelKeepsTheFileAndOkWritesIt) {
    const std::string path = InFolder("minus.txt");
    const std::string bytes = "\xEF\xBB\xBF" "\xE3\x82\xA8\xE3\x83\xA9\xE2\x88\x92 : %s\r\n";
    ASSERT_TRUE(Write(path, bytes));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));

    EXPECT_FALSE(SaveAnswering(doc, path, IDCANCEL));
    EXPECT_EQ(1, g_boxes);
    EXPECT_NE(std::string::npos, g_boxText.find("Windows")) << g_boxText;
    EXPECT_EQ(bytes, Read(path));

    EXPECT_TRUE(SaveAnswering(doc, path, IDOK));
    EXPECT_EQ(2, g_boxes);
    EXPECT_EQ("\xEF\xBB\xBF" "\xE3\x82\xA8\xE3\x83\xA9\xEF\xBC\x8D : %s\r\n", Read(path));
}

}  // namespace
