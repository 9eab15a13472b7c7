// Open URL through the shell seam: what the shell is given for the text at the caret, and what
// is refused with a message instead.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/UiSeams.h"
#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"

namespace {

// Runs the view's OpenUrlAtCursor with the shell call replaced by a recorder, so no browser or
// mail program starts. The fixture installs the recorder and clears its globals before each test;
// a test then loads text, sets a caret or selection, and compares what was recorded. The recorder
// is a plain function pointer with no context argument, so its results have to live in globals.
std::string g_opened;
int g_calls = 0;
HINSTANCE RecordOpen(HWND, const char*, const char* file, const char*, const char*, int) {
    ++g_calls;
    g_opened = file ? file : "";
    // ShellExecute reports success with a value above 32, so 33 reads as an opened document.
    return reinterpret_cast<HINSTANCE>(33);
}

class OpenUrl : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        editor_rig::SharedRigTest::SetUp();
        g_optBeepMode = 0;
        Ui().shellExecute = RecordOpen;
        g_opened.clear();
        g_calls = 0;
    }
    UiSeamsScope seams_;
};

TEST_F(OpenUrl, TheTextAtTheCaretIsOpenedOrRefused) {
    const struct {
        const char* name;
        std::string line;
        int caret;
        std::string opened;  // empty: refused
        std::string status;
    } cases[] = {
        {"http", "see http://example.jp/x now", 6, "http://example.jp/x", ""},
        {"https", "https://a.jp", 0, "https://a.jp", ""},
        {"ftp", "ftp://a.jp/f", 3, "ftp://a.jp/f", ""},
        {"news", "news://n.jp", 2, "news://n.jp", ""},
        {"nntp", "nntp://n.jp", 2, "nntp://n.jp", ""},
        {"ms-help", "ms-help://x/y", 2, "ms-help://x/y", ""},
        {"file document", "file://C:/doc/a.txt", 2, "file://C:/doc/a.txt", ""},
        {"mailto", "mailto:taro@example.jp", 3, "mailto:taro@example.jp", ""},
        {"bare mail address", "write to taro@example.jp", 12, "mailto:taro@example.jp", ""},
        {"plain text", "nothing here", 3, "", "選択している文字列・カーソル位置の文字列がURLではありません."},
        {"a program", "file://C:/Windows/System32/calc.exe", 3, "", "プログラムを起動するURLは開きません."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.line);
        g_opened.clear();
        g_calls = 0;
        // In the "http" case column 6 is inside the address, which starts at column 4, so its
        // start must be found backwards from the caret.
        View()->SetCaretFilePos(TxFilePos{0, c.caret});
        View()->OpenUrlAtCursor();
        EXPECT_EQ(g_opened, c.opened);
        // The count tells a refusal from a call with a null or empty file, which would also leave
        // g_opened empty.
        EXPECT_EQ(g_calls, c.opened.empty() ? 0 : 1);
        // An empty status means the message is not checked, not that none is expected.
        if (!c.status.empty()) {
            EXPECT_EQ(StatusText(), c.status);
        }
    }
}

TEST_F(OpenUrl, ASelectionWithinOneLineIsTheText) {
    Load("x http://a.jp/b y\r\nz");
    View()->SetSelection(TxFilePos{0, 2}, TxFilePos{0, 13});
    View()->OpenUrlAtCursor();
    EXPECT_EQ(g_opened, "http://a.jp");
    // This selection starts at the same address but ends on the second line, and nothing is
    // opened.
    View()->SetSelection(TxFilePos{0, 2}, TxFilePos{1, 1});
    g_opened.clear();
    View()->OpenUrlAtCursor();
    EXPECT_EQ(g_opened, "");
}

}  // namespace
