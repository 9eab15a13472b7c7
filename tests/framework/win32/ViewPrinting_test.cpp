// The framework's print procedure with the printer calls answered by the test: the order of the
// view's steps, the pages up to the maximum page, and what no printer, a cancelled dialog and a
// failing page do.
#include "base/ShowMessage.h"
#include "framework/PrintInfo.h"
#include "framework/PrintSeams.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;
std::vector<std::string> g_messages;
bool g_havePrinter = true;
bool g_cancel = false;
int g_failPage = 0;
int g_pagesStarted = 0;
ABORTPROC g_abortProc = nullptr;

bool FakeHasPrinter() { return g_havePrinter; }
BOOL WINAPI FakePrintDialog(PRINTDLGA* dialog) {
    if (!g_havePrinter || g_cancel) return FALSE;
    g_log.push_back(dialog->Flags & PD_RETURNDEFAULT ? "default printer" : dialog->Flags & PD_PRINTSETUP ? "setup" : "dialog");
    if (dialog->Flags & PD_RETURNDC) dialog->hDC = CreateCompatibleDC(nullptr);
    dialog->hDevNames = nullptr;
    return TRUE;
}
DWORD WINAPI FakeDialogError() { return g_havePrinter ? 0 : PDERR_NODEFAULTPRN; }
int WINAPI FakeStartDoc(HDC, const DOCINFOA*) {
    g_log.push_back("start doc");
    return 1;
}
int WINAPI FakeStartPage(HDC) { return ++g_pagesStarted == g_failPage ? 0 : 1; }
// The print-status box of this thread, if one is up.
HWND StatusBox() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            char name[16] = {};
            GetClassNameA(window, name, sizeof name);
            if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}
int g_cancelPage = 0;
BOOL g_abortAnswer = -1;
// Where the focus went once Cancel greyed itself: -1 not seen, 1 on a window of the box but
// Cancel, 0 elsewhere.
int g_focusKeptInBox = -1;
std::vector<std::string> g_statusTexts;
int WINAPI FakeEndPage(HDC) {
    HWND box = StatusBox();
    if (!box) {
        g_log.push_back("no status box");
        return 1;
    }
    if (g_pagesStarted == g_cancelPage) {
        // As a click on Cancel arrives: posted, so only a run that lets the box take its
        // messages sees it.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char text[256] = {};
            GetWindowTextA(child, text, sizeof text);
            g_statusTexts.push_back(text);
        }
        // The button clicked has the focus.
        SetFocus(GetDlgItem(box, IDCANCEL));
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDCANCEL)));
        // The spooler asks the abort procedure between its bands: it takes the click and says stop.
        if (g_abortProc) g_abortAnswer = g_abortProc(nullptr, 0);
        HWND focus = GetFocus();
        g_focusKeptInBox = (focus == box || IsChild(box, focus)) && focus != GetDlgItem(box, IDCANCEL) ? 1 : 0;
    }
    return 1;
}
int WINAPI FakeEndDoc(HDC) {
    g_log.push_back("end doc");
    return 1;
}
int WINAPI FakeAbortDoc(HDC) {
    g_log.push_back("abort doc");
    return 1;
}
int WINAPI FakeSetAbortProc(HDC, ABORTPROC proc) {
    g_abortProc = proc;
    return 1;
}
int RecordMessage(const char* text, unsigned) {
    g_messages.push_back(text);
    return mb::kIdOk;
}

class PagedView : public CView {
public:
    explicit PagedView(int pages) : pages_(pages) {}
    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC* dc, CPrintInfo*) override { g_log.push_back(dc->IsPrinting() ? "begin printing" : "begin"); }
    void OnPrint(CDC*, CPrintInfo* info) override {
        g_log.push_back("page " + std::to_string(info->m_nCurPage));
        if (static_cast<int>(info->m_nCurPage) == pages_) info->SetMaxPage(info->m_nCurPage);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_log.push_back("end printing"); }

private:
    int pages_;
};

class ViewPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Printing();
        Printing() = {&FakeHasPrinter, &FakePrintDialog, &FakeDialogError, &FakeStartDoc, &FakeStartPage, &FakeEndPage, &FakeEndDoc, &FakeAbortDoc, &FakeSetAbortProc};
        presenter_ = SetMessagePresenter(&RecordMessage);
        g_log.clear();
        g_messages.clear();
        g_havePrinter = true;
        g_cancel = false;
        g_failPage = 0;
        g_pagesStarted = 0;
        g_cancelPage = 0;
        g_statusTexts.clear();
        g_abortProc = nullptr;
        g_abortAnswer = -1;
        g_focusKeptInBox = -1;
        AppPrinter() = {};
    }
    void TearDown() override {
        Printing() = saved_;
        SetMessagePresenter(presenter_);
        AppPrinter() = {};
    }
    PrintSeams saved_{};
    MessagePresenter presenter_ = nullptr;
};

}  // namespace

TEST_F(ViewPrinting, StepsInOrderUpToTheLastPage) {
    PagedView view(3);
    view.OnFilePrint(ID_FILE_PRINT);
    EXPECT_EQ(g_log, (std::vector<std::string>{"dialog", "begin printing", "start doc", "page 1", "page 2", "page 3",
                                               "end doc", "end printing"}));
    EXPECT_TRUE(g_messages.empty());
    // The status box was up for every page (else the log says so) and went with the run.
    EXPECT_EQ(StatusBox(), nullptr);
}

TEST_F(ViewPrinting, DirectPrintingTakesTheDefaultPrinterWithoutTheDialog) {
    PagedView view(1);
    view.OnFilePrint(ID_FILE_PRINT_DIRECT);
    // The fake default has no device names, so no DC can be made: the run says so and stops.
    EXPECT_EQ(g_log, (std::vector<std::string>{"default printer"}));
    ASSERT_EQ(g_messages.size(), 1u);
}

TEST_F(ViewPrinting, NoPrinterSaysSoAndStartsNothing) {
    g_havePrinter = false;
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT}) {
        g_messages.clear();
        g_log.clear();
        PagedView view(2);
        view.OnFilePrint(id);
        EXPECT_TRUE(g_log.empty()) << id;
        ASSERT_EQ(g_messages.size(), 1u) << id;
        EXPECT_EQ(g_messages[0], "プリンタが見つかりません。プリンタを設定してから印刷してください。");
    }
}

TEST_F(ViewPrinting, CancelledDialogIsQuiet) {
    g_cancel = true;
    PagedView view(2);
    view.OnFilePrint(ID_FILE_PRINT);
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(ViewPrinting, AFailedPageAbortsTheDocument) {
    g_failPage = 2;
    PagedView view(5);
    view.OnFilePrint(ID_FILE_PRINT);
    EXPECT_EQ(g_log, (std::vector<std::string>{"dialog", "begin printing", "start doc", "page 1", "abort doc",
                                               "end printing"}));
}

TEST_F(ViewPrinting, PrintSetupAsksTheDialogOrSaysThereIsNoPrinter) {
    auto app = std::make_unique<CWinApp>("VelinPadPrintTest");
    app->OnFilePrintSetup();
    EXPECT_EQ(g_log, (std::vector<std::string>{"setup"}));
    g_log.clear();
    g_havePrinter = false;
    app->OnFilePrintSetup();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(g_messages.size(), 1u);
}

TEST_F(ViewPrinting, CancelInTheStatusBoxAbortsTheJobAfterThePageUnderWay) {
    g_cancelPage = 2;
    PagedView view(5);
    view.OnFilePrint(ID_FILE_PRINT);
    EXPECT_EQ(g_log, (std::vector<std::string>{"dialog", "begin printing", "start doc", "page 1", "page 2", "abort doc",
                                               "end printing"}));
    // The box named the page under way, offered Cancel, and went away with the run.
    EXPECT_NE(std::find(g_statusTexts.begin(), g_statusTexts.end(), "ページ 2"), g_statusTexts.end());
    EXPECT_NE(std::find(g_statusTexts.begin(), g_statusTexts.end(), "キャンセル"), g_statusTexts.end());
    EXPECT_EQ(StatusBox(), nullptr);
    EXPECT_EQ(g_abortAnswer, FALSE);
    // Cancel greyed itself with the click: the keys stay with the box.
    EXPECT_EQ(g_focusKeptInBox, 1);
}
