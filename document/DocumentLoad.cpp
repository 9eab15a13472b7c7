// The load loop: lines into the list, detection at its cadence, conversion in place or a reread.
#include "document/DocumentLoad.h"

#include "document/kanji/KanjiDetector.h"
#include "document/LineList.h"
#include "document/kanji/LineReaderFactory.h"
#include "document/kanji/LineReaderSjis.h"

#include <memory>
#include <new>

namespace {

// How often the memory the rest of the file needs is projected anew.
constexpr std::size_t kExpectationInterval = 2u << 20;

// Appends each line the reader delivers to the list's last record, which starts empty.
class ListSink : public TxLineSink {
public:
    explicit ListSink(TxLineList& lines) : lines_(lines) {}

    void AcceptLine(const char* text, std::size_t length, LineEnd end, unsigned flags) override {
        TxTextLine* line = lines_.Tail();
        lines_.StoreLoadedText(line, text, static_cast<int>(length));
        if (flags & read_flags::kUnconvertible) line->SetLineMark(1);
        if (end != kLineEndNone) {
            line->SetTerminator(end);
            ++counts[end];
            lines_.InsertLine(lines_.LineCount());
        }
        line->flags &= ~line_flags::kChanged;
    }

    void Reset() {
        lines_.ResetLines();
        for (int& count : counts) count = 0;
    }

    int counts[4] = {0, 0, 0, 0};

private:
    TxLineList& lines_;
};

// Converts every line read so far from EUC-JP; unconvertible characters mark their line.
unsigned ConvertLinesFromEuc(TxLineList& lines) {
    unsigned flags = 0;
    for (TxTextLine* line = lines.Head(); line; line = line->next) {
        if (line->length == 0) continue;
        if (!line->ConvertEucToSjis().Clean()) {
            line->SetLineMark(1);
            flags |= read_flags::kUnconvertible;
        }
        line->flags &= ~line_flags::kChanged;
    }
    return flags;
}

// The load itself; an allocation that fails leaves it by std::bad_alloc.
TxLoadResult ReadLines(TxLineList& lines, TxByteSource& source, KanjiCode code) {
    TxLoadResult result;
    const std::size_t size = source.SizeHint();
    TxBlockInput input(source);
    TxKanjiDetector detector;
    ListSink sink(lines);
    sink.Reset();
    bool detecting = code == kKanjiCodeAuto;
    unsigned earlierFlags = 0;  // of a reader that handed over to the EUC reader
    std::unique_ptr<TxLineReader> reader = CreateLineReader(code, input, detecting ? &detector : nullptr);

    // What a decision means for the pass: false when the file must be read again.
    auto follow = [&](KanjiCode decided) {
        if (decided == kKanjiCodeUnicodeLe && detector.IsBigEndian()) decided = kKanjiCodeUnicodeBe;
        code = decided;
        detecting = false;
        if (decided <= kKanjiCodeSjis) {
            static_cast<TxSjisLineReader*>(reader.get())->StopDetecting();
            return true;
        }
        if (decided == kKanjiCodeEuc && reader->ReadFlags() == 0) {
            earlierFlags = ConvertLinesFromEuc(lines);
            reader = CreateLineReader(code, input, nullptr);
            return true;
        }
        return false;
    };

    for (;;) {
        bool again = false;
        lines.ExpectLoad(0, size);
        std::size_t nextExpectation = kExpectationInterval;
        for (;;) {
            const LineEnd end = reader->ReadLine(sink);
            if (end == kLineEndNone) break;
            if (input.Consumed() >= nextExpectation) {
                lines.ExpectLoad(input.Consumed(), size);
                nextExpectation += kExpectationInterval;
            }
            if (detecting && lines.LineCount() % TxDocumentLoader::kDecisionInterval == 2) {
                const KanjiCode decided = detector.DecideKanjiCode(false);
                if (decided != kKanjiCodeAuto && !follow(decided)) {
                    again = true;
                    break;
                }
            }
        }
        if (!again && detecting) {
            result.plainAscii = detector.IsPlainAscii();
            again = !follow(detector.DecideKanjiCode(true));
        }
        if (!again) break;
        sink.Reset();
        earlierFlags = 0;
        ++result.passes;
        input.Restart();
        reader = CreateLineReader(code, input, nullptr);
    }
    lines.EndLoad();

    if (code == kKanjiCodeUtf8 || code == kKanjiCodeUtf8N) code = reader->BomSeen() ? kKanjiCodeUtf8 : kKanjiCodeUtf8N;
    if (code == kKanjiCodeUnicodeLe || code == kKanjiCodeUnicodeBe)
        code = reader->IsBigEndian() ? kKanjiCodeUnicodeBe : kKanjiCodeUnicodeLe;
    result.code = code;
    result.readFlags = earlierFlags | reader->ReadFlags();
    result.windowsForms = reader->WindowsForms();
    result.lineEndMode = TxDocumentLoader::MajorityLineEnd(sink.counts);
    return result;
}

}  // namespace

LineEnd TxDocumentLoader::MajorityLineEnd(const int counts[4]) {
    LineEnd mode = kLineEndCrLf;
    if (counts[kLineEndCr] > counts[mode]) mode = kLineEndCr;
    if (counts[kLineEndLf] > counts[mode]) mode = kLineEndLf;
    return mode;
}

TxLoadResult TxDocumentLoader::Load(TxLineList& lines, TxByteSource& source, KanjiCode code) {
    try {
        return ReadLines(lines, source, code);
    } catch (const std::bad_alloc&) {
        // What fitted is not the file, and it holds the memory the user now needs.
        lines.EndLoad();
        lines.ResetLines();
        TxLoadResult result;
        result.readFlags = read_flags::kOutOfMemory;
        return result;
    }
}
