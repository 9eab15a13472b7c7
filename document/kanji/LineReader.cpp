// The common frame of the line readers.
#include "document/kanji/LineReader.h"

#include "base/Sjis.h"
#include "document/kanji/KanjiUnicode.h"

// Runs one line through a derived reader: the per-line state is cleared, ReadText collects the
// text, and the sink gets it from the input's block if ReadText handed it on from there, otherwise
// from line_. The line's flags join readFlags_ before delivery, so ReadFlags already covers the
// line while AcceptLine runs.
LineEnd TxLineReader::ReadLine(TxLineSink& sink) {
    line_.clear();
    units_.clear();
    lineFlags_ = 0;
    blockText_ = nullptr;
    const LineEnd end = ReadText();
    readFlags_ |= lineFlags_;
    if (blockText_) sink.AcceptLine(blockText_, blockTextLength_, end, lineFlags_);
    else sink.AcceptLine(line_.data(), line_.size(), end, lineFlags_);
    return end;
}

LineEnd TxLineReader::EndAfterCr() {
    const int next = input_.Get();
    if (next == '\n') return kLineEndCrLf;
    if (next >= 0) input_.Unget();
    return kLineEndCr;
}

LineEnd TxLineReader::EndOfData() {
    if (input_.Failed()) lineFlags_ |= read_flags::kReadError;
    return kLineEndNone;
}

void TxLineReader::ConvertUnits() {
    const cp932::ConversionReport report = kanji::AppendSjisFromUcs2(units_, line_, windowsForms_);
    if (!report.Clean()) lineFlags_ |= read_flags::kUnconvertible;
    // 65000 units can become up to 130000 bytes, so AppendUnit's limit does not bound the
    // converted line.
    if (line_.size() <= static_cast<std::size_t>(kMaxLineLength)) return;
    // Cut at the last whole character within the limit.
    const char* start = line_.data();
    const char* limit = start + kMaxLineLength;
    const char* p = start;
    // With a double-byte character at offset 64999, next would be 65001, so the cut falls at
    // 64999.
    while (p < limit) {
        const char* next = sjis::NextChar(p, start + line_.size());
        if (next > limit) break;
        p = next;
    }
    line_.resize(static_cast<std::size_t>(p - start));
    lineFlags_ |= read_flags::kLineCut;
}
