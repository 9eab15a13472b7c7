// Dialog templates built in memory for tests: a caption, a size in dialog units and controls.
// Templates leave out WS_VISIBLE, so the dialogs stay hidden (shown windows are slow under Wine).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class DialogTemplate {
public:
    // Predefined control classes by their atoms.
    static constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kComboBox = 0x85;

    DialogTemplate(const char* caption, short cx, short cy,
                   DWORD style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);

    // A control of a predefined class.
    DialogTemplate& Add(WORD classAtom, const char* text, WORD id, DWORD style, short x, short y, short cx, short cy);
    // A control of a named class (list views, up-down controls).
    DialogTemplate& Add(const char* className, const char* text, WORD id, DWORD style, short x, short y, short cx,
                        short cy);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void AddText(const char* text);
    void AlignToDword();
    DialogTemplate& AddItem(const WORD* classWords, std::size_t classCount, const char* text, WORD id, DWORD style,
                            short x, short y, short cx, short cy);

    std::vector<WORD> m_words;
};
