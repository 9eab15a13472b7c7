// The document's language: the selection table over a catalog, binding with its tab clamp and
// state reset, the per-language settings, newlines of the document's mode, and the rescan's
// stop rule with a toy block-comment scanner.
#include "document/DocumentSettings.h"

#include "settings/OptionVariables.h"
#include "document/commands/CommandUpdate.h"
#include "document/DocObserver.h"
#include "document/EditorDoc.h"
#include "language/ExtensionMap.h"
#include "language/LangMap.h"
#include "language/TextScanner.h"
#include "DocTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

// Block comments "/*" to "*/": state 1 outside, 2 inside.
class BlockCommentScanner : public TextScanner {
public:
    explicit BlockCommentScanner(bool carriesState, const LanguageDescriptor* descriptor = nullptr)
        : TextScanner(descriptor) {
        // The flag has the opposite sense of the parameter: 1 tells the document that no state
        // passes from line to line, so rescans leave such a scanner alone.
        lineIndependent = carriesState ? 0 : 1;
    }

    // Returns the token's length in bytes, and 0 only at the end of the line. Each other path
    // moves cur forward, so a caller that loops until 0 finishes. The state stays in the context
    // after the last token, which is how an open comment reaches the next line. Any state but 2
    // counts as outside, including the 0 of a line not yet scanned.
    int ScanToken(ScanContext* context) noexcept override {
        context->tokenStart = context->textStart = context->cur;
        const char* p = context->cur;
        const char* end = context->end;
        if (p >= end) return 0;
        if (context->state == 2) {
            const char* close = Find(p, end, "*/");
            context->tokenClass = FgComment;
            context->cur = close ? close + 2 : end;
            if (close) context->state = 1;
        } else if (end - p >= 2 && p[0] == '/' && p[1] == '*') {
            context->state = 2;
            context->tokenClass = FgComment;
            context->cur = p + 2;
        } else {
            const char* open = Find(p, end, "/*");
            context->tokenClass = FgText;
            // Stops in front of the opener, which the next call takes as its own token. The text
            // token can't be empty, since an opener at the start was handled by the branch above.
            context->cur = open ? open : end;
        }
        ++calls;
        return static_cast<int>(context->cur - context->tokenStart);
    }

    int calls = 0;

private:
    static const char* Find(const char* p, const char* end, const char* pair) {
        // Both bytes must lie within the line, so a pair split over two lines is not found, and a
        // rest of one byte gives null.
        for (; p + 1 < end; ++p) {
            if (p[0] == pair[0] && p[1] == pair[1]) return p;
        }
        return nullptr;
    }
};

class FakeLanguage : public TxBindableLanguage {
public:
    FakeLanguage(std::string name, int tab, std::string extensions, std::string pattern = std::string())
        : name_(std::move(name)), tab_(tab), extensions_(std::move(extensions)), pattern_(std::move(pattern)) {}

    const std::string& Name() const override { return name_; }
    int TabWidth() const override { return tab_; }
    const std::string& FirstLinePattern() const override { return pattern_; }
    // Null until a test assigns a scanner. The language keeps ownership, so the pointer is good
    // only as long as the catalog holds the language.
    TextScanner* GetScanner() override { return scanner.get(); }
    Indenter* GetIndenter() override { return nullptr; }
    const TxDocLanguage* DocLanguage() const override { return nullptr; }
    int StoredIndentMode() const override { return indentMode; }
    int StoredLineSpacing() const override { return lineSpacing; }
    int IndentCopiesBlanks() const override { return copiesBlanks; }

    bool HasExtension(const std::string& extension) const {
        // The blanks on both sides make this a whole-word test: "p" is not found in "pl pm",
        // though "pl" is. Upper and lower case differ here. An empty extension matches only a
        // language whose list is empty, such as TEXT.
        return (" " + extensions_ + " ").find(" " + extension + " ") != std::string::npos;
    }

    std::unique_ptr<TextScanner> scanner;
    // Stored one higher than the mode it selects, which leaves 0 free for no choice: 1 reads back
    // as mode 0, and 0 falls through to the global option.
    int indentMode = 0;
    // Offset by one like the indent mode: a stored 3 reads back as 2.
    int lineSpacing = 0;
    int copiesBlanks = 2;

private:
    std::string name_;
    int tab_;
    std::string extensions_;
    std::string pattern_;
};

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative values, which bytes from 0x80
        // up become where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

class FakeCatalog : public TxLanguageCatalog {
public:
    // The order of adding is the order in which patterns are offered, so the broken one of AWK
    // comes before PERL and SHELL and has to be survived to reach them. The map and the languages'
    // own lists differ on purpose: pl is only in PERL's list, h has no tab of its own, and old
    // names a language that does not exist.
    FakeCatalog() {
        Add("AWK", 8, "awk", "(");  // does not compile: passed over
        Add("C", 4, "c h");
        Add("MAKE", 8, "mak");
        Add("PERL", 4, "pl pm", "^#!.*perl");
        Add("SHELL", 2, "sh", "^#!.*sh");
        Add("TEXT", 8, "");
        extensionMap["c"] = {"C", 4};
        extensionMap["h"] = {"C", 0};
        extensionMap["mak"] = {"MAKE", 8};
        extensionMap["txt"] = {"TEXT", 0};
        extensionMap["old"] = {"GONE", 6};
    }

    FakeLanguage* Add(std::string name, int tab, std::string extensions, std::string pattern = std::string()) {
        // Languages are held by pointer, so the address returned stays valid when later additions
        // make the vector grow. A second language of the same name would be hidden, since lookups
        // return the first match.
        languages.push_back(std::make_unique<FakeLanguage>(std::move(name), tab, std::move(extensions), std::move(pattern)));
        return languages.back().get();
    }

    TxBindableLanguage* FindLanguage(const std::string& name) override {
        for (auto& language : languages) {
            if (SameName(language->Name(), name)) return language.get();
        }
        return nullptr;
    }
    // Asks the languages' own extension lists, a separate route from the extension map below. The
    // x.pl row depends on it, because the map has no entry for pl.
    TxBindableLanguage* FindByExtension(const std::string& extension) override {
        for (auto& language : languages) {
            if (language->HasExtension(extension)) return language.get();
        }
        return nullptr;
    }
    void GetAllLanguages(std::vector<TxBindableLanguage*>& out) override {
        for (auto& language : languages) out.push_back(language.get());
    }
    // On a miss both outputs keep what the caller put in them. A tab of 0 is handed on as it is,
    // leaving the choice of a width to the caller.
    bool FindExtensionEntry(const std::string& extension, std::string& language, int& tab) override {
        auto found = extensionMap.find(extension);
        if (found == extensionMap.end()) return false;
        language = found->second.first;
        tab = found->second.second;
        return true;
    }

    std::vector<std::unique_ptr<FakeLanguage>> languages;
    std::map<std::string, std::pair<std::string, int>> extensionMap;
};

struct SelectCase {
    const char* name;
    const char* wishName;
    int wishTab;
    const char* path;
    const char* firstLine;
    const char* expectedName;
    int expectedTab;
};

// The rows show the order of precedence: wish, extension map, first-line pattern, then the
// makefile name. Name and tab are settled separately. For x.h the map gives C with tab 0, so C's
// own 4 is used; for x.old the map's language is gone and TEXT takes its place, yet the map's tab
// 6 stays instead of TEXT's 8.
const SelectCase kSelectCases[] = {
    {"WishWins", "PERL", 3, "x.c", "", "PERL", 3},
    {"WishWithoutTabTakesTheMapsTab", "PERL", 0, "x.c", "", "PERL", 4},
    {"ExtensionMap", "", 0, "dir\\x.c", "#!/bin/sh", "C", 4},
    {"MapWithoutTabTakesTheLanguagesTab", "", 0, "x.h", "", "C", 4},
    {"FirstLinePattern", "", 0, "script", "#!/usr/bin/perl -w", "PERL", 4},
    {"PatternThatDoesNotCompileIsPassedOver", "", 0, "", "#!/bin/sh", "SHELL", 2},
    {"FirstLineNeedsNoPath", "", 0, "", "#!/usr/bin/perl", "PERL", 4},
    {"MakefileTakesTheMakEntry", "", 0, "src/Makefile", "all: x", "MAKE", 8},
    {"MakefileInAnyCase", "", 0, "MAKEFILE", "", "MAKE", 8},
    {"PatternBeforeMakefile", "", 0, "Makefile", "#!/usr/bin/perl", "PERL", 4},
    {"UnknownExtensionIsText", "", 0, "x.zzz", "nothing", "TEXT", 8},
    {"StaleWishFallsToTheExtensionsLanguage", "GONE", 0, "x.pl", "", "PERL", 4},
    {"StaleMapEntryFallsToText", "", 0, "x.old", "", "TEXT", 6},
    {"NoPathNoPatternIsText", "", 0, "", "", "TEXT", 8},
};

class LanguageSelection : public ::testing::TestWithParam<SelectCase> {};

TEST_P(LanguageSelection, ChoosesNameAndTab) {
    const SelectCase& c = GetParam();
    FakeCatalog catalog;
    // Name and tab go in as the wish and come back as the choice, so each row needs fresh copies.
    std::string name = c.wishName;
    int tab = c.wishTab;
    TxBindableLanguage* chosen = SelectLanguage(catalog, c.path, c.firstLine, name, tab);
    ASSERT_NE(nullptr, chosen);
    EXPECT_EQ(c.expectedName, chosen->Name());
    EXPECT_EQ(c.expectedName, name);
    EXPECT_EQ(c.expectedTab, tab);
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageSelection, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Recorder : public TxDocObserver {
public:
    void OnDocUpdate(TxDocObserver* sender, DocHint hint, TxCommandUpdate* update) override {
        // Other hints are dropped before the update is read, so the counts and rows below speak of
        // rescans only.
        if (hint != HINT_RESCAN) return;
        senders.push_back(sender);
        firstRow = update->firstRow.row;
        lastRow = update->endRowAfter.row;
    }
    // One entry for each rescan heard, in order. It tells how many came and which view asked for
    // the last one.
    std::vector<TxDocObserver*> senders;
    int firstRow = -1;
    int lastRow = -1;
};

class DocumentLanguage : public ::testing::Test {
protected:
    // The catalog in use is global, so the earlier one is kept and put back in TearDown, which
    // also runs after a failed ASSERT. The fake one is a member of the fixture and outlives the
    // documents declared in test bodies.
    void SetUp() override { previous_ = SetLanguageCatalog(&catalog); }
    void TearDown() override { SetLanguageCatalog(previous_); }

    // Binds the toy scanner to a document of the given text.
    FakeLanguage* BindToy(TxEditorDoc& doc, const std::string& text, bool carriesState = true) {
        FakeLanguage* toy = catalog.Add("TOY", 4, "toy");
        toy->scanner = std::make_unique<BlockCommentScanner>(carriesState);
        // The text goes in before the language is bound, so binding acts on the stored states of
        // lines that already exist.
        doctest_util::Load(doc, text);
        // A tab wish of 0 leaves the width to the language, here 4. The wish has to be set before
        // ApplyLanguage, which resolves it.
        doc.SetLanguageWish("TOY", 0);
        doc.ApplyLanguage(nullptr, false, 0);
        return toy;
    }

    // Each value is the state in which its line ends, and 0 means none has been stored.
    static std::vector<int> States(TxEditorDoc& doc) {
        std::vector<int> states;
        for (TxTextLine* line = doc.Head(); line; line = line->next) states.push_back(line->ScanState());
        return states;
    }

    FakeCatalog catalog;

private:
    TxLanguageCatalog* previous_ = nullptr;
};

TEST_F(DocumentLanguage, TabWidthIsClamped) {
    TxEditorDoc doc;
    // 40 is brought down to 32 and 1 raised to 2, while 5 lies within the limits and passes
    // unchanged.
    for (const auto& c : {std::pair<int, int>{40, 32}, {1, 2}, {5, 5}}) {
        doc.SetLanguageWish("C", c.first);
        doc.ApplyLanguage(nullptr, false, 0);
        EXPECT_EQ(c.second, doc.TabWidth()) << c.first;
    }
}

TEST_F(DocumentLanguage, ALanguageBoundForTheRunWinsOverTheWishWithoutBecomingIt) {
    catalog.Add("WISH", 4, "wish");
    // Its tab of 6 differs from WISH's 4, so the width also shows which of the two is bound.
    catalog.Add("RUN", 6, "run");
    TxEditorDoc doc;
    doctest_util::Load(doc, "text");
    doc.SetLanguageWish("WISH", 0);
    doc.BindLanguageForRun("RUN");
    EXPECT_EQ("RUN", doc.LanguageState().property->Name());
    EXPECT_EQ(6, doc.TabWidth());
    EXPECT_EQ("WISH", doc.LanguageState().langName) << "the wish the history keeps";
    // Later rebinds of the run (a save under another name, changed options) keep it.
    doc.ApplyLanguage(nullptr, false, 0);
    EXPECT_EQ("RUN", doc.LanguageState().property->Name());
    // A new document is another file: the wish rules again.
    doc.OnNewDocument();
    doc.ApplyLanguage(nullptr, false, 0);
    EXPECT_EQ("WISH", doc.LanguageState().property->Name());
}

TEST_F(DocumentLanguage, BindingAScannerThatCarriesStateClearsStoredStates) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "a\nb\nc");
    // 5 is a state the toy scanner never produces, so a value that survives or is cleared can be
    // told from one a scan has written.
    for (TxTextLine* line = doc.Head(); line; line = line->next) line->SetScanState(5);
    FakeLanguage* independent = catalog.Add("FLAT", 4, "flat");
    independent->scanner = std::make_unique<BlockCommentScanner>(false);
    doc.SetLanguageWish("FLAT", 0);
    doc.ApplyLanguage(nullptr, false, 0);
    // A scanner that works line by line does not depend on stored states, so binding it leaves
    // them as they are.
    EXPECT_EQ((std::vector<int>{5, 5, 5}), States(doc));
    // The empty text inserts nothing. The three lines stay, and only the binding can have changed
    // their states.
    BindToy(doc, "");
    EXPECT_EQ((std::vector<int>{0, 0, 0}), States(doc));
    EXPECT_EQ("TOY", doc.LanguageState().property->Name());
}

// The family of the bound scanner counts, in any case; the language's own name does not.
TEST_F(DocumentLanguage, IsLanguageAsksTheScannersFamily) {
    // Declared before the document, so it is still there while the document reads it through the
    // bound scanner, which keeps only a pointer.
    LanguageDescriptor assembler{};
    assembler.familyName = "Asm";
    catalog.Add("M68K", 8, "s68")->scanner = std::make_unique<BlockCommentScanner>(false, &assembler);
    // Named ASM but given no descriptor, it shows at the end of the test that the name alone does
    // not count.
    catalog.Add("ASM", 8, "asm")->scanner = std::make_unique<BlockCommentScanner>(false);
    TxEditorDoc doc;
    doctest_util::Load(doc, "start:");
    EXPECT_FALSE(doc.IsLanguage("ASM")) << "no language bound";
    doc.SetLanguageWish("M68K", 0);
    doc.ApplyLanguage(nullptr, false, 0);
    EXPECT_TRUE(doc.IsLanguage("ASM"));
    EXPECT_TRUE(doc.IsLanguage("asm"));
    EXPECT_FALSE(doc.IsLanguage("M68K"));
    // The whole family name has to match: neither a beginning of it nor a longer name is enough.
    EXPECT_FALSE(doc.IsLanguage("AS"));
    EXPECT_FALSE(doc.IsLanguage("ASMX"));
    doc.SetLanguageWish("ASM", 0);
    doc.ApplyLanguage(nullptr, false, 0);
    EXPECT_FALSE(doc.IsLanguage("ASM")) << "a scanner without a descriptor has no family";
}

TEST_F(DocumentLanguage, RescanFromAStatelessLineChangesNothing) {
    TxEditorDoc doc;
    BindToy(doc, "a\n/* b\nc */\nd");
    Recorder view;
    doc.AddObserver(&view);
    doc.RescanLexicalState(&view, 0, 0);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), States(doc));
    EXPECT_TRUE(view.senders.empty());
}

TEST_F(DocumentLanguage, RescanStopsWhereAStoredStateAgrees) {
    TxEditorDoc doc;
    BindToy(doc, "a\n/* open\nb\nc */\nd\ne");
    Recorder view, other;
    doc.AddObserver(&view);
    doc.AddObserver(&other);
    doc.GetLine(0)->SetScanState(1);
    doc.RescanLexicalState(&view, 0, 0);
    EXPECT_EQ((std::vector<int>{1, 2, 2, 1, 1, 1}), States(doc));

    // The comment opener goes; line 1's own state was stored by the painter.
    TxTextLine* line = doc.GetLine(1);
    line->SetLength(1)[0] = 'x';
    line->SetScanState(1);
    doc.GetLine(5)->SetScanState(7);  // stale, beyond where the walk stops
    doc.PostRescan();
    doc.RescanLexicalState(&view, 1, 1);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 1, 7}), States(doc));
    EXPECT_EQ(0, doc.LanguageState().pendingRescans);
    // Every view hears of it, the one that asked included.
    EXPECT_EQ(2u, view.senders.size());
    EXPECT_EQ(2u, other.senders.size());
    EXPECT_EQ(&view, other.senders.back());
    EXPECT_EQ(1, view.firstRow);
    EXPECT_EQ(3, view.lastRow);
}

TEST_F(DocumentLanguage, ALongRescanGoesOnInSlices) {
    TxEditorDoc doc;
    // 20 lines more than one slice, so the first call can't finish and the second one can.
    const int lines = TxEditorDoc::kRescanSliceLines + 20;
    std::string text = "/* open";
    // No line closes the comment, so each has to change from 0 to 2. The walk never meets an
    // agreeing state and only the slice size can stop it.
    for (int i = 1; i < lines; ++i) text += "\nx";
    BindToy(doc, text);
    Recorder view;
    doc.AddObserver(&view);
    doc.GetLine(0)->SetScanState(2);
    const int resume = doc.RescanLexicalState(&view, 0, 0);
    EXPECT_EQ(TxEditorDoc::kRescanSliceLines, resume);
    EXPECT_EQ(2, doc.GetLine(resume)->ScanState());
    EXPECT_EQ(0, doc.GetLine(resume + 1)->ScanState());
    EXPECT_EQ(resume, view.lastRow);
    // The next slice starts from the last line it stored and runs to the end.
    EXPECT_EQ(-1, doc.RescanLexicalState(&view, resume, resume));
    EXPECT_EQ(2, doc.GetLine(lines - 1)->ScanState());
    EXPECT_EQ(resume, view.firstRow);
    EXPECT_EQ(lines - 1, view.lastRow);
}

TEST_F(DocumentLanguage, LineIndependentScannerIsNeverRescanned) {
    TxEditorDoc doc;
    BindToy(doc, "/* a\nb", false);
    doc.GetLine(0)->SetScanState(2);
    doc.RescanLexicalState(nullptr, 0, 0);
    EXPECT_EQ((std::vector<int>{2, 0}), States(doc));
}

TEST_F(DocumentLanguage, SettingsTakeTheLanguagesValueThenTheOption) {
    TxEditorDoc doc;
    // The cast holds because this catalog creates nothing but FakeLanguage objects.
    FakeLanguage* c = static_cast<FakeLanguage*>(catalog.FindLanguage("C"));
    doc.SetLanguageWish("C", 0);
    doc.ApplyLanguage(nullptr, false, 0);
    // These options are global to the program. They are restored below, and only EXPECT checks
    // stand in between, so a failure does not skip that.
    const int savedIndent = g_optAutoIndent, savedCopy = g_optIndentCopyBlanks;
    g_optAutoIndent = 1;
    g_optIndentCopyBlanks = 1;
    // The language stores 0, no choice, so the option's 1 is used.
    EXPECT_EQ(1, doc.GetIndentMode());
    c->indentMode = 3;  // smart, but without an indenter it reads as auto
    EXPECT_EQ(1, doc.GetIndentMode());
    c->indentMode = 1;
    // A stored 1 means mode 0 and overrules the option, which is still 1.
    EXPECT_EQ(0, doc.GetIndentMode());
    EXPECT_TRUE(doc.GetIndentCopiesWhitespace());
    c->copiesBlanks = 0;
    // 0 is a definite no and wins over the option, which would allow copying.
    EXPECT_FALSE(doc.GetIndentCopiesWhitespace());
    c->lineSpacing = 3;
    EXPECT_EQ(2, doc.GetLineSpacing());
    g_optAutoIndent = savedIndent;
    g_optIndentCopyBlanks = savedCopy;
    TxEditorDoc unbound;
    // Without a language there is no stored spacing, and -1 reports that.
    EXPECT_EQ(-1, unbound.GetLineSpacing());
}

// The program's own registry behind the catalog: the built-in languages and extension map.
TEST(DocumentRegistryLanguage, BindsByExtensionAndFallsBackToText) {
    // Both maps are global and other tests may have changed them. Resetting them makes the outcome
    // depend on the built-in entries alone.
    ResetLanguageMap();
    ResetExtensionMap();
    TxEditorDoc doc;
    doctest_util::Load(doc, "int main() { return 0; }");
    const std::string c = "dir\\main.c";
    // No wish is set, so the language has to come from the path: the extension after the directory
    // part selects C.
    doc.ApplyLanguage(&c, false, 0);
    ASSERT_NE(nullptr, doc.LanguageState().property);
    EXPECT_EQ("C", doc.LanguageState().property->Name());
    EXPECT_EQ(4, doc.TabWidth());
    EXPECT_EQ(doc.LanguageState().property->DocLanguage(), doc.Language());
    const std::string unknown = "notes.zzz";
    // The same document is bound again, so this also shows that the earlier C does not stick when
    // the new extension is unknown.
    doc.ApplyLanguage(&unknown, false, 0);
    ASSERT_NE(nullptr, doc.LanguageState().property);
    EXPECT_EQ("TEXT", doc.LanguageState().property->Name());
}

TEST(DocumentNewlines, ConvertToTheDocumentsMode) {
    struct Case {
        int mode;
        std::string text;
        std::string expected;
    };
    // CR LF counts as one break and a lone CR as another: in the second row b is followed by CR
    // and then CR LF, which gives two line feeds and not three. Breaks already in the wanted form
    // stay as they are.
    const Case cases[] = {
        {kLineEndCr, "a\r\nb\nc\rd", "a\rb\rc\rd"},
        {kLineEndLf, "a\r\nb\r\r\n", "a\nb\n\n"},
        {kLineEndCrLf, "a\nb\r", "a\r\nb\r\n"},
        // A lead byte directly before CR or LF keeps that byte as its trail: no break there.
        {kLineEndCr, "\x81\n" "x\n", "\x81\n" "x\r"},
        {kLineEndLf, "\x81\r" "x\r", "\x81\r" "x\n"},
    };
    for (const Case& c : cases) {
        TxEditorDoc doc;
        doc.SetLineEndMode(c.mode);
        // ConvertNewlines rewrites its argument in place, so it works on a copy and the original
        // is still there for the failure message.
        std::string text = c.text;
        doc.ConvertNewlines(text);
        EXPECT_EQ(c.expected, text) << c.mode << " " << c.text;
    }
}

}  // namespace
