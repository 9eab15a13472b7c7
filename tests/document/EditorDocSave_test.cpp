// Saving a document: the replacement protocol with a failure injected at every step (the
// original bytes always survive), backups, locks, outside changes, forced line ends and codes,
// the warnings about characters a code cannot hold, and a file with a Japanese name.
#include "document/EditorDoc.h"

#include "settings/OptionVariables.h"
#include "document/DocumentFile.h"
#include "document/kanji/KanjiCode.h"
#include "DocFileTestUtil.h"
#include "DocTestUtil.h"
#include "support/FaultyFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using docfile_test::FileFixture;
using Step = FaultyFileSystem::Step;

const std::string kOriginal = "original text\r\nsecond line\r\n";
const std::string kEdited = "new original text\r\nsecond line\r\n";

// Option values a save reads, restored after each test.
class SaveFixture : public FileFixture {
protected:
    void SetUp() override {
        FileFixture::SetUp();
        saved_ = {g_optKeepBackup, g_optNoTempFileSave, g_optFullPathTitle, g_optStripTrailingBlanks};
        g_optKeepBackup = g_optNoTempFileSave = g_optFullPathTitle = g_optStripTrailingBlanks = 0;
        path_ = InFolder("text.txt");
    }
    void TearDown() override {
        g_optKeepBackup = saved_[0];
        g_optNoTempFileSave = saved_[1];
        g_optFullPathTitle = saved_[2];
        g_optStripTrailingBlanks = saved_[3];
        FileFixture::TearDown();
    }

    // The file on disk with the original text, loaded and edited.
    void OpenEdited(TxEditorDoc& doc) {
        ASSERT_TRUE(Write(path_, kOriginal));
        ASSERT_TRUE(doc.OnOpenDocument(path_));
        TxFilePos end;
        ASSERT_TRUE(doc.InsertText(TxFilePos{0, 0}, &end, 4, "new "));
        doc.SetModifiedFlag(true);
        prompts().status.clear();
    }

    std::string path_;

private:
    std::vector<int> saved_;
};

struct FaultCase {
    const char* name;
    bool inPlace;
    bool keepBackup;
    std::vector<std::pair<Step, int>> faults;
    bool saved;
    std::vector<std::string> files;  // what the folder holds after; "$TX" stands for the temporary file
    std::string original;            // the file that keeps the original bytes
    const char* message;             // the status line after "text.txt"
};

const char kNoTemp[] = " の保存のためのテンポラリファイルが作成できません.";
const char kFailed[] = " の保存に失敗しました. ディスクの空き容量を調べてください.";
const char kNoOpen[] = " ファイルが開けないため保存に失敗しました.";
const char kNoBackup[] = " のバックアップファイルが作成できないため保存を中止しました.";
const char kSaved[] = " を保存しました. ( 3行, 32バイト )";

const FaultCase kFaultCases[] = {
    {"TempSaved", false, false, {}, true, {"text.txt"}, "", kSaved},
    {"TempCreateFails", false, false, {{Step::CreateTempFile, 0}}, false, {"text.txt"}, "text.txt", kNoTemp},
    {"TempOpenFails", false, false, {{Step::Open, 0}}, false, {"text.txt"}, "text.txt", kNoOpen},
    {"TempWriteFails", false, false, {{Step::Write, 0}}, false, {"text.txt"}, "text.txt", kFailed},
    {"TempCloseFails", false, false, {{Step::Close, 0}}, false, {"text.txt"}, "text.txt", kFailed},
    {"FirstRenameFails", false, false, {{Step::Rename, 1}}, false, {"text.txt"}, "text.txt", kFailed},
    {"SecondRenameFails", false, false, {{Step::Rename, 2}}, false, {"text.txt"}, "text.txt", kFailed},
    {"RenameBackFailsToo", false, false, {{Step::Rename, 2}, {Step::Rename, 3}}, false, {"$TX", "text.txt.$"},
     "text.txt.$", nullptr},
    {"TempWithBackup", false, true, {}, true, {"text.txt", "text.txt.bak"}, "text.txt.bak", kSaved},
    // A temporary file that cannot take the file's permissions takes the copy of the old text,
    // and the file is written in place: no delete of it comes before the save is whole.
    {"TempRefusesPermissionsHoldsTheCopy", false, false, {{Step::CopyPermissions, 0}, {Step::Delete, 1}}, true,
     {"$TX", "text.txt"}, "$TX", kSaved},
    {"InPlaceSaved", true, false, {}, true, {"text.txt"}, "", kSaved},
    // Without a copy beside it the file is written all the same, its old text held in memory.
    {"InPlaceSafetyCopyCannotBeMade", true, false, {{Step::CreateTempFile, 0}}, true, {"text.txt"}, "", kSaved},
    {"InPlaceCopyFails", true, false, {{Step::Copy, 0}}, true, {"text.txt"}, "", kSaved},
    {"InPlaceNoCopyWriteFailsOldTextBack", true, false, {{Step::Copy, 0}, {Step::Write, 1}}, false, {"text.txt"},
     "text.txt", kFailed},
    {"InPlaceOpenFails", true, false, {{Step::Open, 0}}, false, {"text.txt"}, "text.txt", kNoOpen},
    {"InPlaceWriteFailsIsRestored", true, false, {{Step::Write, 0}}, false, {"text.txt"}, "text.txt", kFailed},
    {"InPlaceCloseFailsIsRestored", true, false, {{Step::Close, 0}}, false, {"text.txt"}, "text.txt", kFailed},
    {"InPlaceRestoreFailsKeepsCopy", true, false, {{Step::Write, 0}, {Step::Copy, 2}}, false, {"$TX", "text.txt"},
     "$TX", nullptr},
    {"InPlaceWithBackup", true, true, {}, true, {"text.txt", "text.txt.bak"}, "text.txt.bak", kSaved},
    {"InPlaceBackupFails", true, true, {{Step::Copy, 0}}, false, {"text.txt"}, "text.txt", kNoBackup},
    // The copy becomes the backup only once the new text is whole.
    {"InPlaceBackupRestores", true, true, {{Step::Write, 0}}, false, {"text.txt"}, "text.txt", kFailed},
};

class SaveFaults : public SaveFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SaveFaults, OriginalBytesSurvive) {
    const FaultCase& c = GetParam();
    g_optNoTempFileSave = c.inPlace;
    g_optKeepBackup = c.keepBackup;
    TxEditorDoc doc;
    OpenEdited(doc);
    bool saved;
    {
        FaultyFileSystem files;
        for (const auto& fault : c.faults) files.FailAt(fault.first, fault.second);
        saved = doc.OnSaveDocument(path_);
    }
    EXPECT_EQ(c.saved, saved);
    EXPECT_EQ(!c.saved, doc.IsModified());

    std::vector<std::string> names = Names();
    std::string temporary;
    for (std::string& name : names) {
        if (name.rfind("$TX", 0) == 0) {
            temporary = name;
            name = "$TX";
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(c.files, names);
    if (c.saved) {
        EXPECT_EQ(kEdited, Read(path_));
    }
    if (!c.original.empty()) {
        const std::string keeper = c.original == "$TX" ? temporary : c.original;
        EXPECT_EQ(kOriginal, Read(InFolder(keeper.c_str()))) << keeper;
    }
    ASSERT_EQ(1u, prompts().status.size());
    if (c.message) {
        EXPECT_EQ(std::string("text.txt") + c.message, prompts().status[0]);
    } else {
        // Both files are named: where the old text and where the new one are.
        EXPECT_NE(std::string::npos, prompts().status[0].find(temporary)) << prompts().status[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFixture, ChangedOutsideAsksAndCancelLeavesBoth) {
    TxEditorDoc doc;
    OpenEdited(doc);
    const std::string outside = "written by someone else, longer than before\n";
    ASSERT_TRUE(Write(path_, outside));
    prompts().answers = {mb::kIdCancel};
    EXPECT_FALSE(doc.OnSaveDocument(path_));
    ASSERT_EQ(1u, prompts().texts.size());
    EXPECT_EQ("text.txt は外部で変更されている可能性があります.\n上書きしますか?", prompts().texts[0]);
    EXPECT_EQ(outside, Read(path_));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ("new original text\r\nsecond line\r\n", doctest_util::BytesOf(doc));
    EXPECT_EQ("text.txt は外部で変更されている可能性があるため保存を中止しました.", prompts().status.back());

    prompts().answers = {mb::kIdOk};
    EXPECT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_EQ(kEdited, Read(path_));
}

TEST_F(SaveFixture, JapaneseNameSavesWithBackupAndNoTemporaryLeft) {
    g_optKeepBackup = 1;
    const std::string path = InFolder("日本語の名前ソ.txt");  // ソ has the trail byte 5C
    ASSERT_TRUE(Write(path, kOriginal));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    TxFilePos end;
    doc.InsertText(TxFilePos{0, 0}, &end, 4, "new ");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(kEdited, Read(path));
    EXPECT_EQ(kOriginal, Read(path + ".bak"));
    const std::vector<std::string> expected = {"日本語の名前ソ.txt", "日本語の名前ソ.txt.bak"};
    EXPECT_EQ(expected, Names());
    TxEditorDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(kEdited, doctest_util::BytesOf(again));
}

TEST_F(SaveFixture, ForcedLineEndRewritesEveryTerminator) {
    TxEditorDoc doc;
    OpenEdited(doc);
    g_nextSaveLineEnd = kLineEndLf;
    ASSERT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_EQ("new original text\nsecond line\n", Read(path_));
    EXPECT_EQ("new original text\nsecond line\n", doctest_util::BytesOf(doc));
    EXPECT_EQ(kLineEndLf, doc.GetLineEndMode());
    EXPECT_EQ(0, g_nextSaveLineEnd);
}

TEST_F(SaveFixture, ForcedLineEndAndCodeAreOneUndoStep) {
    TxEditorDoc doc;
    OpenEdited(doc);
    g_nextSaveLineEnd = kLineEndCr;
    g_nextSaveEncoding = kKanjiCodeEuc;
    ASSERT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(kKanjiCodeEuc, doc.GetKanjiCode());
    ASSERT_NE(nullptr, doc.Undo(nullptr));
    EXPECT_EQ(kEdited, doctest_util::BytesOf(doc));
    EXPECT_EQ(kLineEndCrLf, doc.GetLineEndMode());
    EXPECT_EQ(kKanjiCodeSjis, doc.GetKanjiCode());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SaveFixture, CodeChosenForTheSaveBecomesTheDocuments) {
    TxEditorDoc doc;
    OpenEdited(doc);
    g_nextSaveEncoding = kKanjiCodeUnicodeBe;
    ASSERT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_EQ(kKanjiCodeUnicodeBe, doc.GetKanjiCode());
    EXPECT_EQ(std::string("\xFE\xFF\0n", 4), Read(path_).substr(0, 4));
    EXPECT_EQ(0, g_nextSaveEncoding);
}

TEST_F(SaveFixture, UnicodeSaveOverCharactersLostOnLoadAsksFirst) {
    const std::string bytes = "\xEF\xBB\xBF" "plain\nsmile \xF0\x9F\x98\x80\n";
    ASSERT_TRUE(Write(path_, bytes));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    ASSERT_EQ(kKanjiCodeUtf8, doc.GetKanjiCode());
    prompts().texts.clear();
    prompts().answers = {mb::kIdCancel};
    EXPECT_FALSE(doc.OnSaveDocument(path_));
    ASSERT_EQ(1u, prompts().texts.size());
    EXPECT_EQ(bytes, Read(path_));
}

TEST_F(SaveFixture, SubstitutedCharactersAskAndCancelKeepsTheFile) {
    // A user-defined character has no EUC-JP form.
    ASSERT_TRUE(Write(path_, kOriginal));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    TxFilePos end;
    doc.InsertText(TxFilePos{0, 0}, &end, 2, "\xF0\x9F");
    g_nextSaveEncoding = kKanjiCodeEuc;
    prompts().answers = {mb::kIdCancel};
    EXPECT_FALSE(doc.OnSaveDocument(path_));
    ASSERT_EQ(1u, prompts().texts.size());
    EXPECT_EQ(kOriginal, Read(path_));
    EXPECT_EQ(std::vector<std::string>{"text.txt"}, Names());
}

TEST_F(SaveFixture, FolderIsNoPlainFile) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "x");
    EXPECT_FALSE(doc.OnSaveDocument(folder_));
    ASSERT_EQ(1u, prompts().status.size());
    EXPECT_NE(std::string::npos, prompts().status[0].find(" は普通のファイルではありません."));
}

TEST_F(SaveFixture, SaveAsLetsTheOldFileGo) {
    const int savedLock = g_optLockWhileOpen;
    g_optLockWhileOpen = 1;
    FaultyFileSystem files;  // read-only attributes are kept by the fake where the system hides them
    files.EmulateReadOnly();
    TxEditorDoc doc;
    ASSERT_TRUE(Write(path_, kOriginal));
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    EXPECT_TRUE(doc.FileState().fileLocked);
    const std::string other = InFolder("other.txt");
    ASSERT_TRUE(doc.OnSaveDocument(other));
    os::FileStatus status;
    ASSERT_TRUE(os::Files().GetStatus(path_, status));
    EXPECT_FALSE(status.readOnly);
    // The flag now describes the new file, which the program locked itself.
    ASSERT_TRUE(os::Files().GetStatus(other, status));
    EXPECT_TRUE(status.readOnly);
    EXPECT_TRUE(doc.FileState().fileLocked);
    EXPECT_EQ(other, doc.PathName());
    doc.DeleteContents();
    ASSERT_TRUE(os::Files().GetStatus(other, status));
    EXPECT_FALSE(status.readOnly);
    g_optLockWhileOpen = savedLock;
}

TEST_F(SaveFixture, LockedFileSavesInPlaceOfItselfAndStaysLocked) {
    const int savedLock = g_optLockWhileOpen;
    g_optLockWhileOpen = 1;
    FaultyFileSystem files;
    files.EmulateReadOnly();
    TxEditorDoc doc;
    OpenEdited(doc);
    ASSERT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_EQ(kEdited, Read(path_));
    os::FileStatus status;
    ASSERT_TRUE(os::Files().GetStatus(path_, status));
    EXPECT_TRUE(status.readOnly);
    EXPECT_EQ(std::vector<std::string>{"text.txt"}, Names());
    doc.DeleteContents();
    g_optLockWhileOpen = savedLock;
}

// A lock the save could not put back on the new file (the third change of the attribute: on at
// the open, off the temporary file, on it again before it takes the file's place) is put on
// once the file is saved.
TEST_F(SaveFixture, ALockTheSaveCouldNotPutBackIsPutOnAgain) {
    const int savedLock = g_optLockWhileOpen;
    g_optLockWhileOpen = 1;
    FaultyFileSystem files;
    files.EmulateReadOnly();
    TxEditorDoc doc;
    OpenEdited(doc);
    files.FailAt(Step::SetReadOnly, 3);
    ASSERT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_EQ(kEdited, Read(path_));
    os::FileStatus status;
    ASSERT_TRUE(os::Files().GetStatus(path_, status));
    EXPECT_TRUE(status.readOnly);
    doc.DeleteContents();
    g_optLockWhileOpen = savedLock;
}

TEST_F(SaveFixture, SomeoneElsesReadOnlyFileIsRefused) {
    FaultyFileSystem files;
    files.EmulateReadOnly();
    TxEditorDoc doc;
    OpenEdited(doc);
    ASSERT_TRUE(os::Files().SetReadOnly(path_, true));
    EXPECT_FALSE(doc.OnSaveDocument(path_));
    EXPECT_EQ("text.txt は書き込み禁止です.", prompts().status.back());
    EXPECT_EQ(kOriginal, Read(path_));
    os::Files().SetReadOnly(path_, false);
}

// A disk that fills up at any byte of a save: the file, an earlier backup and every other file
// in the folder stay byte for byte as they were, and no cut copy is left under any name.
struct DiskFullCase {
    std::string name;
    bool inPlace;
    bool keepBackup;
    bool earlierBackup;  // text.txt.bak (and other.txt.bak) exist before the save
    bool saveAs;         // saved over other.txt, an existing file, rather than over itself
    bool locked;         // the program locked the file it opened
    int code;
};

std::vector<DiskFullCase> DiskFullCases() {
    std::vector<DiskFullCase> cases;
    const struct {
        const char* name;
        bool inPlace, keepBackup;
    } modes[] = {{"Temporary", false, false},
                 {"TemporaryBackup", false, true},
                 {"Direct", true, false},
                 {"DirectBackup", true, true}};
    for (const auto& mode : modes) {
        for (int earlier = 0; earlier < 2; ++earlier) {
            for (int saveAs = 0; saveAs < 2; ++saveAs) {
                std::string name = std::string(mode.name) + (earlier ? "EarlierBackup" : "") + (saveAs ? "SaveAs" : "");
                cases.push_back({name, mode.inPlace, mode.keepBackup, earlier != 0, saveAs != 0, false, kKanjiCodeSjis});
            }
        }
        cases.push_back({std::string(mode.name) + "EarlierBackupLocked", mode.inPlace, mode.keepBackup, true, false,
                         true, kKanjiCodeSjis});
    }
    const struct {
        const char* name;
        int code;
    } codes[] = {{"UnicodeLe", kKanjiCodeUnicodeLe},
                 {"UnicodeBe", kKanjiCodeUnicodeBe},
                 {"Utf7", kKanjiCodeUtf7},
                 {"Utf8", kKanjiCodeUtf8},
                 {"Jis", kKanjiCodeJis}};
    for (const auto& code : codes) {
        cases.push_back({std::string("TemporaryBackup") + code.name, false, true, true, false, false, code.code});
        cases.push_back({std::string("DirectBackup") + code.name, true, true, true, false, false, code.code});
        cases.push_back({std::string("Direct") + code.name, true, false, false, false, false, code.code});
    }
    return cases;
}

class SaveOnFullDisk : public SaveFixture, public ::testing::WithParamInterface<DiskFullCase> {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        savedLock_ = g_optLockWhileOpen;
        g_optNoTempFileSave = GetParam().inPlace;
        g_optKeepBackup = GetParam().keepBackup;
        g_optLockWhileOpen = GetParam().locked;
        for (int i = 0; i < 60; ++i) original_ += "元のテキスト " + std::to_string(i) + " original text\r\n";
        for (int i = 0; i < 200; ++i) added_ += "書き足した行 " + std::to_string(i) + " added text\r\n";
    }
    void TearDown() override {
        g_optLockWhileOpen = savedLock_;
        SaveFixture::TearDown();
    }

    // Lays out the folder, opens and edits the file and saves it on a disk with room for room
    // bytes (none: no limit). Returns whether the save succeeded.
    bool SaveWithRoom(long long room) {
        const DiskFullCase& c = GetParam();
        for (const std::string& name : Names()) {
            os::SystemFileSystem().SetReadOnly(InFolder(name.c_str()), false);
            os::SystemFileSystem().Delete(InFolder(name.c_str()));
        }
        EXPECT_TRUE(Write(path_, original_));
        if (c.earlierBackup) EXPECT_TRUE(Write(path_ + ".bak", "earlier backup of text\r\n"));
        if (c.saveAs) {
            EXPECT_TRUE(Write(Target(), "the other file\r\n"));
            if (c.earlierBackup) EXPECT_TRUE(Write(Target() + ".bak", "earlier backup of other\r\n"));
        }
        before_.clear();
        for (const std::string& name : Names()) before_.emplace_back(name, Read(InFolder(name.c_str())));
        FaultyFileSystem files;
        files.EmulateReadOnly();
        TxEditorDoc doc;
        EXPECT_TRUE(doc.OnOpenDocument(path_));
        EXPECT_EQ(c.locked, doc.FileState().fileLocked != 0);
        TxFilePos end;
        EXPECT_TRUE(doc.InsertText(TxFilePos{1, 0}, &end, static_cast<int>(added_.size()), added_.c_str()));
        prompts().status.clear();
        if (room >= 0) files.DiskFullAfter(static_cast<std::uint64_t>(room));
        g_nextSaveEncoding = c.code;
        const bool saved = doc.OnSaveDocument(Target());
        os::FileStatus status;
        targetReadOnly_ = os::Files().GetStatus(Target(), status) && status.readOnly;
        doc.DeleteContents();
        return saved;
    }

    std::string Target() const { return GetParam().saveAs ? InFolder("other.txt") : path_; }

    // The folder's names and bytes.
    std::vector<std::pair<std::string, std::string>> Folder() const {
        std::vector<std::pair<std::string, std::string>> folder;
        for (const std::string& name : Names()) folder.emplace_back(name, Read(InFolder(name.c_str())));
        return folder;
    }

    std::string original_, added_;
    std::vector<std::pair<std::string, std::string>> before_;
    bool targetReadOnly_ = false;

private:
    int savedLock_ = 0;
};

TEST_P(SaveOnFullDisk, EveryFileStaysWholeAtEveryByte) {
    const DiskFullCase& c = GetParam();
    ASSERT_TRUE(SaveWithRoom(-1));
    const std::string saved = Read(Target());
    ASSERT_GT(saved.size(), original_.size());
    // What a whole save leaves: the new text, and the old one as the backup when one is kept.
    std::vector<std::pair<std::string, std::string>> after = before_;
    const std::string targetName = c.saveAs ? "other.txt" : "text.txt";
    std::string oldText;
    for (auto& entry : after) {
        if (entry.first == targetName) {
            oldText = entry.second;
            entry.second = saved;
        }
    }
    if (c.keepBackup) {
        auto backup = std::find_if(after.begin(), after.end(), [&](const auto& e) { return e.first == targetName + ".bak"; });
        if (backup == after.end()) after.emplace_back(targetName + ".bak", oldText);
        else backup->second = oldText;
        std::sort(after.begin(), after.end());
    }
    EXPECT_EQ(after, Folder());

    // Room for the save's own files: the copy, the temporary file and the new text.
    const long long needed = static_cast<long long>(original_.size() + saved.size());
    int failures = 0;
    for (long long room = 0; room <= needed; room += needed / 13 + 1) {
        const bool ok = SaveWithRoom(room);
        if (!ok) {
            ++failures;
            EXPECT_EQ(before_, Folder()) << "room " << room;
            EXPECT_EQ(c.locked, targetReadOnly_) << "room " << room;
            ASSERT_EQ(1u, prompts().status.size()) << "room " << room;
            EXPECT_EQ(0u, prompts().status[0].find(targetName + " ")) << prompts().status[0];
        } else {
            EXPECT_EQ(after, Folder()) << "room " << room;
        }
    }
    EXPECT_GT(failures, 3);
    EXPECT_TRUE(SaveWithRoom(needed + 16));
    EXPECT_EQ(after, Folder());
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveOnFullDisk, ::testing::ValuesIn(DiskFullCases()),
                         [](const auto& info) { return info.param.name; });

// Files whose load could not keep everything: a save over them asks first, even with the load
// warnings off, and a Cancel leaves them byte for byte.
struct LossCase {
    const char* name;
    std::string bytes;
    int loadCode;        // 0: detected
    const char* named;   // a piece of the question that names what changes
};

const LossCase kLossCases[] = {
    {"LongLine", std::string(70000, 'a') + "\r\nb\r\n", 0, "バイトを越える行"},
    {"InvalidUtf8", "caf\xE9\n", kKanjiCodeUtf8, "正しくない文字"},
    {"OddUtf16Byte", std::string("\xFF\xFE" "a\0b", 5), 0, "正しくない文字"},
    {"Utf7LeftoverBits", "keep +Ze this\n", kKanjiCodeUtf7, "正しくない文字"},
    {"Unconvertible", "\xEF\xBB\xBF" "smile \xF0\x9F\x98\x80\n", 0, "? に置き換え"},
    {"UnixMinus", "\xEF\xBB\xBF" "\xE3\x82\xA8\xE3\x83\xA9\xE2\x88\x92 : %s\n", 0, "1 個の文字を Windows の文字"},
};

class SaveOverLosses : public SaveFixture, public ::testing::WithParamInterface<LossCase> {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        savedWarnings_ = g_optOpenWarnings;
        g_optOpenWarnings = 0;
    }
    void TearDown() override {
        g_optOpenWarnings = savedWarnings_;
        SaveFixture::TearDown();
    }

    void Open(TxEditorDoc& doc) {
        ASSERT_TRUE(Write(path_, GetParam().bytes));
        doc.SetNextLoadCode(GetParam().loadCode);
        ASSERT_TRUE(doc.OnOpenDocument(path_));
        ASSERT_TRUE(prompts().texts.empty());
        prompts().status.clear();
    }

private:
    int savedWarnings_ = 0;
};

TEST_P(SaveOverLosses, CancelLeavesTheFile) {
    TxEditorDoc doc;
    Open(doc);
    prompts().answers = {mb::kIdCancel};
    EXPECT_FALSE(doc.OnSaveDocument(path_));
    ASSERT_EQ(1u, prompts().texts.size());
    EXPECT_NE(std::string::npos, prompts().texts[0].find(GetParam().named)) << prompts().texts[0];
    EXPECT_EQ("text.txt の保存を中止しました.", prompts().status.back());
    EXPECT_EQ(GetParam().bytes, Read(path_));
    EXPECT_EQ(std::vector<std::string>{"text.txt"}, Names());
}

TEST_P(SaveOverLosses, OkSavesAndTheNextSaveDoesNotAskAgain) {
    TxEditorDoc doc;
    Open(doc);
    ASSERT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_EQ(1u, prompts().texts.size());
    EXPECT_NE(GetParam().bytes, Read(path_));
    ASSERT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_EQ(1u, prompts().texts.size());
}

TEST_P(SaveOverLosses, SaveUnderAnotherNameDoesNotAsk) {
    TxEditorDoc doc;
    Open(doc);
    ASSERT_TRUE(doc.OnSaveDocument(InFolder("other.txt")));
    EXPECT_TRUE(prompts().texts.empty());
    EXPECT_EQ(GetParam().bytes, Read(path_));
}

INSTANTIATE_TEST_SUITE_P(Loads, SaveOverLosses, ::testing::ValuesIn(kLossCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFixture, WindowsFormsSavedAsShiftJisDoNotAsk) {
    // In Shift JIS the characters are the very bytes the file would hold anyway.
    ASSERT_TRUE(Write(path_, "\xEF\xBB\xBF" "a\xE2\x88\x92\n"));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    EXPECT_EQ(1u, doc.FileState().windowsForms);
    g_nextSaveEncoding = kKanjiCodeSjis;
    ASSERT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_TRUE(prompts().texts.empty());
    EXPECT_EQ("a\x81\x7C\n", Read(path_));
}

}  // namespace
