// Device contexts and GDI objects.
#pragma once

#include "framework/Exception.h"
#include "framework/Types.h"

class CWnd;

// Sole owner of one GDI handle, deleted on destruction. Copying is disabled so that two objects
// never delete the same handle; Detach gives the handle away without deleting it.
class CGdiObject : public CObject
{
public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }
    operator HGDIOBJ() const noexcept { return m_hObject; }
    BOOL Attach(HGDIOBJ hObject) noexcept;
    HGDIOBJ Detach() noexcept;
    BOOL DeleteObject() noexcept;

    // Null when nothing is held. It is public so raw GDI calls can read it, but assigning it
    // directly skips the delete that Attach performs.
    HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    // The result of CreatePen is dropped, so check GetSafeHandle after this constructor.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) noexcept
    {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
    // Casts the held handle for calls that take an HPEN. It is null when creation failed.
    operator HPEN() const noexcept { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor) noexcept { return Attach(::CreateSolidBrush(crColor)); }
    operator HBRUSH() const noexcept { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject
{
public:
    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont) noexcept
    {
        return Attach(::CreateFontIndirectA(lpLogFont));
    }
    // nPointSize is in tenths of a point. hDC, when given, supplies the resolution used to convert
    // the size to pixels.
    BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, HDC hDC = nullptr) noexcept;
    operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject
{
public:
    // Loads from the executable's own module.
    BOOL LoadBitmap(UINT nIDResource) noexcept;
    BOOL CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) noexcept
    {
        return Attach(::CreateCompatibleBitmap(hDC, nWidth, nHeight));
    }
    operator HBITMAP() const noexcept { return static_cast<HBITMAP>(m_hObject); }
};

// Wraps one device context. m_bOwned decides what the destructor does: only contexts created here
// are deleted, and attached ones are left to whoever supplied them. The drawing members pass m_hDC
// straight to GDI, so a handle must be in place first.
class CDC : public CObject
{
public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const noexcept { return m_hDC; }
    operator HDC() const noexcept { return m_hDC; }
    BOOL Attach(HDC hDC) noexcept;
    HDC Detach() noexcept;
    // pDC may be null, which makes a memory context compatible with the screen.
    BOOL CreateCompatibleDC(CDC* pDC) noexcept;
    BOOL DeleteDC() noexcept;
    // The printer and print-preview paths of the class library set this.
    BOOL IsPrinting() const noexcept { return m_bPrinting; }

    // Returns the saved-state number that RestoreDC takes. A negative number passed to RestoreDC
    // counts back from the latest save.
    int SaveDC() noexcept { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int nSavedDC) noexcept { return ::RestoreDC(m_hDC, nSavedDC); }
    int SetMapMode(int nMapMode) noexcept { return ::SetMapMode(m_hDC, nMapMode); }
    int GetMapMode() const noexcept { return ::GetMapMode(m_hDC); }
    // Returns the previous origin.
    CPoint SetViewportOrg(int x, int y) noexcept;
    CPoint SetViewportOrg(POINT point) noexcept { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const noexcept;
    CPoint SetBrushOrg(int x, int y) noexcept;
    CPoint SetBrushOrg(POINT point) noexcept { return SetBrushOrg(point.x, point.y); }
    int SetStretchBltMode(int nStretchMode) noexcept { return ::SetStretchBltMode(m_hDC, nStretchMode); }
    int GetStretchBltMode() const noexcept { return ::GetStretchBltMode(m_hDC); }
    int SetBkMode(int nBkMode) noexcept { return ::SetBkMode(m_hDC, nBkMode); }
    COLORREF SetBkColor(COLORREF crColor) noexcept { return ::SetBkColor(m_hDC, crColor); }
    COLORREF SetTextColor(COLORREF crColor) noexcept { return ::SetTextColor(m_hDC, crColor); }

    // Returns the object previously selected of the same kind. Select it back before deleting the
    // object you selected.
    HGDIOBJ SelectObject(HGDIOBJ hObject) noexcept { return ::SelectObject(m_hDC, hObject); }
    HGDIOBJ SelectStockObject(int nIndex) noexcept { return ::SelectObject(m_hDC, ::GetStockObject(nIndex)); }

    // Fills with a flat colour by way of the background colour, without creating a brush.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr) noexcept;
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) noexcept;
    void FillRect(LPCRECT lpRect, HBRUSH hBrush) noexcept { ::FillRect(m_hDC, lpRect, hBrush); }
    // Frames the rectangle's four edges, painting top and left in clrTopLeft and right and bottom
    // in clrBottomRight.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) noexcept;
    BOOL Rectangle(int x1, int y1, int x2, int y2) noexcept { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT r) noexcept { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    CPoint MoveTo(int x, int y) noexcept;
    BOOL LineTo(int x, int y) noexcept { return ::LineTo(m_hDC, x, y); }
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) noexcept
    {
        return ::TextOutA(m_hDC, x, y, lpszString, nCount);
    }
    int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) noexcept
    {
        return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const noexcept;
    // A null pSrcDC passes a null source, which suits raster operations that use no source, such
    // as PATCOPY.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) noexcept
    {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
    }
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop) noexcept
    {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                            nSrcWidth, nSrcHeight, dwRop);
    }
    COLORREF GetPixel(int x, int y) const noexcept { return ::GetPixel(m_hDC, x, y); }
    int GetDeviceCaps(int nIndex) const noexcept { return ::GetDeviceCaps(m_hDC, nIndex); }
    int GetClipBox(LPRECT lpRect) const noexcept { return ::GetClipBox(m_hDC, lpRect); }

    // Public for raw GDI calls. Replacing it directly bypasses the ownership tracking in m_bOwned.
    HDC m_hDC = nullptr;

protected:
    friend class CView;  // marks the printer's context
    // Stays FALSE unless CView sets it.
    BOOL m_bPrinting = FALSE;
    // True only after CreateCompatibleDC. Attach, Detach and DeleteDC all clear it.
    bool m_bOwned = false;
};

// A device context for painting a window between BeginPaint and EndPaint.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // Filled by BeginPaint; its rcPaint member holds the area to repaint.
    PAINTSTRUCT m_ps = {};

private:
    // Kept so the destructor can pass it to EndPaint.
    HWND m_hWnd;
};

// The client-area device context of a window, released on destruction.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    // Kept so the destructor releases the DC to the same window it came from.
    HWND m_hWnd;
};
