// Keyword completion from a scanner holding 10000 keywords (the size of a large keyword file):
// the keywords that continue a prefix, prepared and sorted for the list, beside
// grep | sort over the same words. The counts must agree.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/CountedRun.h"
#include "document/EditorDoc.h"
#include "language/TextScanner.h"
#include "view/CompletionCandidates.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kRuns = 100;

// The fixed seed gives the same words on every run, and the set drops duplicates, so the loop goes
// on until count distinct words exist. A word has 3 to 14 characters: one letter, then 2 + (0 to
// 11) more. The first index stops at 26, so no word begins with an underscore or a digit.
std::set<std::string> MakeWords(std::size_t count) {
    std::mt19937 random(932);
    const char letters[] = "abcdefghijklmnopqrstuvwxyz_0123456789";
    std::set<std::string> words;
    while (words.size() < count) {
        std::string word(1, letters[random() % 26]);
        const int length = 2 + static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) word += letters[random() % 37];
        words.insert(word);
    }
    return words;
}

// Times gathering and preparing together and returns the mean of kRuns runs with the last run's
// count. raw starts empty in each run because PrepareCandidates is given it by move.
CountedRun RunOurs(TxEditorDoc& doc, TextScanner& scanner, const std::string& prefix) {
    std::size_t count = 0;
    const auto start = Clock::now();
    for (int run = 0; run < kRuns; ++run) {
        std::vector<std::string> raw;
        GatherKeywordCandidates(doc, &scanner, nullptr, prefix, kFirstLineState, raw);
        count = PrepareCandidates(std::move(raw), "\r\n").texts.size();
    }
    return {count, Seconds(start) / kRuns};
}

// One process run per figure, as a user of the peer would pay it.
CountedRun RunPeer(const std::string& path, const std::string& prefix) {
    // The dot after the prefix demands one more character, so a word equal to the prefix is not
    // counted. The prefix stands unescaped in the pattern and must hold no regex or quote
    // characters.
    return TimedPeerCount("LC_ALL=C grep '^" + prefix + ".' " + path + " | LC_ALL=C sort | wc -l", path + ".count");
}

}  // namespace

int main() {
    const std::set<std::string> words = MakeWords(10000);
    TextScanner scanner(nullptr);
    scanner.caseSensitive = 1;
    for (const std::string& word : words) scanner.AddKeyword(word.c_str(), 8);
    TxEditorDoc doc;

    const std::string dir = (std::filesystem::temp_directory_path() / "velin-keyword-bench").string();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/words.txt";
    {
        // The inner block closes the stream, so the whole list is written before grep reads it.
        std::ofstream file(path, std::ios::binary);
        for (const std::string& word : words) file << word << '\n';
    }
    std::printf("%zu keywords; ours: seconds per completion (mean of %d), peer: one grep | sort run\n",
                words.size(), kRuns);
    std::printf("%-8s %8s %8s %12s %10s\n", "prefix", "ours", "peer", "ours s", "peer s");
    // From broad to narrow: about 10000 / 26 = 385 words should begin with "a", about 10 with
    // "va", and perhaps none with "zz9".
    for (const char* prefix : {"a", "va", "q_", "zz9"}) {
        const CountedRun ours = RunOurs(doc, scanner, prefix);
        const CountedRun peer = RunPeer(path, prefix);
        std::printf("%-8s %8zu %8zu %12.6f %10.4f%s\n", prefix, ours.count, peer.count, ours.seconds, peer.seconds,
                    ours.count != peer.count ? "  (counts differ)" : "");
    }
    std::filesystem::remove_all(dir);
    return 0;
}
