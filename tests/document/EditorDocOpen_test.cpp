// Opening files into a document: the load report, the status line, a failed read, and load
// then save byte for byte over the tutor files (ours and those of Debian's vim-runtime).
#include "document/EditorDoc.h"

#include "document/FileHistory.h"

#include "settings/OptionVariables.h"
#include "document/kanji/KanjiCode.h"
#include "DocFileTestUtil.h"
#include "DocTestUtil.h"
#include "document/DocumentLoad.h"
#include "document/commands/InsertCommand.h"
#include "support/FailingByteSource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

using docfile_test::FileFixture;
using docfile_test::ReadData;

// The bytes are joined as they stand, whatever code they are in; n of zero or less gives an empty
// string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Through the document: the load report and the status line.
class DocumentOpen : public FileFixture {
protected:
    // The option is global and outlives the test, so its value is kept here for TearDown. With it
    // at 0 the status lines expected below start with the bare file name, not the path.
    void SetUp() override {
        FileFixture::SetUp();
        savedFullPath_ = g_optFullPathTitle;
        g_optFullPathTitle = 0;
    }
    void TearDown() override {
        g_optFullPathTitle = savedFullPath_;
        FileFixture::TearDown();
    }

private:
    int savedFullPath_ = 0;
};

TEST_F(DocumentOpen, ReportsCutLinesAndBadCharactersInOneBox) {
    // The status line counts the bytes of the file, not of the text kept: 3 for the mark, 70000
    // for the long line, 4 for the character and 2 line feeds make 70009. The third line is the
    // empty one after the last line feed.
    const std::string path = InFolder("long.txt");
    // A UTF-8 file with a line too long and a character without a Shift JIS form.
    ASSERT_TRUE(Write(path, "\xEF\xBB\xBF" + Repeat("a", 70000) + "\n\xF0\x9F\x98\x80\n"));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(1u, prompts().texts.size());
    // Both findings come in a single prompt, the cut line first; 70000 characters are over the
    // limit of 65000 that the message names.
    EXPECT_EQ("65000 文字を越える長い行を切り捨てました.\n"
              "Shift JIS で表せない文字を ? に置き換えた行があります.\n",
              prompts().texts[0]);
    ASSERT_EQ(1u, prompts().status.size());
    EXPECT_EQ("long.txt ファイルを開きました. ( 3行, 70009バイト )", prompts().status[0]);
}

TEST_F(DocumentOpen, WarningsFollowTheOption) {
    const std::string path = InFolder("long.txt");
    ASSERT_TRUE(Write(path, Repeat("a", 70000)));
    // This option is not covered by the fixture, so the test puts it back itself. The open is
    // checked with EXPECT, not ASSERT, because ASSERT would leave the test on failure before the
    // value is restored.
    const int saved = g_optOpenWarnings;
    g_optOpenWarnings = 2;
    TxEditorDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(path));
    g_optOpenWarnings = saved;
    EXPECT_TRUE(prompts().texts.empty());
}

// Opening another file into the document keeps, in the file history, the language chosen
// for the file let go; reopening that file restores it.
TEST_F(DocumentOpen, TheFileLetGoKeepsItsChosenLanguage) {
    const std::string first = InFolder("first.txt");
    const std::string second = InFolder("second.txt");
    ASSERT_TRUE(Write(first, "int main() {}\r\n"));
    ASSERT_TRUE(Write(second, "e\r\n"));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first));
    // The wish must be made while the first file is still open: it is the open of the second file
    // that has to carry it into the history, where Find looks it up by the first file's path.
    doc.SetLanguageWish("Perl5", 4);
    ASSERT_TRUE(doc.OnOpenDocument(second));
    const TxExtensionEntry* entry = FileHistory().Find(first);
    ASSERT_TRUE(entry);
    EXPECT_EQ("Perl5", entry->language);
    EXPECT_EQ(4, entry->tabWidth);
    ASSERT_TRUE(doc.OnOpenDocument(first));
    EXPECT_EQ("Perl5", doc.LanguageState().langName);
    EXPECT_EQ(4, doc.LanguageState().langTabWidth);
}

TEST_F(DocumentOpen, MissingFileLeavesTheDocument) {
    TxEditorDoc doc;
    // This text comes from memory, not from a file, so the check below shows that a failed open
    // does not clear a document before it knows that the new file can be read.
    doctest_util::Load(doc, "kept");
    EXPECT_FALSE(doc.OnOpenDocument(InFolder("missing.txt")));
    EXPECT_EQ("kept", doctest_util::BytesOf(doc));
    ASSERT_EQ(1u, prompts().status.size());
    EXPECT_EQ("missing.txt ファイルが開けません.", prompts().status[0]);
}

TEST_F(DocumentOpen, ReadErrorFailsTheLoad) {
    // A folder opens for reading on POSIX and then fails every read; Windows refuses to open it.
    TxEditorDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(folder_));
    EXPECT_EQ("", doctest_util::BytesOf(doc));
    // Only the number of messages is checked: a refused open and a broken read are worded
    // differently, and which of them happens here depends on the platform.
    ASSERT_EQ(1u, prompts().status.size());
}

// Load, then save without edits into another file.
struct RoundTripCase {
    // Used as the suffix of the test name, so it must be unique in the table and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* name;
    const char* file;      // under the test data folder
    KanjiCode code;        // detected
    const char* expected;  // the bytes saved, when not the file's own
};

// UTF-8 has one code for files with a mark and another for files without, so both kinds come back
// unchanged. UTF-16 has one code per byte order for both kinds, so tutor.ja.utf-16le is loaded as
// kKanjiCodeUnicodeLe and its copy has to equal the -bom file.
const RoundTripCase kRoundTrips[] = {
    {"Sjis", "kanji/tutor.ja.sjis", kKanjiCodeSjis, nullptr},
    {"Euc", "kanji/tutor.ja.euc", kKanjiCodeEuc, nullptr},
    {"Utf8", "kanji/tutor.ja.utf-8", kKanjiCodeUtf8N, nullptr},
    {"Utf8Bom", "kanji/tutor.ja.utf-8-bom", kKanjiCodeUtf8, nullptr},
    {"Utf16LeBom", "kanji/tutor.ja.utf-16le-bom", kKanjiCodeUnicodeLe, nullptr},
    {"Utf16BeBom", "kanji/tutor.ja.utf-16be-bom", kKanjiCodeUnicodeBe, nullptr},
    // Without a mark, UCS-2 is written with one.
    {"Utf16LeGainsMark", "kanji/tutor.ja.utf-16le", kKanjiCodeUnicodeLe, "kanji/tutor.ja.utf-16le-bom"},
    {"Utf16BeGainsMark", "kanji/tutor.ja.utf-16be", kKanjiCodeUnicodeBe, "kanji/tutor.ja.utf-16be-bom"},
    {"Jis", "kanji/tutor.ja.jis", kKanjiCodeJis, nullptr},
};

// The base fixture is a plain one without parameters, so WithParamInterface is mixed in to make
// GetParam available.
class LoadSaveRoundTrip : public DocumentOpen, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(LoadSaveRoundTrip, SavesTheFileItWasGiven) {
    const RoundTripCase& c = GetParam();
    const std::string bytes = ReadData(c.file);
    // An empty string would survive any round trip, so the test insists on real data first.
    ASSERT_FALSE(bytes.empty());
    const std::string source = InFolder("source.txt");
    const std::string copy = InFolder("copy.txt");
    ASSERT_TRUE(Write(source, bytes));
    TxEditorDoc doc;
    // No code is set beforehand and the file is named source.txt, so the code checked next can
    // come only from the bytes.
    ASSERT_TRUE(doc.OnOpenDocument(source));
    EXPECT_EQ(c.code, doc.GetKanjiCode());
    ASSERT_TRUE(doc.OnSaveDocument(copy));
    const std::string expected = c.expected ? ReadData(c.expected) : bytes;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole files, as EXPECT_EQ
    // would.
    EXPECT_TRUE(Read(copy) == expected) << "saved bytes differ";
}

INSTANTIATE_TEST_SUITE_P(TutorFiles, LoadSaveRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The tutor files of vim-runtime, made by others: each comes back as it was.
TEST_F(DocumentOpen, VimTutorFilesRoundTrip) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error_code overload a missing folder gives an empty range instead of an exception,
    // so the test gets as far as the skip below.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/vim", error)) {
        for (const char* name : {"tutor.ja.sjis", "tutor.ja.euc", "tutor.ja.utf-8"}) {
            std::filesystem::path path = entry.path() / "tutor" / name;
            if (std::filesystem::exists(path, error)) found.push_back(path);
        }
    }
    // GTEST_SKIP also returns from the test, which is then reported as skipped rather than passed.
    if (found.empty()) GTEST_SKIP() << "vim-runtime is not installed";
    // The order has to match the index worked out from the file name in the loop: 0 for sjis, 1
    // for euc, 2 for the remaining name, utf-8.
    const KanjiCode codes[] = {kKanjiCodeSjis, kKanjiCodeEuc, kKanjiCodeUtf8N};
    for (const auto& path : found) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        const std::string bytes = content.str();
        const std::string source = InFolder("vim.txt");
        const std::string copy = InFolder("vim-copy.txt");
        ASSERT_TRUE(Write(source, bytes));
        // A new document for each file, so that no code or text is carried over from the one
        // before; the two work files are simply overwritten.
        TxEditorDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(source)) << path;
        const std::string name = path.filename().string();
        const int index = name == "tutor.ja.sjis" ? 0 : name == "tutor.ja.euc" ? 1 : 2;
        EXPECT_EQ(codes[index], doc.GetKanjiCode()) << path;
        ASSERT_TRUE(doc.OnSaveDocument(copy));
        EXPECT_TRUE(Read(copy) == bytes) << path;
    }
}

// UTF-7 can write the same text in more than one way, so the saved bytes are not compared with the
// source. The copy is loaded again instead, and its text is compared with that of the Shift JIS
// tutor.
TEST_F(DocumentOpen, Utf7IsReencodedLosslessly) {
    const std::string source = InFolder("utf7.txt");
    const std::string copy = InFolder("utf7-copy.txt");
    ASSERT_TRUE(Write(source, ReadData("kanji/tutor.ja.utf-7")));
    // UTF-7 is chosen, as the detector leaves it out by default.
    TxEditorDoc doc;
    doc.SetNextLoadCode(kKanjiCodeUtf7);
    ASSERT_TRUE(doc.OnOpenDocument(source));
    EXPECT_EQ(kKanjiCodeUtf7, doc.GetKanjiCode());
    ASSERT_TRUE(doc.OnSaveDocument(copy));
    TxEditorDoc again, sjis;
    // The chosen code belongs to the document it was set on, so the second document needs it too,
    // and before its open.
    again.SetNextLoadCode(kKanjiCodeUtf7);
    ASSERT_TRUE(again.OnOpenDocument(copy));
    EXPECT_EQ(kKanjiCodeUtf7, again.GetKanjiCode());
    const std::string sjisPath = InFolder("sjis.txt");
    ASSERT_TRUE(Write(sjisPath, ReadData("kanji/tutor.ja.sjis")));
    ASSERT_TRUE(sjis.OnOpenDocument(sjisPath));
    // BytesOf gives the text as the document holds it, which does not depend on the code of the
    // file, so two files in different codes can be compared.
    EXPECT_TRUE(doctest_util::BytesOf(again) == doctest_util::BytesOf(sjis));
}

TEST_F(DocumentOpen, NulInUtf8IsSavedAsC080) {
    const std::string path = InFolder("zero-byte.txt");
    // The length is given because a plain C string would end at the zero byte: 3 bytes of mark and
    // a, NUL, b and line feed make 7. The literal is split after BF because the hex escape would
    // otherwise take the letter a as another digit.
    ASSERT_TRUE(Write(path, std::string("\xEF\xBB\xBF" "a\0b\n", 7)));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(kKanjiCodeUtf8, doc.GetKanjiCode());
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // C0 80 is the two-byte form of character 0, so the file grows from 7 to 8 bytes and holds no
    // zero byte.
    EXPECT_EQ("\xEF\xBB\xBF" "a\xC0\x80" "b\n", Read(path));
}

// Outside changes and reopening.
class OutsideChange : public DocumentOpen {
protected:
    // With automatic reload at 0 a change on disk leads to a question. A test may turn the option
    // on by itself, as TearDown restores it in any case.
    void SetUp() override {
        DocumentOpen::SetUp();
        savedAutoReload_ = g_optAutoReload;
        g_optAutoReload = 0;
        path_ = InFolder("watched.txt");
    }
    void TearDown() override {
        g_optAutoReload = savedAutoReload_;
        DocumentOpen::TearDown();
    }

    // Rewrites the file with another size, so that the change shows whatever the clock.
    void ChangeOutside(const std::string& bytes) {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(Write(path_, bytes));
        // Drops what the open may have reported, so that the tests count only the questions asked
        // after the change.
        prompts().texts.clear();
    }

    std::string path_;

private:
    int savedAutoReload_ = 0;
};

TEST_F(OutsideChange, UnchangedFileAsksNothing) {
    ASSERT_TRUE(Write(path_, "one\n"));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    prompts().texts.clear();
    // True means that the caller may go on: it is returned for an unchanged file, for No and for a
    // reload that worked. Cancel, an open message box and a failed reload give false.
    EXPECT_TRUE(doc.CheckExternalChange(0));
    EXPECT_TRUE(prompts().texts.empty());
}

TEST_F(OutsideChange, NoKeepsTheTextAndAsksNoMoreForThatChange) {
    ASSERT_TRUE(Write(path_, "one\n"));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    ChangeOutside("one\ntwo\n");
    prompts().answers = {mb::kIdNo};
    EXPECT_TRUE(doc.CheckExternalChange(0));
    ASSERT_EQ(1u, prompts().texts.size());
    EXPECT_EQ("ファイル watched.txt が外部で更新されています.\n再度エディタに読み込みますか?", prompts().texts[0]);
    EXPECT_EQ("one\n", doctest_util::BytesOf(doc));
    // The file still differs from the text, yet the count stays at 1: the No is remembered for
    // this state of the file.
    EXPECT_TRUE(doc.CheckExternalChange(0));
    EXPECT_EQ(1u, prompts().texts.size());
}

TEST_F(OutsideChange, CancelFailsAndYesReloadsKeepingMarks) {
    ASSERT_TRUE(Write(path_, "one\ntwo\n"));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    doc.GetLine(1)->SetBookmark(1);
    // The modified flag is what brings the warning about lost edits into the question.
    doc.SetModifiedFlag(true);
    ChangeOutside("one\ntwo\nthree\n");
    prompts().answers = {mb::kIdCancel};
    EXPECT_FALSE(doc.CheckExternalChange(0));
    EXPECT_NE(std::string::npos, prompts().texts[0].find("エディタで行った変更が失われます"));
    // Cancel, unlike No, does not settle the change: the next check asks again and takes this
    // answer.
    prompts().answers = {mb::kIdYes};
    EXPECT_TRUE(doc.CheckExternalChange(0));
    EXPECT_EQ("one\ntwo\nthree\n", doctest_util::BytesOf(doc));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(1, doc.GetLine(1)->Bookmark());
}

TEST_F(OutsideChange, ReloadKeepsTheCodeTheUserForced) {
    // EUC-JP bytes the user chose to read as Shift JIS.
    const std::string euc = "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\n";
    ASSERT_TRUE(Write(path_, euc));
    TxEditorDoc doc;
    doc.SetNextLoadCode(kKanjiCodeSjis);
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    ChangeOutside(euc + euc);
    // With the option on, and no edits to lose, the reload runs without a question.
    g_optAutoReload = 1;
    EXPECT_TRUE(doc.CheckExternalChange(0));
    EXPECT_TRUE(prompts().texts.empty());
    EXPECT_EQ(kKanjiCodeSjis, doc.GetKanjiCode());
    // Read as Shift JIS the bytes are kept as they are, 17 and then 34 of them. Had the reload
    // detected EUC-JP, they would have been converted and would differ from the file's.
    EXPECT_EQ(euc + euc, doctest_util::BytesOf(doc));
}

TEST_F(OutsideChange, ReopenAsksForAModifiedDocumentAndNoKeepsIt) {
    ASSERT_TRUE(Write(path_, "\x93\xfa\x96\x7b\n"));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    TxFilePos end;
    doc.InsertText(TxFilePos{0, 0}, &end, 1, "x");
    doc.SetModifiedFlag(true);
    prompts().texts.clear();
    prompts().answers = {mb::kIdNo};
    // No gives false here, although it gives true in CheckExternalChange: this result tells
    // whether the file was read again.
    EXPECT_FALSE(doc.ReopenWithEncoding(kKanjiCodeEuc, false));
    ASSERT_EQ(1u, prompts().texts.size());
    EXPECT_EQ("ドキュメントが変更されています.\nそれでもファイルを読み直しますか?", prompts().texts[0]);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ("x\x93\xfa\x96\x7b\n", doctest_util::BytesOf(doc));
    // The current code asks nothing and does nothing.
    EXPECT_FALSE(doc.ReopenWithEncoding(kKanjiCodeSjis, false));
    prompts().answers = {mb::kIdYes};
    // The text comes from the disk again, so the inserted x is gone and the document counts as
    // unmodified.
    EXPECT_TRUE(doc.ReopenWithEncoding(kKanjiCodeEuc, false));
    EXPECT_EQ(kKanjiCodeEuc, doc.GetKanjiCode());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(OutsideChange, NothingWhileAMessageBoxIsOpen) {
    ASSERT_TRUE(Write(path_, "one\n"));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    ChangeOutside("one\ntwo\n");
    // Stands for an open message box until the end of the test. The change on disk is real, so
    // only this scope can account for the silent refusal.
    ModalScope modal;
    EXPECT_FALSE(doc.CheckExternalChange(0));
    EXPECT_TRUE(prompts().texts.empty());
}

// A document whose next read of a file breaks after the first lines.
class BreakingDoc : public TxEditorDoc {
public:
    // Set it to break one read; while it is empty, files are read normally. The read clears it, so
    // a test can also tell from it whether a read took place.
    std::optional<FailingByteSource::Then> breakNextRead;

protected:
    TxLoadResult ReadFileLines(std::FILE* stream, TxLineList& lines, int code) override {
        if (!breakNextRead) return TxEditorDoc::ReadFileLines(stream, lines, code);
        std::string bytes;
        char buffer[4096];
        // The whole stream is taken in first, in pieces of up to 4096 bytes until fread returns 0,
        // because the failing source works on bytes in memory.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) bytes.append(buffer, n);
        // The source must be built before the reset on the next line, which empties the optional
        // it reads from. The reset in turn comes before the load, so the fault is used up however
        // the load ends.
        FailingByteSource source(bytes, *breakNextRead);
        breakNextRead.reset();
        return TxDocumentLoader::Load(lines, source, static_cast<KanjiCode>(code));
    }
};

struct BrokenReloadCase {
    const char* name;
    FailingByteSource::Then then;
    bool reopen;  // the reopen in another code rather than the reload of an outside change
    const char* status;
};

// Each kind of failure is paired with each way of reading the file again; the message depends on
// the failure, not on the way.
const BrokenReloadCase kBrokenReloads[] = {
    {"ReadErrorOnReload", FailingByteSource::Then::kFail, false,
     "watched.txt ファイルの読み込み中にエラーが発生したため開けませんでした."},
    {"OutOfMemoryOnReload", FailingByteSource::Then::kExhaustMemory, false,
     "watched.txt ファイルはメモリに収まらないため開けませんでした."},
    {"ReadErrorOnReopen", FailingByteSource::Then::kFail, true,
     "watched.txt ファイルの読み込み中にエラーが発生したため開けませんでした."},
    {"OutOfMemoryOnReopen", FailingByteSource::Then::kExhaustMemory, true,
     "watched.txt ファイルはメモリに収まらないため開けませんでした."},
};

class BrokenReload : public OutsideChange, public ::testing::WithParamInterface<BrokenReloadCase> {};

TEST_P(BrokenReload, KeepsTextModifiedFlagUndoAndPath) {
    const BrokenReloadCase& c = GetParam();
    ASSERT_TRUE(Write(path_, "one\ntwo\n"));
    BreakingDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    // The typing goes through a command so that it enters the undo list, which the end of the test
    // relies on. It gives "one", "typed two" and a modified document.
    ASSERT_NE(nullptr, doc.ExecuteCommand(new TxEditorInsertCommand(TxFilePos{1, 0}, "typed ", false), nullptr));
    doc.SetBookmark(1, 1);
    // In Shift JIS a line is 9 bytes, so the file grows from 8 to 27000 bytes, which BreakingDoc
    // reads in six full buffers and one of 2424.
    ChangeOutside(Repeat("新しい行\n", 3000));
    prompts().status.clear();
    prompts().answers = {mb::kIdYes};
    // Armed only now, since the first open would otherwise have used up the fault.
    doc.breakNextRead = c.then;
    EXPECT_FALSE(c.reopen ? doc.ReopenWithEncoding(kKanjiCodeEuc, false) : doc.CheckExternalChange(0));
    // An empty optional proves that the false above came from the broken read and not from a
    // refusal before it.
    EXPECT_FALSE(doc.breakNextRead) << "the file was not read";

    EXPECT_EQ("one\ntyped two\n", doctest_util::BytesOf(doc));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(path_, doc.PathName());
    // In the reopen cases EUC was asked for; a failed read must not leave the document with that
    // code.
    EXPECT_EQ(kKanjiCodeSjis, doc.GetKanjiCode());
    EXPECT_EQ(1, doc.GetBookmark(1));
    ASSERT_FALSE(prompts().status.empty());
    EXPECT_EQ(c.status, prompts().status.back());
    // The undo list is the one before: undoing the typing gives the text as loaded.
    ASSERT_TRUE(doc.CanUndo());
    doc.Undo(nullptr);
    EXPECT_EQ("one\ntwo\n", doctest_util::BytesOf(doc));
    // Undo leads back to the state that was loaded, so the flag has to clear as well; a failed
    // reload that moved this point would show here.
    EXPECT_FALSE(doc.IsModified());
    // The next reload that works reads the file.
    prompts().answers = {mb::kIdYes};
    // The failed attempts have not settled the outside change, so it is asked about again, and
    // this time the fault is spent and the read is an ordinary one.
    EXPECT_TRUE(doc.CheckExternalChange(0));
    EXPECT_EQ(Repeat("新しい行\n", 3000), doctest_util::BytesOf(doc));
}

INSTANTIATE_TEST_SUITE_P(Failures, BrokenReload, ::testing::ValuesIn(kBrokenReloads),
                         [](const auto& info) { return std::string(info.param.name); });

// An open of another file that breaks leaves the document as well.
TEST_F(DocumentOpen, BrokenOpenOfAnotherFileKeepsTheDocument) {
    const std::string first = InFolder("first.txt");
    const std::string second = InFolder("second.txt");
    ASSERT_TRUE(Write(first, "first\n"));
    ASSERT_TRUE(Write(second, Repeat("second\n", 100)));
    BreakingDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first));
    // Taken after the first open and compared after the failed one, so that the test covers more
    // than the text: the failed open must not change the generation either.
    const unsigned generation = doc.ContentsGeneration();
    doc.breakNextRead = FailingByteSource::Then::kFail;
    EXPECT_FALSE(doc.OnOpenDocument(second));
    EXPECT_EQ("first\n", doctest_util::BytesOf(doc));
    EXPECT_EQ(first, doc.PathName());
    EXPECT_EQ(generation, doc.ContentsGeneration());
}

}  // namespace
