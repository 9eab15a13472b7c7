// Every comment command through the real view, in every language the program binds and in every
// embedded language of every page type, on lines with leading blanks, a tab, double-byte text or
// no line end at the end of the file, with selections that end at the next line's start: the text
// written is checked byte for byte, the comment written is coloured as one by its language, and
// uncommenting gives the page back. Every comment form each language colours is found again by
// uncomment, select and delete. Wrong rows are collected and reported together.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/CommentFinder.h"
#include "document/CommentMarkers.h"
#include "document/LineTokens.h"
#include "language/KeywordScanner.h"
#include "settings/OptionVariables.h"
#include "support/ScannerHarness.h"
#include "support/win32/EditorRig.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kCommentLines = 35410;
constexpr UINT kCommentBlock = 35411;
constexpr UINT kDeleteComments = 35412;
constexpr UINT kUncomment = 35413;
constexpr UINT kDeleteContents = 35414;
constexpr UINT kSelectComment = 35415;
constexpr UINT kSelectCommentInside = 35416;
constexpr UINT kCommentWord = 35417;
constexpr UINT kCommentLine = 35418;
constexpr UINT kCommentKeyword = 35462;

// The markers a language has; empty where it has none.
struct Markers {
    const char* line;
    const char* keyword;
    const char* open;
    const char* close;
};

// A comment as a user writes it after two blanks: its opening marker, what follows, its closer.
struct Form {
    const char* open;
    const char* inner;
    const char* close;
};

// A place where a line can stand: a language, the page lines around the line and what the
// language there has.
struct Place {
    const char* name;
    scan_test::ScannerId scanner;  // module "kwd": the keyword file named by language
    std::vector<std::string> before;
    std::vector<std::string> after;
    Markers markers;
    std::vector<Form> forms;
};

const Markers kMarkup = {"", "", "<!--", "-->"};
const Markers kCFamily = {"//", "", "/*", "*/"};
const Markers kPhp = {"//", "#", "/*", "*/"};
const Markers kVBScript = {"'", "REM", "", ""};
const Markers kVisualBasic = {"'", "Rem", "", ""};
const Markers kCss = {"", "", "/*", "*/"};
const Markers kPlsql = {"--", "", "/*", "*/"};
const Markers kHash = {"#", "", "", ""};
const Markers kNone = {"", "", "", ""};

const std::vector<Form> kMarkupForms = {{"<!--", " note ", "-->"}};
const std::vector<Form> kCFamilyForms = {{"//", " note", ""}, {"/*", " note ", "*/"}};
const std::vector<Form> kPhpForms = {{"//", " note", ""}, {"#", " note", ""}, {"/*", " note ", "*/"}};
const std::vector<Form> kVBScriptForms = {{"'", " note", ""}, {"REM", " note", ""}, {"rem", " note", ""}};
const std::vector<Form> kVisualBasicForms = {{"'", " note", ""}, {"Rem", " note", ""}, {"REM", " note", ""}};
const std::vector<Form> kCssForms = {{"/*", " note ", "*/"}};
const std::vector<Form> kPlsqlForms = {{"--", " note", ""}, {"/*", " note ", "*/"}};
const std::vector<Form> kHashForms = {{"#", " note", ""}};

scan_test::ScannerId Web(const char* id) { return {"lx_web", id}; }

const std::vector<std::string> kPageStart = {"<html><body>"};
const std::vector<std::string> kPageEnd = {"</body></html>"};

std::vector<std::string> Lines(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// A block of a page: the page's start, the opener; the closer, the page's end.
Place Block(const char* name, const char* id, const char* opener, const char* closer, const Markers& markers,
            const std::vector<Form>& forms) {
    return {name, Web(id), Lines(kPageStart, {opener}), Lines({closer}, kPageEnd), markers, forms};
}

Place Markup(const char* name, const char* id) {
    return {name, Web(id), kPageStart, kPageEnd, kMarkup, kMarkupForms};
}

Place File(const char* name, scan_test::ScannerId id, const Markers& markers, const std::vector<Form>& forms) {
    return {name, std::move(id), {"x"}, {"y"}, markers, forms};
}

const char kScript[] = "</script>";

std::vector<Place> Places() {
    return {
        Markup("HTML40 markup", "HTML40"),
        Block("HTML40 script", "HTML40", "<script>", kScript, kCFamily, kCFamilyForms),
        Block("HTML40 VBScript script", "HTML40", "<script language=\"vbscript\">", kScript, kVBScript, kVBScriptForms),
        Block("HTML40 PHP script", "HTML40", "<script language=\"php\">", kScript, kPhp, kPhpForms),
        Block("HTML40 Java script", "HTML40", "<script language=\"java\">", kScript, kCFamily, kCFamilyForms),
        Block("HTML40 style", "HTML40", "<style>", "</style>", kCss, kCssForms),
        Markup("ASP(VBS) markup", "ASP(VBS)"),
        Block("ASP(VBS) <% %>", "ASP(VBS)", "<%", "%>", kVBScript, kVBScriptForms),
        Block("ASP(VBS) JScript script", "ASP(VBS)", "<script language=\"jscript\">", kScript, kCFamily,
              kCFamilyForms),
        Block("ASP(JS) <% %>", "ASP(JS)", "<%", "%>", kCFamily, kCFamilyForms),
        Block("ASP(PHP) <% %>", "ASP(PHP)", "<%", "%>", kPhp, kPhpForms),
        Block("JSP <% %>", "JSP", "<%", "%>", kCFamily, kCFamilyForms),
        Markup("PHP markup", "PHP"),
        Block("PHP <?php ?>", "PHP", "<?php", "?>", kPhp, kPhpForms),
        Block("PSP <% %>", "PSP", "<%", "%>", kPlsql, kPlsqlForms),
        Markup("ASP.NET(VB) markup", "ASP.NET(VB)"),
        Block("ASP.NET(VB) <% %>", "ASP.NET(VB)", "<%", "%>", kVisualBasic, kVisualBasicForms),
        Block("ASP.NET(VB) C# script", "ASP.NET(VB)", "<script language=\"c#\" runat=\"server\">", kScript, kCFamily,
              kCFamilyForms),
        Block("ASP.NET(VB) JavaScript script", "ASP.NET(VB)", "<script>", kScript, kCFamily, kCFamilyForms),
        Block("ASP.NET(VB) style", "ASP.NET(VB)", "<style>", "</style>", kCss, kCssForms),
        Block("ASP.NET(CS) <% %>", "ASP.NET(CS)", "<%", "%>", kCFamily, kCFamilyForms),
        Block("ASP.NET(CS) VB script", "ASP.NET(CS)", "<script language=\"vb\" runat=\"server\">", kScript,
              kVisualBasic, kVisualBasicForms),
        Block("ASP.NET(C++) <% %>", "ASP.NET(C++)", "<%", "%>", kCFamily, kCFamilyForms),
        Block("ASP.NET(C++) C# script", "ASP.NET(C++)", "<script language=\"c#\" runat=\"server\">", kScript,
              kCFamily, kCFamilyForms),
        Markup("eRuby markup", "eRuby"),
        Block("eRuby <% %>", "eRuby", "<%", "%>", kHash, kHashForms),
        Block("eRuby script", "eRuby", "<script>", kScript, kCFamily, kCFamilyForms),
        Block("eRuby style", "eRuby", "<style>", "</style>", kCss, kCssForms),
        File("JavaScript file", Web("JavaScript"), kCFamily, kCFamilyForms),
        File("VBScript file", Web("VBScript"), kVBScript, kVBScriptForms),
        File("CSS file", Web("CSS"), kCss, kCssForms),
        File("VB.NET file", Web("VB.NET"), kVisualBasic, kVisualBasicForms),
        File("C#.NET file", Web("C#.NET"), kCFamily, kCFamilyForms),
        File("C++.NET file", Web("C++.NET"), kCFamily, kCFamilyForms),
        File("Perl file", {"lx_perl5", "Perl5"}, kHash, kHashForms),
        File("Batch file", {"lx_batch", "Batch"}, {"REM", "", "", ""}, {{"REM", " note", ""}, {"rem", " note", ""}}),
        File("C file", {"program", "C"}, kCFamily, kCFamilyForms),
        File("C++ file", {"program", "C++"}, kCFamily, kCFamilyForms),
        File("mail", {"program", "MAIL"}, kNone, {}),
        File("plain text", {"program", "TEXT"}, kNone, {}),
        File("XHTML of the user's own", {"kwd", "lx_xhtml.kwd"}, kMarkup, kMarkupForms),
        File("a language of the user's own", {"kwd", "lx_notes.kwd"}, {";", "", "(*", "*)"},
             {{";", " note", ""}, {"(*", " note ", "*)"}}),
    };
}

// The keyword files of the users' own languages.
const char kXhtmlFile[] =
    "Id: 'XHTML'\n"
    "BaseLanguage: 'XHTML'\n"
    "BlockComment: '<!--', '-->'\n"
    "/<!--.*-->/, FgComment\n";
const char kNotesFile[] =
    "Id: 'NOTES'\n"
    "LineComment: ';'\n"
    "BlockComment: '(*', '*)'\n"
    "/;.*/, FgComment\n"
    "/\\(\\*.*\\*\\)/, FgComment\n";

// The line the commands work on, where its first word lies, and whether it ends the file.
struct Shape {
    const char* name;
    std::string text;
    int wordStart;
    int wordEnd;
    bool last;
};

const Shape kShapes[] = {
    {"leading blanks", "  a = 1", 2, 3, false},
    {"tab", "\tb = 2", 1, 2, false},
    {"double-byte text", "表示 = 1", 0, 4, false},
    {"last line without line end", "  d = 4", 2, 3, true},
};

// How the range is made before the command: the line selected with its line end, as Shift+Down
// from its start selects it, its text as Shift+End does, or only the caret in its first word.
enum class Gesture { LineToNextLineStart, LineText, CaretInWord, CaretInLine };

struct CommandCase {
    const char* name;
    UINT id;
    CommentRequest request;
    Gesture gesture;
};

const CommandCase kCommands[] = {
    {"35410 on the whole line", kCommentLines, CommentRequest::Line, Gesture::LineToNextLineStart},
    {"35410 on the line's text", kCommentLines, CommentRequest::Line, Gesture::LineText},
    {"35411 on the whole line", kCommentBlock, CommentRequest::Block, Gesture::LineToNextLineStart},
    {"35411 on the line's text", kCommentBlock, CommentRequest::Block, Gesture::LineText},
    {"35462 on the whole line", kCommentKeyword, CommentRequest::LineOrKeyword, Gesture::LineToNextLineStart},
    {"35462 on the line's text", kCommentKeyword, CommentRequest::LineOrKeyword, Gesture::LineText},
    {"35417 on a word", kCommentWord, CommentRequest::Block, Gesture::CaretInWord},
    {"35418 on a line", kCommentLine, CommentRequest::Line, Gesture::CaretInLine},
};

bool Has(const char* text) { return *text != '\0'; }

// What a request writes with these markers and the fallback on: the open text, and the close
// text of a block (both with the blank spacing puts beside them); empty open: the message.
struct Expected {
    std::string open;
    std::string close;
    const char* message = nullptr;
};

Expected Resolve(const Markers& m, CommentRequest request) {
    const char* line = request == CommentRequest::LineOrKeyword && Has(m.keyword) ? m.keyword : m.line;
    bool block = request == CommentRequest::Block;
    if (block && !Has(m.open) && Has(line)) block = false;
    else if (!block && !Has(line) && Has(m.open)) block = true;
    Expected e;
    if (block ? !Has(m.open) : !Has(line)) {
        e.message = block ? kNoBlockCommentMessage : kNoLineCommentMessage;
        return e;
    }
    e.open = std::string(block ? m.open : line) + " ";
    if (block) e.close = std::string(" ") + m.close;
    return e;
}

std::string Visible(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

class CommentEveryLanguage : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        SharedRigTest::SetUp();
        g_optBeepMode = 0;
        g_optNumberDisplayRows = 0;
        g_optCommentSwitch1 = 1;
        g_optCommentSwitch2 = 1;
        g_optCommentSwitch3 = 1;
    }

    scan_test::ScannerPtr MakeScanner(const scan_test::ScannerId& id) {
        if (id.module != "kwd") return scan_test::CreateScanner(id);
        auto scanner = std::make_unique<TxKeywordScanner>();
        const std::string path =
            TempFile(id.language.c_str(), id.language == "lx_xhtml.kwd" ? kXhtmlFile : kNotesFile);
        const bool loaded = scanner->LoadKeywordFile(path.c_str()) && scanner->ErrorCount() == 0;
        DeleteFileA(path.c_str());
        if (!loaded) return nullptr;
        return scanner;
    }

    // The page with line at its place, each line ended by CR LF but a last line.
    static std::string Page(const Place& place, const std::string& line, bool last) {
        std::string page;
        for (const std::string& l : place.before) page += l + "\r\n";
        page += line;
        if (last) return page;
        page += "\r\n";
        for (const std::string& l : place.after) page += l + "\r\n";
        return page;
    }

    // Without a pump: the view repaints once per place, not at every step, since a paint under
    // Wine costs more than a whole row of the table.
    void LoadPage(const std::string& page) {
        Doc()->Load(page);
        Frame()->lastStatus.clear();
    }

    bool IsCommentAt(TextScanner& scanner, int line, int offset) {
        const std::vector<TxLineToken> tokens = ScanLineTokens(*Doc(), scanner, line);
        const TxLineToken* token = TokenAt(tokens, offset);
        return token && IsCommentClass(token->tokenClass);
    }

    void Note(const std::string& what) { wrong_.push_back(what); }

    void CheckCommand(const Place& place, TextScanner& scanner, const Shape& shape, const CommandCase& command) {
        const std::string name = std::string(place.name) + " | " + shape.name + " | " + command.name;
        const std::string page = Page(place, shape.text, shape.last);
        const int line = static_cast<int>(place.before.size());
        // A row that went right left the page as it found it.
        if (Doc()->Bytes() != page) LoadPage(page);
        Frame()->lastStatus.clear();
        const TxFilePos lineStart{line, 0};
        const int length = static_cast<int>(shape.text.size());
        switch (command.gesture) {
        case Gesture::LineToNextLineStart: View()->SetSelection(lineStart, TxFilePos{line + 1, 0}); break;
        case Gesture::LineText: View()->SetSelection(lineStart, TxFilePos{line, length}); break;
        case Gesture::CaretInWord:
        case Gesture::CaretInLine: Caret(line, shape.wordStart); break;
        }
        rig().Command(command.id);
        const Expected e = Resolve(place.markers, command.request);
        if (e.message) {
            if (Doc()->Bytes() != page || LastStatus() != e.message)
                Note(name + ": expected \"" + e.message + "\" and no change, got \"" + LastStatus() + "\" and " +
                     Visible(Doc()->Bytes()));
            return;
        }
        const bool word = command.gesture == Gesture::CaretInWord;
        const int from = word ? shape.wordStart : 0;
        const int to = word ? shape.wordEnd : length;
        const std::string commented = shape.text.substr(0, from) + e.open + shape.text.substr(from, to - from) +
                                      e.close + shape.text.substr(to);
        const std::string expected = Page(place, commented, shape.last);
        if (Doc()->Bytes() != expected) {
            Note(name + ": expected " + Visible(expected) + " got " + Visible(Doc()->Bytes()) +
                 (LastStatus().empty() ? "" : " with \"" + LastStatus() + "\""));
            return;
        }
        const int inside = from + static_cast<int>(e.open.size());
        const int closeEnd = inside + (to - from) + static_cast<int>(e.close.size());
        if (!IsCommentAt(scanner, line, inside) || (!e.close.empty() && !IsCommentAt(scanner, line, closeEnd - 1)))
            Note(name + ": the comment written is not coloured as one: " + Visible(commented));
        rig().Command(kUncomment);
        if (Doc()->Bytes() != page)
            Note(name + ": uncomment gives " + Visible(Doc()->Bytes()) + " with \"" + LastStatus() + "\"");
    }

    // The line after a command on the form written after two blanks, the caret inside its text.
    std::string AfterCommand(const Place& place, const Form& form, UINT id, std::string* selected) {
        const std::string page = Page(place, std::string("  ") + form.open + form.inner + form.close, false);
        const int line = static_cast<int>(place.before.size());
        if (Doc()->Bytes() != page) LoadPage(page);
        Frame()->lastStatus.clear();
        Caret(line, 2 + static_cast<int>(std::string(form.open).size()) + 2);
        rig().Command(id);
        if (selected) *selected = SelectedText();
        const TxTextLine* after = Doc()->GetLine(line);
        std::string result = after ? std::string(after->Text(), after->Length()) : "";
        if (!LastStatus().empty()) result += " with \"" + LastStatus() + "\"";
        return result;
    }

    void CheckForm(const Place& place, const Form& form) {
        const std::string open = form.open, inner = form.inner, close = form.close;
        const std::string name = std::string(place.name) + " | \"  " + open + inner + close + "\" | ";
        std::string selected;
        AfterCommand(place, form, kSelectComment, &selected);
        if (selected != open + inner + close) Note(name + "35415: selects \"" + selected + "\"");
        AfterCommand(place, form, kSelectCommentInside, &selected);
        if (selected != inner) Note(name + "35416: selects \"" + selected + "\"");
        // Spacing on: the blank after the opener and the one before the closer go with the markers.
        std::string bare = inner;
        if (!bare.empty() && bare.front() == ' ') bare.erase(0, 1);
        if (!close.empty() && !bare.empty() && bare.back() == ' ') bare.pop_back();
        const std::string contents =
            (inner.front() == ' ' ? " " : "") + std::string(!close.empty() && inner.back() == ' ' ? " " : "");
        const struct {
            const char* command;
            UINT id;
            std::string expected;
        } removals[] = {
            {"35413", kUncomment, "  " + bare},
            {"35412", kDeleteComments, ""},
            {"35414", kDeleteContents, "  " + open + contents + close},
        };
        for (const auto& r : removals) {
            const std::string got = AfterCommand(place, form, r.id, nullptr);
            if (got != r.expected) Note(name + r.command + ": expected \"" + r.expected + "\" got \"" + got + "\"");
        }
    }

    std::vector<std::string> wrong_;
};

TEST_F(CommentEveryLanguage, WritesTheMarkersOfTheLanguageThereAndFindsEveryCommentAgain) {
    int rows = 0;
    rig().Load("");
    const std::vector<Place> places = Places();
    for (std::size_t p = 0; p < places.size(); ++p) {
        const Place& place = places[p];
        scan_test::ScannerPtr scanner = MakeScanner(place.scanner);
        ASSERT_TRUE(scanner) << place.name;
        Doc()->SetScanner(scanner.get());
        // Every command once per place, on shapes that turn from place to place: each place
        // sees every shape, each command every shape over the places.
        for (std::size_t c = 0; c < std::size(kCommands); ++c) {
            const CommandCase& command = kCommands[c];
            std::size_t s = (p + c) % std::size(kShapes);
            if (kShapes[s].last && command.gesture == Gesture::LineToNextLineStart) s = (s + 1) % std::size(kShapes);
            CheckCommand(place, *scanner, kShapes[s], command);
            ++rows;
        }
        for (const Form& form : place.forms) {
            CheckForm(place, form);
            ++rows;
        }
        Pump();
        // Plain again before the scanner goes.
        Doc()->SetScanner(nullptr);
        LoadPage("");
    }
    std::string report;
    for (const std::string& w : wrong_) report += w + "\n";
    EXPECT_TRUE(wrong_.empty()) << wrong_.size() << " of " << rows << " rows wrong:\n" << report;
}

}  // namespace
