/*
 * Creates the system's edit and up-down controls and drives them by sending window messages
 * through the wrapping CWnd. Both Create methods add WS_CHILD to the caller's style, so each
 * control is made as a child of pParentWnd. The up-down path first registers its window class with
 * InitCommonControlsEx. The ANSI cue-banner call converts its text to UTF-16 and forwards it to
 * the wide overload, because EM_SETCUEBANNER takes wide text.
 */
#include "framework/CommonControls.h"

#include <commctrl.h>

#include <string>

IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, "EDIT", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStart, int nEnd, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, WPARAM(nStart), LPARAM(nEnd));
    // EM_SETSEL alone does not move the view, so EM_SCROLLCARET brings the new selection into
    // sight unless the caller asks it not to.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& nStart, int& nEnd) const
{
    DWORD dwStart = 0, dwEnd = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    nStart = int(dwStart);
    nEnd = int(dwEnd);
}

BOOL CEdit::SetCueBanner(LPCSTR lpszText, BOOL bDrawIfFocused)
{
    std::wstring wide;
    if (lpszText && *lpszText) {
        int n = ::MultiByteToWideChar(CP_ACP, 0, lpszText, -1, nullptr, 0);
        if (n > 0) {
            // n counts the terminator, so the buffer is sized n and then cut back to n - 1. For
            // "Name", n is 5 and the string keeps 4 characters. Null or empty text sends an empty
            // wide string.
            wide.resize(size_t(n));
            ::MultiByteToWideChar(CP_ACP, 0, lpszText, -1, &wide[0], n);
            wide.resize(size_t(n - 1));
        }
    }
    return SetCueBanner(wide.c_str(), bDrawIfFocused);
}

BOOL CEdit::SetCueBanner(LPCWSTR lpszText, BOOL bDrawIfFocused)
{
    return BOOL(SendMessage(EM_SETCUEBANNER, WPARAM(bDrawIfFocused), reinterpret_cast<LPARAM>(lpszText)));
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_UPDOWN_CLASS;
    ::InitCommonControlsEx(&icc);
    return CreateEx(0, UPDOWN_CLASSA, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
