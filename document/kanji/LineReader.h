// The base of the per-code line readers: turns a file's bytes into Shift JIS lines.
#pragma once

#include "document/kanji/LineReaderInput.h"
#include "document/kanji/LineReaderSink.h"

#include <string>

class TxLineReader {
public:
    explicit TxLineReader(TxBlockInput& input) : input_(input) {}
    virtual ~TxLineReader() = default;
    TxLineReader(const TxLineReader&) = delete;
    TxLineReader& operator=(const TxLineReader&) = delete;

    // Reads the next line and hands it to sink; returns what ended it, kLineEndNone for the
    // last line (which may be empty). A CR followed by LF ends the line as CR LF.
    LineEnd ReadLine(TxLineSink& sink);

    // The byte order in force at the end of what was read (UCS-2 readers only).
    virtual bool IsBigEndian() const { return false; }

    // read_flags bits of everything read so far.
    unsigned ReadFlags() const { return readFlags_; }
    // The UTF-8 reader skipped a byte-order mark at the start of the file.
    bool BomSeen() const { return bomSeen_; }
    // Characters read from the JIS X 0208 code point of their Windows form (kanji::WindowsFormOf).
    std::size_t WindowsForms() const { return windowsForms_; }

protected:
    // Reads the text of one line into the line buffer and returns its end.
    virtual LineEnd ReadText() = 0;

    // Appends one Shift JIS character (count 1 or 2) unless the line would grow past the
    // limit; then the line is marked cut and this and every later character of it dropped,
    // so that a single-byte character never takes the place of a double-byte one.
    void AppendChar(const char* bytes, std::size_t count) {
        if ((lineFlags_ & read_flags::kLineCut) || line_.size() + count > kMaxLineLength) {
            lineFlags_ |= read_flags::kLineCut;
            return;
        }
        line_.push_back(bytes[0]);
        if (count == 2) line_.push_back(bytes[1]);
    }
    void Flag(unsigned flags) { lineFlags_ |= flags; }
    // A line that lies whole in the input's block is handed on from there instead of from the
    // line buffer; the reader must not move the input past the block before it returns.
    void HandOnFromBlock(const char* text, std::size_t length) {
        blockText_ = text;
        blockTextLength_ = length;
    }
    // Units of a line that is converted through UCS-2: at most 65000 are kept, then the line
    // is marked cut. ConvertUnits turns them into the line's Shift JIS text.
    void AppendUnit(char16_t unit) {
        if (units_.size() < static_cast<std::size_t>(kMaxLineLength)) units_.push_back(unit);
        else lineFlags_ |= read_flags::kLineCut;
    }
    void ConvertUnits();
    // After a CR: LF makes CR LF, any other byte is left for the next line.
    LineEnd EndAfterCr();
    // The end of the data; a read error is noted.
    LineEnd EndOfData();

    TxBlockInput& input_;
    std::string line_;
    std::u16string units_;
    bool bomSeen_ = false;

private:
    const char* blockText_ = nullptr;
    std::size_t blockTextLength_ = 0;
    unsigned lineFlags_ = 0;
    unsigned readFlags_ = 0;
    std::size_t windowsForms_ = 0;
};
