// An edit control: selection in the control's own units, limits, undo and the clipboard.
#pragma once

#include "framework/Wnd.h"

// Wraps the messages of the Windows edit control; text, selection and undo state stay in the
// control, so nothing here can go stale.
class CEdit : public CWnd {
public:
    // A start of 0 with an end of -1 selects the whole text.
    void SetSel(int start, int end, bool noScroll = false) {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        if (!noScroll) SendMessage(EM_SCROLLCARET);
    }
    void GetSel(int& start, int& end) const {
        DWORD first = 0, last = 0;
        // The message's return value packs both positions into 16 bits each; the two DWORDs also
        // hold positions above 65535.
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        start = static_cast<int>(first);
        end = static_cast<int>(last);
    }
    void ReplaceSel(const char* text, bool canUndo = false) {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    // The limit holds for typing and pasting; text already present is not cut.
    void LimitText(int maxChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
    bool CanUndo() const { return SendMessage(EM_CANUNDO) != 0; }
    void Undo() { SendMessage(EM_UNDO); }
    void Cut() { SendMessage(WM_CUT); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
    bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    void SetReadOnly(bool readOnly = true) { SendMessage(EM_SETREADONLY, readOnly); }
};
