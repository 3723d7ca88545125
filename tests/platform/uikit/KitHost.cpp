/*
 * Builds a visible test frame with a view that fills itself white and one tabbed pane docked along
 * the bottom, and removes the frame again with its window. The constructor turns the requested
 * client size into an outer window size, creates the frame through a create context that names the
 * view class, and paints at once. The rectangle helpers map child windows into the frame's client
 * coordinates, so they need a frame that was created.
 */
#include "KitHost.h"

namespace vela_test {

IMPLEMENT_DYNCREATE(KitView, CView)

void KitView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
}

BEGIN_MESSAGE_MAP(KitFrame, CBCGPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int KitFrame::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CBCGPFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndPane.Create("面板", this, CRect(0, 0, 150, 150), TRUE, 100, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                          CBRS_BCGP_REGULAR_TABS, CBCGPDockingControlBar::dwDefaultBCGDockingBarStyle))
        return -1;
    m_wndPane.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHideBars(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndPane);
    return 0;
}

KitHost::KitHost(int width, int height)
{
    // AdjustWindowRect grows the rectangle by the caption and borders, so a request of 800 x 600
    // gives an outer size larger by those parts.
    RECT rc = {0, 0, width, height};
    ::AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(KitView);
    frame = new KitFrame;
    if (!frame->Create(nullptr, "Kit test", WS_OVERLAPPEDWINDOW, CRect(CPoint(40, 40), CSize(rc.right - rc.left, rc.bottom - rc.top)),
                       nullptr, nullptr, 0, &context)) {
        frame = nullptr;  // deleted with its window
        return;
    }
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    PaintNow(frame->m_hWnd);
}

KitHost::~KitHost()
{
    // A test may already have destroyed the window, so DestroyWindow runs only on a live one.
    if (frame && ::IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    PumpPending();
}

CRect KitHost::InClient(HWND hWnd) const
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    frame->ScreenToClient(&rect);
    return rect;
}

CRect KitHost::ViewRect() const
{
    return InClient(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST));
}

CRect KitHost::ClientRect() const
{
    CRect rect;
    frame->GetClientRect(&rect);
    return rect;
}

} // namespace vela_test
