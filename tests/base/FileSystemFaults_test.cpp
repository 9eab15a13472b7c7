// The fault-injecting file system: chosen calls fail, the others reach the real folder.
#include "support/FaultyFileSystem.h"

#include "base/PathUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Step = FaultyFileSystem::Step;

// Checks a wrapper that makes chosen file system steps fail and passes the rest on to a real
// folder. The tests call through os::Files(), because the wrapper puts itself there when
// constructed and takes itself out when destroyed, so its scope decides which calls are affected.
// Each test starts with an emptied folder, which is removed again afterwards.
class FaultyFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        folderPath_ = std::filesystem::path(VELIN_BUILD_DIR) / "test-files" / "faults";
        std::filesystem::remove_all(folderPath_);
        std::filesystem::create_directories(folderPath_);
        PathJoin(folder_, {VELIN_BUILD_DIR, "test-files", "faults"});
    }
    void TearDown() override { std::filesystem::remove_all(folderPath_); }

    bool WriteThrough(os::FileSystem& files, const std::string& path, const char* text) {
        std::FILE* file = files.Open(path, "wb");
        if (!file) return false;
        std::fputs(text, file);
        return std::fclose(file) == 0;
    }

    std::filesystem::path folderPath_;
    std::string folder_;
};

TEST_F(FaultyFileSystemTest, InstallsItselfWhileItLives) {
    os::FileSystem* before = &os::Files();
    {
        FaultyFileSystem faulty;
        EXPECT_EQ(&os::Files(), &faulty);
    }
    EXPECT_EQ(&os::Files(), before);
}

TEST_F(FaultyFileSystemTest, OnlyTheChosenCallFails) {
    FaultyFileSystem faulty;
    // The number picks one call of that step, counted from 1: the second Rename fails, the first
    // and third go through.
    faulty.FailAt(Step::Rename, 2);
    std::string temp, file;
    PathJoin(file, {folder_.c_str(), "表.txt"});
    ASSERT_TRUE(os::Files().CreateTempFile(folder_, "$TX", temp));
    ASSERT_TRUE(WriteThrough(os::Files(), temp, "new"));
    ASSERT_TRUE(WriteThrough(os::Files(), file, "old"));

    std::string old = file + ".$";
    // A replace with a rollback: the old file steps aside, the new one fails to take its place,
    // and the old one comes back. Failed calls are counted and logged too, hence three Rename
    // entries.
    EXPECT_TRUE(os::Files().Rename(file, old, false));
    EXPECT_FALSE(os::Files().Rename(temp, file, false));
    EXPECT_TRUE(os::Files().Rename(old, file, false));
    EXPECT_EQ(faulty.Calls(Step::Rename), 3);
    EXPECT_EQ(faulty.Log(), (std::vector<Step>{Step::CreateTempFile, Step::Open, Step::Open, Step::Rename,
                                                Step::Rename, Step::Rename}));
    os::FileStatus status;
    ASSERT_TRUE(os::Files().GetStatus(file, status));
    EXPECT_EQ(status.size, 3u);
    // The refused rename left the disk alone, so the temporary file is still there.
    EXPECT_TRUE(os::Files().GetStatus(temp, status));
}

TEST_F(FaultyFileSystemTest, EveryCallOfAStepCanFail) {
    FaultyFileSystem faulty;
    faulty.FailAt(Step::AbsolutePath);
    faulty.FailAt(Step::Open);
    std::string path = "relative";
    // FullPath keeps its argument when AbsolutePath fails. The second call shows that FailAt
    // without a number is not used up by the first failure.
    FullPath(path);
    FullPath(path);
    EXPECT_EQ(path, "relative");
    EXPECT_EQ(faulty.Calls(Step::AbsolutePath), 2);
    EXPECT_EQ(os::Files().Open(folder_ + "\\x", "wb"), nullptr);
}

}  // namespace
