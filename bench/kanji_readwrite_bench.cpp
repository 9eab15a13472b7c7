// Reading and writing each kanji code beside glibc's iconv on the same generated ~100 MB of
// Japanese text (as files on disk), and the detector's throughput; figures in MB/s of Shift JIS,
// each the best of three runs, ours and iconv's taken by turns.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/RealText.h"
#include "document/kanji/KanjiDetector.h"
#include "document/kanji/LineReaderFactory.h"
#include "document/kanji/LineReaderSjis.h"
#include "document/kanji/TextWriterFactory.h"

namespace {

using real_text::Clock;
using real_text::ReadWhole;
using real_text::Seconds;
using real_text::TimeCommand;
using real_text::WaitForWriteBack;

// Generates one Shift JIS text in memory, writes it to disk in six codes through the project's
// writers and reads those files back, with an iconv command timed after each of our runs.
// VectorSource hands the lines to a writer and CountingSink adds up what a reader delivers, so no
// text is stored while reading. The read runs need the files that the write runs left, and the
// detection part needs the Shift JIS, EUC and UTF-8 ones still on disk. Everything lives in one
// temporary directory, removed at the end.
constexpr int kRuns = 3;

// Japanese prose with ASCII words in lines of 20-100 pieces, CR LF; only characters that every
// code here (ISO-2022-JP included) can hold.
std::vector<std::string> MakeLines(std::size_t size) {
    static const char* const pieces[] = {
        "の", "に", "は", "を", "た", "が", "で", "て", "と", "し", "れ", "さ", "ある", "いる", "する", "こと",
        "東京", "日本", "表示", "機能", "検索", "文字", "漢字", "変換", "能力", "予定", "会社", "東京都",
        "テスト", "データ", "ファイル", "エディタ", "サーバー", "ソフト", "ウィンドウ", "、", "。", "「", "」",
        "（", "）", "ー", "　", "1", "2024", "年", "月", "日", "text", "error", "file", "search", " ", "a+b", "x"};
    constexpr int kPieces = sizeof pieces / sizeof pieces[0];
    // The seed is fixed, so each start of the program measures the same text.
    std::mt19937 random(12345);
    std::vector<std::string> lines;
    std::size_t total = 0;
    while (total < size) {
        std::string line;
        // This gives 20 to 99 pieces, not characters: ウィンドウ alone adds five characters.
        const int count = 20 + static_cast<int>(random() % 80);
        for (int i = 0; i < count; ++i) line += pieces[random() % kPieces];
        // The 2 stands for the CR LF that the strings themselves do not hold, so size limits the
        // file's length rather than the text's. The last line may run past it.
        total += line.size() + 2;
        lines.push_back(std::move(line));
    }
    return lines;
}

class VectorSource : public TxLineSource {
public:
    // Only a reference is kept, so the vector must outlive the source.
    explicit VectorSource(const std::vector<std::string>& lines) : lines_(lines) {}
    bool NextLine(const char*& text, std::size_t& length, LineEnd& end) override {
        if (next_ == lines_.size()) return false;
        text = lines_[next_].data();
        length = lines_[next_].size();
        // Steps on and tests in one go. Of three lines the first two get CR LF; for the third
        // next_ becomes 3, so it gets no line end and the file does not finish with CR LF.
        end = ++next_ == lines_.size() ? kLineEndNone : kLineEndCrLf;
        return true;
    }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

class CountingSink : public TxLineSink {
public:
    void AcceptLine(const char*, std::size_t length, LineEnd, unsigned) override { bytes += length; }
    std::size_t bytes = 0;
};

bool WriteFile(const std::vector<std::string>& lines, KanjiCode code, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    TxFileByteTarget target(file);
    TextWriterOptions options;
    options.utf7EncodeBackslashTilde = true;
    auto writer = CreateTextWriter(code, target, options);
    VectorSource source(lines);
    const bool ok = writer->WriteLines(source);
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // too, since buffered bytes may fail to reach the disk only at that point.
    return std::fclose(file) == 0 && ok;
}

// Returns the bytes of text without line ends, or 0 when the file cannot be opened. A detector is
// optional and stays the caller's.
std::size_t ReadFile(KanjiCode code, const std::string& path, TxKanjiDetector* detector = nullptr) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    TxFileByteSource source(file);
    TxBlockInput input(source);
    auto reader = CreateLineReader(code, input, detector);
    CountingSink sink;
    // The line without a line end is the last one, so the loop ends after it; the counting happens
    // in the sink during the call.
    while (reader->ReadLine(sink) != kLineEndNone) {
    }
    std::fclose(file);
    return sink.bytes;
}

struct Code {
    const char* name;
    KanjiCode code;
    const char* iconvName;
};

}  // namespace

int main() {
    const std::string dir = (std::filesystem::temp_directory_path() / "velin-kanji-bench").string();
    std::filesystem::create_directories(dir);
    const std::vector<std::string> lines = MakeLines(100u << 20);
    const std::string sjisPath = dir + "/text.sjis";
    WriteFile(lines, kKanjiCodeSjis, sjisPath);
    // The Shift JIS size is the yardstick for every code in the table, so a UTF-16 file gets no
    // higher figure for its extra bytes.
    const double mb = static_cast<double>(std::filesystem::file_size(sjisPath)) / (1 << 20);
    std::printf("%.1f MB of Shift JIS text, %zu lines; MB/s of Shift JIS text, ratio = ours / iconv\n", mb, lines.size());
    std::printf("%-10s %12s %12s %7s %12s %12s %7s\n", "code", "write", "iconv", "ratio", "read", "iconv", "ratio");

    // The name is also the file extension, and the detection loop below picks entries by index, so
    // the order matters.
    const Code codes[] = {{"SJIS", kKanjiCodeSjis, "CP932"},      {"EUC", kKanjiCodeEuc, "EUC-JP"},
                          {"JIS", kKanjiCodeJis, "ISO-2022-JP"},  {"UTF-8", kKanjiCodeUtf8N, "UTF-8"},
                          {"UTF-16LE", kKanjiCodeUnicodeLe, "UTF-16"}, {"UTF-7", kKanjiCodeUtf7, "UTF-7"}};
    for (const Code& c : codes) {
        const std::string ours = dir + "/ours." + c.name;
        const std::string theirs = dir + "/iconv." + c.name;
        double write = 0, iconvWrite = 0, read = 0, iconvRead = 0;
        std::size_t bytes = 0;
        for (int run = 0; run < kRuns; ++run) {
            Clock::time_point start = Clock::now();
            WriteFile(lines, c.code, ours);
            const double ourWrite = Seconds(start);
            const double theirWrite =
                TimeCommand("iconv -f CP932 -t " + std::string(c.iconvName) + " " + sjisPath + " > " + theirs);
            // The first run sets the value; a minimum against the initial 0 would stay 0.
            write = run == 0 ? ourWrite : std::min(write, ourWrite);
            iconvWrite = run == 0 ? theirWrite : std::min(iconvWrite, theirWrite);
        }
        WaitForWriteBack();
        for (int run = 0; run < kRuns; ++run) {
            Clock::time_point start = Clock::now();
            bytes = ReadFile(c.code, ours);
            const double ourRead = Seconds(start);
            // iconv reads the file our writer made, so both readers get the same bytes.
            const double theirRead = TimeCommand("iconv -f " + std::string(c.iconvName) + " -t CP932 " + ours + " > /dev/null");
            read = run == 0 ? ourRead : std::min(read, ourRead);
            iconvRead = run == 0 ? theirRead : std::min(iconvRead, theirRead);
        }
        // The ratios divide times, so iconv's stands on top: 1.0 s against our 0.5 s prints 2.00.
        // The last argument checks the read: lines of 10, 20 and 30 bytes make a file of 64, and
        // 60 counted plus 2 * 2 for the line ends gives 64 again.
        std::printf("%-10s %12.1f %12.1f %7.2f %12.1f %12.1f %7.2f%s\n", c.name, mb / write, mb / iconvWrite,
                    iconvWrite / write, mb / read, mb / iconvRead, iconvRead / read,
                    bytes + 2 * (lines.size() - 1) == std::filesystem::file_size(sjisPath) ? "" : "  (text size differs!)");
        std::filesystem::remove(theirs);
        // The three files spared here are the codes that the detection loop goes through; a code
        // added there must be spared here as well.
        if (c.code != kKanjiCodeSjis && c.code != kKanjiCodeEuc && c.code != kKanjiCodeUtf8N) std::filesystem::remove(ours);
    }

    std::printf("\ndetection     MB/s of the file\n");
    for (const Code& c : {codes[0], codes[1], codes[3]}) {
        const std::string path = c.code == kKanjiCodeSjis ? sjisPath : dir + "/ours." + c.name;
        // Loaded before the clock starts, so the feed figure holds no disk time, while the
        // reader's figure below includes reading the file.
        const std::string bytes = ReadWhole(path);
        Clock::time_point start = Clock::now();
        TxKanjiDetector detector;
        detector.Feed(bytes.data(), bytes.size());
        const KanjiCode decided = detector.DecideKanjiCode(true);
        const double feed = Seconds(start);
        start = Clock::now();
        TxKanjiDetector readerDetector;
        ReadFile(kKanjiCodeAuto, path, &readerDetector);
        const double viaReader = Seconds(start);
        // Here the size is that of the file in its own code, unlike in the table above.
        const double size = static_cast<double>(bytes.size()) / (1 << 20);
        std::printf("%-10s feed %8.1f   Shift JIS reader feeding it %8.1f   decided %d\n", c.name, size / feed,
                    size / viaReader, decided);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
