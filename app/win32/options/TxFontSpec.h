// The editor font as the layout page edits it: the stored value, its face name and size in
// points, and the font dialog's flags; and the fitting of a fixed Shift JIS face.
#pragma once

#include <windows.h>

#include <string>

#include "framework/GdiObjects.h"
#include "settings/EditorFont.h"

class CWnd;

class TxFontSpec {
public:
    void Assign(const EditorFontValue& from);
    // The typed size into tenths (and the height for the resolution) when it changed.
    void ApplyPoints(int resolution);
    // The font dialog opened on this font; true when a different font was chosen and taken.
    bool ChooseFont(CWnd* parent);

    EditorFontValue value{};
    std::string faceName;
    float points = 0;
    DWORD flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST;
};

// Every font field, the tenths and the face name equal.
bool FontSpecEquals(const EditorFontValue& value, const TxFontSpec& spec);

// The screen's vertical resolution from the main window's device context.
int ScreenResolution();

// Makes font from value at the size offset where "TX" is as wide as "錨" (with fit, for a fixed
// Shift JIS face; otherwise at once) and copies value with the height it got into destination.
// False, with font and destination untouched, when no font could be made.
bool FitEditorFont(const EditorFontValue& value, CFont& font, EditorFontValue& destination, bool fit);
