// Speed of the C and C++ scanners over the system headers, beside a plain walk over the same
// lines, and the time of one 65000-byte line of each kind that could make a scanner look ahead.
#include "bench/ScanBench.h"
#include "language/PluginInterface.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace scan_bench;

int main() {
    std::size_t bytes = 0;
    std::vector<std::string> lines = SystemHeaderLines(bytes, 64 * 1024 * 1024);
    double megabytes = bytes / 1e6;
    std::printf("input: %zu lines, %.1f MB of /usr/include headers\n", lines.size(), megabytes);
    long sink = 0;
    double walk = Seconds([&] { sink += WalkAll(lines); });
    std::printf("%-28s %8.1f MB/s\n", "peer: byte walk", megabytes / walk);
    for (const char* id : {"C", "C++"}) {
        std::unique_ptr<TextScanner> scanner(CreateBuiltinTextScanner(id));
        ScanAll(*scanner, lines);
        double best = Best([&] { sink += ScanAll(*scanner, lines); });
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
