// Opening (detect, read, line records, layout) and saving a 100 MB Shift JIS and a 100 MB EUC-JP
// file through the document, beside iconv and cat on the same files in the same run: MB/s,
// the ratio to each peer, and the peak memory of the open over the file's size.
#include "bench/InChild.h"
#include "bench/RealText.h"
#include "document/EditorDoc.h"
#include "document/kanji/KanjiConvert.h"
#include "settings/OptionVariables.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using real_text::Clock;
using real_text::Megabytes;
using real_text::Seconds;
using real_text::TimeCommand;

// 104857600 bytes, a lower bound: writing stops after the first block that reaches it.
constexpr std::size_t kFileSize = 100u << 20;

// Japanese prose with ASCII words, lines of 20-100 pieces ended by CR LF, written in blocks.
void WriteShiftJisFile(const std::string& path, bool asEuc) {
    static const char* const pieces[] = {"の", "に", "は", "を", "た", "が", "で", "て", "と", "こと", "東京",
                                         "日本", "表示", "機能", "検索", "文字", "漢字", "変換", "テスト",
                                         "データ", "ファイル", "エディタ", "、", "。", "「", "」", "ー", "　",
                                         "2024", "年", "text", "error", "file", " ", "a+b"};
    constexpr int kPieces = sizeof pieces / sizeof pieces[0];
    // Both encodings start from this seed, so the two files draw the same sequence of pieces.
    std::mt19937 random(12345);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::exit(1);
    std::size_t total = 0;
    std::string block, euc;
    while (total < kFileSize) {
        block.clear();
        // A block grows by whole lines until it holds at least 1 MiB, so no character is split
        // between two conversions.
        while (block.size() < (1u << 20)) {
            const int count = 20 + static_cast<int>(random() % 80);
            for (int i = 0; i < count; ++i) block += pieces[random() % kPieces];
            block += "\r\n";
        }
        if (asEuc) {
            cp932::ConversionReport report;
            // Makes room for two output bytes per input byte, then cuts the buffer to the length
            // SjisToEuc returns.
            euc.resize(block.size() * 2);
            euc.resize(kanji::SjisToEuc(block.data(), block.size(), &euc[0], report));
            std::fwrite(euc.data(), 1, euc.size(), file);
            // Counts the converted bytes, so the EUC-JP file reaches kFileSize by its own length
            // and not by that of its Shift JIS source.
            total += euc.size();
        } else {
            std::fwrite(block.data(), 1, block.size(), file);
            total += block.size();
        }
    }
    std::fclose(file);
}

std::size_t FileSize(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return static_cast<std::size_t>(size);
}

// Times in seconds, memory in KiB. The record crosses the pipe as raw bytes, so it must stay
// trivially copyable: a std::string member would stop the build in MeasureInChild.
struct Figures {
    double open = 0;
    double save = 0;
    long peakKb = 0;
};

// Opens and saves in one forked child. When either step returns false, the child exits without
// writing figures, the parent's read comes up short, and the whole benchmark ends with an error.
Figures MeasureDocument(const std::string& path, const std::string& savedPath) {
    return MeasureInChild<Figures>(path.c_str(), [&](Figures& figures) {
        TxEditorDoc doc;
        auto start = Clock::now();
        if (!doc.OnOpenDocument(path)) return false;
        // Inside the timed span, so the open figure includes the layout.
        doc.Relayout(0, 80);
        figures.open = Seconds(start);
        // Read before the save: the peak never falls again, so a later reading could include
        // memory that only saving needs.
        figures.peakKb = PeakKilobytes();
        start = Clock::now();
        if (!doc.OnSaveDocument(savedPath)) return false;
        figures.save = Seconds(start);
        return true;
    });
}

// Every ratio is the peer's seconds over ours, so above 1 means the document was faster: 0.50 s
// for iconv against 0.25 s for the open prints 2.00. iconvFrom is iconv's name for the file's
// encoding.
void Report(const char* name, const std::string& path, const char* iconvFrom) {
    const std::size_t size = FileSize(path);
    const double mb = Megabytes(size);
    const std::string saved = path + ".saved";
    const Figures figures = MeasureDocument(path, saved);
    // iconv's output is discarded, while cat below writes a real copy, as the save does.
    const double iconv = TimeCommand(std::string("iconv -f ") + iconvFrom + " -t UTF-8 " + path + " > /dev/null");
    const double cat = TimeCommand("cat " + path + " > " + path + ".cat");
    // cmp exits with 0 only when the files are identical, so a saved file that is missing or
    // differs prints DIFFER.
    const bool same = std::system(("cmp -s " + path + " " + saved).c_str()) == 0;
    std::printf("%s, %.1f MB:\n", name, mb);
    std::printf("  open  %7.1f MB/s  (%.2f s)   iconv %7.1f MB/s  cat %7.1f MB/s   open/iconv %.2f  open/cat %.2f\n",
                mb / figures.open, figures.open, mb / iconv, mb / cat, iconv / figures.open, cat / figures.open);
    std::printf("  save  %7.1f MB/s  (%.2f s)   save/iconv %.2f  save/cat %.2f   saved bytes %s\n",
                mb / figures.save, figures.save, iconv / figures.save, cat / figures.save,
                same ? "identical" : "DIFFER");
    // A peak of 204800 KiB prints as 200.0 MB, and for a file of 104857600 bytes as 2.00 x.
    std::printf("  peak memory %.1f MB = %.2f x the file\n", figures.peakKb / 1024.0,
                figures.peakKb * 1024.0 / static_cast<double>(size));
    std::remove(saved.c_str());
    std::remove((path + ".cat").c_str());
}

}  // namespace

int main() {
    // Set before Report forks, so that each measuring child inherits the value.
    g_optOpenWarnings = 0;
    const std::string sjis = "/tmp/velin-doc-load-bench.sjis";
    const std::string euc = "/tmp/velin-doc-load-bench.euc";
    WriteShiftJisFile(sjis, false);
    WriteShiftJisFile(euc, true);
    Report("Shift JIS", sjis, "SHIFT_JIS");
    Report("EUC-JP", euc, "EUC-JP");
    std::remove(sjis.c_str());
    std::remove(euc.c_str());
    return 0;
}
