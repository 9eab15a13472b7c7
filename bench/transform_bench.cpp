// The whole-file transformations and HTML commands beside tools doing the same job on the same
// bytes in the same run: width and kana conversion beside ICU's uconv transliterators, line
// reversal beside tac, mail quoting beside sed, HTML to text and tag deletion beside a sed that
// strips tags, and the previous-tag search from the end of a page without tags beside tac | grep.
// Seconds, and the ratio ours / peer.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "base/ShowMessage.h"
#include "document/EditorDoc.h"
#include "document/HtmlTags.h"
#include "document/commands/ConvertCommand.h"
#include "document/commands/HtmlCommand.h"
#include "document/commands/LineReverseCommand.h"
#include "document/commands/QuoteCommand.h"
#include "plugins/common/PluginEntry.h"

namespace {

using Clock = std::chrono::steady_clock;

int AnswerOk(const char*, unsigned) { return mb::kIdOk; }

double Seconds(const std::function<void()>& work) {
    auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peer's seconds, or -1 when it did not run.
double PeerSeconds(const std::string& command) {
    int status = 0;
    const double seconds = Seconds([&] { status = std::system((command + " > /dev/null 2>&1").c_str()); });
    return status == 0 ? seconds : -1;
}

class BenchDoc : public TxEditorDoc {
public:
    BenchDoc(const std::string& bytes, TextScanner* scanner) {
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        language.scanner = scanner;
    }
    TxFilePos End() {
        TxFilePos end;
        GetEndPosition(&end);
        return end;
    }
    std::string Bytes() { return GetRangeText(TxFilePos{0, 0}, End()); }
    std::string Line(int index) { return std::string(GetLine(index)->Text(), GetLine(index)->Length()); }
};

// A figure is only worth printing when the command did its work.
void Check(bool done, const char* what) {
    if (done) return;
    std::fprintf(stderr, "%s: the command did not do its work\n", what);
    std::exit(1);
}

// Japanese text with full- and half-width letters, digits, katakana, hiragana and kanji.
std::string MakeJapaneseLines(std::size_t bytes) {
    static const char* const pieces[] = {"ＡＢＣ", "１２３", "カタカナ", "ｶﾀｶﾅ", "ガギグ", "ｶﾞｷﾞ", "ひらがな", "漢字",
                                         "abc", "123", " ", "　", "、", "。", "ー", "ﾊﾟﾋﾟ", "テスト"};
    constexpr int kPieces = sizeof pieces / sizeof pieces[0];
    std::mt19937 random(932);
    std::string text;
    while (text.size() < bytes) {
        const int count = 4 + static_cast<int>(random() % 16);
        for (int i = 0; i < count; ++i) text += pieces[random() % kPieces];
        text += "\r\n";
    }
    return text;
}

// A page of paragraphs with inline tags, entities and a comment now and then.
std::string MakeHtmlPage(std::size_t bytes) {
    std::mt19937 random(3243);
    std::string text = "<html><body>\r\n";
    while (text.size() < bytes) {
        text += "<p class=\"t\">日本語の<b>テキスト</b> &amp; <a href=\"x.html\">link</a> text";
        if (random() % 8 == 0) text += " <!-- note -->";
        text += "</p>\r\n";
    }
    return text + "</body></html>\r\n";
}

std::string WriteFile(const std::string& dir, const char* name, const std::string& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void Row(const char* what, double ours, const char* peer, double theirs) {
    if (theirs > 0) std::printf("%-34s %8.2f  %-64s %8.2f %7.2f\n", what, ours, peer, theirs, ours / theirs);
    else std::printf("%-34s %8.2f  %-64s %8s\n", what, ours, peer, "no peer");
}

}  // namespace

int main() {
    SetMessagePresenter(AnswerOk);
    const std::string dir = (std::filesystem::temp_directory_path() / "velin-transform-bench").string();
    std::filesystem::create_directories(dir);

    const std::string japanese = MakeJapaneseLines(20u << 20);
    const std::string japanesePath = WriteFile(dir, "japanese.sjis", japanese);
    const std::string html = MakeHtmlPage(10u << 20);
    const std::string htmlPath = WriteFile(dir, "page.html", html);
    std::string plain;
    for (int line = 0; line < 1000000; ++line) plain += "line " + std::to_string(line) + " of plain text\r\n";
    const std::string plainPath = WriteFile(dir, "plain.txt", plain);
    std::printf("Japanese text %.1f MB, HTML page %.1f MB, plain text %.1f MB (1,000,000 lines)\n",
                japanese.size() / 1048576.0, html.size() / 1048576.0, plain.size() / 1048576.0);
    std::printf("%-34s %8s  %-64s %8s %7s\n", "seconds", "ours", "peer", "peer", "ratio");

    struct Conversion {
        const char* what;
        int kind;
        const char* transliterator;
    };
    const Conversion conversions[] = {
        {"to half width (0x3F)", 0x3F, "Fullwidth-Halfwidth"},
        {"to full width (0x3F00)", 0x3F00, "Halfwidth-Fullwidth"},
        {"katakana to hiragana (0x4000)", 0x4000, "Katakana-Hiragana"},
    };
    for (const Conversion& c : conversions) {
        BenchDoc doc(japanese, nullptr);
        const TxFilePos end = doc.End();
        double ours = Seconds([&] { doc.ExecuteCommand(new TxEditorConvertCommand(TxFilePos{0, 0}, end, 1, c.kind), nullptr); });
        Check(doc.Bytes() != japanese, c.what);
        std::string peer = std::string("uconv -f windows-31j -t windows-31j -x ") + c.transliterator;
        Row(c.what, ours, ("peer: " + peer).c_str(), PeerSeconds(peer + " " + japanesePath));
    }
    {
        BenchDoc doc(plain, nullptr);
        const int last = doc.LineCount() - 2;  // the empty line after the final break stays
        double ours = Seconds([&] { doc.ExecuteCommand(new TxEditorLineReverseCommand(0, last, 1), nullptr); });
        Check(doc.Line(0) == "line 999999 of plain text" && doc.Line(last) == "line 0 of plain text", "reverse");
        Row("reverse 1,000,000 lines", ours, "peer: tac", PeerSeconds("tac " + plainPath));
    }
    {
        BenchDoc doc(plain, nullptr);
        const int last = doc.LineCount() - 2;  // the empty line after the final break stays
        double ours = Seconds([&] { doc.ExecuteCommand(new TxEditorQuoteCommand(0, last, 1, "> "), nullptr); });
        Check(doc.Line(0) == "> line 0 of plain text" && doc.Line(last) == "> line 999999 of plain text", "quote");
        Row("mail quote 1,000,000 lines", ours, "peer: sed 's/^/> /'", PeerSeconds("sed 's/^/> /' " + plainPath));
    }
    std::unique_ptr<TextScanner> scanner(lx_web::CreateTextScanner("HTML40"));
    const std::string stripTags = "peer: sed 's/<[^>]*>//g'";
    const struct {
        const char* what;
        int word;
        const char* gone;  // what no longer appears when the command did its work
    } htmlCommands[] = {
        {"HTML to text, 10 MB", html_command::kAllEntities | html_command::kHtmlToText, "<"},
        {"delete tags, 10 MB", html_command::kDeleteTags, "</p>"},
    };
    for (const auto& c : htmlCommands) {
        BenchDoc doc(html, scanner.get());
        const TxFilePos end = doc.End();
        double ours = Seconds([&] {
            doc.ExecuteCommand(new TxEditorHtmlCommand(c.word, TxFilePos{0, 0}, end, 1, kHtmlKindHtml), nullptr);
        });
        Check(doc.Bytes().find(c.gone) == std::string::npos, c.what);
        Row(c.what, ours, stripTags.c_str(), PeerSeconds("sed 's/<[^>]*>//g' " + htmlPath));
    }
    {
        // The worst case of the backward search: no tag anywhere above the end.
        BenchDoc doc(plain, scanner.get());
        TxTextRange tag;
        bool found = true;
        double ours = Seconds([&] { found = FindPreviousTag(&doc, doc.End(), &tag, nullptr, kHtmlKindHtml) != 0; });
        Row(found ? "previous tag (found?!)" : "previous tag, none in 1,000,000", ours, "peer: tac | grep -m1 '<'",
            PeerSeconds("tac " + plainPath + " | grep -m1 '<'; test $? -le 1"));
    }
    std::filesystem::remove_all(dir);
    return 0;
}
