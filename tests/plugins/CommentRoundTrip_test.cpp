// Comment, then uncomment, with every scanner of the program and its plug-ins and every marker its
// language has: the line comes back byte for byte. Also the users' own word-marker comments.
#include "document/CommentFinder.h"
#include "document/CommentMarkers.h"
#include "document/DocTestUtil.h"
#include "document/ScannedDoc.h"
#include "document/commands/CommentCommand.h"
#include "document/commands/UncommentCommand.h"
#include "settings/OptionVariables.h"
#include "support/OptionValue.h"
#include "support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using doctest_util::BytesOf;
using doctest_util::ScannedDoc;
using scan_test::ScannerId;

bool HasText(const char* marker) { return marker && *marker; }

// The command's own text when it refuses, else what the document holds afterwards.
std::string Uncomment(ScannedDoc& doc, const TxFilePos& a, const TxFilePos& b) {
    auto* command = new TxEditorUncommentCommand(a, b, 1, TxEditorUncommentCommand::kUncomment);
    if (!command->CollectRanges(&doc)) {
        delete command;
        return "(no comment found)";
    }
    if (!doc.ExecuteCommand(command, nullptr)) return "(nothing changed)";
    return BytesOf(doc);
}

TEST(CommentRoundTrip, EveryLanguageAndMarkerGivesTheLineBack) {
    OptionValue fallback(g_optCommentSwitch3, 0);
    const std::string line = "value = 1\n";
    int tried = 0;
    for (const ScannerId& id : scan_test::AllScanners()) {
        scan_test::ScannerPtr scanner = scan_test::CreateScanner(id);
        if (!scanner || !scanner->descriptor) continue;
        const LanguageDescriptor& d = scanner->descriptor[0];
        const struct {
            const char* name;
            CommentRequest request;
            bool offered;
        } requests[] = {
            {"keyword", CommentRequest::LineOrKeyword, HasText(d.lineCommentKeyword)},
            {"line", CommentRequest::Line, HasText(d.lineComment)},
            {"block", CommentRequest::Block, HasText(d.blockCommentOpen) && HasText(d.blockCommentClose)},
        };
        for (const auto& r : requests) {
            if (!r.offered) continue;
            for (int spacing : {0, 1}) {
                SCOPED_TRACE(scan_test::ScannerName(id) + " " + r.name + (spacing ? " spaced" : ""));
                OptionValue spaced(g_optCommentSwitch1, spacing);
                ScannedDoc doc(line, scanner.get());
                TxCommentMarkers markers;
                const char* message = nullptr;
                ASSERT_TRUE(ChooseCommentMarkers(doc, TxFilePos{0, 0}, r.request, &markers, &message));
                ASSERT_NE(doc.ExecuteCommand(new TxEditorCommentCommand({0, 0}, {0, 9}, 1, markers), nullptr),
                          nullptr);
                const std::string commented = BytesOf(doc);
                // The caret inside the comment, as the user leaves it after the comment command.
                EXPECT_EQ(Uncomment(doc, TxFilePos{0, 1}, TxFilePos{0, 1}), line) << commented;
                ++tried;
            }
        }
    }
    EXPECT_GE(tried, 40);
}

// Lines the user wrote, in any case of the word marker, with the caret inside the comment.
TEST(CommentRoundTrip, WordMarkersTheUserWroteUncomment) {
    OptionValue spaced(g_optCommentSwitch1, 1);
    const struct {
        ScannerId id;
        const char* text;
        const char* expected;
    } cases[] = {
        {{"lx_batch", "Batch"}, "rem hello world\r\n", "hello world\r\n"},
        {{"lx_batch", "Batch"}, "REM copy a b\r\n", "copy a b\r\n"},
        {{"lx_batch", "Batch"}, "  Rem indented\r\n", "  indented\r\n"},
        {{"lx_web", "VBScript"}, "Rem hello world\r\n", "hello world\r\n"},
        {{"lx_web", "VBScript"}, "REM Dim x\r\n", "Dim x\r\n"},
        {{"lx_web", "VBScript"}, "x = 1 ' note\r\n", "x = 1 note\r\n"},
        {{"lx_web", "VB.NET"}, "rem note\r\n", "note\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        scan_test::ScannerPtr scanner = scan_test::CreateScanner(c.id);
        ASSERT_TRUE(scanner);
        ScannedDoc doc(c.text, scanner.get());
        EXPECT_EQ(Uncomment(doc, TxFilePos{0, 6}, TxFilePos{0, 6}), c.expected);
    }
}

}  // namespace
