// Helpers of the load and save tests: a folder of their own, bytes in and out of files,
// message boxes answered from a queue and status lines collected.
#pragma once

#include "base/FileSystem.h"
#include "base/PathUtil.h"
#include "base/ShowMessage.h"
#include "document/DocumentFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace docfile_test {

// Load and save tests derive from FileFixture, which gives each test an empty folder and routes
// message boxes and status lines into one shared Prompts object. A test queues its answers first,
// runs the code, then reads the collected texts. SetUp resets that object before installing the
// callbacks, and TearDown puts the earlier callbacks back and removes the folder.
struct Prompts {
    std::deque<int> answers;  // given in turn; kIdOk when none is left
    std::vector<std::string> texts;
    std::vector<std::string> status;
};

// The presenters are plain functions without a context argument, so they reach their state here.
// The static of an inline function is one object across all source files that include this header.
inline Prompts& CurrentPrompts() {
    static Prompts prompts;
    return prompts;
}

inline int Answer(const char* text, unsigned) {
    Prompts& prompts = CurrentPrompts();
    // Recorded before the answer is looked up, so a box that falls back to kIdOk is listed too.
    prompts.texts.push_back(text);
    if (prompts.answers.empty()) return mb::kIdOk;
    int answer = prompts.answers.front();
    prompts.answers.pop_front();
    return answer;
}

inline void Collect(const char* text) { CurrentPrompts().status.push_back(text); }

inline std::string ReadData(const std::string& relative) {
    // Binary mode keeps line ends as stored. A file that cannot be opened yields an empty string,
    // not an error.
    std::ifstream in(std::string(VELIN_TEST_DATA_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class FileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Names of parameterised tests contain slashes, which would otherwise create nested
        // folders: "Table/SaveTest" becomes "Table-SaveTest".
        std::replace(name.begin(), name.end(), '/', '-');
        folderPath_ = std::filesystem::path(VELIN_BUILD_DIR) / "test-files" / name;
        // Clears what an interrupted run may have left, so that Names() lists only files of this
        // test.
        RemoveFolder();
        std::filesystem::create_directories(folderPath_);
        PathJoin(folder_, {VELIN_BUILD_DIR, "test-files", name.c_str()});
        CurrentPrompts() = Prompts();
        previousPresenter_ = SetMessagePresenter(&Answer);
        previousStatus_ = SetStatusPresenter(&Collect);
    }
    void TearDown() override {
        SetMessagePresenter(previousPresenter_);
        SetStatusPresenter(previousStatus_);
        RemoveFolder();
    }

    std::string InFolder(const char* name) const {
        std::string path;
        PathJoin(path, {folder_.c_str(), name});
        return path;
    }

    static bool Write(const std::string& path, const std::string& bytes) {
        std::FILE* file = os::SystemFileSystem().Open(path, "wb");
        if (!file) return false;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // fclose stands first so that the file is closed even after a short write; its result
        // counts because buffered bytes may fail only at that point.
        return std::fclose(file) == 0 && ok;
    }

    static std::string Read(const std::string& path) {
        std::string bytes;
        std::FILE* file = os::SystemFileSystem().Open(path, "rb");
        // A marker text tells a file that cannot be opened from an empty one, which gives "".
        if (!file) return "<none>";
        char buffer[65536];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
        std::fclose(file);
        return bytes;
    }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const os::FoundFile& found : os::SystemFileSystem().Find(InFolder("*"))) names.push_back(found.name);
        std::sort(names.begin(), names.end());
        return names;
    }

    Prompts& prompts() { return CurrentPrompts(); }

    std::string folder_;

private:
    void RemoveFolder() {
        std::error_code error;
        // The directory iterator below is built without an error code and would throw on a folder
        // that does not exist, as on a first run.
        if (!std::filesystem::exists(folderPath_, error)) return;
        // Read-only files would stop the folder's removal on Windows.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folderPath_))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, error);
        // With the error code passed, a failed removal does not throw, and the result is ignored.
        std::filesystem::remove_all(folderPath_, error);
    }

    std::filesystem::path folderPath_;
    MessagePresenter previousPresenter_ = nullptr;
    StatusPresenter previousStatus_ = nullptr;
};

}  // namespace docfile_test
