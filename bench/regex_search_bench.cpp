// Search speed of the pattern engine beside Oniguruma (Shift JIS encoding) on the same generated
// 30 MB of Japanese Shift JIS text: every match of each pattern, counted, in MB/s.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "language/FuzzyFlags.h"
#include "language/Regex.h"

#ifdef VELIN_HAVE_ONIGURUMA
// Builds a Shift JIS corpus and counts all matches of a list of patterns in it, first with TxRegex
// and then, if VELIN_HAVE_ONIGURUMA is defined, with Oniguruma. Report runs both engines on one
// text and prints speeds and match counts side by side, so a difference in what they match shows
// next to the timing. Oniguruma has to be initialized before the first Report and ended after the
// last. The macro here renames the library's re_registers while its header is read, which keeps it
// apart from any other declaration of that name.
#define re_registers onig_re_registers
#include <oniguruma.h>
#undef re_registers
#endif

namespace {

// Japanese prose with some ASCII: kana, kanji (many with trail bytes that look like ASCII),
// katakana words, punctuation, numbers and English words, in lines of 20-100 characters.
std::string MakeCorpus(std::size_t size) {
    static const char* const pieces[] = {
        "の", "に", "は", "を", "た", "が", "で", "て", "と", "し", "れ", "さ", "ある", "いる", "する", "こと",
        "東京", "日本", "表示", "機能", "検索", "文字", "漢字", "変換", "能力", "予定", "会社", "東京都",
        "テスト", "データ", "ファイル", "エディタ", "サーバー", "ソフト", "ウィンドウ", "ｶﾞｲﾄﾞ", "ﾃｽﾄ",
        "、", "。", "「", "」", "（", "）", "ー", "　", "1", "2024", "年", "月", "日",
        "text", "error", "file", "search", " ", "value_1", "x"};
    constexpr int kPieces = sizeof pieces / sizeof pieces[0];
    std::mt19937 random(12345);
    std::string text;
    text.reserve(size + 256);
    while (text.size() < size) {
        // Counts pieces, 20 to 99 of them, so a line usually has more characters than this.
        int chars = 20 + static_cast<int>(random() % 80);
        for (int i = 0; i < chars; ++i) text += pieces[random() % kPieces];
        text += "\r\n";
    }
    return text;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Result {
    long matches = 0;
    double seconds = 0;
};

// Compiling is left out of the time. A pattern that does not compile gives a zero result.
Result RunOurs(const char* pattern, RegexFlags flags, const std::string& text, int rounds) {
    TxRegex re;
    if (!re.Compile(pattern, flags, 0)) {
        std::printf("compile failed: %s\n", pattern);
        return {};
    }
    Result result;
    auto start = std::chrono::steady_clock::now();
    const int length = static_cast<int>(text.size());
    for (int round = 0; round < rounds; ++round) {
        int offset = 0;
        // The offset may equal the length, so a match of nothing at the very end can still be
        // found.
        while (offset <= length) {
            const char* found = re.Search(text.data(), length, offset);
            if (!found) break;
            ++result.matches;
            int end = static_cast<int>(found - text.data()) + re.MatchLength();
            // Searching goes on where the match ended: 3 bytes found at 10 lead to 13. If the end
            // has not moved past the offset, as with an empty match right there, one byte is
            // skipped, or the loop would never finish.
            offset = end > offset ? end : offset + 1;
        }
        if (re.TooComplex()) std::printf("too complex: %s\n", pattern);
    }
    result.seconds = Seconds(start);
    return result;
}

#ifdef VELIN_HAVE_ONIGURUMA
// Walks the text by the same rules as RunOurs, so that the two counts can be compared.
Result RunOniguruma(const char* pattern, const std::string& text, int rounds) {
    OnigRegex reg = nullptr;
    OnigErrorInfo error;
    const auto* p = reinterpret_cast<const OnigUChar*>(pattern);
    // Without these options \w takes in kana and kanji under the Shift JIS encoding, and the word
    // run pattern would match Japanese text as well as ASCII words.
    OnigOptionType options = ONIG_OPTION_WORD_IS_ASCII | ONIG_OPTION_DIGIT_IS_ASCII | ONIG_OPTION_POSIX_IS_ASCII;
    if (onig_new(&reg, p, p + std::strlen(pattern), options, ONIG_ENCODING_SJIS, ONIG_SYNTAX_RUBY, &error) != ONIG_NORMAL) {
        std::printf("Oniguruma refused: %s\n", pattern);
        return {};
    }
    OnigRegion* region = onig_region_new();
    Result result;
    auto start = std::chrono::steady_clock::now();
    const auto* s = reinterpret_cast<const OnigUChar*>(text.data());
    const OnigUChar* end = s + text.size();
    for (int round = 0; round < rounds; ++round) {
        const OnigUChar* from = s;
        while (from <= end) {
            int r = onig_search(reg, s, end, from, end, region, ONIG_OPTION_NONE);
            // A negative result is either no match or an error; both end the round.
            if (r < 0) break;
            ++result.matches;
            // Region offsets count from the start of the text, not from where this search began;
            // entry 0 is the whole match.
            const OnigUChar* matchEnd = s + region->end[0];
            from = matchEnd > from ? matchEnd : from + 1;
        }
    }
    result.seconds = Seconds(start);
    // The 1 frees the region itself along with its arrays.
    onig_region_free(region, 1);
    onig_free(reg);
    return result;
}
#endif

// Takes a pattern for each engine, because what the fuzzy flags do for ours has to be spelled out
// as classes and alternatives for Oniguruma.
void Report(const char* name, const char* ours, RegexFlags flags, const char* theirs, const std::string& text,
            int rounds) {
    // The time covers all rounds, so the size does too: 200 rounds of 65000 bytes count as about
    // 12.4 MB.
    double megabytes = static_cast<double>(text.size()) * rounds / (1024.0 * 1024.0);
    Result mine = RunOurs(ours, flags, text, rounds);
    std::printf("%-34s ours %9.1f MB/s (%ld matches)", name, megabytes / mine.seconds, mine.matches);
#ifdef VELIN_HAVE_ONIGURUMA
    Result peer = RunOniguruma(theirs, text, rounds);
    // Peer time over our time, so a value above 1 means ours was faster.
    std::printf("  Oniguruma %9.1f MB/s (%ld matches)  ratio %.2f", megabytes / peer.seconds, peer.matches,
                peer.seconds / mine.seconds);
#else
    (void)theirs;
#endif
    std::printf("\n");
}

}  // namespace

int main() {
#ifdef VELIN_HAVE_ONIGURUMA
    OnigEncoding encodings[] = {ONIG_ENCODING_SJIS};
    onig_initialize(encodings, 1);
#endif
    const std::string corpus = MakeCorpus(30u << 20);
    std::printf("corpus: %zu bytes of Shift JIS text; ratio = our speed / Oniguruma's\n", corpus.size());
    const RegexFlags exact = regex_flags::kMatchCase;
    Report("ASCII literal 'error'", "error", exact, "error", corpus, 1);
    Report("Japanese literal '東京都'", "東京都", exact, "東京都", corpus, 1);
    Report("alternation of 5 Japanese words", "東京|日本|表示|機能|検索", exact, "東京|日本|表示|機能|検索", corpus, 1);
    Report("alternation of 5 ASCII words", "error|file|search|text|value", exact, "error|file|search|text|value",
           corpus, 1);
    Report("class run [ァ-ヶー]{4,}", "[ァ-ヶー]{4,}", exact, "[ァ-ヶー]{4,}", corpus, 1);
    // The corpus holds this word only as テスト and ﾃｽﾄ, so ours finds it through the kana and width
    // flags alone.
    Report("fuzzy I+Z+K 'てすと'", "てすと", exact | fuzzy::kCase | fuzzy::kWidth | fuzzy::kKana,
           "[ﾃてテ][ｽすス][ﾄとト]", corpus, 1);
    // Width folding reads ｶﾞ and ﾄﾞ of the corpus as one character each.
    Report("fuzzy Z 'ガイド'", "ガイド", exact | fuzzy::kWidth, "(?:ｶﾞ|ガ)[ｲイ](?:ﾄﾞ|ド)", corpus, 1);
    Report("word run \\b\\w+\\b", "\\b\\w+\\b", exact, "\\b\\w+\\b", corpus, 1);
    // There is no x in this line, so the pattern fails from every start. An engine that ran to the
    // end each time would take about 65000 * 65000 / 2, or 2.1 billion, steps a round.
    std::string longLine(65000, 'y');
    Report("'.*x' on a 65000-byte line", ".*x", exact, ".*x", longLine, 200);
    // The same failing search over double-byte text: 漢 is two bytes in Shift JIS, so the loop
    // stops at exactly 64998 bytes, 32499 characters.
    std::string longJapanese;
    while (longJapanese.size() < 64998) longJapanese += "漢";
    Report("'.*x' on a 65000-byte kanji line", ".*x", exact, ".*x", longJapanese, 200);
#ifdef VELIN_HAVE_ONIGURUMA
    onig_end();
#endif
    return 0;
}
