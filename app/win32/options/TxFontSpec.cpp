// The layout page's font specification and the fitting of the editor font.
#include "app/win32/options/TxFontSpec.h"

#include "app/options/FontSizeFit.h"
#include "framework/FontDialog.h"
#include "framework/WinApp.h"

#include <cstddef>
#include <cstring>

namespace {

// Converts the stored font record to and from LOGFONTA, runs the font dialog on it and makes the
// editor font. TxFontSpec keeps the face name and the size in points beside the stored value:
// Assign derives them from it, and ApplyPoints carries a typed size back. FitEditorFont tries
// heights at the offsets ChooseFontOffset proposes and hands the font over only after success.
LOGFONTA ToLogFont(const FontRecord& record) {
    LOGFONTA font;
    static_assert(sizeof font == sizeof record, "a font record is a LOGFONTA");
    std::memcpy(&font, &record, sizeof font);
    return font;
}

FontRecord ToRecord(const LOGFONTA& font) {
    FontRecord record;
    std::memcpy(&record, &font, sizeof record);
    // Ends the name even when it fills the whole array, so that Assign can read it as a string.
    record.faceName[sizeof record.faceName - 1] = '\0';
    return record;
}

int TextWidth(HDC dc, const char* text) {
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

}  // namespace

void TxFontSpec::Assign(const EditorFontValue& from) {
    value = from;
    faceName = from.font.faceName;
    // Tenths to points: 105 becomes 10.5.
    points = static_cast<float>(from.pointTenths) / 10.0f;
}

void TxFontSpec::ApplyPoints(int resolution) { ::ApplyPoints(value, points, resolution); }

bool TxFontSpec::ChooseFont(CWnd* parent) {
    LOGFONTA initial = ToLogFont(value.font);
    CFontDialog dialog(&initial, flags, parent);
    dialog.SetSizeLimits(40, 360);
    dialog.m_cf.iPointSize = value.pointTenths;
    if (dialog.DoModal() != IDOK) return false;
    EditorFontValue chosen;
    chosen.font = ToRecord(dialog.GetLogFont());
    chosen.pointTenths = dialog.GetSize();
    // OK without a change returns false just as cancelling does, and the caller then has nothing
    // to reload.
    if (std::memcmp(&chosen, &value, sizeof chosen) == 0) return false;
    Assign(chosen);
    return true;
}

bool FontSpecEquals(const EditorFontValue& value, const TxFontSpec& spec) {
    // The bytes before the face name are compared as a block and the name as a string, so
    // leftovers behind its terminator do not count as a difference.
    return std::memcmp(&value.font, &spec.value.font, offsetof(FontRecord, faceName)) == 0 &&
           value.pointTenths == spec.value.pointTenths && spec.faceName == value.font.faceName;
}

int ScreenResolution() {
    // Without a main window the null handle gives the device context of the whole screen.
    HWND window = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
    HDC dc = ::GetDC(window);
    const int resolution = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(window, dc);
    return resolution;
}

bool FitEditorFont(const EditorFontValue& value, CFont& font, EditorFontValue& destination, bool fit) {
    const int resolution = ScreenResolution();
    LOGFONTA logFont = ToLogFont(value.font);
    const bool fixedSjis = logFont.lfCharSet == SHIFTJIS_CHARSET && (logFont.lfPitchAndFamily & FIXED_PITCH);
    HDC dc = ::GetDC(nullptr);
    CFont made;
    auto heightAt = [&](int offset) { return FontHeightForSize(value.pointTenths + offset, resolution); };
    const FontFitChoice choice = ChooseFontOffset([&](int offset) {
        FontTrial trial;
        logFont.lfHeight = heightAt(offset);
        made.DeleteObject();
        if (!made.CreateFontIndirect(logFont)) return trial;
        trial.created = true;
        // Without fitting, or for another kind of font, the first font that can be made is taken.
        if (!fit || !fixedSjis) {
            trial.accepted = true;
            return trial;
        }
        HGDIOBJ old = ::SelectObject(dc, made);
        // Two half-width letters should fill the cell of one full-width character: 16 and 16
        // pixels give 0 and are accepted, 16 and 15 give 1 and are not.
        trial.difference = TextWidth(dc, "TX") - TextWidth(dc, "錨");
        ::SelectObject(dc, old);
        trial.accepted = trial.difference == 0;
        return trial;
    });
    ::ReleaseDC(nullptr, dc);
    if (choice.kind == FontFitChoice::kNone) return false;
    logFont.lfHeight = heightAt(choice.offset);
    // made holds the font of the last trial, which need not be the one at the remembered offset,
    // so it is made again.
    if (choice.kind == FontFitChoice::kRemembered) {
        made.DeleteObject();
        if (!made.CreateFontIndirect(logFont)) return false;
    }
    // The caller's font is replaced only here, after the last step that can fail; Detach passes
    // the handle on so that made does not delete it.
    font.DeleteObject();
    font.Attach(made.Detach());
    destination = value;
    destination.font.height = logFont.lfHeight;
    return true;
}
