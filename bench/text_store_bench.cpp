// Line store and layout speed on 1,000,000 lines of generated Japanese text, beside a vector of strings.
#include "document/EditorDoc.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Lines of kanji, kana, punctuation and some ASCII, about 100 bytes each on average.
std::string GenerateText(int lines) {
    const char* pieces[] = {"日本語の", "文章を", "表示する", "ために", "。", "、", "「引用」", "ｶﾀｶﾅ", "text ",
                            "wrap", "漢字", "かな", "カナ", "\t", "123 "};
    std::string text;
    unsigned seed = 12345;
    for (int i = 0; i < lines; ++i) {
        // The generator relies on unsigned arithmetic wrapping round, which is well defined, so
        // each run gets the same text. The low bits of such a generator repeat quickly, which is
        // why the draws below shift them away first.
        seed = seed * 1103515245 + 12345;
        int target = 20 + (seed >> 8) % 161;  // 20..180 bytes
        int length = 0;
        // Pieces are added whole, so a line may end a few bytes past its target but never short of
        // it.
        while (length < target) {
            seed = seed * 1103515245 + 12345;
            // The 15 must equal the number of entries in pieces: a larger value would read past
            // the array, a smaller one would leave entries unused.
            const char* piece = pieces[(seed >> 10) % 15];
            text += piece;
            length += static_cast<int>(std::strlen(piece));
        }
        text += '\n';
    }
    return text;
}

}  // namespace

int main() {
    const int kLines = 1000000;
    std::string text = GenerateText(kLines);
    std::printf("text: %d lines, %.1f MB\n", kLines, text.size() / 1e6);

    // Load, the way a line reader hands lines over.
    auto t = std::chrono::steady_clock::now();
    // The document is created after the clock starts, so its construction counts towards the load
    // time.
    TxEditorDoc doc;
    const char* p = text.data();
    const char* end = p + text.size();
    int heapTexts = 0;
    long long heapBytes = 0;
    for (int i = 0; p < end; ++i) {
        // GenerateText ends every line with a line break, so the search always finds one and nl
        // needs no null check.
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
        int n = static_cast<int>(nl - p);
        TxTextLine* line = i == 0 ? doc.Head() : doc.InsertLine(doc.LineCount());
        std::memcpy(line->SetLength(n), p, n);
        line->SetTerminator(kLineEndLf);
        // Only a text kept outside its record has an allocation of its own. These are added up
        // separately because the pool figure below covers just the records.
        if (!line->IsInline()) {
            ++heapTexts;
            heapBytes += line->CapacityBytes();
        }
        p = nl + 1;
    }
    double storeLoad = Seconds(t);
    // Each block is counted as its full set of records plus one pointer, so unused records in the
    // last block are included.
    long long poolBytes = static_cast<long long>(doc.PoolBlockCount()) * (TxLineList::kRecordsPerBlock * sizeof(TxTextLine) + sizeof(void*));

    t = std::chrono::steady_clock::now();
    std::vector<std::string> peer;
    long long peerHeap = 0;
    for (p = text.data(); p < end;) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
        peer.emplace_back(p, nl - p);
        // In libstdc++ a string holds up to 15 characters within itself. A larger capacity means a
        // heap buffer, with one more byte for the terminating null.
        if (peer.back().capacity() > 15) peerHeap += peer.back().capacity() + 1;
        p = nl + 1;
    }
    double peerLoad = Seconds(t);
    // Capacity is used instead of size because the vector grows ahead of need: with doubling,
    // 1,000,000 strings sit in 1,048,576 slots, and the spare ones take memory too.
    long long peerBytes = static_cast<long long>(peer.capacity()) * sizeof(std::string) + peerHeap;

    // Overhead is all memory held minus the text itself. The line breaks, one per line, are taken
    // off the text size because neither total counts them as text.
    std::printf("load:        store %.3f s (%d records, %d pool blocks + %d text allocations, %.1f bytes/line overhead)\n",
                storeLoad, doc.LineCount(), doc.PoolBlockCount(), heapTexts,
                (poolBytes + heapBytes - static_cast<double>(text.size() - kLines)) / kLines);
    std::printf("             vector<string> %.3f s (%.1f bytes/line overhead)\n", peerLoad,
                (peerBytes - static_cast<double>(text.size() - kLines)) / kLines);

    // The lengths read below are summed and printed at the end, so the lookup loops can't be
    // optimized away.
    long long sum = 0;
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < kLines; ++i) sum += doc.GetLine(i)->length;
    double seqStore = Seconds(t);
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < kLines; ++i) sum += static_cast<long long>(peer[i].size());
    double seqPeer = Seconds(t);
    std::printf("GetLine seq: store %.1f ns/line, vector %.1f ns/line\n", seqStore * 1e9 / kLines, seqPeer * 1e9 / kLines);

    // Far fewer lookups than in the sequential pass, so the result is given in microseconds per
    // access rather than nanoseconds.
    const int kScattered = 2000;
    unsigned seed = 777;
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < kScattered; ++i) {
        seed = seed * 1103515245 + 12345;
        sum += doc.GetLine(static_cast<int>(seed % kLines))->length;
    }
    double scatStore = Seconds(t);
    // Going back to the same seed replays the same line numbers, so the vector is asked for
    // exactly the lines the store was.
    seed = 777;
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < kScattered; ++i) {
        seed = seed * 1103515245 + 12345;
        sum += static_cast<long long>(peer[seed % kLines].size());
    }
    double scatPeer = Seconds(t);
    std::printf("GetLine scattered: store %.1f us/access, vector %.3f us/access\n", scatStore * 1e6 / kScattered,
                scatPeer * 1e6 / kScattered);

    t = std::chrono::steady_clock::now();
    doc.Relayout(layout_flags::kHangLineStart | layout_flags::kPushLineEnd | layout_flags::kWordWrap, 80);
    double relayout = Seconds(t);
    t = std::chrono::steady_clock::now();
    long long breaks = 0;
    // Stepping p past each break found lets the search go on from there. After the last break p
    // equals end, the length is 0 and memchr returns null, which ends the loop.
    for (p = text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p) ++breaks;
    double scan = Seconds(t);
    std::printf("relayout 80: store %.3f s (%d rows), memchr over the bytes %.3f s (%lld breaks)\n", relayout,
                doc.RowCount(), scan, breaks);
    std::printf("(checksum %lld)\n", sum);
    return 0;
}
