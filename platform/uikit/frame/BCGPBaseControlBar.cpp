#include "uikit/frame/BCGPBaseControlBar.h"

#include "uikit/frame/BCGPFrameWnd.h"

IMPLEMENT_DYNAMIC(CBCGPBaseControlBar, CBCGPWnd)

BEGIN_MESSAGE_MAP(CBCGPBaseControlBar, CBCGPWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBCGPBaseControlBar::~CBCGPBaseControlBar()
{
    DetachFromDockSite();
}

BOOL CBCGPBaseControlBar::IsVisible() const
{
    return m_hWnd && (GetStyle() & WS_VISIBLE);
}

CSize CBCGPBaseControlBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect rect;
    if (m_hWnd)
        GetWindowRect(&rect);
    return rect.Size();
}

BOOL CBCGPBaseControlBar::FloatControlBar(CRect)
{
    if (!m_pDockSite || !m_hWnd)
        return FALSE;
    m_pDockSite->DockControlBar(this, AFX_IDW_DOCKBAR_TOP);
    return TRUE;
}

void CBCGPBaseControlBar::AttachToDockSite(CWnd* pParentWnd)
{
    CBCGPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CBCGPFrameWnd, pParentWnd);
    if (pFrame)
        pFrame->AddControlBar(this);
}

void CBCGPBaseControlBar::DetachFromDockSite()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
}

void CBCGPBaseControlBar::OnDestroy()
{
    DetachFromDockSite();
    Default();
}
