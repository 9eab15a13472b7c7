// Text arriving from the clipboard or a drop, made ready for the document: its line ends turned
// into the document's, optional line ends around it, and NUL bytes of outgoing text made blanks.
#pragma once

#include <cstddef>
#include <string>

// Flags of NormalizePastedText.
constexpr int kPasteLineEndBefore = 0x1;  // unless the text is empty or starts with CR or LF
constexpr int kPasteLineEndAfter = 0x2;   // unless the text ends with CR or LF

// With normalize, every CR LF, lone CR and lone LF becomes newline; without it the inner line
// ends stay. Double-byte characters are copied whole; a lead byte at the very end stands alone.
std::string NormalizePastedText(const char* text, std::size_t length, const char* newline, bool normalize,
                                int flags);

// Replaces a lead byte that ends the text without its trail byte with "?", as a character with
// no Shift JIS form is replaced; true when there was one.
bool ReplaceLoneLeadByteAtEnd(std::string& bytes);

// Every NUL byte becomes a blank, so that readers that stop at a NUL get the whole text.
void NulsToBlanks(std::string& bytes);
