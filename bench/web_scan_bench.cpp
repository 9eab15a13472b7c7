// Speed of the PHP page scanner over the PHP library code of /usr/share/php beside a plain byte
// walk and beside PHP's own token_get_all over the same files (php-cli, timed by a script through
// popen in the same run), and the time of one long line of PHP code, string and here-document
// text at 16, 32 and 64 KB, where time(2n)/time(n) stays near 2 when the scan is linear.
#include "bench/ScanBench.h"
#include "plugins/common/PluginEntry.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace scan_bench;

constexpr int kPhpCode = 641;  // inside a "<?php" block opened in markup text

std::vector<std::string> PhpFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/php", error))
        if (entry.is_regular_file() && entry.path().extension() == ".php") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The best of three rounds of token_get_all over the files in seconds, or a negative value when
// php did not run.
double PhpTokenizerSeconds(const std::vector<std::string>& files) {
    std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/data/web/php_token_extents.php";
    std::string command = "php '" + script.string() + "' -time";
    for (const std::string& file : files) command += " '" + file + "'";
    command += " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
    if (pclose(pipe) != 0) return -1;
    return seconds;
}

struct LongLine {
    const char* name;
    int state;
    std::function<std::string(std::size_t)> make;
};

}  // namespace

int main() {
    std::vector<std::string> files = PhpFiles();
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    for (const std::string& file : files) AppendFileLines(file, lines, bytes);
    double megabytes = bytes / 1e6;
    std::printf("PHP library code of /usr/share/php: %zu files, %zu lines, %.1f MB\n", files.size(), lines.size(),
                megabytes);

    long sink = 0;
    std::unique_ptr<TextScanner> php(lx_web::CreateTextScanner("PHP"));
    std::printf("  %-40s %8.1f MB/s\n", "peer: byte walk", megabytes / Best([&] { sink += WalkAll(lines); }));
    std::printf("  %-40s %8.1f MB/s\n", "PHP page scanner", megabytes / Best([&] { sink += ScanAll(*php, lines); }));
    double tokenizer = PhpTokenizerSeconds(files);
    if (tokenizer > 0)
        std::printf("  %-40s %8.1f MB/s\n", "peer: php token_get_all (via popen)", megabytes / tokenizer);
    else
        std::printf("  %-40s %8s\n", "peer: php token_get_all (via popen)", "no php");

    const LongLine longLines[] = {
        {"PHP code", kPhpCode, [](std::size_t n) { return Repeat("$a[$i] = strlen($s) + 0x1F; /* c */ ", n); }},
        {"unclosed double-quoted string", kPhpCode, [](std::size_t n) { return "\"" + Repeat("a\\\"$x ", n - 1); }},
        {"here-document text", kPhpCode + 10,
         [](std::size_t n) { return Repeat("text $name ?> <b>", n); }},
        {"here-document terminator-like", kPhpCode + 10, [](std::size_t n) { return Repeat("EOT", n); }},
        {"run of '<<<'", kPhpCode, [](std::size_t n) { return Repeat("<<<", n); }},
    };
    std::printf("one long line: microseconds at 16, 32 and 64 KB, then time(2n)/time(n)\n");
    for (const LongLine& longLine : longLines) {
        double t[3];
        for (int i = 0; i < 3; ++i) {
            std::vector<std::string> one = {longLine.make(std::size_t{16384} << i)};
            // A fresh scanner per length, so the here-document state has its key as a page would.
            std::unique_ptr<TextScanner> scanner(lx_web::CreateTextScanner("PHP"));
            if (longLine.state != kPhpCode) ScanAll(*scanner, {"<?php $a = <<<EOT"});
            t[i] = Best([&] { sink += ScanAll(*scanner, one, longLine.state); }, 5);
        }
        std::printf("  %-32s %9.1f %9.1f %9.1f   %.2f %.2f\n", longLine.name, t[0] * 1e6, t[1] * 1e6, t[2] * 1e6,
                    t[1] / t[0], t[2] / t[1]);
    }
    std::printf("(checksum %ld)\n", sink);
    return 0;
}
