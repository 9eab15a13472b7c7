// Owning wrappers of GDI objects: each deletes its handle when it goes away.
#pragma once

#include <windows.h>

#include "framework/Geometry.h"

// Holds a GDI handle for as long as the object lives, with derived classes that add creation calls
// and a typed conversion for passing the object straight to Win32. The handle is kept in the base
// class, so replacing, detaching and deleting work alike for fonts, brushes, pens and bitmaps.
// Handles obtained through the conversions or GetSafeHandle are borrowed and end with the object
// unless it is detached.
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    // A copy would hold the same handle and delete it a second time.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    bool Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    bool DeleteObject();

protected:
    HGDIOBJ m_hObject = nullptr;
};

class CFont : public CGdiObject {
public:
    bool CreateFontIndirect(const LOGFONTA& logFont);
    // Height in tenths of a point, measured on the screen (or on dc when given).
    bool CreatePointFont(int pointSizeTenths, const char* faceName, HDC dc = nullptr);
    bool GetLogFont(LOGFONTA* logFont) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // A constructor cannot return the result; a failed creation shows as a null handle.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    bool CreateSolidBrush(COLORREF color);
    bool CreateSysColorBrush(int index);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    bool CreatePen(int style, int width, COLORREF color);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    bool LoadBitmap(UINT id);
    bool CreateCompatibleBitmap(HDC dc, int width, int height);
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    CSize GetBitmapSize() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
