// JIS line reader.
#include "document/kanji/LineReaderJis.h"

// Decodes JIS lines by letting the decoder append plain runs straight from the block and take the
// rest character by character through Input, which returns pushed-back bytes before new ones.
// Those bytes and the decoder belong to the reader, so both carry over to the next line.
struct TxJisLineReader::Input {
    TxJisLineReader& reader;
    int Get() {
        if (reader.pushbackCount_ > 0) return reader.pushback_[--reader.pushbackCount_];
        return reader.input_.Get();
    }
    void PushBack(int b) { reader.pushback_[reader.pushbackCount_++] = static_cast<unsigned char>(b); }
};

LineEnd TxJisLineReader::ReadText() {
    Input in{*this};
    cp932::ConversionReport report;
    char out[2];
    LineEnd end;
    for (;;) {
        // A run reads the block directly and would overtake bytes still waiting in pushback_.
        if (pushbackCount_ == 0 && input_.Refill()) {
            const unsigned char* start = reinterpret_cast<const unsigned char*>(input_.Data());
            input_.Skip(decoder_.DecodePlainRun(start, start + input_.Available(), line_, kMaxLineLength));
        }
        const int n = decoder_.Next(in, out, report);
        if (n < 0) {
            end = EndOfData();
            break;
        }
        if (n == 1 && out[0] == '\n') {
            end = kLineEndLf;
            break;
        }
        if (n == 1 && out[0] == '\r') {
            // EndAfterCr would bypass pushback_, where the byte after the CR may be waiting.
            const int next = in.Get();
            if (next == '\n') {
                end = kLineEndCrLf;
            } else {
                if (next >= 0) in.PushBack(next);
                end = kLineEndCr;
            }
            break;
        }
        if (n > 0) AppendChar(out, static_cast<std::size_t>(n));
    }
    if (report.invalid) Flag(read_flags::kInvalidBytes);
    return end;
}
