// Speed of a keyword-file scanner (300 keywords, 20 patterns) over the system headers beside the
// built-in C scanner and a plain byte walk, and the time of one long line of each kind that makes
// patterns look ahead, at three lengths so that growth faster than the length shows.
#include "bench/ScanBench.h"
#include "language/KeywordScanner.h"
#include "language/PluginInterface.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace scan_bench;

// 300 whole-word keywords (the C ones, then made-up names) and 20 patterns with contexts.
std::string KeywordFileText() {
    const char* const words[] = {"asm", "auto", "break", "case", "char", "const", "continue", "default", "do",
                                 "double", "else", "enum", "extern", "float", "for", "goto", "if", "inline", "int",
                                 "long", "register", "return", "short", "signed", "sizeof", "static", "struct",
                                 "switch", "typedef", "union", "unsigned", "void", "volatile", "while"};
    std::string text = "Id: 'BENCH'\nBlockComment: '/*', '*/'\n";
    int count = 0;
    for (const char* word : words) {
        text += std::string("\"") + word + "\", FgKeyword, 'help'\n";
        ++count;
    }
    const char* const stems[] = {"size", "get", "set", "str", "mem", "file", "proc", "time", "lock", "buf"};
    for (int i = 0; count < 300; ++i, ++count)
        text += "\"" + std::string(stems[i % 10]) + "_" + std::to_string(i) + "\", FgSystemCall\n";
    text +=
        "Context 1: {\n"
        "  /\\/\\*/, FgComment, GoTo 2\n"
        "  /\\/\\/.*/, FgComment\n"
        "  /^[ \\t]*#[ \\t]*[a-z]+/, FgPreprocessor\n"
        "  /0[xX][0-9A-Fa-f]+[uUlL]*/, FgNumber\n"
        "  /[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?[uUlLfF]*/, FgNumber\n"
        "  /\"/, FgString, GoTo 3\n"
        "  /'([^'\\\\]|\\\\.)*'/, FgCharacter\n"
        "  /[A-Z][A-Z0-9_]+\\b/, FgAux1\n"
        "  /__[a-z_]+__/, FgAux2\n"
        "  /[A-Za-z_][A-Za-z0-9_]*(?=[ \\t]*\\()/, FgBuiltinFunction\n"
        "  /[A-Za-z_][A-Za-z0-9_]*/, FgIdentifier\n"
        "  /->|\\+\\+|--|<<|>>|&&|\\|\\|/, FgAux3\n"
        "  /[{}]/, FgAux4\n"
        "}\n"
        "Context 2: {\n  Default, FgComment\n  /\\*\\//, FgComment, PostGoTo 1\n  /TODO|FIXME/, FgAux5\n}\n"
        "Context 3: {\n  Default, FgString\n  /\\\\./, FgString\n  /%[-+ #0]*[0-9]*[a-z]/, FgAux6\n"
        "  /\"/, FgString, PostGoTo 1\n  /$/, GoTo 1\n}\n";
    return text;
}

// Loads text as a keyword file through a temporary file; errors go to stderr.
void LoadText(TxKeywordScanner& scanner, const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    scanner.LoadKeywordFile(path.c_str(), [](const char* error) { std::fputs(error, stderr); });
}

}  // namespace

int main() {
    std::size_t bytes = 0;
    std::vector<std::string> lines = SystemHeaderLines(bytes, 32 * 1024 * 1024);
    double megabytes = bytes / 1e6;
    std::printf("input: %zu lines, %.1f MB of /usr/include headers\n", lines.size(), megabytes);

    std::string path = (std::filesystem::temp_directory_path() / "kwd_scan_bench.kwd").string();
    TxKeywordScanner keywords;
    LoadText(keywords, path, KeywordFileText());
    std::printf("keyword file: %zu patterns, %d errors\n", keywords.Definition().patterns.size(), keywords.ErrorCount());
    std::unique_ptr<TextScanner> c(CreateBuiltinTextScanner("C"));

    long sink = 0;
    std::printf("%-34s %8.1f MB/s\n", "peer: byte walk", megabytes / Best([&] { sink += WalkAll(lines); }));
    std::printf("%-34s %8.1f MB/s\n", "built-in C scanner", megabytes / Best([&] { sink += ScanAll(*c, lines); }));
    std::printf("%-34s %8.1f MB/s\n", "keyword file, 300 words 20 patterns",
                megabytes / Best([&] { sink += ScanAll(keywords, lines); }));

    struct LongLine {
        const char* name;
        std::string unit;
    };
    const LongLine longLines[] = {
        {"C code", "for (int i = 0; i < n; ++i) total += get_12(values[i], 0x1F); /* sum */ "},
        {"65000 x '('", "("},
        {"identifier", "a"},
        {"unclosed character constants", "'a "},
        {"call look-ahead, no call", "name "},
        {"double-byte text", "\x95\x5C"},
    };
    std::printf("one long line (us)                 %10s %10s %10s   walk at 65000\n", "16250", "32500", "65000");
    for (const LongLine& longLine : longLines) {
        std::printf("  %-32s", longLine.name);
        double walk = 0;
        for (std::size_t length : {16250u, 32500u, 65000u}) {
            std::vector<std::string> one = {Repeat(longLine.unit, length)};
            std::printf(" %10.1f", Best([&] { sink += ScanAll(keywords, one); }) * 1e6);
            walk = Best([&] { sink += WalkAll(one); });
        }
        std::printf("   %.1f\n", walk * 1e6);
    }

    // One pattern over a line of "ab" with no 'c': the leading run as a set, which a failed try
    // passes over, beside the same run written as a group, which is tried again from every start
    // (shorter lines and one round: that one grows with the square of the length).
    struct OnePattern {
        const char* name;
        const char* file;
    };
    const OnePattern onePatterns[] = {
        {"/[ab]*c/ over \"abab...\"", "/[ab]*c/, FgAux1\n"},
        {"/(a|b)*c/ over \"abab...\"", "/(a|b)*c/, FgAux1\n"},
    };
    std::printf("one pattern, one line (us)         %10s %10s %10s\n", "1625", "3250", "6500");
    for (const OnePattern& one : onePatterns) {
        TxKeywordScanner scanner;
        LoadText(scanner, path, one.file);
        std::printf("  %-32s", one.name);
        for (std::size_t length : {1625u, 3250u, 6500u}) {
            std::vector<std::string> line = {Repeat("ab", length)};
            std::printf(" %10.1f", Best([&] { sink += ScanAll(scanner, line); }, 1) * 1e6);
        }
        std::printf("\n");
    }
    std::printf("(checksum %ld)\n", sink);
    std::filesystem::remove(path);
    return 0;
}
