// The real-text fixture of the core benchmarks: Debian's Japanese message catalogues
// (msgunfmt of /usr/share/locale/ja/LC_MESSAGES/*.mo) in code page 932 with CR LF, repeated
// to a size or a line count. Made at bench time, removed afterwards.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace real_text {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

inline double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline double TimeCommand(const std::string& command) {
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    return Seconds(start);
}

// A file just written is flushed to disk before anything is timed on it, so that the flush
// does not fall on whichever side runs first.
inline void WaitForWriteBack() {
    if (std::system("sync") != 0) std::fprintf(stderr, "sync failed\n");
}

// One pass of the catalogues, CP932 with CR LF; characters without a CP932 form are left out.
inline std::string CatalogueText(const std::string& dir) {
    const std::string path = dir + "/catalogues.sjis";
    const std::string command = "for f in /usr/share/locale/ja/LC_MESSAGES/*.mo; do msgunfmt \"$f\" 2>/dev/null; done"
                                " | iconv -c -f UTF-8 -t CP932 | sed 's/$/\\r/' > " + path;
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "the catalogues could not all be converted\n");
    std::string text = ReadWhole(path);
    std::filesystem::remove(path);
    if (text.empty()) {
        std::fprintf(stderr, "no catalogue text: are gettext and the ja message catalogues installed?\n");
        std::exit(1);
    }
    return text;
}

// Writes the catalogues repeated to at least bytes, or to exactly lines lines when lines > 0.
inline std::size_t WriteFixture(const std::string& text, const std::string& path, std::size_t bytes, std::size_t lines) {
    std::ofstream out(path, std::ios::binary);
    std::size_t written = 0;
    std::size_t count = 0;
    for (;;) {
        if (lines == 0) {
            if (written >= bytes) break;
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            written += text.size();
            continue;
        }
        for (std::size_t at = 0; at < text.size() && count < lines;) {
            std::size_t next = text.find('\n', at);
            next = next == std::string::npos ? text.size() : next + 1;
            out.write(text.data() + at, static_cast<std::streamsize>(next - at));
            written += next - at;
            at = next;
            ++count;
        }
        if (count >= lines) break;
    }
    return written;
}

}  // namespace real_text
