// Word completion over ~100 MB of Shift JIS text with the caret in the middle and the widest
// reach (10000 rows above and below): the words of the document that continue the prefix,
// gathered by distance and cut to the word limit, beside grep -o | sort -u over the same lines.
// The counts of distinct words must agree when the limit cuts nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/CountedRun.h"
#include "document/EditorDoc.h"
#include "view/CompletionCandidates.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kReach = 10000;  // rows above and below: the "HowFar" maximum

// Identifiers, a few thousand of them beginning with "va", between Japanese prose; every ASCII
// word stands after a blank so that a trail byte never joins it.
std::string MakeText(std::size_t size) {
    static const char* const prose[] = {"の", "に", "は", "を", "こと", "東京", "表示", "機能", "検索",
                                        "文字", "漢字", "変換", "データ", "ファイル", "、", "。", "ー"};
    std::mt19937 random(932);
    std::vector<std::string> identifiers;
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int i = 0; i < 6000; ++i) {
        std::string word = i % 2 == 0 ? "va" : std::string(1, letters[random() % 26]) + letters[random() % 26];
        const int length = 2 + static_cast<int>(random() % 8);
        for (int k = 0; k < length; ++k) word += letters[random() % 36];
        identifiers.push_back(word);
    }
    identifiers.push_back("va");  // the prefix itself is never offered
    std::string text;
    text.reserve(size + 256);
    while (text.size() < size) {
        const int count = 4 + static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            if (random() % 3 == 0) {
                text += prose[random() % (sizeof prose / sizeof prose[0])];
            } else {
                text += ' ';
                text += identifiers[random() % identifiers.size()];
                text += ' ';
            }
        }
        text += "\r\n";
    }
    return text;
}

CountedRun RunOurs(TxEditorDoc& doc, int caretLine, int maxWords) {
    TxWordSearch search;
    search.wordStart = TxFilePos{caretLine, 0};
    search.prefix = "va";
    search.firstLine = caretLine - kReach;
    search.lastLine = caretLine + kReach;
    search.directions = 3;
    search.maxWords = maxWords;
    search.japanese = 1;
    const auto start = Clock::now();
    const std::map<std::string, int> words = CollectCompletionWords(doc, search);
    const std::vector<std::string> offered = NearestWords(words, maxWords);
    return {offered.size(), Seconds(start)};
}

// The peer reads only the lines ours may look at: they are cut out first, untimed.
CountedRun RunPeer(const std::string& path, int caretLine) {
    // sed counts lines from 1; the caret line holds only the prefix, which grep never takes.
    const int first = caretLine - kReach + 1, last = caretLine + kReach + 1;
    const std::string window = path + ".window", out = path + ".count";
    const std::string cut = "LC_ALL=C sed -n '" + std::to_string(first) + "," + std::to_string(last) + "p;" +
                            std::to_string(last) + "q' " + path + " > " + window;
    if (std::system(cut.c_str()) != 0) return {0, 0};
    return TimedPeerCount("LC_ALL=C grep -oE '\\bva[a-z0-9]+' " + window + " | LC_ALL=C sort -u | wc -l", out);
}

}  // namespace

int main() {
    std::string text = MakeText(100u << 20);
    // The caret line in the middle: the prefix alone, as typed.
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    const int caretLine = static_cast<int>(lines / 2);
    std::size_t at = 0;
    for (int i = 0; i < caretLine; ++i) at = text.find('\n', at) + 1;
    text.insert(at, "va\r\n");
    TxEditorDoc doc;
    TxFilePos end;
    doc.InsertText(TxFilePos{0, 0}, &end, static_cast<int>(text.size()), text.data());

    const std::string dir = (std::filesystem::temp_directory_path() / "velin-complete-bench").string();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/text.sjis";
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    std::printf("%.1f MB of Shift JIS text, %d lines, caret on line %d, %d rows each way, prefix \"va\"\n",
                text.size() / 1048576.0, doc.LineCount(), caretLine, kReach);
    std::printf("%-16s %8s %8s %10s %10s %7s\n", "limit", "ours", "peer", "ours s", "peer s", "ratio");
    const CountedRun peer = RunPeer(path, caretLine);
    for (int limit : {10000, 1000}) {
        const CountedRun ours = RunOurs(doc, caretLine, limit);
        std::printf("%-16s %8zu %8zu %10.3f %10.3f %7.2f%s\n", limit == 10000 ? "WordMenu 10000" : "WordMenu 1000",
                    ours.count, peer.count, ours.seconds, peer.seconds, ours.seconds / peer.seconds,
                    limit == 10000 && ours.count != peer.count ? "  (counts differ)" : "");
    }
    std::filesystem::remove_all(dir);
    return 0;
}
