// Keyword files for tests: written into a fresh folder of the build tree, loaded with every error
// collected, and scanned lines rendered token by token.
#pragma once

#include "base/FileSystem.h"
#include "base/PathUtil.h"
#include "language/KeywordScanner.h"
#include "tests/support/ScannerHarness.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace keyword_test {

class KeywordFolder {
public:
    explicit KeywordFolder(const std::string& name) {
        std::filesystem::path folder = std::filesystem::path(VELIN_BUILD_DIR) / "test-files" / "keywords" / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        PathJoin(folder_, {VELIN_BUILD_DIR, "test-files", "keywords", name.c_str()});
    }

    // Writes a file and returns its path.
    std::string Write(const std::string& fileName, const std::string& bytes) const {
        std::string path = In(fileName);
        std::FILE* file = os::Files().Open(path, "wb");
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }
    std::string In(const std::string& fileName) const {
        std::string path;
        PathJoin(path, {folder_.c_str(), fileName.c_str()});
        return path;
    }

private:
    std::string folder_;
};

struct LoadedFile {
    std::unique_ptr<TxKeywordScanner> scanner = std::make_unique<TxKeywordScanner>();
    bool opened = false;
    std::vector<std::string> errors;  // "(line): message", the path left out
};

inline LoadedFile LoadFile(const std::string& path) {
    LoadedFile loaded;
    loaded.opened = loaded.scanner->LoadKeywordFile(path.c_str(), [&](const char* text) {
        std::string error(text);
        std::size_t at = error.find("\" (");
        if (at != std::string::npos) error.erase(0, at + 2);
        if (!error.empty() && error.back() == '\n') error.pop_back();
        loaded.errors.push_back(error);
    });
    return loaded;
}

// Loads text as the file lx_test.kwd of the named folder.
inline LoadedFile LoadText(const std::string& folderName, const std::string& text) {
    KeywordFolder folder(folderName);
    return LoadFile(folder.Write("lx_test.kwd", text));
}

// Each token as {class}text, '!' after the class when it closes a construct, '|' after the
// blanks that precede its text.
inline std::string RenderTokens(const std::string& line, const scan_test::LineScan& scan) {
    std::string out;
    for (const scan_test::Token& token : scan.tokens) {
        out += "{" + std::to_string(token.tokenClass) + (token.closed ? "!" : "") + "}";
        if (token.textStart > token.start) out += line.substr(token.start, token.textStart - token.start) + "|";
        out += line.substr(token.textStart, token.end - token.textStart);
    }
    return out;
}

}  // namespace keyword_test
