// Modal property sheets driven like a user: pages chosen by index, a page that refuses its
// values keeps the sheet on it, OK applies only the pages that were shown, the sheet's window
// is the object's from WM_CREATE on.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ShowMessage.h"
#include "framework/DataExchange.h"
#include "framework/PropertyPage.h"
#include "framework/PropertySheet.h"
#include "support/win32/DialogScript.h"
#include "support/win32/DialogTemplate.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// Each page has its edit control under this same id, so a lookup has to start from the right
// page's window and not from the sheet.
constexpr WORD kValue = 100;

const DialogTemplate& PageTemplate(const char* caption) {
    // The templates are kept until the process ends, as pages go on using the memory they were
    // given. Holding them by unique_ptr means that the vector can grow without moving a template
    // handed out earlier.
    static std::vector<std::unique_ptr<DialogTemplate>> made;
    made.push_back(std::make_unique<DialogTemplate>(caption, 180, 100, DS_SETFONT | WS_CHILD | WS_CAPTION));
    made.back()->Add(DialogTemplate::kEdit, "", kValue, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 60, 12);
    return *made.back();
}

// A page with one number from 1 to 10 that counts the calls it gets from the sheet, so the tests
// can tell which pages were activated, applied or reset.
class NumberPage : public CPropertyPage {
public:
    explicit NumberPage(const char* caption, int initial) : value(initial) {
        InitModalIndirect(PageTemplate(caption).Get());
    }

    int value;
    int okCalls = 0;
    int resetCalls = 0;
    int activations = 0;

    void DoDataExchange(CDataExchange* dx) override {
        // The transfer comes before the check, because the check judges the value that the
        // transfer has just read from the control.
        DDX_Text(dx, kValue, value);
        DDV_MinMaxInt(dx, value, 1, 10);
    }
    bool OnSetActive() override {
        // Counted ahead of the base call, so an activation counts whatever the base class answers.
        ++activations;
        return CPropertyPage::OnSetActive();
    }
    void OnOK() override { ++okCalls; }
    void OnReset() override { ++resetCalls; }
};

class RecordingSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    bool ownedAtCreate = false;
    bool initialised = false;

protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        // Asked before the base class handles WM_CREATE, so it shows that the handle already led
        // to this object when the message arrived.
        ownedAtCreate = CWnd::FromHandle(m_hWnd) == this;
        return CPropertySheet::OnCreate(cs);
    }
    bool OnInitDialog() override {
        initialised = true;
        return CPropertySheet::OnInitDialog();
    }
};

HWND PageWindow(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

class PropertySheetTest : public ::testing::Test {
protected:
    // The pages are declared before the sheet and so are destroyed after it. The sheet keeps
    // pointers to them, and this order keeps those valid for as long as it exists.
    NumberPage first{"一", 5};
    NumberPage second{"二", 6};
    NumberPage third{"三", 7};
    RecordingSheet sheet{"設定"};

    void SetUp() override {
        // The order of adding gives the indexes the tests use: first is 0, second 1 and third 2.
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        sheet.AddPage(&third);
    }
};

TEST_F(PropertySheetTest, OkAppliesOnlyThePagesThatWereShown) {
    std::string shown;
    // DoModal does not return until the sheet closes, so the script is set up before it and its
    // steps run inside it. The first step reads the value the page shows, the second changes it
    // and the third presses OK.
    DialogScript script({[&](HWND s) { shown = ItemText(PageWindow(s), kValue); },
                         [&](HWND s) { SetItemText(PageWindow(s), kValue, "9"); },
                         [](HWND s) { ClickButton(s, IDOK); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(sheet.ownedAtCreate);
    EXPECT_TRUE(sheet.initialised);
    EXPECT_EQ(shown, "5");
    EXPECT_EQ(first.value, 9);
    // Just the first page was ever shown, so it alone is applied; the other two keep the values
    // they were built with.
    EXPECT_EQ(first.okCalls, 1);
    EXPECT_EQ(second.okCalls, 0);
    EXPECT_EQ(third.okCalls, 0);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, ARefusedValueKeepsTheSheetOnItsPage) {
    // One answer is queued for the one message expected, the refusal of 99.
    MessageAnswers answers({mb::kIdOk});
    std::vector<int> activeIndexes;
    std::vector<bool> switched;
    HWND focusAfterRefusal = nullptr;
    HWND refusedEdit = nullptr;
    DialogScript script({[&](HWND s) { SetItemText(PageWindow(s), kValue, "99"); },
                         [&](HWND) {
                             // 99 is above the limit of 10, so the switch returns false and the
                             // index stays 0. After the edit is set to 3 the same call succeeds
                             // and the index becomes 2.
                             switched.push_back(sheet.SetActivePage(2));
                             activeIndexes.push_back(sheet.GetActiveIndex());
                             // Focus is read inside the step, while the sheet is open. The message
                             // has been answered by then, and the focus must be on the refused
                             // edit so that the user can type at once.
                             focusAfterRefusal = GetFocus();
                             refusedEdit = GetDlgItem(first.m_hWnd, kValue);
                         },
                         [&](HWND s) { SetItemText(PageWindow(s), kValue, "3"); },
                         [&](HWND) {
                             switched.push_back(sheet.SetActivePage(2));
                             activeIndexes.push_back(sheet.GetActiveIndex());
                         },
                         [&](HWND) {
                             switched.push_back(sheet.SetActivePage(0));
                             activeIndexes.push_back(sheet.GetActiveIndex());
                         },
                         [](HWND s) { ClickButton(s, IDOK); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(switched, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(activeIndexes, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{"1 から 10 までの整数を入力してください."});
    EXPECT_EQ(focusAfterRefusal, refusedEdit);
    EXPECT_EQ(first.value, 3);
    // One activation on opening and one on coming back from page 2. The refused switch adds none.
    EXPECT_EQ(first.activations, 2);
    EXPECT_EQ(first.okCalls, 1);
    EXPECT_EQ(second.okCalls, 0);
    // The third page was shown, so it is applied although its value was never changed. The second
    // was skipped over and stays at 0 calls.
    EXPECT_EQ(third.okCalls, 1);
}

TEST_F(PropertySheetTest, OkOnARefusedValueStaysOpen) {
    MessageAnswers answers({mb::kIdOk});
    bool openAfterOk = false;
    // 0 lies just below the lower limit of 1, so OK must be refused.
    DialogScript script({[&](HWND s) { SetItemText(PageWindow(s), kValue, "0"); },
                         [](HWND s) { ClickButton(s, IDOK); },
                         [&](HWND s) {
                             // A page window can still be found after OK, so the sheet did not
                             // close. Cancel then ends it; otherwise DoModal would go on waiting.
                             openAfterOk = PageWindow(s) != nullptr;
                             ClickButton(s, IDCANCEL);
                         }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(first.okCalls, 0);
    // Cancel resets the page that was shown, and the refused OK must not have counted as an apply.
    EXPECT_EQ(first.resetCalls, 1);
}

TEST_F(PropertySheetTest, StartsOnTheChosenPageAndCountsAsModal) {
    // Called before the sheet has a window, so here it chooses the page to start on.
    sheet.SetActivePage(1);
    int depthBefore = ModalDepth();
    // -1 is neither a depth nor an index that the checks accept, so a step that never ran shows up
    // as a failure.
    int depthInside = -1;
    int startIndex = -1;
    std::string shown;
    DialogScript script({[&](HWND s) {
        depthInside = ModalDepth();
        startIndex = sheet.GetActiveIndex();
        shown = ItemText(PageWindow(s), kValue);
        ClickButton(s, IDCANCEL);
    }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(depthInside, depthBefore + 1);
    EXPECT_EQ(startIndex, 1);
    EXPECT_EQ(shown, "6");
    EXPECT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetPage(2), &third);
    EXPECT_EQ(sheet.GetPageIndex(&second), 1);
    // Three pages have the indexes 0 to 2; the first index past them gives null.
    EXPECT_EQ(sheet.GetPage(3), nullptr);
}

}  // namespace
