/*
 * Turns a push button into a link. WindowProc switches the button to owner-drawn, paints it with
 * Draw, and repaints it on focus, enable, text and pressed-state changes. It calls OnClicked on a
 * left-button or Space release that the button counts as a click. The underlined font is built
 * from the button's font on the first paint and deleted by the destructor.
 */
#include "uikit/controls/BCGPURLLinkButton.h"

#include "uikit/core/BCGPShellExecute.h"
#include "uikit/theme/BCGPVisualManager.h"

IMPLEMENT_DYNAMIC(CBCGPURLLinkButton, CWnd)

namespace {

bool IsDark(COLORREF clr)
{
    // The channels are weighted and compared with 128 on a 0..255 scale. For RGB(48, 48, 48): 48 ×
    // 1000 = 48000, which is below 128000, so the colour counts as dark.
    return GetRValue(clr) * 299 + GetGValue(clr) * 587 + GetBValue(clr) * 114 < 128 * 1000;
}

} // namespace

CBCGPURLLinkButton::~CBCGPURLLinkButton()
{
    if (m_hFontUnderline)
        ::DeleteObject(m_hFontUnderline);
}

COLORREF CBCGPURLLinkButton::GetLinkColor()
{
    const COLORREF clrFace = CBCGPVisualManager::GetInstance()->GetPalette().clrFace;
    return IsDark(clrFace) ? RGB(0x56, 0x9C, 0xF6) : RGB(0x00, 0x33, 0xCC);
}

CString CBCGPURLLinkButton::GetTargetURL() const
{
    CString url = m_strURL;
    // The prefix is added even when the address is empty, so once a prefix is set, OnClicked
    // always has a non-empty string to open.
    if (url.IsEmpty() && m_hWnd)
        GetWindowText(url);
    return m_strURLPrefix + url;
}

BOOL CBCGPURLLinkButton::OnClicked()
{
    CWaitCursor wait;
    const CString url = GetTargetURL();
    if (url.IsEmpty())
        return FALSE;
    HINSTANCE hResult = BCGPShellExecute(::GetParent(m_hWnd), nullptr, url, nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(hResult) > 32;
}

void CBCGPURLLinkButton::MakeOwnerDrawn()
{
    m_bOwnerDrawn = true;
    // Only the button-type bits are replaced, so flags such as WS_TABSTOP are kept.
    LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | BS_OWNERDRAW);
}

LRESULT CBCGPURLLinkButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // m_bOwnerDrawn limits this to the first message seen once a window is attached.
    if (!m_bOwnerDrawn && m_hWnd)
        MakeOwnerDrawn();
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        Draw(hDC);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE;  // Draw fills the whole button
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_LBUTTONUP:
    case WM_KEYUP: {
        // The button sends its click to the parent; the link acts on the same release.
        const bool bPushed = (::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
        // bPushed is read before the base procedure handles the release, which clears the pushed
        // state. A click needs a mouse release inside the client area, or the Space key.
        bool bClick = false;
        if (message == WM_LBUTTONUP) {
            CRect rect;
            GetClientRect(&rect);
            bClick = bPushed && rect.PtInRect(CPoint(lParam));
        } else {
            bClick = bPushed && wParam == VK_SPACE;
        }
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (bClick && m_hWnd) {
            Invalidate();
            OnClicked();
        }
        return lResult;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case BM_SETSTATE: {
        // The base procedure applies the change first, so the repaint shows the new state.
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        Invalidate();
        return lResult;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CBCGPURLLinkButton::Draw(HDC hDC)
{
    CRect rect;
    GetClientRect(&rect);
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    ::FillRect(hDC, &rect, pManager->GetFrameBackgroundBrush());

    HFONT hFont = GetFont();
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // Made once, so the underline copy follows whatever font the button had at its first paint.
    if (!m_hFontUnderline) {
        LOGFONTA lf = {};
        ::GetObjectA(hFont, sizeof lf, &lf);
        lf.lfUnderline = TRUE;
        m_hFontUnderline = ::CreateFontIndirectA(&lf);
    }
    CString text;
    GetWindowText(text);
    HGDIOBJ hOld = ::SelectObject(hDC, m_hFontUnderline ? m_hFontUnderline : hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, IsWindowEnabled() ? GetLinkColor() : pManager->GetPalette().clrGripper);
    CRect rectText = rect;
    ::DrawTextA(hDC, text, -1, &rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (::GetFocus() == m_hWnd) {
        // The focus frame hugs the text: DT_CALCRECT measures it, then it is centred as the text
        // is, grown by 1 pixel and cut at the client's right edge. With a client height of 20 and
        // a text height of 14, it shifts down 3.
        CRect rectFocus = rect;
        ::DrawTextA(hDC, text, -1, &rectFocus, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_CALCRECT);
        rectFocus.OffsetRect(0, (rect.Height() - rectFocus.Height()) / 2);
        rectFocus.InflateRect(1, 1);
        rectFocus.right = rectFocus.right < rect.right ? rectFocus.right : rect.right;
        ::DrawFocusRect(hDC, &rectFocus);
    }
    ::SelectObject(hDC, hOld);
}
