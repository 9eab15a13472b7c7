// The system file system against a real temporary folder, with Shift JIS names whose trail
// bytes include '\' (natively the bytes on disk, under Wine names in code page 932).
#include "base/FileSystem.h"

#include "base/PathUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the system file system against real files and checks both what succeeds and what must be
// refused. The fixture gives each test an empty folder, and its helpers write, read and list
// through the file system under test, so a fault in Open or Find shows up in many tests. Path
// helpers such as FullPath take no file system argument and go through os::Files(), which is the
// system one unless a test installs another. The last tests cover that switch and the conversion
// of write times.
class SystemFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name becomes the folder's name, so tests of this fixture do not meet each
        // other's files.
        folderPath_ = std::filesystem::path(VELIN_BUILD_DIR) / "test-files" / test->name();
        std::filesystem::remove_all(folderPath_);
        std::filesystem::create_directories(folderPath_);
        // The same folder as folderPath_, but as text joined with backslashes, the form the
        // functions under test work with. folderPath_ is for std::filesystem only.
        PathJoin(folder_, {VELIN_BUILD_DIR, "test-files", test->name()});
    }
    void TearDown() override {
        // Read-only files would stop the folder's removal on Windows.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folderPath_))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        std::filesystem::remove_all(folderPath_);
    }

    std::string InFolder(const char* name) const {
        std::string path;
        PathJoin(path, {folder_.c_str(), name});
        return path;
    }

    bool Write(const std::string& path, const std::string& bytes) {
        std::FILE* file = files_.Open(path, "wb");
        if (!file) return false;
        // A short write is remembered rather than returned at once, and fclose stands first in the
        // result, so the file is closed in either case. An open handle could block later renames
        // and deletes.
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fclose(file) == 0 && ok;
    }

    std::string Read(const std::string& path) {
        std::string bytes;
        std::FILE* file = files_.Open(path, "rb");
        // A marker instead of an empty string, so that a file that cannot be opened is not
        // mistaken for an empty one.
        if (!file) return "<none>";
        char buffer[256];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
        std::fclose(file);
        return bytes;
    }

    std::vector<std::string> Names(const std::string& pattern) {
        std::vector<std::string> names;
        for (const os::FoundFile& found : files_.Find(pattern)) names.push_back(found.name);
        // The order of a listing is up to the file system, so the names are sorted by byte value:
        // capitals come before small letters, and Shift JIS lead bytes after both.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Taken directly, not through os::Files(), so these calls reach the system whatever is
    // installed.
    os::FileSystem& files_ = os::SystemFileSystem();
    std::filesystem::path folderPath_;
    std::string folder_;
};

TEST_F(SystemFileSystemTest, StatusOfFileFolderAndNothing) {
    std::string path = InFolder("表示.txt");
    ASSERT_TRUE(Write(path, "12345"));
    os::FileStatus status;
    ASSERT_TRUE(files_.GetStatus(path, status));
    EXPECT_FALSE(status.isFolder);
    EXPECT_FALSE(status.readOnly);
    EXPECT_EQ(status.size, 5u);
    // The peer: the C run time's clock; the file was written just now.
    std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // The two minutes allow for a slow run and coarse file times, yet an error of a time zone or a
    // wrong epoch would still be far outside.
    EXPECT_LE(std::llabs(status.WriteTimeSeconds() - now), 120) << status.WriteTimeSeconds() << " vs " << now;

    ASSERT_TRUE(files_.GetStatus(folder_, status));
    EXPECT_TRUE(status.isFolder);
    EXPECT_FALSE(files_.GetStatus(InFolder("missing"), status));
}

TEST_F(SystemFileSystemTest, ListingGivesStoredNamesAndMatchesEitherCase) {
    ASSERT_TRUE(Write(InFolder("ReadMe.TXT"), "a"));
    ASSERT_TRUE(Write(InFolder("表示.txt"), "bb"));
    ASSERT_TRUE(Write(InFolder("lx_web.dll"), ""));
    ASSERT_TRUE(Write(InFolder("noext"), ""));
    // "*.*" has to take "noext" as well: by the Windows rule it means all names, not just those
    // with a dot.
    std::vector<std::string> all = Names(InFolder("*.*"));
    EXPECT_EQ(all, (std::vector<std::string>{"ReadMe.TXT", "lx_web.dll", "noext", "表示.txt"}));
    EXPECT_EQ(Names(InFolder("*")), all);
    EXPECT_EQ(Names(InFolder("*.txt")), (std::vector<std::string>{"ReadMe.TXT", "表示.txt"}));
    EXPECT_EQ(Names(InFolder("LX_*.DLL")), (std::vector<std::string>{"lx_web.dll"}));
    EXPECT_EQ(Names(InFolder("readme.txt")), (std::vector<std::string>{"ReadMe.TXT"}));
    // One '?' stands for a whole character, here the two bytes of the second kanji.
    EXPECT_EQ(Names(InFolder("表?.txt")), (std::vector<std::string>{"表示.txt"}));
    EXPECT_TRUE(Names(InFolder("none*")).empty());
    // A missing folder gives an empty list, just like a pattern without matches; callers cannot
    // tell the two apart.
    EXPECT_TRUE(Names(InFolder("missing-folder\\*.*")).empty());

    // A plain name is a valid pattern too, and each result carries the file's status, here the 2
    // bytes of "bb".
    std::vector<os::FoundFile> found = files_.Find(InFolder("表示.txt"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].status.size, 2u);
}

TEST_F(SystemFileSystemTest, FixNameCaseTakesTheNameOnDisk) {
    ASSERT_TRUE(Write(InFolder("MixedCase.Txt"), ""));
    std::string path = InFolder("mixedcase.txt");
    EXPECT_TRUE(FixNameCase(path));
    EXPECT_EQ(path, InFolder("MixedCase.Txt"));
}

TEST_F(SystemFileSystemTest, TemporaryFilesAreNewAndEmpty) {
    std::string first, second;
    ASSERT_TRUE(files_.CreateTempFile(folder_, "$TX", first));
    ASSERT_TRUE(files_.CreateTempFile(folder_, "$TX", second));
    // The first file already exists on disk when the second name is chosen, which keeps the two
    // apart.
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        // The prefix is the start of the file name itself, so the folder is cut off before
        // comparing.
        EXPECT_EQ(std::string(PathFileName(path.c_str())).substr(0, 3), "$TX") << path;
        os::FileStatus status;
        ASSERT_TRUE(files_.GetStatus(path, status)) << path;
        EXPECT_EQ(status.size, 0u);
    }
    EXPECT_EQ(Names(InFolder("$TX*")).size(), 2u);
    std::string none;
    EXPECT_FALSE(files_.CreateTempFile(InFolder("missing-folder"), "$TX", none));
}

TEST_F(SystemFileSystemTest, RenameReplacesOnlyWhenAsked) {
    std::string from = InFolder("new.txt"), to = InFolder("表.txt");
    ASSERT_TRUE(Write(from, "new"));
    ASSERT_TRUE(Write(to, "old"));
    // Without the replace flag an existing target makes the rename fail, and its content must
    // survive.
    EXPECT_FALSE(files_.Rename(from, to, false));
    EXPECT_EQ(Read(to), "old");
    EXPECT_TRUE(files_.Rename(from, to, true));
    EXPECT_EQ(Read(to), "new");
    os::FileStatus status;
    EXPECT_FALSE(files_.GetStatus(from, status));
    // No flag is needed on the way back, because the first move left the old name free.
    EXPECT_TRUE(files_.Rename(to, from, false));
    EXPECT_EQ(Read(from), "new");
    // The replace flag does not excuse a missing source.
    EXPECT_FALSE(files_.Rename(InFolder("missing"), to, true));
}

TEST_F(SystemFileSystemTest, CopyKeepsBytesAndTime) {
    std::string from = InFolder("a.txt"), to = InFolder("a.txt.bak");
    // The length is given because the bytes contain a zero, where a plain literal would end. The
    // CR LF pair would show a copy made in text mode.
    ASSERT_TRUE(Write(from, std::string("\x95\x5C\r\n\0z", 6)));
    // Copy replaces an existing target without being asked. The old content is longer than the 6
    // new bytes, so a copy that failed to shorten the file would leave a tail behind.
    ASSERT_TRUE(Write(to, "previous backup, longer than the file"));
    ASSERT_TRUE(files_.Copy(from, to));
    EXPECT_EQ(Read(to), std::string("\x95\x5C\r\n\0z", 6));
    os::FileStatus original, copy;
    ASSERT_TRUE(files_.GetStatus(from, original));
    ASSERT_TRUE(files_.GetStatus(to, copy));
    // The copy takes over the write time of its source; the comparison is in whole seconds.
    EXPECT_EQ(original.WriteTimeSeconds(), copy.WriteTimeSeconds());
    EXPECT_FALSE(files_.Copy(InFolder("missing"), to));
}

TEST_F(SystemFileSystemTest, ReadOnlyFilesResistDeleteAndReplace) {
    std::string path = InFolder("locked.txt"), other = InFolder("other.txt");
    ASSERT_TRUE(Write(path, "keep"));
    ASSERT_TRUE(Write(other, "other"));
    ASSERT_TRUE(files_.SetReadOnly(path, true));
    os::FileStatus status;
    ASSERT_TRUE(files_.GetStatus(path, status));
    EXPECT_TRUE(status.readOnly);
    // The flag protects the file as the target of all three operations, even of a rename that was
    // asked to replace.
    EXPECT_FALSE(files_.Delete(path));
    EXPECT_FALSE(files_.Rename(other, path, true));
    EXPECT_FALSE(files_.Copy(other, path));
    EXPECT_EQ(Read(path), "keep");

    ASSERT_TRUE(files_.SetReadOnly(path, false));
    ASSERT_TRUE(files_.GetStatus(path, status));
    EXPECT_FALSE(status.readOnly);
    EXPECT_TRUE(files_.Delete(path));
    EXPECT_FALSE(files_.GetStatus(path, status));
    // Deleting or flagging a file that is gone reports failure, not silent success.
    EXPECT_FALSE(files_.Delete(path));
    EXPECT_FALSE(files_.SetReadOnly(path, true));
}

TEST_F(SystemFileSystemTest, AbsolutePathOfARelativeNameAndTheLengthLimit) {
    std::string absolute;
    ASSERT_TRUE(files_.AbsolutePath("rel\\表\\x.txt", absolute));
    EXPECT_TRUE(IsAbsolutePath(absolute.c_str())) << absolute;
    EXPECT_EQ(std::string(PathFileName(absolute.c_str())), "x.txt");
    std::string directory;
    PathDirectory(directory, absolute.c_str());
    EXPECT_EQ(std::string(PathFileName(directory.c_str())), "表");

    // Both start at the root, so the length of the current folder does not matter and at most a
    // drive is added. 251 bytes leave room for it within the limit; 301 are too long already.
    std::string fits = std::string(1, '\\') + std::string(250, 'a');
    std::string tooLong = std::string(1, '\\') + std::string(300, 'a');
    EXPECT_TRUE(files_.AbsolutePath(fits, absolute));
    EXPECT_FALSE(files_.AbsolutePath(tooLong, absolute));

    std::string path = tooLong;
    // FullPath returns nothing, so its caller sees the failure only as an unchanged path.
    FullPath(path);
    EXPECT_EQ(path, tooLong);
}

TEST_F(SystemFileSystemTest, FullPathOfAFolderWithTrailingSeparator) {
    std::string path = folder_ + "\\";
    FullPath(path);
    std::string expected = folder_;
    // The expected text goes through FullPath as well, so the test does not depend on how the
    // build folder is spelled.
    FullPath(expected);
    EXPECT_EQ(path, expected);
    EXPECT_NE(path.back(), '\\');
    EXPECT_NE(path.back(), '/');
}

TEST_F(SystemFileSystemTest, MakeFindPatternOnARealFolder) {
    // Blanks at both ends and a trailing separator have to go before the folder is looked up. The
    // string is then changed in place into the search pattern, which Names can use directly.
    std::string folder = " " + folder_ + "\\ ";
    EXPECT_EQ(MakeFindPattern(folder, "*.col"), 1);
    ASSERT_TRUE(Write(InFolder("dark.col"), ""));
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"dark.col"}));
    std::string missing = InFolder("missing");
    EXPECT_EQ(MakeFindPattern(missing), 0);
}

TEST(FileSystemSeam, InstalledFileSystemIsUsedAndRestored) {
    os::FileSystem& system = os::SystemFileSystem();
    // Holds only if every earlier test has put back what it installed.
    EXPECT_EQ(&os::Files(), &system);
    // Refuses everything, so any effect seen while it is installed cannot come from the disk.
    struct Failing : os::FileSystem {
        bool GetStatus(const std::string&, os::FileStatus&) override { return false; }
        bool SetReadOnly(const std::string&, bool) override { return false; }
        bool CreateTempFile(const std::string&, const std::string&, std::string&) override { return false; }
        bool Rename(const std::string&, const std::string&, bool) override { return false; }
        bool Copy(const std::string&, const std::string&) override { return false; }
        bool Delete(const std::string&) override { return false; }
        std::vector<os::FoundFile> Find(const std::string&) override { return {}; }
        bool AbsolutePath(const std::string&, std::string&) override { return false; }
        std::FILE* Open(const std::string&, const char*) override { return nullptr; }
    } failing;
    os::FileSystem* previous = os::SetFileSystem(&failing);
    EXPECT_EQ(previous, &system);
    EXPECT_EQ(&os::Files(), &failing);
    std::string path = "rel";
    FullPath(path);
    EXPECT_EQ(path, "rel");
    // Null brings the system one back. It has to happen before the local object goes out of scope,
    // since only its address was installed.
    EXPECT_EQ(os::SetFileSystem(nullptr), &failing);
    EXPECT_EQ(&os::Files(), &system);
}

TEST(FileStatus, WriteTimeSeconds) {
    os::FileStatus status;
    // The count at which the result is zero seconds. One second is 10,000,000 units, so adding
    // 86400 times that gives one day.
    status.writeTime = 116444736000000000ULL;
    EXPECT_EQ(status.WriteTimeSeconds(), 0);
    status.writeTime += 10000000ULL * 86400;
    EXPECT_EQ(status.WriteTimeSeconds(), 86400);
    // Times before zero round down: 5 units earlier is already second -1, where plain integer
    // division would give 0.
    status.writeTime = 116444736000000000ULL - 5;
    EXPECT_EQ(status.WriteTimeSeconds(), -1);
}

}  // namespace
