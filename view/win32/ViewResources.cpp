// Program-wide view resources.
#include "view/win32/ViewResources.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "settings/EditorFont.h"
#include "settings/Settings.h"

namespace {

// Creates the cursors, fonts and solid caret bitmaps on first use and keeps them for later
// callers. Fonts and bitmaps sit in function-local statics that the getters fill and
// FreeSharedViewResources empties, so the pointers and handles given out are borrowed and end with
// that call. The cursors are loaded once and are not part of that cleanup.
struct Fonts {
    std::unique_ptr<CFont> defaultFont;
    std::vector<std::unique_ptr<CFont>> settingsFonts;
    EditorFontValue settingsValue{};
};

Fonts& SharedFonts() {
    static Fonts fonts;
    return fonts;
}

std::map<std::uint64_t, HBITMAP>& CaretBitmaps() {
    static std::map<std::uint64_t, HBITMAP> bitmaps;
    return bitmaps;
}

std::unique_ptr<CFont> MakeFont(const EditorFontValue& value) {
    LOGFONTA logFont{};
    static_assert(sizeof(FontRecord) == sizeof(LOGFONTA), "the stored font keeps LOGFONTA's layout");
    std::memcpy(&logFont, &value.font, sizeof logFont);
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(logFont)) return nullptr;
    return font;
}

}  // namespace

const ViewCursors& SharedViewCursors() {
    static const ViewCursors cursors = [] {
        ViewCursors c{};
        HINSTANCE module = GetModuleHandleA(nullptr);
        c.ibeam = LoadCursor(nullptr, IDC_IBEAM);
        c.arrow = LoadCursor(nullptr, IDC_ARROW);
        c.splitBar = LoadCursorA(module, MAKEINTRESOURCEA(0x7904));
        // Each cursor from the program's resources has a system one to fall back on.
        if (!c.splitBar) c.splitBar = LoadCursor(nullptr, IDC_SIZENS);
        c.program = LoadCursorA(module, MAKEINTRESOURCEA(317));
        if (!c.program) c.program = c.arrow;
        return c;
    }();
    return cursors;
}

CFont* SharedDefaultFont() {
    Fonts& fonts = SharedFonts();
    if (!fonts.defaultFont) fonts.defaultFont = MakeFont(MakePointFont("Terminal", 100));
    return fonts.defaultFont.get();
}

CFont* SettingsEditorFont() {
    if (!g_settings) return SharedDefaultFont();
    Fonts& fonts = SharedFonts();
    const EditorFontValue& value = g_settings->editorFont;
    // A new font is made only when the setting's bytes differ from those of the last one made.
    // Older fonts stay in the list, so a pointer a view already holds outlives a change of
    // setting.
    if (fonts.settingsFonts.empty() || std::memcmp(&value, &fonts.settingsValue, sizeof value) != 0) {
        std::unique_ptr<CFont> font = MakeFont(value);
        // The remembered value is left as it was, so the next call tries the setting again.
        if (!font) return SharedDefaultFont();
        fonts.settingsValue = value;
        fonts.settingsFonts.push_back(std::move(font));
    }
    return fonts.settingsFonts.back().get();
}

HBITMAP SolidCaretBitmap(std::uint32_t fill, int width, int height) {
    // Colour, width and height are packed into one key: 0xFFFFFF at 2 by 16 gives 0xFCFCFC0210.
    // The mask drops the low two bits of each channel, so nearly equal colours share the bitmap
    // made first.
    const std::uint64_t key = (static_cast<std::uint64_t>(fill & 0xFCFCFCu) << 16) |
                              (static_cast<std::uint64_t>(width & 0xFF) << 8) | static_cast<std::uint64_t>(height & 0xFF);
    auto& bitmaps = CaretBitmaps();
    auto found = bitmaps.find(key);
    if (found != bitmaps.end()) return found->second;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    if (bitmap) {
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all = {0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        // The bitmap must leave this DC before it can be selected into another.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ReleaseDC(nullptr, screen);
    // A failed creation is stored as null too, hence the test before DeleteObject in
    // FreeSharedViewResources.
    bitmaps[key] = bitmap;
    return bitmap;
}

void FreeSharedViewResources() {
    for (auto& entry : CaretBitmaps()) {
        if (entry.second) DeleteObject(entry.second);
    }
    // Emptying the map keeps a later SolidCaretBitmap from returning a deleted handle; it makes a
    // new one.
    CaretBitmaps().clear();
    Fonts& fonts = SharedFonts();
    fonts.settingsFonts.clear();
    fonts.defaultFont.reset();
}
