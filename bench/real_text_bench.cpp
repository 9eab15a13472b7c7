// The core on real Japanese text beside its peers, in one run: opening (detection, records,
// layout at 80 columns) beside iconv, the memory per loaded line on the 64-bit and 32-bit
// record layouts, the slow readers beside iconv, a jump to a random line and 50 rows beside a
// vector, and sorting all lines beside sort(1) with the order compared. Each time is the best
// of three runs (five for a reader), ours and the peers' taken by turns.
// Usage: real_text_bench [MIB | LINESl]   (100 MiB by default; "1000000l" for a line count)
#include "base/ShowMessage.h"
#include "bench/InChild.h"
#include "bench/RealText.h"
#include "document/EditorDoc.h"
#include "document/SearchState.h"
#include "document/commands/LineSortCommand.h"
#include "document/kanji/LineReaderFactory.h"
#include "settings/OptionVariables.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

using namespace real_text;

namespace {

int AnswerOk(const char*, unsigned) { return mb::kIdOk; }

// Every figure, ours and the peers', is the best of this many runs; a reader's run is short.
constexpr int kRuns = 3;
constexpr int kReaderRuns = 5;

struct DocFigures {
    double open = 0;
    long peakKb = 0;
    int lines = 0;
    int rows = 0;
    int heapTexts = 0;
    double perLine64 = 0;
    double perLine32 = 0;
    double jumpMean = 0;
    double jumpP99 = 0;
    double jumpMax = 0;
    double sort = 0;
};

// Bytes of the line store per line on a layout: records with their pool blocks, the block text,
// own heap texts (with an allocator's 16 bytes), the checkpoint index.
double StoreBytesPerLine(const TxEditorDoc& doc, double recordSize, double pointerSize, double blockText,
                         double heapText) {
    const double pool = doc.PoolBlockCount() * (TxLineList::kRecordsPerBlock * recordSize + pointerSize);
    const double index = doc.LineCount() / static_cast<double>(TxLineIndex::kSpanLines) * (pointerSize + 12);
    return (pool + blockText + heapText + index) / doc.LineCount();
}

// A jump: the first row of a random line, then the text of 50 rows from there.
void MeasureJumps(TxEditorDoc& doc, DocFigures& figures) {
    std::mt19937 random(31);
    constexpr int kJumps = 2000;
    std::vector<double> times;
    long sum = 0;
    for (int i = 0; i < kJumps; ++i) {
        const int target = static_cast<int>(random() % static_cast<unsigned>(doc.LineCount()));
        const Clock::time_point start = Clock::now();
        const int row = doc.LineToRow(target);
        for (int k = 0; k < 50 && row + k < doc.RowCount(); ++k) {
            int inLine = 0;
            TxTextLine* line = doc.GetLineByRow(row + k, &inLine);
            int length = 0;
            doc.GetRowText(line, inLine, &length);
            sum += length;
        }
        times.push_back(Seconds(start));
    }
    double total = 0;
    for (double t : times) total += t;
    std::sort(times.begin(), times.end());
    figures.jumpMean = total / kJumps;
    // The slowest 1% on a shared machine are mostly the scheduler's; both are shown.
    figures.jumpP99 = times[kJumps * 99 / 100];
    figures.jumpMax = times.back();
    if (sum == 42) std::printf(" ");
}

// Opens (and, for the Shift JIS file, jumps and sorts) in a child, so each peak is its own.
DocFigures MeasureDocument(const std::string& path, const std::string& sortedPath) {
    return MeasureInChild<DocFigures>(path.c_str(), [&](DocFigures& figures) {
        TxEditorDoc doc;
        Clock::time_point start = Clock::now();
        if (!doc.OnOpenDocument(path)) return false;
        doc.Relayout(0, 80);
        figures.open = Seconds(start);
        figures.peakKb = PeakKilobytes();
        figures.lines = doc.LineCount();
        figures.rows = doc.RowCount();
        double blockText = 0, heapText = 0;
        for (TxTextLine* line = doc.Head(); line; line = line->next) {
            if (line->IsBlockText()) blockText += line->length;
            if (!line->IsInline() && !line->IsBlockText()) {
                ++figures.heapTexts;
                heapText += line->CapacityBytes() + 16;
            }
        }
        figures.perLine64 = StoreBytesPerLine(doc, 32, 8, blockText, heapText);
        figures.perLine32 = StoreBytesPerLine(doc, 20, 4, blockText, heapText);
        if (!sortedPath.empty()) {
            MeasureJumps(doc, figures);
            g_searchCase = 0;
            start = Clock::now();
            // The last line is the empty one after the final CR LF.
            doc.ExecuteCommand(new TxEditorLineSortCommand(0, doc.LineCount() - 2, 1, 1), nullptr);
            figures.sort = Seconds(start);
            if (!doc.OnSaveDocument(sortedPath)) return false;
        }
        return true;
    });
}

// The faster of two runs' figures, each figure on its own; what is counted is the same in both.
DocFigures Faster(DocFigures best, const DocFigures& run) {
    best.open = std::min(best.open, run.open);
    best.peakKb = std::min(best.peakKb, run.peakKb);
    best.jumpMean = std::min(best.jumpMean, run.jumpMean);
    best.jumpP99 = std::min(best.jumpP99, run.jumpP99);
    best.jumpMax = std::min(best.jumpMax, run.jumpMax);
    best.sort = std::min(best.sort, run.sort);
    return best;
}

class CountingSink : public TxLineSink {
public:
    void AcceptLine(const char*, std::size_t length, LineEnd, unsigned) override { bytes += length; }
    std::size_t bytes = 0;
};

double TimeReader(KanjiCode code, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) std::exit(1);
    const Clock::time_point start = Clock::now();
    TxFileByteSource source(file);
    TxBlockInput input(source);
    auto reader = CreateLineReader(code, input, nullptr);
    CountingSink sink;
    while (reader->ReadLine(sink) != kLineEndNone) {
    }
    const double seconds = Seconds(start);
    std::fclose(file);
    return seconds;
}

// Our reader's text with CR LF line ends, to set beside iconv's conversion of the same file.
std::string ReadAsSjis(KanjiCode code, const std::string& path) {
    class Collect : public TxLineSink {
    public:
        void AcceptLine(const char* text, std::size_t length, LineEnd end, unsigned) override {
            out.append(text, length);
            if (end != kLineEndNone) out += "\r\n";
        }
        std::string out;
    };
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) std::exit(1);
    TxFileByteSource source(file);
    TxBlockInput input(source);
    auto reader = CreateLineReader(code, input, nullptr);
    Collect sink;
    while (reader->ReadLine(sink) != kLineEndNone) {
    }
    std::fclose(file);
    return sink.out;
}

// Lines where two texts differ, with the first of them.
std::string CompareLines(const std::string& ours, const std::string& theirs) {
    std::size_t at = 0, line = 0, differing = 0, first = 0;
    std::size_t ourAt = 0;
    while (at < theirs.size() || ourAt < ours.size()) {
        std::size_t end = theirs.find('\n', at);
        std::size_t ourEnd = ours.find('\n', ourAt);
        if (end == std::string::npos) end = theirs.size();
        if (ourEnd == std::string::npos) ourEnd = ours.size();
        if (theirs.compare(at, end - at, ours, ourAt, ourEnd - ourAt) != 0 && differing++ == 0) first = line + 1;
        at = end + 1;
        ourAt = ourEnd + 1;
        ++line;
    }
    if (differing == 0) return "identical";
    return std::to_string(differing) + " of " + std::to_string(line) + " lines differ, the first is " +
           std::to_string(first);
}

// Each jump of the peer: a line of a vector of its lines, then the next 50; the mean and the
// slowest, timed one by one as ours are, so the slowest shows what the machine adds to any jump.
struct VectorJumps {
    double mean = 0;
    double max = 0;
};

VectorJumps TimeVectorJumps(const std::string& text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = text.find('\n', at);
        if (next == std::string::npos) next = text.size();
        lines.emplace_back(text.data() + at, next - at);
        at = next + 1;
    }
    std::mt19937 random(31);
    constexpr int kJumps = 2000;
    std::size_t sum = 0;
    VectorJumps jumps;
    for (int i = 0; i < kJumps; ++i) {
        const std::size_t target = random() % lines.size();
        const Clock::time_point start = Clock::now();
        for (std::size_t k = target; k < target + 50 && k < lines.size(); ++k) sum += lines[k].size();
        const double seconds = Seconds(start);
        jumps.mean += seconds / kJumps;
        jumps.max = std::max(jumps.max, seconds);
    }
    if (sum == 42) std::printf(" ");
    return jumps;
}

std::size_t FileSize(const std::string& path) { return static_cast<std::size_t>(std::filesystem::file_size(path)); }

}  // namespace

int main(int argc, char** argv) {
    SetMessagePresenter(AnswerOk);
    g_optOpenWarnings = 0;
    std::size_t mib = 100, lines = 0;
    if (argc > 1) {
        const std::string arg = argv[1];
        if (!arg.empty() && arg.back() == 'l') lines = std::stoul(arg);
        else mib = std::stoul(arg);
    }
    const std::string dir = (std::filesystem::temp_directory_path() / "velin-real-text-bench").string();
    std::filesystem::create_directories(dir);
    const std::string sjis = dir + "/text.sjis";
    const std::string catalogues = CatalogueText(dir);
    WriteFixture(catalogues, sjis, mib << 20, lines);
    WaitForWriteBack();
    const std::size_t size = FileSize(sjis);
    const double mb = Megabytes(size);

    // Ours and the peers by turns, the best of each: a slow spell of the machine falls on all.
    const std::string sorted = dir + "/sorted.ours";
    const std::string theirs = dir + "/sorted.sort";
    DocFigures doc = MeasureDocument(sjis, sorted);
    double iconv = TimeCommand("iconv -f CP932 -t UTF-8 " + sjis + " > /dev/null");
    double sortFold = TimeCommand("LC_ALL=C sort -s -f --parallel=1 " + sjis + " > " + theirs);
    double sortC = TimeCommand("LC_ALL=C sort --parallel=1 " + sjis + " > /dev/null");
    for (int run = 1; run < kRuns; ++run) {
        doc = Faster(doc, MeasureDocument(sjis, sorted));
        iconv = std::min(iconv, TimeCommand("iconv -f CP932 -t UTF-8 " + sjis + " > /dev/null"));
        sortFold = std::min(sortFold, TimeCommand("LC_ALL=C sort -s -f --parallel=1 " + sjis + " > " + theirs));
        sortC = std::min(sortC, TimeCommand("LC_ALL=C sort --parallel=1 " + sjis + " > /dev/null"));
    }
    std::printf("real text: %.1f MB, %d lines of %.1f bytes, %d rows at 80 columns\n", mb, doc.lines,
                static_cast<double>(size) / doc.lines, doc.rows);
    std::printf("open Shift JIS  %7.1f MB/s   iconv CP932->UTF-8 %7.1f MB/s   ratio %.2f   peak memory %.2f x the file\n",
                mb / doc.open, mb / iconv, iconv / doc.open, doc.peakKb * 1024.0 / static_cast<double>(size));
    std::printf("line store      %.1f bytes/line on x86_64 (32-byte records), %.1f on i686 (20-byte records); "
                "%d lines with a heap block of their own\n", doc.perLine64, doc.perLine32, doc.heapTexts);

    struct Reader {
        const char* name;
        KanjiCode code;
        const char* iconvName;
    };
    const Reader readers[] = {{"EUC-JP", kKanjiCodeEuc, "EUC-JP"},
                              {"JIS", kKanjiCodeJis, "ISO-2022-JP"},
                              {"UTF-8", kKanjiCodeUtf8N, "UTF-8"},
                              {"UTF-16 LE", kKanjiCodeUnicodeLe, "UTF-16LE"},
                              {"UTF-7", kKanjiCodeUtf7, "UTF-7"}};
    std::printf("%-10s %10s %10s %7s   (MB/s of Shift JIS text)\n", "reader", "ours", "iconv", "ratio");
    const std::string sample = dir + "/sample.sjis";
    WriteFixture(catalogues, sample, 1, 0);
    for (const Reader& r : readers) {
        const std::string path = dir + "/sample." + r.iconvName;
        TimeCommand("iconv -c -f CP932 -t " + std::string(r.iconvName) + " " + sample + " > " + path);
        TimeCommand("iconv -f " + std::string(r.iconvName) + " -t CP932 " + path + " > " + path + ".back");
        std::printf("%-10s on one pass of the catalogues, beside iconv's text: %s\n", r.name,
                    CompareLines(ReadAsSjis(r.code, path), ReadWhole(path + ".back")).c_str());
    }
    for (const Reader& r : readers) {
        const std::string path = dir + "/text." + r.iconvName;
        TimeCommand("iconv -c -f CP932 -t " + std::string(r.iconvName) + " " + sjis + " > " + path);
        WaitForWriteBack();
        const std::string back = "iconv -f " + std::string(r.iconvName) + " -t CP932 " + path + " > /dev/null";
        double ours = TimeReader(r.code, path);
        double peer = TimeCommand(back);
        for (int run = 1; run < kReaderRuns; ++run) {
            ours = std::min(ours, TimeReader(r.code, path));
            peer = std::min(peer, TimeCommand(back));
        }
        std::printf("%-10s %10.1f %10.1f %7.2f\n", r.name, mb / ours, mb / peer, peer / ours);
        if (r.code == kKanjiCodeEuc) {
            DocFigures euc = MeasureDocument(path, "");
            double peerAgain = TimeCommand(back);
            for (int run = 1; run < kRuns; ++run) {
                euc = Faster(euc, MeasureDocument(path, ""));
                peerAgain = std::min(peerAgain, TimeCommand(back));
            }
            std::printf("open EUC-JP     %7.1f MB/s   iconv EUC-JP->CP932 %7.1f MB/s   ratio %.2f   peak memory %.2f x the file\n",
                        mb / euc.open, mb / peerAgain, peerAgain / euc.open,
                        euc.peakKb * 1024.0 / static_cast<double>(FileSize(path)));
        }
        std::filesystem::remove(path);
    }

    const std::string whole = ReadWhole(sjis);
    VectorJumps vector = TimeVectorJumps(whole);
    for (int i = 1; i < kRuns; ++i) {
        const VectorJumps run = TimeVectorJumps(whole);
        vector.mean = std::min(vector.mean, run.mean);
        vector.max = std::min(vector.max, run.max);
    }
    std::printf("jump + 50 rows  mean %.2f us  99%% within %.2f us  max %.2f us   a vector: mean %.3f us  max %.2f us   (%d lines)\n",
                doc.jumpMean * 1e6, doc.jumpP99 * 1e6, doc.jumpMax * 1e6, vector.mean * 1e6, vector.max * 1e6, doc.lines);

    // Ours keeps the empty last line after the final CR LF, at the end.
    // sort -f folds the trail bytes of double-byte characters too, as if they were letters
    // (the 66 of デ, 8366, sorts as 46), where the editor compares characters.
    std::printf("sort all lines  %.2f s   sort -s -f --parallel=1 %.2f s   LC_ALL=C sort %.2f s   ratio to -s -f %.2f\n",
                doc.sort, sortFold, sortC, sortFold / doc.sort);
    std::printf("                order beside sort -s -f: %s\n", CompareLines(ReadWhole(sorted), ReadWhole(theirs)).c_str());
    std::filesystem::remove_all(dir);
    return 0;
}
