// Incoming clipboard and drop text: line ends made the document's, line ends added around a
// pasted line, and lead bytes that must not swallow what follows them.
#include <gtest/gtest.h>

#include <string>

#include "view/PastedText.h"

namespace {

// Text arriving from outside passes through three separate steps, each tested on raw bytes.
// NormalizePastedText rewrites line ends and adds one before or after on request,
// ReplaceLoneLeadByteAtEnd replaces a last byte that has lost its partner, and NulsToBlanks keeps
// the length while removing zero bytes. The shared rule is that a double-byte character is read as
// a pair, so its second byte is never taken for a character of its own.
struct Case {
    const char* name;
    std::string text;
    const char* newline;
    bool normalize;
    int flags;
    std::string expected;
};

TEST(PastedText, LineEndsBecomeTheDocumentsAndDoubleByteCharactersStayWhole) {
    const Case cases[] = {
        {"LF into CR LF", "a\nb\nc", "\r\n", true, 0, "a\r\nb\r\nc"},
        {"LF kept without normalising", "a\nb\n", "\r\n", false, 0, "a\nb\n"},
        {"mixed ends into LF", "a\r\nb\rc\nd", "\n", true, 0, "a\nb\nc\nd"},
        {"CR then LF pair is one end", "\r\n\r\n", "\r", true, 0, "\r\r"},
        {"trail byte 0x5C is not a line end or escape", "\x95\x5C\n", "\r\n", true, 0, "\x95\x5C\r\n"},
        {"NEC and IBM codes and an invalid pair pass untouched", "\x87\x90\xED\x40\x81\x7F", "\r\n", true, 0,
         "\x87\x90\xED\x40\x81\x7F"},
        {"lead byte at the very end stands alone", "ab\x82", "\r\n", true, 0, "ab\x82"},
        {"lead byte before LF keeps the line end", "a\x82\nb", "\r\n", true, 0, "a\x82\r\nb"},
        {"end before and after in the middle of a line", "xy", "\r\n", true, kPasteLineEndBefore | kPasteLineEndAfter,
         "\r\nxy\r\n"},
        {"no end before text that starts with one", "\nxy", "\r\n", true, kPasteLineEndBefore, "\r\nxy"},
        {"no end after text that ends with one", "xy\r\n", "\r\n", true, kPasteLineEndAfter, "xy\r\n"},
        {"added ends are the document's even without normalising", "x\ny", "\r", false,
         kPasteLineEndBefore | kPasteLineEndAfter, "\rx\ny\r"},
        {"nothing before empty text", "", "\r\n", true, kPasteLineEndBefore, ""},
        {"one end after empty text", "", "\r\n", true, kPasteLineEndAfter, "\r\n"},
    };
    for (const Case& c : cases) {
        // The flags look at the text itself: "\nxy" already starts with a line end, so asking for
        // one before it still gives a single "\r\n". The size is passed separately from the
        // pointer.
        EXPECT_EQ(NormalizePastedText(c.text.data(), c.text.size(), c.newline, c.normalize, c.flags), c.expected)
            << c.name;
    }
}

// Whether the last byte stands alone depends on how the bytes before it pair up. In 88 88 88 the
// first two form a character and the third is left over, while 88 88 is complete, so looking at
// the last byte value alone is not enough.
TEST(PastedText, OnlyALeadByteThatEndsTheTextAloneIsReplaced) {
    const struct {
        const char* name;
        std::string text;
        std::string expected;
        bool replaced;
    } cases[] = {
        {"after a line end", "\x82\xAD\x82\xAB\r\n\x88", "\x82\xAD\x82\xAB\r\n?", true},
        {"after ASCII", "ab\x82", "ab?", true},
        {"alone", "\xE0", "?", true},
        {"after a pair and a half-width kana", "\xE6\x97\xA5\xE6", "\xE6\x97\xA5?", true},
        {"a whole pair at the end", "a\x88\xEA", "a\x88\xEA", false},
        {"a pair whose trail byte is a lead byte value", "\x88\x88", "\x88\x88", false},
        {"a lone lead after a pair", "\x88\x88\x88", "\x88\x88?", true},
        {"a half-width kana at the end", "\xB1", "\xB1", false},
        {"empty", "", "", false},
    };
    for (const auto& c : cases) {
        // The replacement is made in place, so each case works on a copy, and the return value
        // must agree with whether the bytes changed.
        std::string bytes = c.text;
        EXPECT_EQ(ReplaceLoneLeadByteAtEnd(bytes), c.replaced) << c.name;
        EXPECT_EQ(bytes, c.expected) << c.name;
    }
}

TEST(PastedText, NulBytesBecomeBlanks) {
    // The explicit length of 4 is needed because construction from a plain literal would stop at
    // the first zero byte and keep only "a".
    std::string bytes("a\0b\0", 4);
    NulsToBlanks(bytes);
    EXPECT_EQ(bytes, "a b ");
}

}  // namespace
