// The Windows side of loading the settings.
#include "settings/win32/SettingsPlatform.h"

#include "base/PathUtil.h"
#include "settings/ColorTable.h"

#include <cstddef>
#include <cstring>

// Gathers the machine facts and GDI callbacks that the settings load works with, and converts
// between the stored font record and GDI's structure. The platform description is filled once, and
// its two font callbacks run later, when they are called. Both conversions copy raw bytes, so
// these asserts keep the two layouts equal in size and at the checked offsets; a changed field
// stops the build instead of scrambling fonts.
static_assert(sizeof(LOGFONTA) == sizeof(FontRecord), "FontRecord must have LOGFONTA's size");
static_assert(offsetof(LOGFONTA, lfWeight) == offsetof(FontRecord, weight), "FontRecord layout");
static_assert(offsetof(LOGFONTA, lfItalic) == offsetof(FontRecord, italic), "FontRecord layout");
static_assert(offsetof(LOGFONTA, lfCharSet) == offsetof(FontRecord, charSet), "FontRecord layout");
static_assert(offsetof(LOGFONTA, lfPitchAndFamily) == offsetof(FontRecord, pitchAndFamily), "FontRecord layout");
static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(FontRecord, faceName), "FontRecord layout");
static_assert(sizeof(LOGFONTA::lfFaceName) == sizeof(FontRecord::faceName), "FontRecord layout");

namespace {

// GetVersion sets its top bit on the Windows 9x line and leaves it clear on NT.
bool IsWindowsNt() { return (GetVersion() & 0x80000000u) == 0; }

std::string ModulePath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result equal to the buffer size means the path was cut, so it is dropped like a failure
    // and the caller gets an empty path.
    if (length == 0 || length >= MAX_PATH) return std::string();
    std::string result(path, length);
    std::string expanded;
    // Short 8.3 names carry a '~', so other paths skip the expansion; when it fails, the path
    // stays as it was.
    if (result.find('~') != std::string::npos && ExpandShortPath(result.c_str(), expanded)) result = expanded;
    return result;
}

bool FontUsable(const FontRecord& record) {
    const LOGFONTA font = ToLogFont(record);
    HFONT handle = CreateFontIndirectA(&font);
    if (!handle) return false;
    DeleteObject(handle);
    return true;
}

// A font of face at the size in tenths of a point on the screen, as GDI lays it out.
EditorFontValue PointFont(const char* face, int pointTenths) {
    EditorFontValue value = MakePointFont(face, pointTenths);
    HDC screen = GetDC(nullptr);
    if (screen) {
        // 720 is 72 points per inch times ten: 100 tenths at 96 dpi give -13. The negative sign
        // asks GDI for character height, not cell height.
        value.font.height = -MulDiv(pointTenths, GetDeviceCaps(screen, LOGPIXELSY), 720);
        ReleaseDC(nullptr, screen);
    }
    const LOGFONTA request = ToLogFont(value.font);
    HFONT handle = CreateFontIndirectA(&request);
    if (handle) {
        LOGFONTA made = {};
        // Only a fully filled structure replaces the value; otherwise the request stands.
        if (GetObjectA(handle, sizeof made, &made) == sizeof made) value.font = FromLogFont(made);
        DeleteObject(handle);
    }
    value.font.faceName[sizeof value.font.faceName - 1] = '\0';
    return value;
}

std::uint32_t Win32SystemColor(int index) { return GetSysColor(index); }

}  // namespace

SettingsPlatform Win32SettingsPlatform() {
    SettingsPlatform platform;
    platform.windowsNt = IsWindowsNt();
    platform.modulePath = ModulePath();
    platform.fontUsable = FontUsable;
    platform.makePointFont = PointFont;
    HDC screen = GetDC(nullptr);
    // Without a screen context the default of 96 stays.
    if (screen) {
        platform.screenResolution = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    return platform;
}

void UseWin32SystemColors() { SetSystemColorSource(Win32SystemColor); }

LOGFONTA ToLogFont(const FontRecord& record) {
    LOGFONTA font;
    std::memcpy(&font, &record, sizeof font);
    return font;
}

FontRecord FromLogFont(const LOGFONTA& font) {
    FontRecord record;
    std::memcpy(&record, &font, sizeof record);
    return record;
}
