// ShowMessage through a test presenter: the whole text, the type without the callers' bit,
// the answer, and the modal counter raised only while the box shows.
#include "base/ShowMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Shown {
    std::string text;
    unsigned type = 0;
    int depthWhileShown = -1;
    int count = 0;
};

Shown g_shown;
int g_answer = mb::kIdOk;

int RecordingPresenter(const char* text, unsigned type) {
    g_shown.text = text;
    g_shown.type = type;
    g_shown.depthWhileShown = ModalDepth();
    ++g_shown.count;
    return g_answer;
}

class ShowMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_shown = Shown();
        previous_ = SetMessagePresenter(RecordingPresenter);
    }
    void TearDown() override { SetMessagePresenter(previous_); }
    MessagePresenter previous_ = nullptr;
};

TEST_F(ShowMessageTest, LongMessageIsShownWhole) {
    std::string name(3000, 'a');
    name.replace(1020, 2, "表");  // a kanji across the first buffer's end
    g_answer = mb::kIdYes;
    int answer = ShowMessage(mb::kYesNo | mb::kIconQuestion, "ファイル %s が外部で更新されています.", name.c_str());
    EXPECT_EQ(answer, mb::kIdYes);
    EXPECT_EQ(g_shown.text, "ファイル " + name + " が外部で更新されています.");
    EXPECT_EQ(g_shown.count, 1);
}

TEST_F(ShowMessageTest, CallersBitIsClearedAndTheRestKept) {
    ShowMessage(0x80000000u | mb::kYesNoCancel | mb::kDefButton2 | mb::kIconWarning, "%d", 5);
    EXPECT_EQ(g_shown.type, mb::kYesNoCancel | mb::kDefButton2 | mb::kIconWarning);
    EXPECT_EQ(g_shown.text, "5");
}

TEST_F(ShowMessageTest, ModalCounterIsRaisedOnlyWhileTheBoxShows) {
    EXPECT_EQ(ModalDepth(), 0);
    ShowMessage(mb::kOk, "x");
    EXPECT_EQ(g_shown.depthWhileShown, 1);
    EXPECT_EQ(ModalDepth(), 0);
    {
        ModalScope dialog;
        ShowMessage(mb::kOk, "inside a dialog");
        EXPECT_EQ(g_shown.depthWhileShown, 2);
    }
    EXPECT_EQ(ModalDepth(), 0);
}

// A mode (the print preview) holds the checks off as a box does, but nothing waits on it.
TEST_F(ShowMessageTest, AModeCountsAsModalButNotAsALoop) {
    ModalScope mode(false);
    EXPECT_EQ(ModalDepth(), 1);
    EXPECT_EQ(ModalLoopDepth(), 0);
    {
        ModalScope dialog;
        EXPECT_EQ(ModalDepth(), 2);
        EXPECT_EQ(ModalLoopDepth(), 1);
    }
    EXPECT_EQ(ModalLoopDepth(), 0);
}

TEST_F(ShowMessageTest, PercentSignsInArgumentsAreNotFormatsAgain) {
    ShowMessage(mb::kOk, "%s", "100% %d %s");
    EXPECT_EQ(g_shown.text, "100% %d %s");
}

TEST_F(ShowMessageTest, InstallingReturnsThePreviousPresenter) {
    EXPECT_EQ(SetMessagePresenter(nullptr), &RecordingPresenter);
    MessagePresenter platform = SetMessagePresenter(RecordingPresenter);
    EXPECT_NE(platform, nullptr);
    EXPECT_NE(platform, &RecordingPresenter);
}

}  // namespace
