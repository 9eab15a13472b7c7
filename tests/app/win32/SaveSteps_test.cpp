// The document's own save steps in process: the name a save asks for and proposes, the code the
// dialog left behind, the file of another open document refused, a failed first write removed,
// a file locked by the program saved in place, and the question before closing.
#include "app/win32/CVelinPadDoc.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/ShowMessage.h"
#include "document/DocFileTestUtil.h"
#include "framework/DocManager.h"
#include "framework/DocTemplate.h"
#include "framework/WinApp.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/FaultyFileSystem.h"
#include "support/OptionValue.h"

namespace {

using docfile_test::FileFixture;
using Step = FaultyFileSystem::Step;

// The save dialog as the document sees it: what it was asked with, and the name "chosen".
class ScriptedDocManager : public CDocManager {
public:
    std::string answer;  // empty: the user cancels
    int asked = 0;
    std::string proposed;
    UINT titleId = 0;
    DWORD flags = 0;
    int depth = 0;

    bool DoPromptFileName(std::string& fileName, UINT title, DWORD dialogFlags, bool open, CDocTemplate*) override {
        ++asked;
        proposed = fileName;
        titleId = title;
        flags = dialogFlags;
        depth = ModalDepth();
        if (open || answer.empty()) return false;
        fileName = answer;
        return true;
    }
};

// A template that may hold several documents at once.
class ListTemplate : public CDocTemplate {
public:
    ListTemplate() : CDocTemplate(IDR_MAINFRAME, {}, {}, {}) {}
    std::vector<CDocument*> documents;

    CDocument* OpenDocumentFile(const char*, bool) override { return nullptr; }
    CDocument* GetOpenDocument() const override { return documents.empty() ? nullptr : documents.front(); }
    std::vector<CDocument*> GetOpenDocuments() const override { return documents; }
    void AddDocument(CDocument* document) override {
        CDocTemplate::AddDocument(document);
        documents.push_back(document);
    }
    void RemoveDocument(CDocument* document) override {
        documents.erase(std::remove(documents.begin(), documents.end(), document), documents.end());
        CDocTemplate::RemoveDocument(document);
    }
};

class SaveSteps : public FileFixture {
protected:
    void SetUp() override {
        FileFixture::SetUp();
        manager_ = new ScriptedDocManager;
        app_.m_pDocManager = manager_;
        g_nextSaveEncoding = g_nextSaveLineEnd = 0;
    }
    void TearDown() override {
        g_nextSaveEncoding = g_nextSaveLineEnd = 0;
        FileFixture::TearDown();
    }

    // A document of the template, new or loaded from the file.
    static void Start(CVelinPadDoc& doc, ListTemplate& docTemplate, const std::string& path = std::string()) {
        docTemplate.AddDocument(&doc);
        if (path.empty()) {
            ASSERT_TRUE(doc.OnNewDocument());
        } else {
            ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
            doc.SetPathName(path.c_str(), false);
        }
    }

    // Text put at the start, the document then modified as an edit command leaves it.
    static void Type(CVelinPadDoc& doc, const std::string& bytes) {
        TxFilePos end;
        ASSERT_TRUE(doc.InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.c_str()));
        doc.SetModifiedFlag(true);
    }

    static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    CWinApp app_{"VelinPadSaveSteps"};
    ListTemplate template_;
    ScriptedDocManager* manager_ = nullptr;  // owned by the application
};

TEST_F(SaveSteps, ASaveDropsTheCodeAndLineEndAnEarlierDialogLeft) {
    const std::string path = InFolder("sjis.txt");
    ASSERT_TRUE(Write(path, "日本\r\n語\r\n"));
    CVelinPadDoc doc;
    Start(doc, template_, path);
    Type(doc, "x");
    g_nextSaveEncoding = 4;  // EUC-JP
    g_nextSaveLineEnd = kLineEndLf;
    ASSERT_TRUE(doc.DoSave(path.c_str()));
    EXPECT_EQ(Read(path), "x日本\r\n語\r\n");
    EXPECT_EQ(g_nextSaveEncoding, 0);
    EXPECT_EQ(g_nextSaveLineEnd, 0);
    EXPECT_EQ(manager_->asked, 0);

    // Cancelled in the dialog: nothing written, and nothing left for the next save either.
    g_nextSaveEncoding = 4;
    EXPECT_FALSE(doc.DoSave(nullptr));
    EXPECT_EQ(manager_->asked, 1);
    EXPECT_EQ(g_nextSaveEncoding, 0);
}

TEST_F(SaveSteps, AFirstSaveProposesTheCutTitleAndAsksUnderTheModalCounter) {
    struct {
        const char* title;
        const char* proposed;
    } const cases[] = {
        {"無題", "無題"},
        {" メモ;2 *", "メモ"},
        // "表" is 0x95 0x5C: its trail byte does not cut the name.
        {"表示#1", "表示"},
    };
    int index = 0;
    for (const auto& c : cases) {
        CVelinPadDoc doc;
        Start(doc, template_);
        doc.SetTitle(c.title);
        Type(doc, "abc");
        manager_->answer = InFolder(("first" + std::to_string(index++) + ".txt").c_str());
        ASSERT_TRUE(doc.DoSave(nullptr, true)) << c.title;
        EXPECT_EQ(manager_->proposed, c.proposed);
        EXPECT_EQ(manager_->titleId, static_cast<UINT>(AFX_IDS_SAVEFILE));
        EXPECT_EQ(manager_->flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST));
        EXPECT_GT(manager_->depth, 0) << "the external-change check must wait";
        EXPECT_EQ(Read(manager_->answer), "abc");
        EXPECT_EQ(doc.GetPathName(), manager_->answer);
        EXPECT_FALSE(doc.IsModified());

        // With a path, the path is proposed.
        manager_->answer.clear();
        EXPECT_FALSE(doc.DoSave(nullptr, true));
        EXPECT_EQ(manager_->proposed, doc.GetPathName());
    }
    EXPECT_EQ(ModalDepth(), 0);
}

TEST_F(SaveSteps, TheFileOfAnotherOpenDocumentIsRefused) {
    const std::string taken = InFolder("taken.txt");
    ASSERT_TRUE(Write(taken, "other\r\n"));
    CVelinPadDoc other;
    Start(other, template_, taken);
    CVelinPadDoc doc;
    Start(doc, template_);
    Type(doc, "mine");

    std::string spelled = taken;
    std::transform(spelled.begin(), spelled.end(), spelled.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    for (const std::string& name : {taken, spelled}) {
        prompts().texts.clear();
        manager_->answer = name;
        EXPECT_FALSE(doc.DoSave(nullptr, true)) << name;
        ASSERT_EQ(prompts().texts.size(), 1u) << name;
        EXPECT_EQ(prompts().texts[0], "既に開いているファイルと同じ名前で保存することはできません.");
        EXPECT_FALSE(doc.DoSave(name.c_str(), true)) << "a given name is refused too";
        EXPECT_EQ(Read(taken), "other\r\n");
        EXPECT_TRUE(doc.GetPathName().empty());
    }
    // The other document's own save goes ahead.
    Type(other, "the ");
    prompts().texts.clear();
    EXPECT_TRUE(other.DoSave(taken.c_str(), true));
    EXPECT_TRUE(prompts().texts.empty());
    EXPECT_EQ(Read(taken), "the other\r\n");
}

TEST_F(SaveSteps, AFailedSaveUnderADialogNameRemovesOnlyTheFileItCreated) {
    const std::string fresh = InFolder("fresh.txt");
    const std::string kept = InFolder("kept.txt");
    ASSERT_TRUE(Write(kept, "old\r\n"));
    CVelinPadDoc doc;
    Start(doc, template_);
    Type(doc, "text");
    {
        FaultyFileSystem files;
        files.FailAt(Step::Write);
        manager_->answer = fresh;
        EXPECT_FALSE(doc.DoSave(nullptr, true));
        EXPECT_FALSE(Exists(fresh)) << "the half-written file stays behind";
        manager_->answer = kept;
        EXPECT_FALSE(doc.DoSave(nullptr, true));
    }
    EXPECT_EQ(Read(kept), "old\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.txt"});
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SaveSteps, OnlyAFileTheProgramLockedItselfIsSavedInPlace) {
    FaultyFileSystem files;
    files.EmulateReadOnly();
    const std::string locked = InFolder("locked.txt");
    const std::string readOnly = InFolder("readonly.txt");
    ASSERT_TRUE(Write(locked, "a\r\n"));
    ASSERT_TRUE(Write(readOnly, "b\r\n"));
    {
        OptionValue lock(g_optLockWhileOpen, 1);
        CVelinPadDoc doc;
        Start(doc, template_, locked);
        ASSERT_TRUE(doc.FileState().fileLocked);
        Type(doc, "1");
        EXPECT_TRUE(doc.DoFileSave());
        EXPECT_EQ(manager_->asked, 0);
        EXPECT_EQ(Read(locked), "1a\r\n");
    }
    {
        OptionValue lock(g_optLockWhileOpen, 0);
        ASSERT_TRUE(files.SetReadOnly(readOnly, true));
        CVelinPadDoc doc;
        Start(doc, template_, readOnly);
        Type(doc, "2");
        EXPECT_FALSE(doc.DoFileSave());
        EXPECT_EQ(manager_->asked, 1);
        EXPECT_EQ(manager_->proposed, readOnly);
        ASSERT_TRUE(files.SetReadOnly(readOnly, false));

        // A file whose status cannot be read is asked for too.
        files.FailAt(Step::GetStatus);
        EXPECT_FALSE(doc.DoFileSave());
        EXPECT_EQ(manager_->asked, 2);
    }
    EXPECT_EQ(Read(readOnly), "b\r\n");
}

int g_questionDepth = 0;
int g_questions = 0;
int AnswerQuestion(const char*, unsigned type) {
    ++g_questions;
    g_questionDepth = ModalDepth();
    return (type & 0xF) == mb::kYesNoCancel ? g_questions == 1 ? mb::kIdCancel : g_questions == 2 ? mb::kIdNo : mb::kIdYes
                                            : mb::kIdOk;
}

TEST_F(SaveSteps, TheQuestionBeforeClosingCancelsKeepsOrSaves) {
    const MessagePresenter previous = SetMessagePresenter(&AnswerQuestion);
    g_questions = 0;
    CVelinPadDoc doc;
    Start(doc, template_);
    EXPECT_TRUE(doc.SaveModified()) << "an unmodified document is not asked about";
    EXPECT_EQ(g_questions, 0);
    Type(doc, "keep");
    manager_->answer = InFolder("closing.txt");
    EXPECT_FALSE(doc.SaveModified());  // Cancel
    EXPECT_TRUE(doc.SaveModified());   // No
    EXPECT_EQ(manager_->asked, 0);
    EXPECT_TRUE(doc.SaveModified());   // Yes: the name is asked for and the file written
    EXPECT_EQ(manager_->asked, 1);
    EXPECT_EQ(g_questions, 3);
    EXPECT_GT(g_questionDepth, 0);
    EXPECT_EQ(ModalDepth(), 0);
    EXPECT_EQ(Read(manager_->answer), "keep");
    SetMessagePresenter(previous);
}

// The title: the path as the full-path option shows it, " *" while modified, and the name a
// save proposes or a question shows without that mark.
TEST_F(SaveSteps, TheTitleShowsThePathAsTheOptionHasItAndTheMarkWhileModified) {
    const std::string path = InFolder("title.txt");
    ASSERT_TRUE(Write(path, "abc\r\n"));
    OptionValue fullPath(g_optFullPathTitle, 1);
    CVelinPadDoc doc;
    Start(doc, template_, path);
    const std::string full = doc.GetPathName();
    EXPECT_EQ(doc.GetTitle(), full);
    Type(doc, "x");
    EXPECT_EQ(doc.GetTitle(), full + " *");
    std::string name;
    EXPECT_TRUE(doc.GetPathOrTitle(name));
    EXPECT_EQ(name, full);

    // The option turned off while modified: the file name, still marked.
    g_optFullPathTitle = 0;
    doc.UpdatePathTitle();
    EXPECT_EQ(doc.GetTitle(), "title.txt *");
    ASSERT_TRUE(doc.DoSave(full.c_str()));
    EXPECT_EQ(doc.GetTitle(), "title.txt");
    g_optFullPathTitle = 1;
    doc.UpdatePathTitle();
    EXPECT_EQ(doc.GetTitle(), full);
}

TEST_F(SaveSteps, AnUntitledDocumentIsMarkedButNamedAndProposedWithoutTheMark) {
    OptionValue fullPath(g_optFullPathTitle, 1);
    CVelinPadDoc doc;
    Start(doc, template_);
    doc.SetTitle("無題");  // as the template titles a new document
    Type(doc, "abc");
    EXPECT_EQ(doc.GetTitle(), "無題 *");
    std::string name;
    EXPECT_FALSE(doc.GetPathOrTitle(name));
    EXPECT_EQ(name, "無題");
    // Without a path the option has nothing to show.
    doc.UpdatePathTitle();
    EXPECT_EQ(doc.GetTitle(), "無題 *");

    manager_->answer = InFolder("named.txt");
    ASSERT_TRUE(doc.DoSave(nullptr, true));
    EXPECT_EQ(manager_->proposed, "無題");
    EXPECT_EQ(doc.GetTitle(), doc.GetPathName());
    EXPECT_FALSE(doc.GetPathName().empty());
}

}  // namespace
