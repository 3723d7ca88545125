/*
 * Implements the ownership rules of the GDI-object and device-context wrappers, plus drawing
 * helpers built on raw GDI calls. A CGdiObject holds at most one handle: Attach frees the old one
 * before taking the new one, and DeleteObject clears the field so a second call does nothing. A
 * CDC deletes its handle only when CreateCompatibleDC made it; attached handles are borrowed.
 * CPaintDC and CClientDC hand their handles back through EndPaint or ReleaseDC in their
 * destructors. The setters return the previous state so callers can restore it.
 */
#include "framework/Dc.h"
#include "framework/Wnd.h"

BOOL CGdiObject::Attach(HGDIOBJ hObject) noexcept
{
    // A null handle, such as the result of a failed create call, is rejected and the current
    // object is kept.
    if (!hObject)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() noexcept
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() noexcept
{
    if (!m_hObject)
        return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return ok;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, HDC hDC) noexcept
{
    // Without a caller's DC, the screen DC supplies the vertical resolution and is released before
    // the font is created.
    HDC hScreen = hDC ? hDC : ::GetDC(nullptr);
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    // nPointSize is in tenths of a point. For example, 90 at 96 pixels per inch gives -MulDiv(90,
    // 96, 720) = -12; the negative height asks GDI for a character height of 12 pixels.
    lf.lfHeight = -::MulDiv(nPointSize, ::GetDeviceCaps(hScreen, LOGPIXELSY), 720);
    if (lpszFaceName)
        ::lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    if (!hDC)
        ::ReleaseDC(nullptr, hScreen);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) noexcept
{
    return Attach(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nIDResource)));
}

CDC::~CDC()
{
    if (m_bOwned && m_hDC)
        ::DeleteDC(m_hDC);
}

BOOL CDC::Attach(HDC hDC) noexcept
{
    // Refuses to replace a handle it already holds, so it never loses one that still needs
    // deleting.
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = hDC;
    m_bOwned = false;
    return TRUE;
}

HDC CDC::Detach() noexcept
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_bOwned = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) noexcept
{
    HDC h = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    if (!h)
        return FALSE;
    // The old DC is released only after the new one exists, so a failed create leaves this object
    // unchanged.
    DeleteDC();
    m_hDC = h;
    m_bOwned = true;
    return TRUE;
}

BOOL CDC::DeleteDC() noexcept
{
    if (!m_hDC)
        return FALSE;
    BOOL ok = m_bOwned ? ::DeleteDC(m_hDC) : TRUE;
    m_hDC = nullptr;
    m_bOwned = false;
    return ok;
}

CPoint CDC::SetViewportOrg(int x, int y) noexcept
{
    POINT old = {};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::GetViewportOrg() const noexcept
{
    POINT p = {};
    ::GetViewportOrgEx(m_hDC, &p);
    return CPoint(p);
}

CPoint CDC::SetBrushOrg(int x, int y) noexcept
{
    POINT old = {};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::MoveTo(int x, int y) noexcept
{
    POINT old = {};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) noexcept
{
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour. The
    // previous colour is restored afterwards.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) noexcept
{
    RECT r = {x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight) noexcept
{
    int cx = r->right - r->left;
    int cy = r->bottom - r->top;
    // For r = {10, 20, 110, 70}, cx = 100 and cy = 50. The top edge is {10, 20, 109, 21} and the
    // left edge is {10, 20, 11, 69}. The right and bottom calls build {110, 20, 109, 70} and {10,
    // 70, 110, 69}, whose negative extents run back from the right and bottom coordinates.
    FillSolidRect(r->left, r->top, cx - 1, 1, clrTopLeft);
    FillSolidRect(r->left, r->top, 1, cy - 1, clrTopLeft);
    FillSolidRect(r->left + cx, r->top, -1, cy, clrBottomRight);
    FillSolidRect(r->left, r->top + cy, cx, -1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const noexcept
{
    SIZE s = {};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &s);
    return CSize(s);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Detach runs first so the base destructor finds no handle. EndPaint then ends the paint that
    // the constructor started.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

// With no window the handle is null, and GetDC then returns a DC for the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
