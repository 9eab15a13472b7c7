// Clipboard scope and global-memory helpers.
#include "framework/Clipboard.h"

#include <cstring>
#include <map>

// Builds movable global blocks, copies text back out of them and answers questions about what the
// clipboard offers and who owns it. Both readers lock the block through one scope object, so each
// way out unlocks it, and both treat the block's size as the limit because a terminator may be
// missing. None of these functions opens the clipboard.
HGLOBAL NewGlobalBlock(const void* bytes, std::size_t size, std::size_t zeros) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, size + zeros);
    if (!block) return nullptr;
    if (size > 0) {
        void* data = ::GlobalLock(block);
        // A block that cannot be filled is freed here, so the caller gets either a complete block
        // or null.
        if (!data) {
            ::GlobalFree(block);
            return nullptr;
        }
        std::memcpy(data, bytes, size);
        ::GlobalUnlock(block);
    }
    return block;
}

namespace {

// Locks a block for reading; size is what GlobalSize gives.
class GlobalReadLock {
public:
    explicit GlobalReadLock(HGLOBAL block)
        : m_block(block), m_data(block ? ::GlobalLock(block) : nullptr), m_size(m_data ? ::GlobalSize(block) : 0) {}
    ~GlobalReadLock() {
        if (m_data) ::GlobalUnlock(m_block);
    }
    GlobalReadLock(const GlobalReadLock&) = delete;
    GlobalReadLock& operator=(const GlobalReadLock&) = delete;

    const void* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    HGLOBAL m_block;
    void* m_data;
    std::size_t m_size;
};

}  // namespace

bool ReadGlobalText(HGLOBAL block, std::string& out) {
    out.clear();
    GlobalReadLock lock(block);
    if (!lock.Data()) return false;
    const char* text = static_cast<const char*>(lock.Data());
    const void* nul = std::memchr(text, 0, lock.Size());
    // Bytes "ab", NUL, "xy" give "ab"; with no NUL the whole block is the text.
    out.assign(text, nul ? static_cast<const char*>(nul) - text : lock.Size());
    return true;
}

bool ReadGlobalWideText(HGLOBAL block, std::u16string& out) {
    out.clear();
    GlobalReadLock lock(block);
    if (!lock.Data()) return false;
    // Rounds down: a block of 5 bytes holds 2 units and its last byte is ignored.
    const std::size_t units = lock.Size() / sizeof(char16_t);
    const unsigned char* bytes = static_cast<const unsigned char*>(lock.Data());
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        // Low byte first: 0x41 then 0x04 gives 0x0441.
        const char16_t unit = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        if (unit == 0) break;
        out.push_back(unit);
    }
    return true;
}

UINT RegisteredClipboardFormat(const char* name) {
    static std::map<std::string, UINT> formats;
    auto found = formats.find(name);
    if (found != formats.end()) return found->second;
    const UINT id = ::RegisterClipboardFormatA(name);
    // A failed registration is not remembered, so the next call with that name tries again.
    if (id != 0) formats.emplace(name, id);
    return id;
}

bool ClipboardOffersText() {
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
}

bool ClipboardOwnedByThisProcess() {
    HWND owner = ::GetClipboardOwner();
    if (!owner) return false;
    DWORD process = 0;
    ::GetWindowThreadProcessId(owner, &process);
    return process == ::GetCurrentProcessId();
}
