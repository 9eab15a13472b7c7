// Device contexts.
#include "framework/DC.h"

#include "framework/Wnd.h"

// Keeps a device context handle together with a flag saying whether this object must delete it.
// Attach and Detach leave the object without ownership, and the two Create methods set it once
// Attach has dropped the old handle. The paint, client and window forms fetch a handle in the
// constructor and give it back in the destructor with the matching call, without using the flag.
CDC::~CDC() {
    if (m_owned && m_hDC) DeleteDC(m_hDC);
}

bool CDC::Attach(HDC dc) {
    if (m_owned && m_hDC) DeleteDC(m_hDC);
    m_hDC = dc;
    m_owned = false;
    return dc != nullptr;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return dc;
}

bool CDC::CreateCompatibleDC(CDC* other) {
    // The new DC is made before Attach deletes the old one, so other may be this object.
    Attach(::CreateCompatibleDC(other ? other->m_hDC : nullptr));
    m_owned = m_hDC != nullptr;
    return m_owned;
}

bool CDC::CreateDC(const char* driver, const char* device, const DEVMODEA* mode) {
    Attach(::CreateDCA(driver, device, nullptr, mode));
    m_owned = m_hDC != nullptr;
    return m_owned;
}

CSize CDC::GetTextExtent(const char* text, int length) const {
    SIZE size = {};
    ::GetTextExtentPoint32A(m_hDC, text, length, &size);
    return CSize(size);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
    // An opaque text call without text fills the rectangle with the background color, so no brush
    // is needed.
    COLORREF previous = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window->GetSafeHwnd()) {
    m_hDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
    m_hDC = GetDC(m_hWnd);
}

CClientDC::~CClientDC() {
    ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
    m_hDC = GetWindowDC(m_hWnd);
}

CWindowDC::~CWindowDC() {
    ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}
