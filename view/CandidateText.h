// Completion candidate text: 0x7F marks where the selection and caret go after insertion, 0x01
// stands for the indentation of the line being completed, line ends become the document's.
#pragma once

#include <string>

constexpr char kCandidateMarker = '\x7f';
constexpr char kCandidateIndent = '\x01';

// Byte offsets in a prepared candidate: the first marker is the selection origin, the last the
// caret (one marker places the caret); -1 when absent.
struct TxCandidateMarkers {
    int first = -1;
    int last = -1;

    bool Present() const { return first >= 0; }
    // last << 16 | first, or -1 without markers.
    int Packed() const { return Present() ? (last << 16) | first : -1; }
    static TxCandidateMarkers FromPacked(int packed);
};

// Turns CR, LF and CR LF into newline and removes the markers; returns their packed offsets in
// the prepared text (-1 when none).
int PrepareCandidateText(std::string& text, const char* newline);

// Replaces every 0x01 at or after from by indent; marker offsets behind one move with it.
void ExpandIndentPlaceholders(std::string& text, std::size_t from, const std::string& indent,
                              TxCandidateMarkers* markers);
