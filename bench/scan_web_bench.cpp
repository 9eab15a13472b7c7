// Speed of the web scanners: the page scanner over the HTML pages of /usr/share/doc and the
// JavaScript scanner over jQuery, beside the built-in C++ scanner and a plain byte walk over the
// same lines; and time(2n)/time(n) for worst-case lines of 16, 32 and 64 KB, which stays near 2
// when no scan looks ahead more than once per byte.
#include "bench/ScanBench.h"
#include "language/PluginInterface.h"
#include "plugins/common/PluginEntry.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace scan_bench;

// Collects lines from .html and .htm files until more than 32 MB is read. The limit is tested
// after a whole file is added, so the total can pass it by part of that file. If the directory
// can't be opened, the loop doesn't run and the result is empty.
std::vector<std::string> HtmlLines(std::size_t& bytes) {
    std::vector<std::string> lines;
    bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/doc", error)) {
        std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".html" && extension != ".htm")) continue;
        AppendFileLines(entry.path(), lines, bytes);
        if (bytes > 32 * 1024 * 1024) break;
    }
    return lines;
}

std::unique_ptr<TextScanner> Web(const char* id) { return std::unique_ptr<TextScanner>(lx_web::CreateTextScanner(id)); }

// Collects the result of each timed run and is printed at the end of main, so the compiler has to
// keep the work.
long g_sink = 0;

// Runs the byte walk, the C++ scanner and the chosen web scanner over the same lines, so the three
// rates differ only by the work done per byte. The C++ scanner is a yardstick for speed here; what
// it makes of the text doesn't matter.
void Throughput(const char* title, const std::vector<std::string>& lines, std::size_t bytes, const char* webId) {
    double megabytes = bytes / 1e6;
    std::printf("%s: %zu lines, %.1f MB\n", title, lines.size(), megabytes);
    std::printf("  %-30s %8.1f MB/s\n", "peer: byte walk", megabytes / Best([&] { g_sink += WalkAll(lines); }));
    std::unique_ptr<TextScanner> cpp(CreateBuiltinTextScanner("C++"));
    std::printf("  %-30s %8.1f MB/s\n", "peer: built-in C++ scanner", megabytes / Best([&] { g_sink += ScanAll(*cpp, lines); }));
    std::unique_ptr<TextScanner> web = Web(webId);
    std::printf("  %-30s %8.1f MB/s\n", (std::string(webId) + " scanner").c_str(),
                megabytes / Best([&] { g_sink += ScanAll(*web, lines); }));
}

// One worst case: the scanner's id, the state its scan starts in, and a function that builds the
// line for a requested size. The state lets a line begin inside a script or a value without the
// text that would lead there.
struct WorstLine {
    const char* name;
    const char* id;
    int state;
    std::function<std::string(std::size_t)> make;
};

}  // namespace

int main() {
    std::size_t htmlBytes = 0;
    std::vector<std::string> html = HtmlLines(htmlBytes);
    Throughput("HTML pages of /usr/share/doc", html, htmlBytes, "HTML40");

    std::size_t jsBytes = 0;
    std::vector<std::string> script;
    const char* jquery = "/usr/share/javascript/jquery/jquery.js";
    const char* minified = "/usr/share/javascript/jquery/jquery.min.js";
    // Twenty copies give the clock a longer run than one file would. If no bytes were read, the
    // JavaScript table is skipped.
    for (int copy = 0; copy < 20; ++copy) AppendFileLines(jquery, script, jsBytes);
    if (jsBytes) Throughput("jquery.js x 20", script, jsBytes, "JavaScript");
    std::vector<std::string> minLines;
    std::size_t minBytes = 0;
    AppendFileLines(minified, minLines, minBytes);
    std::string minLine;
    // Joining without line breaks turns the minified file into one long line, which is the shape
    // the worst cases need.
    for (const std::string& line : minLines) minLine += line;
    // Without jQuery installed, a short script takes its place, so the two minified-script cases
    // still have text to repeat.
    if (minLine.empty()) minLine = "var a=b/c,d=/x/g.test(e);";

    const WorstLine worst[] = {
        {"minified script in <script>", "HTML40", 384, [&](std::size_t n) { return Repeat(minLine, n); }},
        {"minified script, JavaScript", "JavaScript", 1, [&](std::size_t n) { return Repeat(minLine, n); }},
        {"unclosed string in a page", "HTML40", 384, [](std::size_t n) { return "'" + Repeat("a\\'", n - 1); }},
        {"unclosed JavaScript string", "JavaScript", 1, [](std::size_t n) { return "\"" + Repeat("\\\"x", n - 1); }},
        {"run of '<' in text", "HTML40", 1, [](std::size_t n) { return Repeat("<", n); }},
        {"run of '</' in a script", "HTML40", 384, [](std::size_t n) { return Repeat("</", n); }},
        {"run of '%>' in ASP text", "ASP(VBS)", 1, [](std::size_t n) { return Repeat("%>", n); }},
        {"run of '<%' in an ASP value", "ASP(VBS)", 153, [](std::size_t n) { return Repeat("<%", n); }},
        {"unclosed VBScript string", "ASP(VBS)", 256, [](std::size_t n) { return "\"" + Repeat("<a", n - 1); }},
        {"unclosed value with a URL", "HTML40", 153, [](std::size_t n) { return "http:" + Repeat("/a", n - 5); }},
        {"unclosed CSS comment", "CSS", 1, [](std::size_t n) { return "/*" + Repeat("*", n - 2); }},
        {"CSS declarations", "CSS", 1, [](std::size_t n) { return Repeat("a{top:1px;color:#fff}", n); }},
        {"entities in text", "HTML40", 1, [](std::size_t n) { return Repeat("&amp;&#9;&x", n); }},
    };
    std::printf("worst-case lines: microseconds at 16, 32 and 64 KB, then time(2n)/time(n)\n");
    for (const WorstLine& w : worst) {
        std::unique_ptr<TextScanner> scanner = Web(w.id);
        double t[3];
        for (int i = 0; i < 3; ++i) {
            // The shift doubles the size at each step: 16384, 32768, then 65536 bytes. The line is
            // built before the timing starts.
            std::vector<std::string> one = {w.make(std::size_t{16384} << i)};
            t[i] = Best([&] { g_sink += ScanAll(*scanner, one, w.state); }, 5);
        }
        // Dividing neighbouring times shows how the cost grows. A linear scan taking 10 us at 16
        // KB needs about 20 at 32 KB, a ratio of 2; a quadratic one would need about 40, a ratio
        // of 4.
        std::printf("  %-30s %9.1f %9.1f %9.1f   %.2f %.2f\n", w.name, t[0] * 1e6, t[1] * 1e6, t[2] * 1e6, t[1] / t[0],
                    t[2] / t[1]);
    }
    std::printf("(checksum %ld)\n", g_sink);
    return 0;
}
