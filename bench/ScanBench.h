// What the scanner benchmarks share: reading a corpus into lines, scanning lines the way the
// program does, the byte-walk peer and the timing.
#pragma once

#include "language/TextScanner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace scan_bench {

// Appends the file's lines without their line breaks (LF or CR LF) and counts their bytes.
inline void AppendFileLines(const std::filesystem::path& path, std::vector<std::string>& lines, std::size_t& bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bytes += line.size();
        lines.push_back(std::move(line));
    }
}

// The lines of the headers under /usr/include, up to about limit bytes.
inline std::vector<std::string> SystemHeaderLines(std::size_t& bytes, std::size_t limit) {
    std::vector<std::string> lines;
    bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/include", error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        AppendFileLines(entry.path(), lines, bytes);
        if (bytes > limit) break;
    }
    return lines;
}

// Scans every line the way the program does; returns the token count so nothing is optimised away.
inline long ScanAll(TextScanner& scanner, const std::vector<std::string>& lines, int firstState = kFirstLineState) {
    long tokens = 0;
    ScanContext context{};
    context.state = static_cast<std::uint16_t>(firstState);
    for (const std::string& line : lines) {
        context.cur = line.data();
        context.end = line.data() + line.size();
        context.tokenIndex = context.aux0 = context.aux1 = 0;
        if (scanner.lineIndependent) context.state = static_cast<std::uint16_t>(firstState);
        while (context.cur < context.end) {
            scanner.ScanToken(&context);
            ++tokens;
        }
        scanner.ScanToken(&context);
    }
    return tokens;
}

// The peer: a loop that only looks at every byte of every line.
inline long WalkAll(const std::vector<std::string>& lines) {
    long sum = 0;
    for (const std::string& line : lines)
        for (char c : line) sum += c == '"' || c == '/';
    return sum;
}

template <class Work>
double Seconds(Work work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest of a few runs.
template <class Work>
double Best(Work work, int rounds = 3) {
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) best = std::min(best, Seconds(work));
    return best;
}

inline std::string Repeat(const std::string& unit, std::size_t length) {
    std::string s;
    while (s.size() < length) s += unit;
    s.resize(length);
    return s;
}

}  // namespace scan_bench
