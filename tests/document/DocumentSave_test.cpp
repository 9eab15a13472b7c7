// The save loop: marks of empty documents, terminators in every code, forced line ends, trailing
// blanks by characters, and the invariant that only the last line lacks a terminator.
#include "document/DocumentSave.h"

#include "document/EditorDoc.h"
#include "document/kanji/TextWriterOutput.h"
#include "DocTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>

namespace {

// Writing lines straight to bytes.
std::string SaveToBytes(TxEditorDoc& doc, const TxSaveOptions& options, TxSaveResult* out = nullptr) {
    // The target writes into this local string, which is returned only after Save has finished.
    // The save result is copied out only for callers that pass a pointer.
    std::string bytes;
    TxStringByteTarget target(bytes);
    TxSaveResult result = TxDocumentSaver::Save(doc, target, options);
    if (out) *out = result;
    return bytes;
}

// Two pairs of codes differ here: kKanjiCodeUtf8 writes its three mark bytes and kKanjiCodeUtf8N
// none, while the two UCS-2 codes write the same two bytes in opposite order.
TEST(DocumentSaver, EmptyDocumentWritesOnlyTheMark) {
    const std::pair<KanjiCode, std::string> cases[] = {
        {kKanjiCodeSjis, ""},
        {kKanjiCodeEuc, ""},
        {kKanjiCodeJis, ""},
        {kKanjiCodeUtf7, ""},
        {kKanjiCodeUtf8N, ""},
        {kKanjiCodeUtf8, "\xEF\xBB\xBF"},
        {kKanjiCodeUnicodeLe, "\xFF\xFE"},
        {kKanjiCodeUnicodeBe, "\xFE\xFF"},
    };
    for (const auto& c : cases) {
        TxEditorDoc doc;
        TxSaveOptions options;
        options.code = c.first;
        EXPECT_EQ(c.second, SaveToBytes(doc, options)) << c.first;
    }
}

TEST(DocumentSaver, LineWithoutTerminatorInsideTheTextGetsTheDocumentsLineEnd) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "one\r\ntwo\r\nthree");
    doc.GetLine(0)->SetTerminator(kLineEndNone);
    TxSaveOptions options;
    options.documentLineEnd = kLineEndLf;
    EXPECT_EQ("one\ntwo\r\nthree", SaveToBytes(doc, options));
}

TEST(DocumentSaver, UnicodeTerminatorsAreUnits) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "a\rb\nc\r\n");
    TxSaveOptions options;
    options.code = kKanjiCodeUnicodeBe;
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    // Two mark bytes and seven units of two bytes make 16; CR LF takes two units, not one.
    EXPECT_EQ(std::string("\xFE\xFF\0a\0\r\0b\0\n\0c\0\r\0\n", 16), SaveToBytes(doc, options));
}

TEST(DocumentSaver, ForcedLineEndWidensTheChangedRange) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "a\r\nb\nc\r\nd");
    for (TxTextLine* line = doc.Head(); line; line = line->next) line->flags &= ~line_flags::kChanged;
    TxSaveOptions options;
    options.forcedLineEnd = kLineEndCrLf;
    TxSaveResult result;
    EXPECT_EQ("a\r\nb\r\nc\r\nd", SaveToBytes(doc, options, &result));
    EXPECT_EQ(1, result.firstChanged);
    EXPECT_EQ(1, result.lastChanged);
}

struct TrimCase {
    const char* name;
    std::string text;
    // A mask of strip_blanks bits; 0 turns trimming off.
    int blanks;
    // Length in bytes, not characters, so a kept double-byte character counts as 2.
    std::size_t kept;
};

const TrimCase kTrimCases[] = {
    {"Off", "a  \t", 0, 4},
    {"SpaceTab", "a  \t", strip_blanks::kSpaceTab, 1},
    {"WideSpaceKeptWithoutBit", "a\x81\x40", strip_blanks::kSpaceTab, 3},
    {"WideSpace", "a \x81\x40 ", strip_blanks::kSpaceTab | strip_blanks::kWideSpace, 1},
    // 0x40 is the trail of a double-byte character here, never a space.
    {"TrailByteIsNoBlank", "\x82\x40 ", strip_blanks::kSpaceTab | strip_blanks::kWideSpace, 2},
    {"Controls", "a\x0b\x0c", strip_blanks::kControls, 1},
    {"ControlsNeedTheirBit", "a\x0b", strip_blanks::kSpaceTab, 2},
    {"AllBlank", " \t\x81\x40", 7, 0},
    // A 0x20 trail? None exists; a lead byte before a blank takes it as its trail.
    {"LeadTakesSpaceAsTrail", "\x81 ", strip_blanks::kSpaceTab, 2},
};

class TrimmedLength : public ::testing::TestWithParam<TrimCase> {};

// Looking at single bytes from the end would go wrong: in 82 40 20 the space goes, but 40 belongs
// to the lead byte 82, so 2 bytes stay.
TEST_P(TrimmedLength, StepsByCharacters) {
    const TrimCase& c = GetParam();
    EXPECT_EQ(c.kept, TxDocumentSaver::TrimmedLength(c.text.data(), c.text.size(), c.blanks));
}

INSTANTIATE_TEST_SUITE_P(Table, TrimmedLength, ::testing::ValuesIn(kTrimCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Edits never leave a line inside the text without a terminator, nor a terminator on the last.
TEST(DocumentLineEnds, OnlyTheLastLineHasNoTerminatorOverEdits) {
    // Lone CR and LF pieces can land beside an existing terminator and form or split a CR LF pair,
    // and the double-byte piece makes character boundaries matter.
    const char* const pieces[] = {"\r", "\n", "\r\n", "x", "漢字", "\r\r", "\n\n", "ab\r\ncd"};
    // The fixed seed repeats the same edits on every run, so a failing step number can be
    // reproduced. Adding or reordering draws changes the whole sequence.
    std::mt19937 random(15);
    TxEditorDoc doc;
    doctest_util::Load(doc, "start\r\nmiddle\rend");
    for (int step = 0; step < 2000; ++step) {
        TxFilePos end;
        doc.GetEndPosition(&end);
        TxFilePos a{static_cast<int>(random() % (end.line + 1)), 0};
        const TxTextLine* line = doc.GetLine(a.line);
        // A random byte offset may fall inside a character, so the loop below walks from the line
        // start to the last boundary not past it. In 漢字 with wanted at 3 it stops at 2.
        const int wanted = static_cast<int>(random() % (line->length + 1));
        while (a.offset < wanted && line->NextCharOffset(a.offset) <= wanted) a.offset = line->NextCharOffset(a.offset);
        if (random() % 3 == 0) {
            TxFilePos b = a;
            // The distance runs from 0 to 5, so empty deletions occur as well as ones that reach
            // across line ends.
            doc.OffsetPosition(&b, static_cast<int>(random() % 6));
            doc.DeleteText(a, b);
        } else {
            const char* piece = pieces[random() % (sizeof pieces / sizeof *pieces)];
            doc.InsertText(a, &end, static_cast<int>(std::strlen(piece)), piece);
        }
        for (TxTextLine* line = doc.Head(); line; line = line->next) {
            // Comparing the two conditions checks both directions at once: a bare line inside the
            // text fails, and so does a terminator on the last line.
            ASSERT_EQ(line->next == nullptr, line->Terminator() == kLineEndNone) << "step " << step;
        }
    }
}

}  // namespace
