// The search dialogs across files: a scripted scan target of the test's own hands out real views
// on documents of their own, and the find and replace dialogs are driven like a user through
// their multi-file part: the layout, the filter and kinds, stepping between items, finding
// across files, Esc, and replace-all over every file with the yes / yes-to-all / no box.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/search/TxEditorFindDialog.h"
#include "app/win32/search/TxEditorReplaceDialog.h"
#include "framework/CreateContext.h"
#include "resources/SearchResources.h"
#include "support/win32/DialogScript.h"
#include "support/win32/SearchDialogState.h"
#include "support/win32/EditorRig.h"
#include "view/TxScanTarget.h"

namespace {

using editor_rig::BeepCounter;
using editor_rig::Rig;
using RigDoc = editor_rig::Doc;

// Control ids on the box that replace-all puts up: the script clicks the first to answer yes for
// the remaining files and reads the question's text from the second.
constexpr int kYesToAll = 1508;
constexpr int kYesAllText = 1510;

// A missing control has a null handle and reads as disabled here and as hidden in Visible. Visible
// is also false while the dialog itself is not shown, so both are read from inside a script step,
// with the dialog running.
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }
// The height of the whole window with its caption and borders, in screen pixels, so it can be
// compared with differences of screen coordinates.
int Height(HWND window) {
    RECT r;
    ::GetWindowRect(window, &r);
    return r.bottom - r.top;
}

// What the scan target was asked, in order.
struct ScanLog {
    // An entry is the method's name, followed by a space and the number where flags or a kind's
    // index were passed: "Attach", "SelectKind 0", "Next 1".
    std::vector<std::string> calls;
    // Compares whole entries, so the number belongs to what is asked: "Next 1" is not found when
    // only "Next 2" was logged.
    bool Saw(const std::string& call) const { return std::count(calls.begin(), calls.end(), call) > 0; }
};

// Items are views with a file name each; the walk keeps to the dialog's filter and, when told,
// runs round from the last item to the first.
class ScriptedScanTarget : public TxScanTarget {
public:
    // The filter is tested against name, which is given separately from the document's own path.
    // The view is only pointed to: this class never destroys it.
    struct Item {
        TxEditorView* view;
        std::string name;
    };
    // The log is kept as a pointer and written on nearly every call, so it has to outlive the
    // target. The tests declare it before the dialog for that reason.
    ScriptedScanTarget(std::vector<Item> items, ScanLog* log, bool wraps = false)
        : items_(std::move(items)), log_(log), wraps_(wraps) {}

    // Puts the cursor on the item that shows this view, so that the next Next or Previous counts
    // from there. A view that is not in the list leaves the cursor where it was, and the answer is
    // still true.
    bool Attach(TxEditorView* view) override {
        log_->calls.push_back("Attach");
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].view == view) cursor_ = static_cast<int>(i);
        }
        return true;
    }
    // Only the index is remembered and given back by ListKinds. The items walked are the same
    // under either kind.
    void SelectKind(int index) override {
        log_->calls.push_back("SelectKind " + std::to_string(index));
        kind_ = index;
    }
    // Replaces whatever the caller's list held and returns the index of the kind chosen last, 0 at
    // the start.
    int ListKinds(TxEditorView*, std::vector<std::string>& kinds) override {
        kinds = {"開いている文書", "フォルダ"};
        return kind_;
    }
    // The start lies one place outside the list because Step moves before it looks: from -1
    // forward the first item tried is 0, and Last with four items starts at 4 and tries 3.
    TxEditorView* First(int flags) override { return Step("First", flags, -1, +1); }
    TxEditorView* Last(int flags) override { return Step("Last", flags, static_cast<int>(items_.size()), -1); }
    TxEditorView* Next(int flags) override { return Step("Next", flags, cursor_, +1); }
    TxEditorView* Previous(int flags) override { return Step("Previous", flags, cursor_, -1); }
    void ShowItem() override { log_->calls.push_back("ShowItem"); }

private:
    // The one walk behind First, Last, Next and Previous. It moves from the given index in the
    // given direction until a name passes the filter, then makes that item the cursor and returns
    // its view. On a null result the cursor stays, so a later step still counts from the last item
    // handed out.
    TxEditorView* Step(const char* name, int flags, int from, int direction) {
        log_->calls.push_back(std::string(name) + " " + std::to_string(flags));
        const int count = static_cast<int>(items_.size());
        int i = from;
        // Bounds the walk to one round, which a wrapping target needs when no name passes the
        // filter. A full round from the cursor tries the cursor's own item last, so Next can
        // return the same view again.
        for (int tries = 0; tries < count; ++tries) {
            i += direction;
            if (i < 0 || i >= count) {
                if (!wraps_) return nullptr;
                // Adding count first keeps the remainder from being negative when walking
                // backwards. With five items, 5 becomes 10 % 5 = 0 and -1 becomes 4 % 5 = 4.
                i = (i + count) % count;
            }
            if (PassesFilter(items_[i].name)) {
                cursor_ = i;
                return items_[i].view;
            }
        }
        return nullptr;
    }

    std::vector<Item> items_;
    ScanLog* log_;
    bool wraps_;
    // Index of the item attached or handed out last. Next and Previous start from it, and First
    // and Last move it too when they find an item.
    int cursor_ = 0;
    int kind_ = 0;
};

class MultiFileSearch : public editor_rig::SharedRigTest {
protected:
    // The views made by NewView are children of the shared rig's frame, which other tests use too,
    // so each test takes its own away again.
    ~MultiFileSearch() override {
        for (TxEditorView* view : extraViews_) view->DestroyWindow();
    }

    // A hidden view on a document of its own, a child of the rig's frame.
    TxEditorView* NewView(const std::string& bytes, const char* path) {
        // Deleted here only when no view could be made for it. After that the test reaches the
        // document through its view and does not delete it.
        auto* doc = new RigDoc;
        CCreateContext context;
        context.m_pNewViewClass = NewObject<TxEditorView>;
        context.m_pCurrentDoc = doc;
        // The child id grows with the list, 200, 201, 202 and so on, so the extra views of one
        // test have different ids under the same frame.
        auto* view = static_cast<TxEditorView*>(CView::CreateFromContext(
            &context, rig_.Frame(), 200 + static_cast<UINT>(extraViews_.size()), 0, CRect(0, 0, 400, 200)));
        if (!view) {
            delete doc;
            return nullptr;
        }
        view->OnInitialUpdate();
        // Without a path the document stays untitled. Replace-all ends its walk at a path it has
        // seen before, so a test that needs the same view visited repeatedly passes null.
        if (path) doc->SetPathName(path, false);
        doc->Load(bytes);
        extraViews_.push_back(view);
        return view;
    }
    // The cast holds for views made by NewView, which gives them a RigDoc. A view on another
    // document class must not be passed.
    static std::string Bytes(TxEditorView* view) { return static_cast<RigDoc*>(view->GetEditorDoc())->Bytes(); }
    static std::string Selected(TxEditorView* view) {
        std::string text;
        view->GetSelectedText(text);
        return text;
    }

    DialogStateScope state_;
    Rig& rig_ = rig();
    std::vector<TxEditorView*> extraViews_;
    TxEditorFindDialog* dialog_ = nullptr;  // the dialog a script step looks at
};

TEST_F(MultiFileSearch, WithoutATargetTheMultiFileButtonIsHiddenAndTheDialogShort) {
    rig_.Load("abc");
    // Multi-file mode is asked for although the dialog gets no target. The dialog has to drop it,
    // which the check for 0 at the end shows.
    g_multiFileMode = 1;
    g_scanBackToSingle = 0;
    // The flags start as the opposite of what is expected, so the checks fail if the script's step
    // never ran.
    bool shown = true, enabled = true, filterEnabled = true;
    int height = 0, separatorBottom = 0;
    DialogScript script({
        [&](HWND d) {
            shown = Visible(d, IDC_FIND_MULTI_FILE);
            enabled = Enabled(d, IDC_FIND_MULTI_FILE);
            filterEnabled = Enabled(d, IDC_SCAN_FILTER);
            height = Height(d);
            RECT separator;
            ::GetWindowRect(::GetDlgItem(d, IDC_FIND_SEPARATOR), &separator);
            RECT window;
            ::GetWindowRect(d, &window);
            // Where the short dialog should end, measured from its top edge: two pixels below the
            // top of the separator. With the window's top at 100 and the separator's at 240 the
            // height must be 142.
            separatorBottom = separator.top + 2 - window.top;
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    // DoModal does not return until the dialog closes, so the script has to exist before it, and
    // its last step must press OK.
    TxEditorFindDialog dialog(IDD_FIND, rig_.View(), "b", nullptr);
    dialog.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_FALSE(shown);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(filterEnabled);
    EXPECT_EQ(height, separatorBottom);
    EXPECT_EQ(g_multiFileMode, 0);
}

TEST_F(MultiFileSearch, FindGoesOnInTheNextFileThatPassesTheFilter) {
    rig_.Load("nothing here");
    TxEditorView* a = NewView("no match", "C:\\scan\\a.txt");
    TxEditorView* b = NewView("a needle in a C file", "C:\\scan\\b.c");
    TxEditorView* c = NewView("x\r\nthe needle", "C:\\scan\\c.txt");
    ASSERT_TRUE(a && b && c);
    ScanLog log;
    auto* target = new ScriptedScanTarget({{rig_.View(), "first.txt"}, {a, "a.txt"}, {b, "b.c"}, {c, "c.txt"}}, &log);
    g_multiFileMode = 1;
    g_scanBackToSingle = 0;
    int fullHeight = 0, shortHeight = 0;
    std::string buttonText, singleText;
    // Each starts as the opposite of the value checked below, so a step that did not run cannot
    // pass for a good result.
    bool incrementalEnabled = true, filterEnabled = false, kindsEnabled = true;
    LRESULT kindCount = 0;
    TxEditorView* foundIn = nullptr;
    TxEditorView* backwardEnd = nullptr;
    std::string foundStatus;
    // One answer for the one box expected, the "not found" message of the backward search. The
    // forward search finds its text and reports it in the status line only.
    MessageAnswers answers({IDOK});
    DialogScript script({
        [&](HWND d) {
            buttonText = ItemText(d, IDC_FIND_MULTI_FILE);
            fullHeight = Height(d);
            incrementalEnabled = Enabled(d, IDC_FIND_INCREMENTAL);
            filterEnabled = Enabled(d, IDC_SCAN_FILTER);
            kindCount = ::SendMessageA(::GetDlgItem(d, IDC_SCAN_KIND), CB_GETCOUNT, 0, 0);
            // Set before the search, which has to read the filter from the control. Of the three
            // other files only b.c fails it, and that file holds a needle, so stopping there would
            // show the filter being ignored.
            SetItemText(d, IDC_SCAN_FILTER, "*.txt");
            ClickButton(d, IDC_FIND_NEXT);
            foundIn = dialog_->TargetView();
            foundStatus = rig_.LastStatus();
            // Backwards from that match: no other needle before it in any file, so the walk
            // ends at the start of the first one (its caret put elsewhere first to see it move).
            rig_.View()->MoveCaretTo(TxFilePos{0, 5}, false, true);
            // From c.txt the walk goes back past b.c, through a.txt and to the rig's own view,
            // which is first in the list. None of them gives a match.
            ClickButton(d, IDC_FIND_PREVIOUS);
            backwardEnd = dialog_->TargetView();
        },
        [&](HWND d) {
            // The same button leads back to one file. Its new text, the height and the disabled
            // kinds are read in this step, while the dialog is still open.
            ClickButton(d, IDC_FIND_MULTI_FILE);
            singleText = ItemText(d, IDC_FIND_MULTI_FILE);
            shortHeight = Height(d);
            kindsEnabled = Enabled(d, IDC_SCAN_KIND);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    TxEditorFindDialog dialog(IDD_FIND, rig_.View(), "needle", target);
    // The dialog is created after the script that looks at it, so the steps reach it through this
    // member. It is set before DoModal, in which they run, and cleared after it because the dialog
    // is local to the test.
    dialog_ = &dialog;
    dialog.DoModal();
    dialog_ = nullptr;
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(buttonText, "単一ﾌｧｲﾙ(&M)<<");
    EXPECT_FALSE(incrementalEnabled);
    EXPECT_TRUE(filterEnabled);
    EXPECT_EQ(kindCount, 2);
    // The C file is passed over by the filter; the needle is found in c.txt.
    EXPECT_EQ(foundIn, c);
    EXPECT_EQ(Selected(c), "needle");
    // The match is in the second line, after the four characters of "the ". Line and column count
    // from 0, and the caret stands at the start of the match.
    EXPECT_EQ(c->CaretPos(), (TxFilePos{1, 4}));
    EXPECT_EQ(Selected(b), "");
    EXPECT_EQ(foundStatus, "文字列 \"needle\" が見つかりました.");
    EXPECT_EQ(log.calls.front(), "Attach");
    EXPECT_TRUE(log.Saw("SelectKind 0"));
    EXPECT_TRUE(log.Saw("Next 1"));
    EXPECT_EQ(g_filterHistory, SearchHistory{"*.txt"});
    EXPECT_TRUE(log.Saw("Previous 2"));
    EXPECT_EQ(backwardEnd, rig_.View());
    // Column 0 shows that the failed search moved the caret, which the script had put at column 5.
    EXPECT_EQ(rig_.View()->CaretPos(), (TxFilePos{0, 0}));
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "文字列 \"needle\" が見つかりません.");
    // Back to one file: the button says so, the dialog is short and the multi-file part is off.
    EXPECT_EQ(singleText, "複数ﾌｧｲﾙ(&M)>>");
    EXPECT_LT(shortHeight, fullHeight);
    EXPECT_FALSE(kindsEnabled);
    EXPECT_EQ(g_multiFileMode, 0);
}

TEST_F(MultiFileSearch, NotFoundInAnyFileEndsAtTheLastOneAndEscStopsTheWalk) {
    rig_.Load("one");
    TxEditorView* a = NewView("two", "C:\\scan\\a.txt");
    TxEditorView* b = NewView("three\r\nfour", "C:\\scan\\b.txt");
    ASSERT_TRUE(a && b);
    ScanLog log;
    auto* target = new ScriptedScanTarget({{rig_.View(), "x.txt"}, {a, "a.txt"}, {b, "b.txt"}}, &log);
    g_multiFileMode = 1;
    g_scanBackToSingle = 0;
    // One answer is enough for two searches: the first ends with the "not found" box, the one
    // stopped by Esc with a beep and no box.
    MessageAnswers answers({IDOK});
    BeepCounter beeps;
    std::size_t nextsBeforeEsc = 0, nextsAfterEsc = 0;
    int escBeeps = 0;
    TxEditorView* afterMiss = nullptr;
    DialogScript script({
        [&](HWND d) {
            ClickButton(d, IDC_FIND_NEXT);
            afterMiss = dialog_ ? dialog_->TargetView() : nullptr;
            // Taken between the two searches, so that the second can be seen to add nothing. It is
            // 3 at this point: a.txt, b.txt and the call that returned null.
            nextsBeforeEsc = std::count(log.calls.begin(), log.calls.end(), "Next 1");
            // Esc let go while the walk runs: it stops before asking for another file.
            beeps.Reset();
            ::PostMessageA(::GetDlgItem(d, IDC_FIND_TEXT), WM_KEYUP, VK_ESCAPE, 0xC0000001);
            // The key message posted just before is still waiting in the queue when this search
            // starts, so the walk itself has to come across it. Posting it after the click would
            // be too late, as the search is over when the click returns.
            ClickButton(d, IDC_FIND_NEXT);
            escBeeps = beeps.Count();
            nextsAfterEsc = std::count(log.calls.begin(), log.calls.end(), "Next 1");
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    TxEditorFindDialog dialog(IDD_FIND, rig_.View(), "zz", target);
    dialog_ = &dialog;
    dialog.DoModal();
    dialog_ = nullptr;
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(afterMiss, b);
    // The end of the last file: its second line, after the four letters of "four".
    EXPECT_EQ(b->CaretPos(), (TxFilePos{1, 4}));
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "文字列 \"zz\" が見つかりません.");
    // Two further files, then none.
    EXPECT_EQ(nextsBeforeEsc, 3u);
    EXPECT_EQ(nextsAfterEsc, nextsBeforeEsc);
    EXPECT_EQ(escBeeps, 1);
    EXPECT_EQ(g_optSearchWrap, 1);
}

TEST_F(MultiFileSearch, TheStepButtonsMoveTheTargetAndSayWhenThereIsNoFurtherFile) {
    rig_.Load("zero");
    TxEditorView* a = NewView("one", "C:\\scan\\a.txt");
    TxEditorView* b = NewView("two", "C:\\scan\\b.c");
    ASSERT_TRUE(a && b);
    ScanLog log;
    auto* target = new ScriptedScanTarget({{rig_.View(), "z.txt"}, {a, "a.txt"}, {b, "b.c"}}, &log);
    g_multiFileMode = 1;
    g_scanBackToSingle = 0;
    // Starts at 0 so that the click on the check box below has to turn it to 1.
    g_scanShowItem = 0;
    std::vector<TxEditorView*> targets;
    std::vector<std::string> statuses;
    DialogScript script({
        [&](HWND d) {
            // From the three items this gives b, a, the rig's view, a and b. Both ends are reached
            // directly and through single steps, and the last step leaves the cursor on b.c for
            // the filter case that follows.
            const int steps[] = {IDC_SCAN_LAST, IDC_SCAN_PREVIOUS, IDC_SCAN_FIRST, IDC_SCAN_NEXT, IDC_SCAN_NEXT};
            for (int id : steps) {
                ClickButton(d, id);
                targets.push_back(dialog_->TargetView());
                statuses.push_back(rig_.LastStatus());
            }
            SetItemText(d, IDC_SCAN_FILTER, "*.txt");
            // The cursor is on the last item and this target does not wrap, so there is no further
            // file. The filter is set, and the message therefore speaks of it.
            ClickButton(d, IDC_SCAN_NEXT);
            statuses.push_back(rig_.LastStatus());
            // Another kind: the target is attached again before the next step.
            ::SendMessageA(::GetDlgItem(d, IDC_SCAN_KIND), CB_SETCURSEL, 1, 0);
            ::SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_SCAN_KIND, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(::GetDlgItem(d, IDC_SCAN_KIND)));
            // The step after the change of kind brings the second "Attach" in the log. The first
            // one came with the first use of the target.
            ClickButton(d, IDC_SCAN_FIRST);
            ::SendMessageA(::GetDlgItem(d, IDC_SCAN_SHOW_ITEM), BM_CLICK, 0, 0);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    TxEditorFindDialog dialog(IDD_FIND, rig_.View(), "x", target);
    dialog_ = &dialog;
    dialog.DoModal();
    dialog_ = nullptr;
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(targets, (std::vector<TxEditorView*>{b, a, rig_.View(), a, b}));
    // A step that finds a file leaves the status line empty, so an older message cannot be taken
    // for its result.
    EXPECT_EQ(statuses[4], "");
    EXPECT_EQ(statuses[5], "フィルタに一致する前後のファイルが見つかりません.");
    // The find dialog asks for the last item with 2.
    EXPECT_TRUE(log.Saw("Last 2"));
    EXPECT_TRUE(log.Saw("SelectKind 1"));
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "Attach"), 2);
    EXPECT_TRUE(log.Saw("ShowItem"));
    EXPECT_EQ(g_scanShowItem, 1);
}

TEST_F(MultiFileSearch, TheLastStepWithoutAFilterSaysThereIsNoFile) {
    rig_.Load("zero");
    ScanLog log;
    auto* target = new ScriptedScanTarget({{rig_.View(), "z.txt"}}, &log);
    g_multiFileMode = 1;
    g_scanBackToSingle = 0;
    DialogScript script({
        [&](HWND d) {
            ClickButton(d, IDC_SCAN_LAST);
            // The only item is already the current one, so Next runs off the end. With no filter
            // set the status text does not mention one, unlike in the test above.
            ClickButton(d, IDC_SCAN_NEXT);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    TxEditorReplaceDialog dialog(IDD_REPLACE, rig_.View(), "x", false, target);
    dialog.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(rig_.LastStatus(), "前後ファイルが見つかりません.");
    // The replace dialog asks for the last item with 1.
    EXPECT_TRUE(log.Saw("Last 1"));
}

TEST_F(MultiFileSearch, ReplaceAllAsksForEachFileUntilYesToAllAndStopsAtAFileSeenBefore) {
    rig_.Load("a a");
    TxEditorView* skipped = NewView("a", "C:\\scan\\skipped.txt");
    TxEditorView* many = NewView("a-a-a", "C:\\scan\\many.txt");
    TxEditorView* locked = NewView("a", "C:\\scan\\locked.txt");
    TxEditorView* last = NewView("a", "C:\\scan\\last.txt");
    ASSERT_TRUE(skipped && many && locked && last);
    // A file that may not be edited keeps its text and adds nothing to the count, and the walk
    // goes on to the file after it.
    locked->GetEditorDoc()->SetEditProhibited(true);
    ScanLog log;
    // The walk runs round, so only the visited paths end it.
    auto* target = new ScriptedScanTarget({{rig_.View(), "first.txt"},
                                           {skipped, "skipped.txt"},
                                           {many, "many.txt"},
                                           {locked, "locked.txt"},
                                           {last, "last.txt"}},
                                          &log, true);
    g_multiFileMode = 1;
    g_scanBackToSingle = 0;
    MessageAnswers answers({IDOK});
    std::vector<std::string> questions;
    bool rangeEnabled = true, undoEnabled = false;
    // Makes a script step that notes the box's question and presses the given button. The button
    // is captured by value because the step runs long after this call has returned; questions
    // lives as long as the test.
    auto answer = [&](int button) {
        return [&questions, button](HWND box) {
            questions.push_back(ItemText(box, kYesAllText));
            ClickButton(box, button);
        };
    };
    DialogScript script(
        {
            [&](HWND d) {
                rangeEnabled = Enabled(d, IDC_REPLACE_RANGE_FILE);
                SetItemText(d, IDC_REPLACE_TEXT, "b");
                // Posted, so that the script can answer the boxes the replacement asks.
                ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_REPLACE_ALL, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(d, IDC_REPLACE_ALL)));
            },
            answer(IDYES),
            answer(IDNO),
            answer(kYesToAll),
            [&](HWND d) {
                // This step runs once the boxes are gone and the replacement has ended, so it sees
                // the state that replace-all leaves behind.
                undoEnabled = Enabled(d, IDC_REPLACE_UNDO);
                ClickButton(d, IDOK);
            },
        },
        10000);
    TxEditorReplaceDialog dialog(IDD_REPLACE, rig_.View(), "a", false, target);
    dialog.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_FALSE(rangeEnabled);
    // Yes, no and yes-to-all answer for the first three files. The locked file and last.txt are
    // then handled without a question.
    ASSERT_EQ(questions.size(), 3u);
    // The rig's document is named by its title, the other files by their full path.
    EXPECT_EQ(questions[0], "ファイル: " + rig_.Doc()->GetTitle() + "\r\n文字列 \"a\" をすべて \"b\" で置換しますか?");
    EXPECT_EQ(questions[1], "ファイル: C:\\scan\\skipped.txt\r\n文字列 \"a\" をすべて \"b\" で置換しますか?");
    EXPECT_EQ(rig_.Doc()->Bytes(), "b b");
    EXPECT_EQ(Bytes(skipped), "a");
    EXPECT_EQ(Bytes(many), "b-b-b");
    EXPECT_EQ(Bytes(locked), "a");
    EXPECT_EQ(Bytes(last), "b");
    ASSERT_EQ(answers.Texts().size(), 1u);
    // Two in the first file, three in many.txt and one in last.txt make 6. The file answered with
    // no and the locked one add none.
    EXPECT_EQ(answers.Texts()[0], "6 個の文字列を置換しました.");
    // The walk ended back at skipped.txt, the first path seen twice.
    EXPECT_EQ(dialog.TargetView(), skipped);
    EXPECT_FALSE(undoEnabled);
}

// Hands out one untitled view again and again, its text put back each time: an endless walk of
// files that each take one replacement.
class RefillingScanTarget : public TxScanTarget {
public:
    // The view stays the property of the caller. In the test below the fixture destroys it.
    explicit RefillingScanTarget(TxEditorView* view) : view_(view) {}
    bool Attach(TxEditorView*) override { return true; }
    void SelectKind(int) override {}
    int ListKinds(TxEditorView*, std::vector<std::string>& kinds) override {
        kinds = {"繰り返し"};
        return 0;
    }
    TxEditorView* First(int) override { return view_; }
    TxEditorView* Last(int) override { return view_; }
    TxEditorView* Next(int) override {
        // Puts back the text the last replacement changed, so each visit finds exactly one match.
        // Next never returns null, so the walk can end only through an answer or a key.
        static_cast<RigDoc*>(view_->GetEditorDoc())->Load("a");
        return view_;
    }
    TxEditorView* Previous(int flags) override { return Next(flags); }
    void ShowItem() override {}

private:
    TxEditorView* view_;
};

TEST_F(MultiFileSearch, UnderYesToAllEveryHundredFilesAskAgain) {
    rig_.Load("a");
    // Hidden, so the hundred files cost no painting.
    TxEditorView* hidden = NewView("a", nullptr);
    ASSERT_TRUE(hidden);
    g_multiFileMode = 1;
    g_scanBackToSingle = 0;
    MessageAnswers answers({IDOK});
    std::string warning;
    DialogScript script(
        {
            [](HWND d) {
                SetItemText(d, IDC_REPLACE_TEXT, "b");
                ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_REPLACE_ALL, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(d, IDC_REPLACE_ALL)));
            },
            [](HWND box) { ClickButton(box, kYesToAll); },
            [&](HWND box) {
                warning = ItemText(box, kYesAllText);
                // No to this warning ends the whole run, while no to a file's own question passes
                // over that file only.
                ClickButton(box, IDNO);
            },
            [](HWND d) { ClickButton(d, IDOK); },
        },
        15000);
    TxEditorReplaceDialog dialog(IDD_REPLACE, rig_.View(), "a", false, new RefillingScanTarget(hidden));
    dialog.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(warning,
              "これまでに 100 個のファイルを一括置換しました。同時に多数のファイルを開くと、\n"
              "多くのシステムリソースを消費してしまい、動作が不安定になることがあります.\n"
              "一括置換を続けますか?  (実行中はEscキーで中断できます)");
    ASSERT_EQ(answers.Texts().size(), 1u);
    // One string in the rig's own view and one in each of 99 visits to the hidden view. The
    // warning comes before the next file is changed.
    EXPECT_EQ(answers.Texts()[0], "100 個の文字列を置換しました.");
}

TEST_F(MultiFileSearch, CancelOnTheFirstFileStopsTheReplaceAll) {
    rig_.Load("a");
    TxEditorView* other = NewView("a", "C:\\scan\\other.txt");
    ASSERT_TRUE(other);
    ScanLog log;
    auto* target = new ScriptedScanTarget({{rig_.View(), "first.txt"}, {other, "other.txt"}}, &log);
    g_multiFileMode = 1;
    g_scanBackToSingle = 0;
    // An answer is at hand although no message is expected. The empty list of texts below shows
    // that a cancelled run gives no closing count and reports in the status line alone.
    MessageAnswers answers({IDOK});
    DialogScript script({
        [](HWND d) {
            SetItemText(d, IDC_REPLACE_TEXT, "b");
            ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_REPLACE_ALL, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(d, IDC_REPLACE_ALL)));
        },
        [](HWND box) { ClickButton(box, IDCANCEL); },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    TxEditorReplaceDialog dialog(IDD_REPLACE, rig_.View(), "a", false, target);
    dialog.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(answers.Texts().empty());
    EXPECT_EQ(rig_.LastStatus(), "一括置換を中止しました.");
    // Cancel comes before anything is replaced, so the file that was asked about keeps its text
    // too, as does the one after it.
    EXPECT_EQ(rig_.Doc()->Bytes(), "a");
    EXPECT_EQ(Bytes(other), "a");
}

}  // namespace
