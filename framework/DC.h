// Device contexts: a thin CDC over an HDC, and the owning paint, client, window and memory forms.
#pragma once

#include <windows.h>

#include "framework/GdiObjects.h"
#include "framework/Geometry.h"

class CWnd;

class CDC {
public:
    CDC() = default;
    // Deletes the DC when this object made it (CreateCompatibleDC, CreateDC).
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    bool Attach(HDC dc);
    HDC Detach();

    // A memory DC compatible with other (the screen when null).
    bool CreateCompatibleDC(CDC* other);
    // A DC on a device, for example a printer (driver, device and DEVMODE as CreateDCA takes them).
    bool CreateDC(const char* driver, const char* device, const DEVMODEA* mode);

    // True while the DC draws on a printer (or a preview of one).
    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }

    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HGDIOBJ SelectObject(const CGdiObject& object) { return ::SelectObject(m_hDC, object.GetSafeHandle()); }
    HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, GetStockObject(index)); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    bool RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved) != FALSE; }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }

    bool TextOut(int x, int y, const char* text, int length) {
        return ::TextOutA(m_hDC, x, y, text, length) != FALSE;
    }
    bool ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int length, const int* dx) {
        return ::ExtTextOutA(m_hDC, x, y, options, rect, text, length, dx) != FALSE;
    }
    CSize GetTextExtent(const char* text, int length) const;
    bool GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hDC, metrics) != FALSE; }
    int DrawText(const char* text, int length, RECT* rect, UINT format) {
        return ::DrawTextA(m_hDC, text, length, rect, format);
    }

    void FillSolidRect(const RECT& rect, COLORREF color);
    bool FillRect(const RECT& rect, HBRUSH brush) { return ::FillRect(m_hDC, &rect, brush) != 0; }
    bool PatBlt(int x, int y, int width, int height, DWORD rop) {
        return ::PatBlt(m_hDC, x, y, width, height, rop) != FALSE;
    }
    bool BitBlt(int x, int y, int width, int height, const CDC& source, int sx, int sy, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, width, height, source.m_hDC, sx, sy, rop) != FALSE;
    }
    bool MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr) != FALSE; }
    bool LineTo(int x, int y) { return ::LineTo(m_hDC, x, y) != FALSE; }
    bool Rectangle(const RECT& rect) { return ::Rectangle(m_hDC, rect.left, rect.top, rect.right, rect.bottom) != FALSE; }
    bool InvertRect(const RECT& rect) { return ::InvertRect(m_hDC, &rect) != FALSE; }
    bool DrawEdge(RECT* rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags) != FALSE; }
    int GetClipBox(RECT* rect) const { return ::GetClipBox(m_hDC, rect); }
    int IntersectClipRect(const RECT& rect) {
        return ::IntersectClipRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
    }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

protected:
    HDC m_hDC = nullptr;
    bool m_owned = false;
    bool m_printing = false;
};

// BeginPaint and EndPaint of one WM_PAINT.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};

// The client area's DC, released when done.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

// The whole window's DC (non-client area included), released when done.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};

// Selects an object into a DC for one scope and puts the previous one back.
class CSelectObject {
public:
    CSelectObject(CDC& dc, HGDIOBJ object) : m_dc(dc), m_previous(dc.SelectObject(object)) {}
    ~CSelectObject() { m_dc.SelectObject(m_previous); }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_previous;
};
