// CBCGPWnd: the kit's window base, a class-library window with the gesture interface.
#pragma once

#include "framework/Framework.h"
#include "uikit/core/BCGPGestureBase.h"

class CBCGPWnd : public CWnd, public CBCGPGestureBase
{
    DECLARE_DYNAMIC(CBCGPWnd)

public:
    CBCGPWnd() = default;

    // Gives the window an icon (ICON_BIG or ICON_SMALL); kept for a window made later.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const { return bBigIcon ? m_hIconBig : m_hIconSmall; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    HICON m_hIconBig = nullptr;
    HICON m_hIconSmall = nullptr;
};
