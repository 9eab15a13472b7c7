// Owning wrappers of GDI objects.
#include "framework/GdiObjects.h"

#include "framework/Resources.h"

// Fills and empties the one handle that the font, brush, pen and bitmap classes share. Each create
// method passes a fresh GDI handle to Attach, which deletes the previous object first and reports
// a null handle as failure. Detach gives the handle up without deleting it.
bool CGdiObject::Attach(HGDIOBJ object) {
    DeleteObject();
    m_hObject = object;
    return object != nullptr;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

bool CGdiObject::DeleteObject() {
    if (!m_hObject) return false;
    bool deleted = ::DeleteObject(m_hObject) != FALSE;
    // Cleared whether or not the deletion succeeded, so a second call, or the destructor after an
    // explicit call, finds nothing to do.
    m_hObject = nullptr;
    return deleted;
}

bool CFont::CreateFontIndirect(const LOGFONTA& logFont) {
    return Attach(::CreateFontIndirectA(&logFont));
}

bool CFont::CreatePointFont(int pointSizeTenths, const char* faceName, HDC dc) {
    HDC screen = dc ? dc : GetDC(nullptr);
    LOGFONTA logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    // Tenths of a point to logical units: points * pixels per inch / 72, rounded.
    logFont.lfHeight = -MulDiv(pointSizeTenths, GetDeviceCaps(screen, LOGPIXELSY), 720);
    lstrcpynA(logFont.lfFaceName, faceName, LF_FACESIZE);
    // Only the screen DC borrowed here is released; a DC passed in stays the caller's.
    if (!dc) ReleaseDC(nullptr, screen);
    return CreateFontIndirect(logFont);
}

bool CFont::GetLogFont(LOGFONTA* logFont) const {
    return m_hObject && GetObjectA(m_hObject, sizeof *logFont, logFont) == sizeof *logFont;
}

bool CBrush::CreateSolidBrush(COLORREF color) {
    return Attach(::CreateSolidBrush(color));
}

bool CBrush::CreateSysColorBrush(int index) {
    // A brush of its own, which the base class may delete; it keeps the present colour if the
    // system colours change later.
    return Attach(::CreateSolidBrush(GetSysColor(index)));
}

bool CPen::CreatePen(int style, int width, COLORREF color) {
    return Attach(::CreatePen(style, width, color));
}

bool CBitmap::LoadBitmap(UINT id) {
    return Attach(LoadImageA(GetResourceInstance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
}

bool CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc, width, height));
}

bool CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

CSize CBitmap::GetBitmapSize() const {
    BITMAP info = {};
    // No bitmap, or a failed query, gives 0 by 0.
    if (!m_hObject || !GetObjectA(m_hObject, sizeof info, &info)) return CSize();
    return CSize(info.bmWidth, info.bmHeight);
}
