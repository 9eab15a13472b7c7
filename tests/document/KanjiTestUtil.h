// Helpers of the kanji-code tests: reading every line of some bytes, writing lines back.
#pragma once

#include "document/kanji/KanjiCode.h"
#include "document/kanji/KanjiDetector.h"
#include "document/kanji/LineReaderFactory.h"
#include "document/kanji/TextWriterFactory.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kanji_test {

// One line as a reader delivers it, with the terminator in end and not in text. Equality includes
// flags, so two readings match only if their flags do too.
struct Line {
    std::string text;
    LineEnd end;
    unsigned flags;
    bool operator==(const Line& o) const { return text == o.text && end == o.end && flags == o.flags; }
};

inline std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    // The bytes must be unsigned: where char is signed, 0x93 would widen to FFFFFF93 and be cut to
    // FFF by the buffer.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        out += buf;
    }
    return out;
}

// Used by failed comparisons. Text over 40 bytes is shortened: 41 bytes print as the first 20 in
// hex, then "...(41 bytes)".
inline std::ostream& operator<<(std::ostream& os, const Line& line) {
    const std::string shown = line.text.size() > 40 ? Hex(line.text.substr(0, 20)) + "...(" +
                                                          std::to_string(line.text.size()) + " bytes)"
                                                    : Hex(line.text);
    return os << "{" << shown << ", end " << line.end << ", flags " << line.flags << "}";
}

class CollectingSink : public TxLineSink {
public:
    void AcceptLine(const char* text, std::size_t length, LineEnd end, unsigned flags) override {
        // Copying by length keeps NUL bytes inside a line.
        lines.push_back({std::string(text, length), end, flags});
    }
    std::vector<Line> lines;
};

struct ReadResult {
    std::vector<Line> lines;
    unsigned readFlags = 0;
    bool bomSeen = false;
    bool bigEndian = false;
};

inline ReadResult ReadAll(TxByteSource& source, KanjiCode code) {
    TxBlockInput input(source);
    auto reader = CreateLineReader(code, input, nullptr);
    CollectingSink sink;
    // The sink does the collecting, so the body is empty; kLineEndNone ends the loop.
    while (reader->ReadLine(sink) != kLineEndNone) {
    }
    return {sink.lines, reader->ReadFlags(), reader->BomSeen(), reader->IsBigEndian()};
}

inline ReadResult ReadAll(const std::string& bytes, KanjiCode code) {
    TxMemoryByteSource source(bytes.data(), bytes.size());
    return ReadAll(source, code);
}

// Hands out pointers into the caller's strings, so the vector must outlive this source and stay
// unchanged while a writer reads from it. It runs through the lines once and passes no flags on.
class VectorSource : public TxLineSource {
public:
    explicit VectorSource(const std::vector<Line>& lines) : lines_(lines) {}
    bool NextLine(const char*& text, std::size_t& length, LineEnd& end) override {
        if (next_ == lines_.size()) return false;
        const Line& line = lines_[next_++];
        text = line.text.data();
        length = line.text.size();
        end = line.end;
        return true;
    }

private:
    const std::vector<Line>& lines_;
    std::size_t next_ = 0;
};

inline std::string WriteAll(const std::vector<Line>& lines, KanjiCode code, const TextWriterOptions& options = {},
                            std::size_t* substituted = nullptr) {
    std::string out;
    TxStringByteTarget target(out);
    auto writer = CreateTextWriter(code, target, options);
    VectorSource source(lines);
    writer->WriteLines(source);
    if (substituted) *substituted = writer->Substituted();
    return out;
}

// Binary mode keeps CR LF pairs intact on Windows. A file that cannot be opened yields an empty
// string instead of an error.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VELIN_TEST_DATA_DIR) + "/kanji/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace kanji_test
