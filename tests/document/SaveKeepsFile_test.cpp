// A save replaces the text of a file, not the file: its permissions, a symbolic link that
// leads to it and its hard links stay; a file a new one could not stand in for is written in
// place; and a safety copy that a broken-off save left behind is named on the next open.
#include "document/EditorDoc.h"

#include "settings/OptionVariables.h"
#include "DocFileTestUtil.h"
#include "support/FaultyFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using docfile_test::FileFixture;
using Step = FaultyFileSystem::Step;

// The path std::filesystem takes for a path of the program's.
fs::path Native(std::string path) {
#ifndef _WIN32
    for (char& c : path)
        if (c == '\\') c = '/';
#endif
    return fs::path(path);
}

const std::string kOriginal = "original text\r\n";
const std::string kEdited = "new original text\r\n";

struct SaveWay {
    const char* name;
    bool inPlace;
    bool keepBackup;
};

const SaveWay kSaveWays[] = {{"Temporary", false, false},
                             {"TemporaryWithBackup", false, true},
                             {"InPlace", true, false},
                             {"InPlaceWithBackup", true, true}};

class SaveKeepsFile : public FileFixture, public ::testing::WithParamInterface<SaveWay> {
protected:
    void SetUp() override {
        FileFixture::SetUp();
        saved_ = {g_optKeepBackup, g_optNoTempFileSave, g_optFullPathTitle};
        g_optKeepBackup = GetParam().keepBackup;
        g_optNoTempFileSave = GetParam().inPlace;
        g_optFullPathTitle = 0;
        path_ = InFolder("text.txt");
        ASSERT_TRUE(Write(path_, kOriginal));
    }
    void TearDown() override {
        g_optKeepBackup = saved_[0];
        g_optNoTempFileSave = saved_[1];
        g_optFullPathTitle = saved_[2];
        FileFixture::TearDown();
    }

    // Opens path, edits the first line and saves it over itself.
    void EditAndSave(const std::string& path) {
        TxEditorDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        TxFilePos end;
        ASSERT_TRUE(doc.InsertText(TxFilePos{0, 0}, &end, 4, "new "));
        ASSERT_TRUE(doc.OnSaveDocument(path)) << (prompts().status.empty() ? "" : prompts().status.back());
    }

    // Names in the folder besides the file and its backup.
    std::vector<std::string> Strays() const {
        std::vector<std::string> strays;
        for (const std::string& name : Names())
            if (name.rfind("$TX", 0) == 0 || name.find(".$") != std::string::npos) strays.push_back(name);
        return strays;
    }

    std::string path_;

private:
    std::vector<int> saved_;
};

TEST_P(SaveKeepsFile, ModeBitsStay) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps attributes, not mode bits (tests/document/win32)";
#else
    const fs::perms modes[] = {fs::perms(0600), fs::perms(0755), fs::perms(0640), fs::perms(0604)};
    for (fs::perms mode : modes) {
        fs::permissions(Native(path_), mode);
        EditAndSave(path_);
        EXPECT_EQ(mode, fs::status(Native(path_)).permissions() & fs::perms::mask) << std::oct << static_cast<int>(mode);
        if (GetParam().keepBackup) {
            // The backup holds the same text and is shown to no one more.
            EXPECT_EQ(mode, fs::status(Native(path_ + ".bak")).permissions() & fs::perms::mask);
        }
        ASSERT_TRUE(Write(path_, kOriginal));
    }
    EXPECT_TRUE(Strays().empty());
#endif
}

TEST_P(SaveKeepsFile, HardLinkStaysOneFile) {
    const std::string other = InFolder("other.txt");
    std::error_code error;
    fs::create_hard_link(Native(path_), Native(other), error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();
    EditAndSave(path_);
    EXPECT_EQ(kEdited, Read(path_));
    EXPECT_EQ(kEdited, Read(other));
#ifndef _WIN32
    EXPECT_EQ(2u, fs::hard_link_count(Native(path_)));  // MinGW's library always says 1
#endif
    EXPECT_TRUE(Strays().empty());
}

TEST_P(SaveKeepsFile, SymbolicLinkIsFollowed) {
    fs::create_directories(Native(InFolder("real")));
    const std::string real = InFolder("real/target.txt");
    ASSERT_TRUE(Write(real, kOriginal));
    const std::string link = InFolder("link.txt");
    std::error_code error;
    fs::create_symlink(fs::path("real") / "target.txt", Native(link), error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    EditAndSave(link);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Native(link))));
    EXPECT_EQ(kEdited, Read(real));
    EXPECT_EQ(kEdited, Read(link));
    EXPECT_TRUE(Strays().empty());
    if (GetParam().keepBackup) EXPECT_EQ(kOriginal, Read(real + ".bak"));
}

TEST_P(SaveKeepsFile, PermissionsANewFileCannotTakeMeanInPlace) {
    FaultyFileSystem files;
    files.FailAt(Step::CopyPermissions);
    EditAndSave(path_);
    EXPECT_EQ(kEdited, Read(path_));
    // The file itself is never renamed; a backup's copy takes its name by the only rename.
    EXPECT_EQ(GetParam().keepBackup ? 1 : 0, files.Calls(Step::Rename));
    EXPECT_TRUE(Strays().empty());
    EXPECT_EQ(GetParam().keepBackup, Read(path_ + ".bak") == kOriginal);
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveKeepsFile, ::testing::ValuesIn(kSaveWays),
                         [](const auto& info) { return std::string(info.param.name); });

class LeftoverCopy : public FileFixture {};

TEST_F(LeftoverCopy, OlderSafetyCopyIsNamedOnOpen) {
    // What a save killed while it wrote in place leaves: the copy keeps the old file's time,
    // the file itself is newer.
    const std::string path = InFolder("text.txt");
    const std::string copy = InFolder("$TX3A7F.tmp");
    ASSERT_TRUE(Write(copy, kOriginal));
    ASSERT_TRUE(Write(path, "half"));
    fs::last_write_time(Native(copy), fs::last_write_time(Native(path)) - std::chrono::hours(1));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(1u, prompts().texts.size());
    EXPECT_NE(std::string::npos, prompts().texts[0].find(copy)) << prompts().texts[0];
}

TEST_F(LeftoverCopy, NewerTemporaryFileIsNotNamed) {
    // A save killed before its renames leaves new text beside an intact file.
    const std::string path = InFolder("text.txt");
    const std::string temporary = InFolder("$TX3A80.tmp");
    ASSERT_TRUE(Write(path, kOriginal));
    ASSERT_TRUE(Write(temporary, kEdited));
    fs::last_write_time(Native(temporary), fs::last_write_time(Native(path)) + std::chrono::hours(1));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(prompts().texts.empty());
}

}  // namespace
