// Speed of the Perl scanner over the Perl modules Debian installs, beside a plain walk over the same
// lines, and of the Perl indenter over the same lines.
#include "bench/ScanBench.h"
#include "plugins/common/PluginEntry.h"
#include "plugins/perl5/PerlIndenter.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace scan_bench;

// Lines stay grouped by file, so the scanner and the indenter can start afresh at each one. The
// byte and line totals serve the printed rates and the input summary.
struct Corpus {
    std::vector<std::vector<std::string>> files;
    std::size_t bytes = 0;
    std::size_t lines = 0;
};

// Reads every .pm and .pl file below the listed roots into memory, so disk speed stays out of the
// later timings.
Corpus PerlCorpus() {
    Corpus corpus;
    const char* roots[] = {"/usr/share/perl", "/usr/share/perl5", "/usr/lib/x86_64-linux-gnu/perl",
                           "/usr/lib/x86_64-linux-gnu/perl-base", "/usr/lib/x86_64-linux-gnu/perl5"};
    for (const char* root : roots) {
        // The error code is new for each root: a missing or unreadable directory ends only its own
        // loop, and the next root is still tried.
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(root, error), end;
        for (; !error && it != end; it.increment(error)) {
            std::string extension = it->path().extension().string();
            if (!it->is_regular_file() || (extension != ".pm" && extension != ".pl")) continue;
            std::vector<std::string> lines;
            AppendFileLines(it->path(), lines, corpus.bytes);
            corpus.lines += lines.size();
            corpus.files.push_back(std::move(lines));
        }
    }
    return corpus;
}

// Scans every file from its first line; returns the token count.
long ScanCorpus(TextScanner& scanner, const Corpus& corpus) {
    long tokens = 0;
    for (const auto& file : corpus.files) tokens += ScanAll(scanner, file);
    return tokens;
}

// The baseline visits the same lines in the same file order as ScanCorpus, so the two rates can be
// compared directly.
long WalkCorpus(const Corpus& corpus) {
    long sum = 0;
    for (const auto& file : corpus.files) sum += WalkAll(file);
    return sum;
}

// Every line of every file through the indenter, primed once per file.
long IndentAll(Indenter& indenter, const Corpus& corpus) {
    long sum = 0;
    for (const auto& file : corpus.files) {
        // Init runs per file, so the analysis of one module doesn't start from where the previous
        // one ended. Its cost is part of the measured time.
        indenter.Init(1, 8, nullptr);
        for (const std::string& line : file) sum += indenter.AnalyzeLine(line.data(), static_cast<int>(line.size()));
    }
    return sum;
}

}  // namespace

int main() {
    Corpus corpus = PerlCorpus();
    double megabytes = corpus.bytes / 1e6;
    std::printf("input: %zu files, %zu lines, %.1f MB of Perl modules\n", corpus.files.size(), corpus.lines, megabytes);
    // With no Perl modules installed there is nothing to measure, and the run ends with a failing
    // exit status before a rate is worked out from zero bytes.
    if (corpus.bytes == 0) return 1;
    // Each timed lambda adds its result here and the sum is printed at the end, so the compiler
    // can't drop the measured work as unused.
    long sink = 0;
    double walk = Best([&] { sink += WalkCorpus(corpus); });
    std::printf("%-28s %8.1f MB/s\n", "peer: byte walk", megabytes / walk);
    std::unique_ptr<TextScanner> scanner(lx_perl5::CreateTextScanner("Perl5"));
    double scan = Best([&] { sink += ScanCorpus(*scanner, corpus); });
    std::printf("%-28s %8.1f MB/s\n", "Perl scanner", megabytes / scan);
    // The indenter is given the scanner as a raw pointer. The scanner is declared first and so
    // destroyed last, which keeps that pointer valid for the indenter's whole life.
    std::unique_ptr<Indenter> indenter(CreatePerlIndenter(scanner.get()));
    double indent = Best([&] { sink += IndentAll(*indenter, corpus); });
    std::printf("%-28s %8.1f MB/s\n", "Perl indenter (every line)", megabytes / indent);

    // Each line is exactly 65000 bytes, opener included: "q{" plus 64998 braces, or one quote plus
    // 64999 backslashes. The times can therefore be compared with each other.
    const std::pair<const char*, std::string> longLines[] = {
        {"65000 x '('", std::string(65000, '(')},
        {"identifier", std::string(65000, 'a')},
        {"unclosed q{ nesting", "q{" + std::string(64998, '{')},
        {"unclosed pattern", "m/" + std::string(64998, '\\')},
        {"unclosed string", "\"" + std::string(64999, '\\')},
    };
    for (const auto& [name, line] : longLines) {
        // The vector is built outside the timed lambda, so copying the line isn't counted.
        std::vector<std::string> one = {line};
        double seconds = Best([&] { sink += ScanAll(*scanner, one); });
        std::printf("one 65000-byte line, %-24s %9.1f us\n", name, seconds * 1e6);
    }
    std::printf("(checksum %ld)\n", sink);
    return 0;
}
