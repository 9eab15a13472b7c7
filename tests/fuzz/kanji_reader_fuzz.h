// What every kanji line-reader fuzz target checks: no line over the limit, the last line and
// only the last ends with the end of the data, the line breaks of the bytes survive where the
// code cannot hide them, and clean text read back from its own writer reads the same.
#pragma once

#include "document/kanji/LineReaderFactory.h"
#include "document/kanji/TextWriterFactory.h"
#include "support/TrickleByteSource.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kanji_fuzz {

struct Line {
    std::string text;
    LineEnd end;
    unsigned flags;
};

class Sink : public TxLineSink {
public:
    void AcceptLine(const char* text, std::size_t length, LineEnd end, unsigned flags) override {
        lines.push_back({std::string(text, length), end, flags});
    }
    std::vector<Line> lines;
};

inline std::vector<Line> ReadAll(TxByteSource& source, std::size_t size, KanjiCode code, unsigned& readFlags) {
    TxBlockInput input(source);
    auto reader = CreateLineReader(code, input, nullptr);
    Sink sink;
    while (reader->ReadLine(sink) != kLineEndNone) {
        if (sink.lines.size() > size + 1) std::abort();  // more lines than bytes: a reader loops
    }
    readFlags = reader->ReadFlags();
    return sink.lines;
}

inline std::vector<Line> ReadAll(const char* data, std::size_t size, KanjiCode code, unsigned& readFlags) {
    TxMemoryByteSource source(data, size);
    return ReadAll(source, size, code, readFlags);
}

// Lines a byte-oriented code must give: one per LF, CR LF or lone CR, plus the last.
inline std::size_t ByteLineCount(const char* data, std::size_t size) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') ++count;
        else if (data[i] == '\r' && !(i + 1 < size && data[i + 1] == '\n')) ++count;
    }
    return count;
}

inline void Check(const std::uint8_t* bytes, std::size_t size, KanjiCode code, bool byteLineBreaks, bool roundTrip) {
    const char* data = reinterpret_cast<const char*>(bytes);
    unsigned readFlags = 0;
    const std::vector<Line> lines = ReadAll(data, size, code, readFlags);
    unsigned flags = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.size() > static_cast<std::size_t>(kMaxLineLength)) std::abort();
        if ((lines[i].end == kLineEndNone) != (i + 1 == lines.size())) std::abort();
        flags |= lines[i].flags;
    }
    if (flags != readFlags) std::abort();
    if (byteLineBreaks && lines.size() != ByteLineCount(data, size)) std::abort();
    if (size > 0) {
        // The readers' block fast paths against their character-at-a-time ones.
        TrickleByteSource trickle(data, size, 1 + bytes[0] % 7);
        unsigned trickleFlags = 0;
        const std::vector<Line> trickled = ReadAll(trickle, size, code, trickleFlags);
        if (trickleFlags != readFlags || trickled.size() != lines.size()) std::abort();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& a = lines[i];
            const Line& b = trickled[i];
            if (a.text != b.text || a.end != b.end || a.flags != b.flags) std::abort();
        }
    }
    if (!roundTrip || flags != 0) return;
    std::string written;
    TxStringByteTarget target(written);
    auto writer = CreateTextWriter(code, target, {});
    for (const Line& line : lines) {
        if (!writer->Write(line.text.data(), line.text.size()) || !writer->WriteLineEnd(line.end)) std::abort();
    }
    if (!writer->Flush()) std::abort();
    unsigned againFlags = 0;
    const std::vector<Line> again = ReadAll(written.data(), written.size(), code, againFlags);
    if (again.size() != lines.size()) std::abort();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (again[i].text != lines[i].text || again[i].end != lines[i].end) std::abort();
    }
}

}  // namespace kanji_fuzz
