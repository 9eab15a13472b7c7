// Program-wide resources of the editor views: cursors, the default and the settings font,
// the solid caret bitmaps; all live until FreeSharedViewResources at exit.
#pragma once

#include <windows.h>

#include <cstdint>

#include "framework/GdiObjects.h"

struct ViewCursors {
    HCURSOR ibeam;
    HCURSOR arrow;
    HCURSOR splitBar;
    HCURSOR program;
};

// Loaded by the first call.
const ViewCursors& SharedViewCursors();

// "Terminal" 10 pt, made on first use.
CFont* SharedDefaultFont();

// The font of the settings record's editor font (the default font without a record); a new
// record makes a new font, and the old ones stay valid until exit.
CFont* SettingsEditorFont();

// A colour bitmap of width x height filled with fill (0x00BBGGRR), cached by colour (six bits
// a channel) and size.
HBITMAP SolidCaretBitmap(std::uint32_t fill, int width, int height);

void FreeSharedViewResources();
