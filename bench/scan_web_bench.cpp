// Speed of the web scanners: the page scanner over the HTML pages of /usr/share/doc and the
// JavaScript scanner over jQuery, beside the built-in C++ scanner and a plain byte walk over the
// same lines; and time(2n)/time(n) for worst-case lines of 16, 32 and 64 KB, which stays near 2
// when no scan looks ahead more than once per byte.
#include "language/PluginInterface.h"
#include "language/TextScanner.h"
#include "plugins/common/PluginEntry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void AppendLines(const std::filesystem::path& path, std::vector<std::string>& lines, std::size_t& bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bytes += line.size();
        lines.push_back(std::move(line));
    }
}

std::vector<std::string> HtmlLines(std::size_t& bytes) {
    std::vector<std::string> lines;
    bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/doc", error)) {
        std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".html" && extension != ".htm")) continue;
        AppendLines(entry.path(), lines, bytes);
        if (bytes > 32 * 1024 * 1024) break;
    }
    return lines;
}

// Scans every line the way the program does; returns the token count so nothing is optimised away.
long ScanAll(TextScanner& scanner, const std::vector<std::string>& lines, int firstState = 1) {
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
long WalkAll(const std::vector<std::string>& lines) {
    long sum = 0;
    for (const std::string& line : lines)
        for (char c : line) sum += c == '"' || c == '<';
    return sum;
}

double Seconds(const std::function<void()>& work) {
    auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Best(const std::function<void()>& work, int rounds = 3) {
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) best = std::min(best, Seconds(work));
    return best;
}

std::unique_ptr<TextScanner> Web(const char* id) { return std::unique_ptr<TextScanner>(lx_web::CreateTextScanner(id)); }

long g_sink = 0;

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

struct WorstLine {
    const char* name;
    const char* id;
    int state;
    std::function<std::string(std::size_t)> make;
};

std::string Repeat(const std::string& unit, std::size_t size) {
    std::string s;
    while (s.size() < size) s += unit;
    s.resize(size);
    return s;
}

}  // namespace

int main() {
    std::size_t htmlBytes = 0;
    std::vector<std::string> html = HtmlLines(htmlBytes);
    Throughput("HTML pages of /usr/share/doc", html, htmlBytes, "HTML40");

    std::size_t jsBytes = 0;
    std::vector<std::string> script;
    const char* jquery = "/usr/share/javascript/jquery/jquery.js";
    const char* minified = "/usr/share/javascript/jquery/jquery.min.js";
    for (int copy = 0; copy < 20; ++copy) AppendLines(jquery, script, jsBytes);
    if (jsBytes) Throughput("jquery.js x 20", script, jsBytes, "JavaScript");
    std::vector<std::string> minLines;
    std::size_t minBytes = 0;
    AppendLines(minified, minLines, minBytes);
    std::string minLine;
    for (const std::string& line : minLines) minLine += line;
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
            std::vector<std::string> one = {w.make(std::size_t{16384} << i)};
            t[i] = Best([&] { g_sink += ScanAll(*scanner, one, w.state); }, 5);
        }
        std::printf("  %-30s %9.1f %9.1f %9.1f   %.2f %.2f\n", w.name, t[0] * 1e6, t[1] * 1e6, t[2] * 1e6, t[1] / t[0],
                    t[2] / t[1]);
    }
    std::printf("(checksum %ld)\n", g_sink);
    return 0;
}
