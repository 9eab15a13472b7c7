// The clipboard as a scope that opens and always closes, global blocks made and read with their
// size as the bound, and registered formats looked up once per process.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

class CClipboardScope {
public:
    explicit CClipboardScope(HWND owner) : m_open(::OpenClipboard(owner) != FALSE) {}
    ~CClipboardScope() {
        if (m_open) ::CloseClipboard();
    }
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;

    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// A new shareable, zero-filled block holding size bytes followed by zeros extra bytes; null when
// memory is short.
HGLOBAL NewGlobalBlock(const void* bytes, std::size_t size, std::size_t zeros);

// The bytes of a block up to its first NUL, never past GlobalSize; false for a null handle or
// a block that does not lock.
bool ReadGlobalText(HGLOBAL block, std::string& out);
// The UTF-16 units of a block up to its first NUL unit, never past GlobalSize.
bool ReadGlobalWideText(HGLOBAL block, std::u16string& out);

// The id of a registered format; each name is registered once per process.
UINT RegisteredClipboardFormat(const char* name);

// The clipboard holds text in either form; a program may put Unicode text alone.
bool ClipboardOffersText();

// The clipboard's owner is a window of this process.
bool ClipboardOwnedByThisProcess();
