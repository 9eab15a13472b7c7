// The lexical state at a position: stored states at line ends, the walk back that fills them,
// and the state inside a line, with the C scanner.
#include <gtest/gtest.h>

#include <string>

#include "document/LineScanState.h"
#include "language/CScanner.h"
#include "tests/document/ScannedDoc.h"

namespace {

using doctest_util::ScannedDoc;

constexpr int kComment = TxCScanner::kBlockComment;

TEST(LineScanState, StateInsideALine) {
    TxCScanner scanner;
    ScannedDoc doc("int a; /* open\nstill */ b\n", &scanner);
    TxTextLine* first = doc.GetLine(0);
    unsigned cls = 99;
    EXPECT_EQ(GetLineScanState(&scanner, first, 0, true, &cls), 1);
    EXPECT_EQ(GetLineScanState(&scanner, first, 3, true, &cls), 1);
    EXPECT_EQ(GetLineScanState(&scanner, first, 14, true, &cls), kComment);
    EXPECT_EQ(cls, static_cast<unsigned>(FgComment));
    // The second line starts inside the comment, from the first line's state.
    TxTextLine* second = doc.GetLine(1);
    EXPECT_EQ(GetLineScanState(&scanner, second, 0, true, &cls), kComment);
    EXPECT_EQ(first->ScanState(), kComment);
    EXPECT_EQ(GetLineScanState(&scanner, second, 10, true, &cls), 1);
}

TEST(LineScanState, WithoutFillingTheCacheAnUnknownStartIsOne) {
    TxCScanner scanner;
    ScannedDoc doc("/*\nx\n", &scanner);
    TxTextLine* second = doc.GetLine(1);
    EXPECT_EQ(GetLineScanState(&scanner, second, 1, false, nullptr), 1);
    EXPECT_EQ(doc.GetLine(0)->ScanState(), 0);
    EXPECT_EQ(GetLineScanState(&scanner, second, 1, true, nullptr), kComment);
}

TEST(LineScanState, NoScannerLineIndependentOrNoLine) {
    TxCScanner scanner;
    ScannedDoc doc("/*\nx\n", &scanner);
    EXPECT_EQ(GetLineScanState(nullptr, doc.GetLine(1), 0, true, nullptr), 1);
    EXPECT_EQ(GetLineScanState(&scanner, nullptr, 0, true, nullptr), 1);
    TextScanner plain(nullptr);
    EXPECT_EQ(GetLineScanState(&plain, doc.GetLine(1), 0, true, nullptr), 1);
}

TEST(LineScanState, TheWalkBackIsBounded) {
    // A comment opened more than 10000 lines above is not seen: the walk starts from state 1 at
    // the farthest line it looks at. Nearer, it is.
    TxCScanner scanner;
    for (int extra : {9998, 10000}) {
        std::string text = "/*\n";
        for (int i = 0; i < extra; ++i) text += "x\n";
        text += "y\n";
        ScannedDoc doc(text, &scanner);
        const int last = doc.LineCount() - 2;
        EXPECT_EQ(GetLineScanState(&scanner, doc.GetLine(last), 0, true, nullptr), extra < 9999 ? kComment : 1)
            << extra;
        // The states on the way are stored.
        EXPECT_NE(doc.GetLine(last - 1)->ScanState(), 0) << extra;
    }
}

TEST(LineScanState, WalkStopsAtAStoredState) {
    TxCScanner scanner;
    ScannedDoc doc("a\nb\nc\nd\n", &scanner);
    doc.GetLine(1)->SetScanState(kComment);  // pretend b ended inside a comment
    EXPECT_EQ(GetLineScanState(&scanner, doc.GetLine(3), 0, true, nullptr), kComment);
    EXPECT_EQ(doc.GetLine(0)->ScanState(), 0);  // never reached
}

}  // namespace
