// One line of the document: its Shift JIS bytes without the line break, its terminator and marks.
#pragma once

#include "base/CodePage932.h"

#include <cstdint>
#include <string>

// How a line ends; the last line has none.
enum LineEnd { kLineEndNone = 0, kLineEndCr = 1, kLineEndLf = 2, kLineEndCrLf = 3 };

constexpr int kMaxLineLength = 65000;

namespace line_flags {
constexpr std::uint32_t kCapacityMask = 0x3FFF;  // storage size in units of 4 bytes; 0: a text block's
constexpr std::uint32_t kCr = 0x4000;
constexpr std::uint32_t kLf = 0x8000;
constexpr int kTerminatorShift = 14;
constexpr std::uint32_t kTerminatorMask = kCr | kLf;
constexpr int kBookmarkShift = 16;
constexpr std::uint32_t kBookmarkMask = 0x30000;
constexpr std::uint32_t kChanged = 0x40000;
constexpr int kLineMarkShift = 19;
constexpr std::uint32_t kLineMarkMask = 0x380000;
constexpr int kScanStateShift = 22;
constexpr std::uint32_t kScanStateMask = 0xFFC00000u;
}  // namespace line_flags

struct TxTextLine {
    // With capacity 1 the text lives in the first 4 bytes of this member on every build; with
    // capacity 0 it lies in a text block of the list (loaded text), owned by the block.
    union {
        char* heapText;
        char inlineText[4];
    };
    TxTextLine* next;
    TxTextLine* prev;
    std::uint16_t rows;
    std::uint16_t length;
    std::uint32_t flags;

    // Storage size in bytes (a multiple of 4).
    int CapacityBytes() const { return static_cast<int>(flags & line_flags::kCapacityMask) * 4; }
    bool IsInline() const { return (flags & line_flags::kCapacityMask) == 1; }
    bool IsBlockText() const { return (flags & line_flags::kCapacityMask) == 0; }
    char* Text() { return IsInline() ? inlineText : heapText; }
    const char* Text() const { return IsInline() ? inlineText : heapText; }
    int Length() const { return length; }

    LineEnd Terminator() const {
        return static_cast<LineEnd>((flags & line_flags::kTerminatorMask) >> line_flags::kTerminatorShift);
    }
    int TerminatorLength() const;
    bool IsChanged() const { return (flags & line_flags::kChanged) != 0; }
    int Bookmark() const { return static_cast<int>((flags & line_flags::kBookmarkMask) >> line_flags::kBookmarkShift); }
    void SetBookmark(int kind);
    int LineMark() const { return static_cast<int>((flags & line_flags::kLineMarkMask) >> line_flags::kLineMarkShift); }
    void SetLineMark(int mark);
    int ScanState() const { return static_cast<int>(flags >> line_flags::kScanStateShift); }
    void SetScanState(int state);

    // A record as handed out by the pool: empty, inline, one row, no terminator or marks.
    void Clear();
    // Frees a heap text; the record becomes empty and inline.
    void ReleaseText();
    // Points an empty record at n (more than 4) bytes of a text block; the first change that
    // needs more room moves them to storage of the line's own.
    void UseBlockText(char* text, int n);

    bool IsBlank(int n) const;
    int GetLengthWithTerminator(bool forceCrLf) const;
    int GetText(std::string& out) const;
    int CopyTextFrom(char* buffer, int offset) const;
    int CopyWithTerminator(char* buffer, int offset, bool forceCrLf) const;
    char* Reserve(int n);
    char* SetLength(int n);
    int InsertBytes(int offset, int count, const char* bytes);
    void DeleteBytes(int offset, int count, char* copyOut);
    bool ReplaceBytes(int offset, int newCount, const char* newBytes, int oldCount, char* copyOut);
    void Compact();
    void DropTrailingLeadByte();
    // Converts the bytes in place from EUC-JP; reports what could not be converted.
    cp932::ConversionReport ConvertEucToSjis();
    int NextCharOffset(int offset) const;
    int PrevCharOffset(int offset) const;
    unsigned GetCharAt(int offset) const;
    int CountChars(int from, int to) const;
    void SetTerminator(LineEnd lineEnd);
    void InsertBefore(TxTextLine* newLine);
    void InsertAfter(TxTextLine* newLine);
    void Unlink();

private:
    void MarkEdited() { flags = (flags | line_flags::kChanged) & ~line_flags::kScanStateMask; }
    bool OwnsHeapText() const { return (flags & line_flags::kCapacityMask) > 1; }
    void MoveToStorage(int capacityBytes);
};

// Start of the character before p in a Shift JIS buffer; bufferStart when nothing precedes.
const char* PrevCharPtr(const char* p, const char* bufferStart);
