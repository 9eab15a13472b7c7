// The single-document template joins document, frame and views; UpdateAllViews reaches
// every pane; new and open reuse the one document; closing asks to save changes once.
#include "tests/framework/win32/SampleAppFixture.h"

namespace {

class DocumentView : public SampleAppTest {};

// Each link is checked from both ends: the document lists the view, the view knows its document,
// and the frame has that view as its active one.
TEST_F(DocumentView, TheTemplateJoinsDocumentFrameAndView) {
    ASSERT_NE(Document(), nullptr);
    ASSERT_EQ(Document()->GetViews().size(), 1u);
    EXPECT_EQ(Document()->GetViews()[0], Pane(0, 0));
    EXPECT_EQ(Pane(0, 0)->GetDocument(), Document());
    EXPECT_EQ(Frame()->GetActiveView(), Pane(0, 0));
    // Exactly one: a view that was updated both by the template and by the frame would show 2.
    EXPECT_EQ(Pane(0, 0)->m_initialUpdates, 1);
    EXPECT_EQ(Document()->GetTitle(), "無題");
    char title[128];
    GetWindowTextA(Frame()->m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, "無題 - VelinPad");
}

TEST_F(DocumentView, UpdateAllViewsReachesEveryPaneButTheSender) {
    SplitFour();
    ASSERT_EQ(Document()->GetViews().size(), 4u);
    Document()->UpdateAllViews(Pane(0, 0), 4, nullptr);
    // Splitting may already have left hints in the sender, so the list need not be empty; only its
    // last entry must not be the 4 just sent.
    EXPECT_TRUE(Pane(0, 0)->m_hints.empty() || Pane(0, 0)->m_hints.back() != 4);
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {1, 1}}) {
        ASSERT_FALSE(Pane(r, c)->m_hints.empty());
        EXPECT_EQ(Pane(r, c)->m_hints.back(), 4) << r << "," << c;
    }
    // With no sender nobody is skipped, so the first pane gets 16 as well.
    Document()->UpdateAllViews(nullptr, 16, nullptr);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) EXPECT_EQ(Pane(r, c)->m_hints.back(), 16) << r << "," << c;
    }
}

TEST_F(DocumentView, NewPanesGetTheirFirstUpdate) {
    SplitFour();
    for (int r = 0; r < 2; ++r) {
        // The count for pane 0,0 matters too: it was there before the split and must not get a
        // second first update.
        for (int c = 0; c < 2; ++c) EXPECT_EQ(Pane(r, c)->m_initialUpdates, 1) << r << "," << c;
    }
}

TEST_F(DocumentView, OpeningReusesTheDocumentAndFrame) {
    SampleDoc* document = Document();
    SampleFrame* frame = Frame();
    ASSERT_EQ(m_app->OpenDocumentFile("C:\\sample.txt"), document);
    EXPECT_EQ(Frame(), frame);
    EXPECT_EQ(document->GetPathName(), "C:\\sample.txt");
    EXPECT_EQ(document->GetTitle(), "sample.txt");
    ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], "C:\\sample.txt");
    // The same file again is only activated: no second open.
    SampleLog().clear();
    // The path differs only in case and must count as the same file. The log was emptied just
    // before, so anything the document logged for a second open would show up.
    EXPECT_EQ(m_app->OpenDocumentFile("c:\\SAMPLE.txt"), document);
    EXPECT_TRUE(SampleLog().empty());
}

// The two rows fail at different points. The missing file leaves the old document whole, with its
// path, title and modified flag; the broken one fails after the old contents were dropped, so an
// untitled, unmodified document remains.
TEST_F(DocumentView, AFailedOpenKeepsTheDocumentUnlessItsContentsAreGone) {
    const struct {
        const char* path;
        const char* pathAfter;
        const char* titleAfter;
        bool modifiedAfter;
    } cases[] = {
        {"C:\\missing.txt", "C:\\sample.txt", "sample.txt", true},
        {"C:\\broken.txt", "", "無題", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(m_app->OpenDocumentFile("C:\\sample.txt"), Document());
        Document()->SetModifiedFlag();
        // Answering No lets the open go ahead without a save; Cancel would end it before the file
        // was tried.
        MessageAnswers answers({mb::kIdNo});
        EXPECT_EQ(m_app->OpenDocumentFile(c.path), nullptr);
        EXPECT_EQ(answers.Texts().size(), 1u) << "the save question comes first";
        ASSERT_NE(Document(), nullptr);
        EXPECT_EQ(Document()->GetPathName(), c.pathAfter);
        EXPECT_EQ(Document()->GetTitle(), c.titleAfter);
        EXPECT_EQ(Document()->IsModified(), c.modifiedAfter);
        // The first row leaves the document modified; cleared here so the next round opens its
        // file without a question that has no answer prepared.
        Document()->SetModifiedFlag(false);
    }
}

TEST_F(DocumentView, OpeningAnotherFileAsksToSaveTheModifiedOne) {
    Document()->SetModifiedFlag();
    MessageAnswers answers({mb::kIdCancel});
    // Cancel gives null, as a failed open does, and the document keeps its unsaved changes.
    EXPECT_EQ(m_app->OpenDocumentFile("C:\\other.txt"), nullptr);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "無題 への変更を保存しますか?");
    EXPECT_TRUE(Document()->IsModified());
}

TEST_F(DocumentView, OnDrawWorksOnAMemoryDc) {
    CClientDC screen(Pane(0, 0));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and anything
    // compatible with it would be monochrome too.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(screen, 64, 16));
    CSelectObject selected(memory, bitmap.GetSafeHandle());
    Pane(0, 0)->OnDraw(&memory);
    // The view painted its white background.
    EXPECT_EQ(GetPixel(memory, 63, 15), RGB(255, 255, 255));
}

// closes tells whether the window goes; questions and saves count what happened on the way.
struct CloseCase {
    const char* name;
    bool modified;
    int answer;
    bool closes;
    int questions;
    int saves;
};

// The unmodified row is given Cancel on purpose: if the question were asked after all, the window
// would stay open and the row would fail.
const CloseCase kCloseCases[] = {
    {"UnmodifiedClosesWithoutAsking", false, mb::kIdCancel, true, 0, 0},
    {"AnswerNoClosesWithoutSaving", true, mb::kIdNo, true, 1, 0},
    {"AnswerYesSavesThenCloses", true, mb::kIdYes, true, 1, 1},
    {"AnswerCancelKeepsTheWindow", true, mb::kIdCancel, false, 1, 0},
};

class Closing : public SampleAppTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, SaveModifiedIsAskedOnceAndTheLoopEnds) {
    const CloseCase& c = GetParam();
    // Four views share the one document, so a question asked per view would come up four times.
    SplitFour();
    ASSERT_EQ(m_app->OpenDocumentFile("C:\\keep.txt"), Document());
    SampleDoc* document = Document();
    document->SetModifiedFlag(c.modified);
    int savesBefore = document->m_saves;
    MessageAnswers answers({c.answer});
    // Posted so that the close is handled inside the loop run below, which returns false once the
    // loop has been told to end.
    Frame()->PostMessage(WM_CLOSE);
    bool running = RunPendingMessages(*m_app);
    EXPECT_EQ(static_cast<int>(answers.Texts().size()), c.questions);
    EXPECT_EQ(m_app->m_pMainWnd == nullptr, c.closes);
    EXPECT_EQ(running, !c.closes);
    // The document is read only if the window stayed open; after a close the pointer may no longer
    // be good, so the save is looked up in the log, where it must be the last entry.
    if (!c.closes) {
        EXPECT_EQ(document->m_saves - savesBefore, c.saves);
    } else if (c.saves) {
        EXPECT_EQ(SampleLog().back(), "document save C:\\keep.txt");
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, Closing, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(DocumentView, AppExitTakesTheSamePath) {
    Document()->SetModifiedFlag();
    MessageAnswers answers({mb::kIdNo});
    // The command closes the window before it returns: the main window is already gone when the
    // loop is run, and the loop then only finds that it must end.
    Command(ID_APP_EXIT);
    EXPECT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_FALSE(RunPendingMessages(*m_app));
}

}  // namespace
