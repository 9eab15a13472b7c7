// An in-memory folder of keyword files for the keyword fuzz targets: the input is split into the
// main file and the files it may include, and nothing else can be opened.
#pragma once

#include "base/FileSystem.h"
#include "base/ShowMessage.h"
#include "base/Sjis.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kwd_fuzz {

// Separates the files of one input; the first file is the main one.
constexpr std::string_view kFileSeparator = "\x7f\x7f";
constexpr const char* kFolder = "/fuzz";
constexpr const char* kMainFile = "/fuzz/main.kwd";

// Files "/fuzz/main.kwd", "/fuzz/1.kwd", "/fuzz/2.kwd", ... from the parts of the input.
class MemoryFolder : public os::FileSystem {
public:
    explicit MemoryFolder(std::string_view input) {
        while (true) {
            std::size_t separator = input.find(kFileSeparator);
            files_.emplace_back(input.substr(0, separator));
            if (separator == std::string_view::npos) break;
            input.remove_prefix(separator + kFileSeparator.size());
        }
        previous_ = os::SetFileSystem(this);
    }
    ~MemoryFolder() override { os::SetFileSystem(previous_); }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;

    bool GetStatus(const std::string& path, os::FileStatus& status) override {
        const std::string* file = FileAt(path);
        if (!file) return false;
        status = os::FileStatus{};
        status.size = file->size();
        return true;
    }
    bool SetReadOnly(const std::string&, bool) override { return false; }
    bool CreateTempFile(const std::string&, const std::string&, std::string&) override { return false; }
    bool Rename(const std::string&, const std::string&, bool) override { return false; }
    bool Copy(const std::string&, const std::string&) override { return false; }
    bool Delete(const std::string&) override { return false; }
    std::vector<os::FoundFile> Find(const std::string&) override { return {}; }
    bool AbsolutePath(const std::string& path, std::string& out) override {
        out = path;
        return out.size() < os::kMaxPath;
    }
    std::FILE* Open(const std::string& path, const char* mode) override {
        const std::string* file = FileAt(path);
        if (!file || std::string_view(mode) != "rb") return nullptr;
        // An empty buffer is given one byte that the zero size keeps unread.
        return fmemopen(const_cast<char*>(file->empty() ? "" : file->data()), file->size(), "rb");
    }

private:
    // The file named by path: kFolder, one separator, then a name held here.
    const std::string* FileAt(const std::string& path) const {
        const char* text = path.c_str();
        const char* name = text;
        for (const char* p = text; *p; p = sjis::NextChar(p))
            if (*p == '/' || *p == '\\') name = p + 1;
        if (name == text || std::string_view(text, name - 1 - text) != kFolder) return nullptr;
        std::string_view leaf(name);
        if (leaf == "main.kwd") return &files_[0];
        for (std::size_t i = 1; i < files_.size(); ++i)
            if (leaf == std::to_string(i) + ".kwd") return &files_[i];
        return nullptr;
    }

    std::vector<std::string> files_;
    os::FileSystem* previous_ = nullptr;
};

// A message box would stop the fuzzer: every error must reach the load's callback instead.
inline int RefuseMessageBox(const char* text, unsigned) {
    std::fprintf(stderr, "message box during a fuzz run: %s\n", text);
    std::abort();
}

}  // namespace kwd_fuzz
