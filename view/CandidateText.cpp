// Preparing completion candidates and expanding their indentation placeholders.
#include "view/CandidateText.h"

#include "base/Sjis.h"

// Readies a candidate in two steps that share marker offsets. PrepareCandidateText strips the
// markers and returns their places packed in one int, which this function unpacks;
// ExpandIndentPlaceholders then puts in the indentation and shifts those places. Preparation must
// come first, as the offsets refer to its output.
TxCandidateMarkers TxCandidateMarkers::FromPacked(int packed) {
    TxCandidateMarkers markers;
    if (packed < 0) return markers;
    markers.first = packed & 0xFFFF;
    markers.last = (packed >> 16) & 0xFFFF;
    return markers;
}

int PrepareCandidateText(std::string& text, const char* newline) {
    std::string out;
    out.reserve(text.size());
    TxCandidateMarkers markers;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const std::size_t n = sjis::CharLength(p, end);
        if (n == 1 && *p == kCandidateMarker) {
            // The offset is taken in the output, where markers leave no byte: "ab", marker, "cd",
            // marker gives 2 and 4.
            const int at = static_cast<int>(out.size());
            if (markers.first < 0) markers.first = at;
            markers.last = at;
        } else if (n == 1 && (*p == '\r' || *p == '\n')) {
            // Skips the CR of a CR LF pair, so the pair yields one newline.
            if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
            out += newline;
        } else {
            out.append(p, n);
        }
        p += n;
    }
    text.swap(out);
    return markers.Packed();
}

void ExpandIndentPlaceholders(std::string& text, std::size_t from, const std::string& indent,
                              TxCandidateMarkers* markers) {
    std::string out(text, 0, from < text.size() ? from : text.size());
    const char* p = text.data() + out.size();
    const char* end = text.data() + text.size();
    // The placeholder's own byte is replaced, so an empty indent gives -1 and moves later markers
    // back.
    const int growth = static_cast<int>(indent.size()) - 1;
    while (p < end) {
        const std::size_t n = sjis::CharLength(p, end);
        if (n == 1 && *p == kCandidateIndent) {
            // Markers already count the placeholders before this one as expanded.
            const int at = static_cast<int>(out.size());
            if (markers && markers->Present()) {
                // A marker exactly at the placeholder stays in front of the indentation. With a
                // growth of 3, markers 1 and 3 around a second placeholder at 2 become 4 and 6,
                // then 4 and 9.
                if (markers->first > at) markers->first += growth;
                if (markers->last > at) markers->last += growth;
            }
            out += indent;
        } else {
            out.append(p, n);
        }
        p += n;
    }
    text.swap(out);
}
