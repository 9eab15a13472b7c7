// Kanji-code detection on hand-made byte patterns and on real Japanese text in every code.
#include "document/kanji/KanjiDetector.h"

#include "settings/OptionVariables.h"
#include "document/kanji/LineReaderSjis.h"
#include "KanjiTestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using kanji_test::Hex;
using kanji_test::ReadFixture;

class OptionScope {
public:
    OptionScope(int& option, int value) : option_(option), saved_(option) { option_ = value; }
    ~OptionScope() { option_ = saved_; }

private:
    int& option_;
    int saved_;
};

struct DetectCase {
    const char* name;
    std::string bytes;
    KanjiCode early;  // the answer to a question before the end
    KanjiCode final;
    bool plainAscii;
    bool bigEndian;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const DetectCase kCases[] = {
    {"PlainAscii", "hello, world\nline two\n", kKanjiCodeAuto, kKanjiCodeSjis, true, false},
    {"LittleEndianMark", "\xFF\xFE" "a", kKanjiCodeUnicodeLe, kKanjiCodeUnicodeLe, false, false},
    {"BigEndianMark", "\xFE\xFF\0a", kKanjiCodeUnicodeLe, kKanjiCodeUnicodeLe, false, true},
    {"FeAloneIsNoMark", "\xFE" "abc", kKanjiCodeAuto, kKanjiCodeSjis, false, false},
    {"Utf8Mark", "\xEF\xBB\xBF" "abc", kKanjiCodeUtf8, kKanjiCodeUtf8, false, false},
    {"TwoEscapesAreJis", "\x1B$B0!\x1B(B", kKanjiCodeJis, kKanjiCodeJis, false, false},
    {"OneEscapeIsNotJis", "\x1B(Babc", kKanjiCodeAuto, kKanjiCodeSjis, false, false},
    {"FewErrorsStayUndecided", Repeat("\xE6\x97\xA5", 20), kKanjiCodeAuto, kKanjiCodeUtf8, false, false},
    {"Utf8Text", Repeat("\xE6\x97\xA5\xE6\x9C\xAC", 60), kKanjiCodeAuto, kKanjiCodeUtf8, false, false},
    {"EucText", Repeat("\xC6\xFC\xCB\xDC\xA4\xCE", 60), kKanjiCodeAuto, kKanjiCodeEuc, false, false},
    {"SjisText", Repeat("\x93\xFA\x96\x7B\x82\xCC", 60), kKanjiCodeSjis, kKanjiCodeSjis, false, false},
    {"Utf8MarkWithEmoji", "\xEF\xBB\xBF" "ok \xF0\x9F\x98\x80\n", kKanjiCodeUtf8, kKanjiCodeUtf8, false, false},
    {"Utf8TextWithEmoji", Repeat("\xE6\x97\xA5\xF0\x9F\x98\x80", 60), kKanjiCodeUtf8, kKanjiCodeUtf8, false, false},
    {"AsciiUtf16WithoutMark", Repeat(std::string("a\0b\0", 4), 50), kKanjiCodeAuto, kKanjiCodeSjis, true, false},
    // Short translations of Debian's catalogues that also read as Shift JIS (or EUC-JP) without
    // an error; nkf --guess reads each in its own code.
    {"ShortUtf8HenkouSarete", "\xE5\xA4\x89\xE6\x9B\xB4\xE3\x81\x95\xE3\x82\x8C\xE3\x81\xA6", kKanjiCodeAuto,
     kKanjiCodeUtf8, false, false},
    {"ShortUtf8Kikan", "\xE6\x9C\x9F\xE9\x96\x93", kKanjiCodeAuto, kKanjiCodeUtf8, false, false},
    {"ShortUtf8ValidInEveryCode", "\xE8\xA9\xB3\xE7\xB4\xB0: %lu", kKanjiCodeAuto, kKanjiCodeUtf8, false, false},
    {"ShortEucValidAsTwoByteUtf8", "\xCC\xBE\xC1\xB0: %s", kKanjiCodeAuto, kKanjiCodeEuc, false, false},
    {"ShortEucKatakana", "REL (\xA5\xEA\xA5\xED\xA5\xB1", kKanjiCodeAuto, kKanjiCodeEuc, false, false},
    {"ShortSjis", "\x95\xCF\x8D\x58\x82\xB3\x82\xEA\x82\xC4", kKanjiCodeAuto, kKanjiCodeSjis, false, false},
    // Up to 64 bytes, a few kanji alone stay EUC-JP though they are two-byte UTF-8 too; past
    // that, the same bytes are taken as UTF-8.
    {"ShortEucValidAsTwoByteUtf8At64Bytes", "\xCC\xBE\xC1\xB0: %s" + std::string(56, ' '), kKanjiCodeAuto, kKanjiCodeEuc,
     false, false},
    {"KanjiAloneInLongerTextReadAsUtf8", "\xCC\xBE\xC1\xB0: %s" + std::string(57, ' '), kKanjiCodeAuto, kKanjiCodeUtf8,
     false, false},
    // Real shapes of UTF-8 that is not Japanese, all of it two-byte: the first three read as
    // EUC-JP without an error as well; uchardet reads each as UTF-8.
    {"PerlPodWithAccentedNames",
     "=head1 AUTHORS\n\nGisle Aas, with patches from Fran\xC3\xA7ois D\xC3\xA9sarm\xC3\xA9nien,\nRen\xC3\xA9 "
     "M\xC3\xBCller and Ingy d\xC3\xB6t Net.\n\n=cut\n",
     kKanjiCodeAuto, kKanjiCodeUtf8, false, false},
    {"CopyrightFile",
     "Files: *\nCopyright: 2002-2019 S\xC3\xA9" "bastien Hinderer <s@example.org>\n           \xC2\xA9 2011 "
     "Bj\xC3\xB6rn Esser\nLicense: LGPL-2.1+\n",
     kKanjiCodeAuto, kKanjiCodeUtf8, false, false},
    {"PythonSourceWithSymbols",
     "# R\xC3\xA9sum\xC3\xA9 of the encoder, by J\xC3\xBCrgen Gmach.\ndef degrees(value):\n    return "
     "f\"{value}\xC2\xB0\"\n",
     kKanjiCodeAuto, kKanjiCodeUtf8, false, false},
    {"GreekText",
     "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5: "
     "\xCF\x84\xCE\xBF \xCE\xB1\xCF\x81\xCF\x87\xCE\xB5\xCE\xAF\xCE\xBF README \xCF\x80\xCE\xB5\xCF\x81\xCE\xB9"
     "\xCE\xB3\xCF\x81\xCE\xAC\xCF\x86\xCE\xB5\xCE\xB9 \xCF\x84\xCE\xB7\xCE\xBD \xCE\xB5\xCE\xB3\xCE\xBA\xCE\xB1"
     "\xCF\x84\xCE\xAC\xCF\x83\xCF\x84\xCE\xB1\xCF\x83\xCE\xB7.\n",
     kKanjiCodeAuto, kKanjiCodeUtf8, false, false},
    {"CyrillicText",
     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80! \xD0\xAD\xD1\x82\xD0\xBE\xD1\x82 "
     "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB \xD0\xBE\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8B\xD0\xB2\xD0\xB0\xD0\xB5\xD1\x82 "
     "\xD1\x83\xD1\x81\xD1\x82\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBA\xD1\x83 \xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3"
     "\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD1\x8B.\n",
     kKanjiCodeAuto, kKanjiCodeUtf8, false, false},
    // A copyright file's shape with a Japanese name and kana in EUC-JP.
    {"EucBesideAsciiOfAFileHeader",
     "Files: *\nCopyright: 2002-2019 \xBB\xB3\xC5\xC4\xC2\xC0\xCF\xBA <s@example.org>\n\xA4\xB3\xA4\xCE"
     "\xA5\xD5\xA5\xA1\xA5\xA4\xA5\xEB\xA4\xCF\n",
     kKanjiCodeAuto, kKanjiCodeEuc, false, false},
};

class DetectorCases : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectorCases, Decide) {
    const DetectCase& c = GetParam();
    TxKanjiDetector early;
    early.Feed(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(early.DecideKanjiCode(false), c.early);
    TxKanjiDetector detector;
    detector.Feed(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(detector.DecideKanjiCode(true), c.final);
    EXPECT_EQ(detector.IsPlainAscii(), c.plainAscii);
    EXPECT_EQ(detector.IsBigEndian(), c.bigEndian);
    EXPECT_EQ(detector.DecideKanjiCode(false), c.final);  // kept
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectorCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KanjiDetector, ResetForgetsEverything) {
    TxKanjiDetector detector;
    detector.Feed("\xFF\xFE", 2);
    EXPECT_EQ(detector.DecideKanjiCode(false), kKanjiCodeUnicodeLe);
    detector.Reset();
    EXPECT_EQ(detector.byteCount, 0);
    EXPECT_EQ(detector.DecideKanjiCode(false), kKanjiCodeAuto);
}

// Detection the way the loader runs it: the Shift JIS reader feeds the detector, which is asked
// after the 1st, 33rd, 65th ... terminated line and once more at the end.
KanjiCode DetectLikeTheLoader(const std::string& bytes) {
    TxMemoryByteSource source(bytes.data(), bytes.size());
    TxBlockInput input(source);
    TxKanjiDetector detector;
    TxSjisLineReader reader(input, &detector);
    kanji_test::CollectingSink sink;
    int lineCount = 1;
    KanjiCode code = kKanjiCodeAuto;
    while (code == kKanjiCodeAuto && reader.ReadLine(sink) != kLineEndNone) {
        if (++lineCount % 32 == 2) code = detector.DecideKanjiCode(false);
    }
    if (code == kKanjiCodeAuto) code = detector.DecideKanjiCode(true);
    if (code == kKanjiCodeUnicodeLe && detector.IsBigEndian()) code = kKanjiCodeUnicodeBe;
    return code;
}

struct RealTextCase {
    const char* file;
    KanjiCode detected;
    KanjiCode saved;  // the code the loader keeps after reading (UTF-8 without mark: UTF-8N)
};

const RealTextCase kRealText[] = {
    {"tutor.ja.sjis", kKanjiCodeSjis, kKanjiCodeSjis},
    {"tutor.ja.euc", kKanjiCodeEuc, kKanjiCodeEuc},
    {"tutor.ja.jis", kKanjiCodeJis, kKanjiCodeJis},
    {"tutor.ja.utf-8", kKanjiCodeUtf8, kKanjiCodeUtf8N},
    {"tutor.ja.utf-8-bom", kKanjiCodeUtf8, kKanjiCodeUtf8},
    {"tutor.ja.utf-16le", kKanjiCodeUnicodeLe, kKanjiCodeUnicodeLe},
    {"tutor.ja.utf-16le-bom", kKanjiCodeUnicodeLe, kKanjiCodeUnicodeLe},
    {"tutor.ja.utf-16be", kKanjiCodeUnicodeBe, kKanjiCodeUnicodeBe},
    {"tutor.ja.utf-16be-bom", kKanjiCodeUnicodeBe, kKanjiCodeUnicodeBe},
    {"tutor.ja.utf-7", kKanjiCodeUtf7, kKanjiCodeUtf7},
};

class RealText : public ::testing::TestWithParam<RealTextCase> {};

TEST_P(RealText, IsDetectedDecodedAndWrittenBack) {
    const RealTextCase& c = GetParam();
    OptionScope detectUtf7(g_optUtf7NoDetect, 0);
    OptionScope keepNecRows(g_optEucJisIbmOnLoad, 0);
    const std::string file = ReadFixture(c.file);
    const std::string sjis = ReadFixture("tutor.ja.sjis");  // iconv's decoding of every file
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(DetectLikeTheLoader(file), c.detected);

    const kanji_test::ReadResult read = kanji_test::ReadAll(file, c.detected);
    EXPECT_EQ(read.readFlags, 0u);
    EXPECT_EQ(read.bomSeen, c.saved == kKanjiCodeUtf8);
    std::string text;
    for (const kanji_test::Line& line : read.lines) {
        text += line.text;
        if (line.end == kLineEndLf) text += "\n";
        else if (line.end != kLineEndNone) text += "?";
    }
    EXPECT_TRUE(text == sjis) << "decoded text differs from iconv's";

    std::size_t substituted = 0;
    const std::string written = kanji_test::WriteAll(read.lines, c.saved, {}, &substituted);
    EXPECT_EQ(substituted, 0u);
    if (c.saved == kKanjiCodeUtf7) {
        // iconv writes RFC 2152's optional direct characters in base64 and leaves out a '-'
        // that nothing needs; the writer does neither, so compare what the bytes say.
        EXPECT_EQ(kanji_test::ReadAll(written, kKanjiCodeUtf7).lines, read.lines);
    } else if (file.compare(0, 2, "\xFF\xFE") != 0 && file.compare(0, 2, "\xFE\xFF") != 0 &&
               (c.saved == kKanjiCodeUnicodeLe || c.saved == kKanjiCodeUnicodeBe)) {
        // UCS-2 is always saved with its mark.
        EXPECT_TRUE(written == (c.saved == kKanjiCodeUnicodeLe ? "\xFF\xFE" : "\xFE\xFF") + file);
    } else {
        EXPECT_TRUE(written == file) << "written back differently";
    }
}

INSTANTIATE_TEST_SUITE_P(Tutor, RealText, ::testing::ValuesIn(kRealText), [](const auto& info) {
    std::string name = info.param.file + 9;  // after "tutor.ja."
    for (char& ch : name) if (ch == '-' || ch == '.') ch = '_';
    return name;
});

TEST(RealText, Utf7IsNotDetectedWhileTheOptionExcludesIt) {
    OptionScope excludeUtf7(g_optUtf7NoDetect, 1);
    EXPECT_EQ(DetectLikeTheLoader(ReadFixture("tutor.ja.utf-7")), kKanjiCodeSjis);
}

#ifndef _WIN32
// glibc's iconv reads the UTF-7 this writer makes as the same text, once '\' and '~' are
// encoded as the option does by default (iconv refuses them as direct characters).
TEST(RealText, IconvReadsTheWrittenUtf7) {
    const kanji_test::ReadResult read = kanji_test::ReadAll(ReadFixture("tutor.ja.sjis"), kKanjiCodeSjis);
    TextWriterOptions options;
    options.utf7EncodeBackslashTilde = true;
    const std::string written = kanji_test::WriteAll(read.lines, kKanjiCodeUtf7, options);
    const std::string path = std::string(VELIN_BUILD_DIR) + "/kanji-written.utf7";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(written.data(), 1, written.size(), f);
    std::fclose(f);
    std::FILE* pipe = popen(("iconv -f UTF-7 -t CP932 " + path).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string decoded;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) decoded.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    std::remove(path.c_str());
    EXPECT_TRUE(decoded == ReadFixture("tutor.ja.sjis"));
}
#endif

}  // namespace
