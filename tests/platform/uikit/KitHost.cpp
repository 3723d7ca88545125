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

CPoint ButtonCentre(HWND hOwner, const CBCGPCaptionButton* pButton)
{
    CRect rectWindow;
    ::GetWindowRect(hOwner, &rectWindow);
    CPoint pt = pButton->GetRect().CenterPoint();
    return CPoint(rectWindow.left + pt.x, rectWindow.top + pt.y);
}

namespace {

LPARAM ClientParam(HWND hWnd, CPoint ptScreen)
{
    ::ScreenToClient(hWnd, &ptScreen);
    return MAKELPARAM(WORD(ptScreen.x), WORD(ptScreen.y));
}

LPARAM ScreenParam(CPoint ptScreen)
{
    return MAKELPARAM(WORD(ptScreen.x), WORD(ptScreen.y));
}

} // namespace

void ClickCaptionButton(CWnd* pOwner, const CBCGPCaptionButton* pButton)
{
    CPoint pt = ButtonCentre(pOwner->m_hWnd, pButton);
    pOwner->SendMessage(WM_NCLBUTTONDOWN, pButton->GetHit(), ScreenParam(pt));
    if (::IsWindow(pOwner->m_hWnd))
        pOwner->SendMessage(WM_LBUTTONUP, 0, ClientParam(pOwner->m_hWnd, pt));
}

CPoint CaptionPoint(HWND hWnd, const CRect& rectCaption)
{
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    // Left of the middle, clear of the buttons at the right end.
    return CPoint(rectWindow.left + rectCaption.left + 30, rectWindow.top + rectCaption.CenterPoint().y);
}

CBCGPMiniFrameWnd* TearOff(CBCGPDockingControlBar& pane, CPoint ptScreen)
{
    CPoint ptCaption = CaptionPoint(pane.m_hWnd, pane.GetCaptionRect());
    pane.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(ptCaption));
    pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ClientParam(pane.m_hWnd, ptScreen));
    return pane.GetParentMiniFrame();
}

void DragTo(CBCGPMiniFrameWnd* pMiniFrame, CPoint ptScreen)
{
    HWND hWnd = pMiniFrame->m_hWnd;
    if (!pMiniFrame->IsDragging()) {
        CPoint ptCaption = CaptionPoint(hWnd, pMiniFrame->GetCaptionRect());
        pMiniFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(ptCaption));
    }
    ::SendMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, ClientParam(hWnd, ptScreen));
    if (::IsWindow(hWnd))
        ::SendMessageA(hWnd, WM_LBUTTONUP, 0, ClientParam(hWnd, ptScreen));
}

} // namespace vela_test
