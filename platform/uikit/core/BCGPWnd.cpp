/*
 * Stores each icon in its own member, forwards it with WM_SETICON once the window exists, and
 * returns the icon it replaced.
 */
#include "uikit/core/BCGPWnd.h"

IMPLEMENT_DYNAMIC(CBCGPWnd, CWnd)

BEGIN_MESSAGE_MAP(CBCGPWnd, CWnd)
END_MESSAGE_MAP()

HICON CBCGPWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    HICON& slot = bBigIcon ? m_hIconBig : m_hIconSmall;
    HICON hOld = slot;
    slot = hIcon;
    if (m_hWnd)
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    return hOld;
}
