// In-memory dialog templates.
#include "support/win32/DialogTemplate.h"

#include <cstring>

namespace {

// Turns code page 932 text into UTF-16 words without the closing zero, which the callers append.
// Null gives no words.
std::vector<WORD> Wide(const char* text) {
    std::vector<WORD> wide;
    if (!text) return wide;
    int count = MultiByteToWideChar(932, 0, text, -1, nullptr, 0);
    // The count includes the terminator, as the length passed is -1. If the conversion fails, the
    // single zero element ends the loop below at once.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(count > 0 ? count : 1));
    MultiByteToWideChar(932, 0, text, -1, buffer.data(), count);
    for (wchar_t c : buffer) {
        if (c == 0) break;
        wide.push_back(static_cast<WORD>(c));
    }
    return wide;
}

void PutDword(std::vector<WORD>& words, DWORD value) {
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
}

}  // namespace

DialogTemplate::DialogTemplate(const char* caption, short cx, short cy, DWORD style) {
    // The font size and face name are written below in every case, and the system reads them only
    // when DS_SETFONT is set.
    PutDword(m_words, style | DS_SETFONT);
    PutDword(m_words, 0);  // extended style
    m_words.push_back(0);  // item count, counted by Add
    m_words.push_back(0);  // x
    m_words.push_back(0);  // y
    m_words.push_back(static_cast<WORD>(cx));
    m_words.push_back(static_cast<WORD>(cy));
    m_words.push_back(0);  // no menu
    m_words.push_back(0);  // the dialog class
    AddText(caption);
    m_words.push_back(9);  // point size
    AddText("MS UI Gothic");
}

void DialogTemplate::AddText(const char* text) {
    std::vector<WORD> wide = Wide(text);
    m_words.insert(m_words.end(), wide.begin(), wide.end());
    m_words.push_back(0);
}

// Each item header must start on a DWORD boundary, counted here in words from the start: 25 words
// get one word of padding, 26 get none.
void DialogTemplate::AlignToDword() {
    if (m_words.size() % 2) m_words.push_back(0);
}

// Appending can move the buffer, so a pointer from Get() holds only until the next Add.
DialogTemplate& DialogTemplate::AddItem(const WORD* classWords, std::size_t classCount, const char* text, WORD id,
                                        DWORD style, short x, short y, short cx, short cy) {
    AlignToDword();
    PutDword(m_words, style | WS_CHILD | WS_VISIBLE);
    PutDword(m_words, 0);
    m_words.push_back(static_cast<WORD>(x));
    m_words.push_back(static_cast<WORD>(y));
    m_words.push_back(static_cast<WORD>(cx));
    m_words.push_back(static_cast<WORD>(cy));
    m_words.push_back(id);
    m_words.insert(m_words.end(), classWords, classWords + classCount);
    AddText(text);
    m_words.push_back(0);  // no creation data
    // The item count is word 4, after the two DWORDs for style and extended style.
    ++m_words[4];
    return *this;
}

DialogTemplate& DialogTemplate::Add(WORD classAtom, const char* text, WORD id, DWORD style, short x, short y, short cx,
                                    short cy) {
    // 0xFFFF says that a class atom follows instead of a name.
    const WORD classWords[] = {0xFFFF, classAtom};
    return AddItem(classWords, 2, text, id, style, x, y, cx, cy);
}

DialogTemplate& DialogTemplate::Add(const char* className, const char* text, WORD id, DWORD style, short x, short y,
                                    short cx, short cy) {
    std::vector<WORD> classWords = Wide(className);
    classWords.push_back(0);
    return AddItem(classWords.data(), classWords.size(), text, id, style, x, y, cx, cy);
}
