// Byte and character offsets in edit controls.
#include "app/win32/EditOffsets.h"

#include <cstring>

#include "base/Sjis.h"
#include "framework/Wnd.h"

namespace {

// Finds out how edit controls count by selecting all the text of a hidden probe control, then
// converts byte offsets before a selection is set if they count characters. Two kanji take four
// bytes in Shift JIS, so a reported length of 2 means characters. If the probe window cannot be
// created, the answer is bytes, and it stays so for the run.
bool ProbeEditCountsCharacters() {
    const char* probe = "漢字";
    HWND edit = CreateWindowExA(0, "EDIT", probe, WS_POPUP, -1000, -1000, 100, 20, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (!edit) return false;
    SendMessageA(edit, EM_SETSEL, 0, -1);
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    DestroyWindow(edit);
    return end - start < std::strlen(probe);
}

}  // namespace

bool EditCountsCharacters() {
    static const bool counts = ProbeEditCountsCharacters();
    return counts;
}

void ByteToCharOffsets(HWND edit, int* start, int* end) {
    std::string text = CWnd::WindowText(edit);
    const char* begin = text.data();
    const char* stop = begin + text.size();
    int* offsets[2] = {start, end};
    for (int* offset : offsets) {
        // This also passes over -1, which EM_SETSEL reads as the end of the text.
        if (!offset || *offset <= 0 || static_cast<std::size_t>(*offset) >= text.size()) continue;
        int characters = 0;
        // An offset inside a two-byte character counts that character whole: offset 3 in two kanji
        // gives 2.
        for (const char* p = begin; p < stop && p - begin < *offset; p = sjis::NextChar(p, stop)) ++characters;
        *offset = characters;
    }
}

void SetEditSelBytes(HWND edit, int start, int end, bool noScroll) {
    if (EditCountsCharacters()) ByteToCharOffsets(edit, &start, &end);
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll) SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}
