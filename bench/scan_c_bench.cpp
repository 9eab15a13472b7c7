// Speed of the C and C++ scanners over the system headers, beside a plain walk over the same
// lines, and the time of one 65000-byte line of each kind that could make a scanner look ahead.
#include "language/PluginInterface.h"
#include "language/TextScanner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> HeaderLines(std::size_t& bytes) {
    std::vector<std::string> lines;
    bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/include", error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            bytes += line.size();
            lines.push_back(std::move(line));
        }
        if (bytes > 64 * 1024 * 1024) break;
    }
    return lines;
}

// Scans every line the way the program does; returns the token count so nothing is optimised away.
long ScanAll(TextScanner& scanner, const std::vector<std::string>& lines) {
    long tokens = 0;
    ScanContext context{};
    context.state = 1;
    for (const std::string& line : lines) {
        context.cur = line.data();
        context.end = line.data() + line.size();
        context.tokenIndex = context.aux0 = context.aux1 = 0;
        while (context.cur < context.end) {
            scanner.ScanToken(&context);
            ++tokens;
        }
        scanner.ScanToken(&context);
    }
    return tokens;
}

// The peer: a loop that only looks at every byte of every line.
long WalkAll(const std::vector<std::string>& lines) {
    long sum = 0;
    for (const std::string& line : lines)
        for (char c : line) sum += c == '"' || c == '/';
    return sum;
}

template <class Work>
double Seconds(Work work) {
    auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    std::size_t bytes = 0;
    std::vector<std::string> lines = HeaderLines(bytes);
    double megabytes = bytes / 1e6;
    std::printf("input: %zu lines, %.1f MB of /usr/include headers\n", lines.size(), megabytes);
    long sink = 0;
    double walk = Seconds([&] { sink += WalkAll(lines); });
    std::printf("%-28s %8.1f MB/s\n", "peer: byte walk", megabytes / walk);
    for (const char* id : {"C", "C++"}) {
        std::unique_ptr<TextScanner> scanner(CreateBuiltinTextScanner(id));
        ScanAll(*scanner, lines);
        double best = 1e9;
        for (int round = 0; round < 3; ++round) best = std::min(best, Seconds([&] { sink += ScanAll(*scanner, lines); }));
        std::printf("%-28s %8.1f MB/s\n", (std::string(id) + " scanner").c_str(), megabytes / best);
    }

    const std::pair<const char*, std::string> longLines[] = {
        {"65000 x '('", std::string(65000, '(')},
        {"identifier", std::string(65000, 'a')},
        {"unclosed block comment", "/*" + std::string(64998, '*')},
        {"unclosed string", "\"" + std::string(64999, '\\')},
        {"'//' comment", "//" + std::string(64998, '\\')},
        {"double-byte text", [] {
             std::string s;
             while (s.size() < 65000) s += "\x95\x5C";
             return s;
         }()},
    };
    std::unique_ptr<TextScanner> c(CreateBuiltinTextScanner("C"));
    for (const auto& [name, line] : longLines) {
        std::vector<std::string> one = {line};
        double seconds = Seconds([&] { sink += ScanAll(*c, one); });
        std::printf("one 65000-byte line, %-24s %9.1f us\n", name, seconds * 1e6);
    }
    std::printf("(checksum %ld)\n", sink);
    return 0;
}
