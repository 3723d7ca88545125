// Index of this file:
// --- Creation, caption buttons, size and alignment
// --- Floating and docking
// --- Non-client area

#include "uikit/frame/BCGPDockingControlBar.h"

#include "uikit/core/BCGPDragThreshold.h"
#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/frame/BCGPMiniFrameWnd.h"
#include "uikit/theme/BCGPVisualManager.h"

IMPLEMENT_DYNAMIC(CBCGPDockingControlBar, CBCGPBaseControlBar)

BEGIN_MESSAGE_MAP(CBCGPDockingControlBar, CBCGPBaseControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_NCCALCSIZE, &CBCGPDockingControlBar::OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, &CBCGPDockingControlBar::OnNcPaint)
    ON_MESSAGE(WM_NCHITTEST, &CBCGPDockingControlBar::OnNcHitTest)
    ON_MESSAGE(WM_NCMOUSEMOVE, &CBCGPDockingControlBar::OnNcMouseMove)
    ON_MESSAGE(WM_NCMOUSELEAVE, &CBCGPDockingControlBar::OnNcMouseLeave)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CBCGPDockingControlBar::OnNcLButtonDown)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CBCGPDockingControlBar::OnNcLButtonDblClk)
    ON_MESSAGE(WM_MOUSEMOVE, &CBCGPDockingControlBar::OnMouseMove)
    ON_MESSAGE(WM_MOUSELEAVE, &CBCGPDockingControlBar::OnMouseLeave)
    ON_MESSAGE(WM_LBUTTONUP, &CBCGPDockingControlBar::OnLButtonUp)
    ON_MESSAGE(WM_TIMER, &CBCGPDockingControlBar::OnTimer)
    ON_MESSAGE(WM_CAPTURECHANGED, &CBCGPDockingControlBar::OnCaptureChanged)
    ON_MESSAGE(WM_SETTEXT, &CBCGPDockingControlBar::OnSetText)
END_MESSAGE_MAP()

namespace {

// Lower bound SetDockedSize puts on the docked size, so a slider drag cannot make the pane thinner
// than 24 pixels: starting at 100 and dragging 90 pixels outward gives 10, which becomes 24.
const int kMinDockedSize = 24;

} // namespace

// --- Creation, caption buttons, size and alignment

CBCGPDockingControlBar::CBCGPDockingControlBar()
    : m_strip(m_arrButtons)
{
}

CBCGPDockingControlBar::~CBCGPDockingControlBar()
{
    // Destroy the window while the pane can still take it off its frame and floating frame.
    if (m_hWnd)
        DestroyWindow();
    // Runs after the window is gone, so OnDestroy has already dropped the button tooltips; the
    // strip was given m_arrButtons in the constructor and deletes the buttons it holds.
    RemoveCaptionButtons();
}

BOOL CBCGPDockingControlBar::Create(LPCSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                                    UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwBCGStyle)
{
    // A pane is created once, and only under a parent it can dock in.
    if (m_hWnd || !pParentWnd)
        return FALSE;
    m_bHasGripper = bHasGripper;
    m_dwTabbedStyle = dwTabbedStyle;
    m_dwBCGStyle = dwBCGStyle;
    // Only the size of rect is kept: CalcFixedLayout uses its height when docked at the top or
    // bottom and its width when docked left or right.
    m_sizeDefault = CSize(rect.right - rect.left, rect.bottom - rect.top);
    SetBarStyle(dwStyle & CBRS_ALL);
    // When the style already names a side, it is remembered, so DockToFrameWindow with no side
    // named docks there.
    if (GetCurrentAlignment())
        m_dwLastAlignment = GetCurrentAlignment();
    // The CBRS_* bits stay in the bar style and are removed from the window style; WS_CLIPCHILDREN
    // keeps background fills off the child controls.
    DWORD dwWndStyle = (dwStyle & ~DWORD(CBRS_ALL)) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(0, lpszClass, lpszCaption, dwWndStyle, rect, pParentWnd, nID))
        return FALSE;
    // Runs only after the window exists, since joining the dock site needs it.
    AttachToDockSite(pParentWnd);
    return TRUE;
}

int CBCGPDockingControlBar::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    // Buttons and tooltips are built only after the window exists, because UpdateTooltips ties the
    // tips to m_hWnd.
    if (CBCGPBaseControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    AddCaptionButtons();
    UpdateTooltips();
    return 0;
}

void CBCGPDockingControlBar::OnDestroy()
{
    // Tips go first, while the window they belong to still exists.
    m_strip.DestroyTips();
    // A collapsed pane stops its slide-back timer and leaves its tab, so no tick or tab outlives
    // the window.
    if (m_bAutoHide) {
        KillTimer(nAutoHideTimerID);
        m_bAutoHide = m_bSlidOut = FALSE;
        if (m_pDockSite)
            m_pDockSite->RemoveAutoHidePane(this, FALSE);
    }
    CBCGPBaseControlBar::OnDestroy();
}

void CBCGPDockingControlBar::AddCaptionButtons()
{
    // Clearing the list first means a second call, or one from a derived pane, does not add the
    // buttons twice.
    RemoveCaptionButtons();
    if (m_dwBCGStyle & CBRS_BCGP_CLOSE)
        m_arrButtons.AddTail(new CBCGPCaptionButton(HTCLOSE));
    if (m_dwBCGStyle & CBRS_BCGP_AUTOHIDE)
        m_arrButtons.AddTail(new CBCGPCaptionButton(HTMAXBUTTON));
    // Sets the pin's hidden and unpinned state at once, before the first paint or hit test
    // arranges the strip.
    UpdatePinButton();
}

void CBCGPDockingControlBar::RemoveCaptionButtons()
{
    m_strip.DeleteButtons();
}

// Does nothing by default; derived panes handle their own caption buttons here.
void CBCGPDockingControlBar::OnCaptionButtonClick(UINT)
{
}

DWORD CBCGPDockingControlBar::GetMiniFrameButtons() const
{
    // Only the close bit reaches the floating frame; the pin has no meaning there because
    // CanAutoHide is false while m_pMiniFrame is set.
    return (m_dwBCGStyle & CBRS_BCGP_CLOSE) ? BCGP_CAPTION_BTN_CLOSE : 0;
}

void CBCGPDockingControlBar::ClickCaptionButton(UINT nHit)
{
    // Close only hides the pane; the window and its state are kept.
    if (nHit == HTCLOSE) {
        ShowControlBar(FALSE);
        return;
    }
    // HTMAXBUTTON without the auto-hide style is not the pin and goes to the virtual handler like
    // any other button.
    if (nHit == HTMAXBUTTON && (m_dwBCGStyle & CBRS_BCGP_AUTOHIDE)) {
        SetAutoHideMode(!m_bAutoHide);
        return;
    }
    OnCaptionButtonClick(nHit);
}

BOOL CBCGPDockingControlBar::IsVisible() const
{
    // A collapsed pane's window stays hidden while it is in its tab, so the tab flag decides
    // visibility instead of the window style.
    if (m_bAutoHide)
        return m_hWnd && m_bAutoHideTabShown;
    return CBCGPBaseControlBar::IsVisible();
}

CSize CBCGPDockingControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // Only the thickness across the side is given; the other length is 0. For example,
    // m_sizeDefault 300x120 docked at the bottom gives (0, 120).
    return bHorz ? CSize(0, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 0);
}

void CBCGPDockingControlBar::SetDockedSize(BOOL bHorz, int nSize)
{
    if (nSize < kMinDockedSize)
        nSize = kMinDockedSize;
    (bHorz ? m_sizeDefault.cy : m_sizeDefault.cx) = nSize;
}

void CBCGPDockingControlBar::ShowControlBar(BOOL bShow, BOOL, BOOL)
{
    if (!m_hWnd)
        return;
    // A pane being hidden drops any caption, slider or button drag in progress.
    m_track = Track::None;
    // While collapsed, only the tab is shown or hidden; hiding it also slides the pane back in if
    // it is out.
    if (m_bAutoHide) {
        m_bAutoHideTabShown = bShow;
        if (!bShow)
            SlideIn();
        if (m_pDockSite)
            m_pDockSite->RecalcLayout();
        return;
    }
    ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (m_pMiniFrame)
        m_pMiniFrame->ShowFrame(bShow);
    else if (m_pDockSite)
        m_pDockSite->RecalcLayout();
}

// The border goes on the edge that faces the view. A value that names no side, or more than one,
// matches no case and gets no border.
void CBCGPDockingControlBar::SetAlignment(DWORD dwAlignment)
{
    dwAlignment &= CBRS_ALIGN_ANY;
    DWORD dwBorder = 0;
    switch (dwAlignment) {
    case CBRS_ALIGN_TOP:
        dwBorder = CBRS_BORDER_BOTTOM;
        break;
    case CBRS_ALIGN_BOTTOM:
        dwBorder = CBRS_BORDER_TOP;
        break;
    case CBRS_ALIGN_LEFT:
        dwBorder = CBRS_BORDER_RIGHT;
        break;
    case CBRS_ALIGN_RIGHT:
        dwBorder = CBRS_BORDER_LEFT;
        break;
    default:
        break;
    }
    m_dwStyle = (m_dwStyle & ~DWORD(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | dwAlignment | dwBorder;
    // Only a named side is remembered, so setting no side (floating) keeps the last docked side
    // for docking back.
    if (dwAlignment)
        m_dwLastAlignment = dwAlignment;
}

// --- Floating and docking

CRect CBCGPDockingControlBar::GetDefaultFloatRect() const
{
    // Once FloatControlBar has stored a rectangle, the pane floats there again.
    if (!m_rectFloat.IsRectEmpty())
        return m_rectFloat;
    CRect rect;
    GetWindowRect(&rect);
    // The current window size is clamped to 200..480 by 150..400 and shifted 40 right and 40 up.
    // For example, a 1000x120 pane at (0,600) gives 480x150 at (40,560).
    int cx = rect.Width() < 200 ? 200 : (rect.Width() > 480 ? 480 : rect.Width());
    int cy = rect.Height() < 150 ? 150 : (rect.Height() > 400 ? 400 : rect.Height());
    return CRect(CPoint(rect.left + 40, rect.top - 40), CSize(cx, cy));
}

BOOL CBCGPDockingControlBar::FloatControlBar(CRect rectFloat)
{
    if (!m_hWnd || !m_pDockSite)
        return FALSE;
    // A collapsed pane leaves auto-hide first, so it floats from a docked state.
    if (m_bAutoHide)
        SetAutoHideMode(FALSE);
    // Already floating: only the frame moves, and m_rectFloat is left as it was.
    if (m_pMiniFrame) {
        m_pMiniFrame->MoveWindow(rectFloat);
        return TRUE;
    }
    CBCGPMiniFrameWnd* pMiniFrame = CreateFloatingFrame(rectFloat);
    if (!pMiniFrame)
        return FALSE;
    // Unlike a toolbar, the pane keeps its side in its bar style while it floats: docked
    // without a side named, it goes back there.
    m_track = Track::None;
    m_rectFloat = rectFloat;
    EnterFloatingFrame(pMiniFrame);
    return TRUE;
}

BOOL CBCGPDockingControlBar::DockToFrameWindow(DWORD dwAlignment)
{
    if (!m_hWnd || !m_pDockSite)
        return FALSE;
    dwAlignment &= CBRS_ALIGN_ANY;
    // With no side named, the pane goes to the last side it docked on, or to the bottom if it
    // never docked.
    if (!dwAlignment)
        dwAlignment = m_dwLastAlignment ? m_dwLastAlignment : DWORD(CBRS_ALIGN_BOTTOM);
    LeaveFloatingFrame();
    m_pDockSite->DockControlBar(this, CBCGPFrameWnd::DockBarIdFromAlignment(dwAlignment));
    return TRUE;
}

void CBCGPDockingControlBar::TearOff(CPoint ptScreen)
{
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectFloat = GetDefaultFloatRect();
    // Keep the caption under the mouse where the user took hold of it.
    int dx = m_ptTrackStart.x - rectWindow.left;
    if (dx > rectFloat.Width() - 40)
        dx = rectFloat.Width() / 2;
    rectFloat = CBCGPMiniFrameWnd::CalcRectHeldAt(ptScreen, dx, rectFloat.Size());
    if (!FloatControlBar(rectFloat))
        return;
    // Relies on the floating frame FloatControlBar just gave the pane, so the same mouse drag goes
    // on moving it.
    m_pMiniFrame->StartDragging(ptScreen);
}

// --- Non-client area

CBCGPDockingControlBar::NcLayout CBCGPDockingControlBar::CalcNcLayout(CSize sizeWindow) const
{
    NcLayout layout;
    CRect rect(CPoint(0, 0), sizeWindow);
    // A floating pane has no caption or sizing edge of its own: the whole window is client, and
    // the other rectangles stay empty.
    if (m_pMiniFrame) {
        layout.rectClient = rect;
        return layout;
    }
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    if (IsResizable()) {
        int n = pManager->GetSliderSize();
        CRect& s = layout.rectSlider;
        // The sizing edge sits on the side facing the view. For example, a 200x120 pane docked at
        // the bottom with a slider size of 4 and a caption height of 20 gives slider (0,0,200,4),
        // caption (0,4,200,24) and client (0,24,200,120).
        switch (GetCurrentAlignment()) {
        case CBRS_ALIGN_BOTTOM:
            s.SetRect(rect.left, rect.top, rect.right, rect.top + n);
            rect.top = s.bottom;
            break;
        case CBRS_ALIGN_TOP:
            s.SetRect(rect.left, rect.bottom - n, rect.right, rect.bottom);
            rect.bottom = s.top;
            break;
        case CBRS_ALIGN_LEFT:
            s.SetRect(rect.right - n, rect.top, rect.right, rect.bottom);
            rect.right = s.left;
            break;
        case CBRS_ALIGN_RIGHT:
            s.SetRect(rect.left, rect.top, rect.left + n, rect.bottom);
            rect.left = s.right;
            break;
        default:
            break;
        }
    }
    int h = pManager->GetCaptionHeight();
    // The caption never takes more than the height that is left, and never a negative height.
    if (h > rect.Height())
        h = rect.Height() > 0 ? rect.Height() : 0;
    layout.rectCaption.SetRect(rect.left, rect.top, rect.right, rect.top + h);
    rect.top += h;
    layout.rectClient = rect;
    return layout;
}

CRect CBCGPDockingControlBar::GetCaptionRect() const
{
    CRect rect;
    GetWindowRect(&rect);
    return CalcNcLayout(rect.Size()).rectCaption;
}

CRect CBCGPDockingControlBar::GetSliderRect() const
{
    CRect rect;
    GetWindowRect(&rect);
    return CalcNcLayout(rect.Size()).rectSlider;
}

LRESULT CBCGPDockingControlBar::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    // With either wParam, lParam first points to the window rectangle in parent coordinates; it is
    // replaced by the client rectangle in the same coordinates.
    RECT* pRect = reinterpret_cast<RECT*>(lParam);  // also the first rectangle of NCCALCSIZE_PARAMS
    CRect rectWindow(*pRect);
    NcLayout layout = CalcNcLayout(rectWindow.Size());
    CRect rectClient = layout.rectClient;
    rectClient.OffsetRect(rectWindow.left, rectWindow.top);
    *pRect = rectClient;
    return 0;
}

void CBCGPDockingControlBar::RedrawCaption()
{
    // Paints the caption outside WM_NCPAINT; OnNcPaint ignores its arguments and works from the
    // current window rectangle.
    if (m_hWnd)
        OnNcPaint(1, 0);
}

LRESULT CBCGPDockingControlBar::OnNcPaint(WPARAM, LPARAM)
{
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    NcLayout layout = CalcNcLayout(rectWindow.Size());
    // Nothing is drawn when there is neither a caption nor an edge, as when floating.
    if (layout.rectCaption.IsRectEmpty() && layout.rectSlider.IsRectEmpty())
        return 0;
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (!hDC)
        return 0;
    CDC dc;
    dc.Attach(hDC);
    ::ExcludeClipRect(hDC, layout.rectClient.left, layout.rectClient.top, layout.rectClient.right,
                      layout.rectClient.bottom);
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    if (!layout.rectSlider.IsRectEmpty())
        pManager->OnDrawSlider(&dc, layout.rectSlider, (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0);
    if (!layout.rectCaption.IsRectEmpty()) {
        // The pin's state is refreshed before the strip is arranged, so its hidden state is
        // current when the buttons are laid out.
        UpdatePinButton();
        CRect rectButtons = m_strip.Arrange(layout.rectCaption);
        CString strCaption;
        GetWindowText(strCaption);
        pManager->OnDrawCaption(&dc, layout.rectCaption, rectButtons, strCaption, FALSE, m_bHasGripper);
        m_strip.Draw(&dc, FALSE);
    }
    ::ReleaseDC(m_hWnd, dc.Detach());
    // No Default call, so the system draws no frame of its own over the kit's.
    return 0;
}

UINT CBCGPDockingControlBar::HitTest(CPoint ptScreen)
{
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // Window-relative coordinates, the same space CalcNcLayout and the strip use.
    CPoint pt(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top);
    NcLayout layout = CalcNcLayout(rectWindow.Size());
    if (layout.rectClient.PtInRect(pt))
        return HTCLIENT;
    if (layout.rectSlider.PtInRect(pt)) {
        // The code names the pane's edge where the slider lies. For example, a pane docked at the
        // bottom has its slider on top and reports HTTOP.
        switch (GetCurrentAlignment()) {
        case CBRS_ALIGN_BOTTOM:
            return HTTOP;
        case CBRS_ALIGN_TOP:
            return HTBOTTOM;
        case CBRS_ALIGN_LEFT:
            return HTRIGHT;
        default:
            return HTLEFT;
        }
    }
    if (layout.rectCaption.PtInRect(pt)) {
        UpdatePinButton();
        // Arranging again places the buttons for the current window size before they are tested.
        m_strip.Arrange(layout.rectCaption);
        if (CBCGPCaptionButton* pButton = m_strip.HitTest(pt))
            return pButton->GetHit();
        return HTCAPTION;
    }
    return HTNOWHERE;
}

LRESULT CBCGPDockingControlBar::OnNcHitTest(WPARAM, LPARAM lParam)
{
    return HitTest(CPoint(lParam));
}

LRESULT CBCGPDockingControlBar::OnNcMouseMove(WPARAM, LPARAM lParam)
{
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CPoint ptScreen(lParam);
    UINT nHit = HitTest(ptScreen);
    CBCGPCaptionButton* pButton = nullptr;
    // Only a button hit code needs a strip lookup; Hover reports a change, which triggers a
    // repaint.
    if (nHit != HTCAPTION && nHit != HTCLIENT && nHit != HTNOWHERE)
        pButton = m_strip.HitTest(CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top));
    if (m_strip.Hover(m_hWnd, pButton))
        RedrawCaption();
    // The auto-hide part is told the mouse is over the pane's non-client area.
    OnAutoHideMouseMove(m_hWnd, TRUE);
    return 0;
}

LRESULT CBCGPDockingControlBar::OnNcMouseLeave(WPARAM, LPARAM)
{
    OnAutoHideMouseLeave(m_hWnd, TRUE);
    // While a button is held, its pressed look is left to the press tracking.
    if (m_track == Track::Button)
        return 0;
    if (m_strip.Leave())
        RedrawCaption();
    return 0;
}

LRESULT CBCGPDockingControlBar::OnNcLButtonDown(WPARAM, LPARAM lParam)
{
    CPoint ptScreen(lParam);
    UINT nHit = HitTest(ptScreen);
    // Any tooltip that is showing is closed before a press.
    m_strip.ShowTip(nullptr);
    switch (nHit) {
    case HTCLIENT:
    case HTNOWHERE:
        return Default();
    case HTCAPTION:
        // There is no tear-off while floating, while collapsed or when the pane may not float.
        if (!CanFloat() || m_pMiniFrame || m_bAutoHide)
            return 0;
        m_track = Track::Caption;
        m_ptTrackStart = ptScreen;
        ::SetCapture(m_hWnd);
        return 0;
    case HTTOP:
    case HTBOTTOM:
    case HTLEFT:
    case HTRIGHT:
        m_track = Track::Slider;
        m_ptTrackStart = ptScreen;
        // The size at the press; moves add their distance to it, so errors do not build up.
        m_nTrackStartSize = GetDockedSize((GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0);
        ::SetCapture(m_hWnd);
        return 0;
    default:
        // Any other hit is a caption button; PressAt decides whether the press starts button
        // tracking.
        if (m_strip.PressAt(m_hWnd, ptScreen)) {
            m_track = Track::Button;
            RedrawCaption();
        }
        return 0;
    }
}

LRESULT CBCGPDockingControlBar::OnNcLButtonDblClk(WPARAM, LPARAM lParam)
{
    // Only a docked, floatable pane that is not collapsed floats here.
    if (HitTest(CPoint(lParam)) == HTCAPTION && CanFloat() && !m_pMiniFrame && !m_bAutoHide)
        FloatControlBar(GetDefaultFloatRect());
    return 0;
}

CPoint CBCGPDockingControlBar::ScreenPoint(LPARAM lParamClient) const
{
    CPoint pt(lParamClient);
    // Captured mouse messages carry client coordinates; tracking is done in screen coordinates.
    ClientToScreen(&pt);
    return pt;
}

LRESULT CBCGPDockingControlBar::OnMouseMove(WPARAM, LPARAM lParam)
{
    CPoint pt = ScreenPoint(lParam);
    switch (m_track) {
    case Track::Button:
        if (m_strip.TrackPressed(m_hWnd, pt))
            RedrawCaption();
        return 0;
    case Track::Caption:
        // Once the drag passes the threshold, capture is handed over before TearOff so the
        // floating frame can take the drag.
        if (BCGPIsBeyondDragThreshold(m_ptTrackStart, pt)) {
            m_track = Track::None;
            ::ReleaseCapture();
            TearOff(pt);
        }
        return 0;
    case Track::Slider: {
        // The sign makes a move toward the view grow the pane. For example, docked at the bottom
        // with a start size of 150 and the mouse moving from y 600 to 560 gives 190.
        int nDelta = 0;
        switch (GetCurrentAlignment()) {
        case CBRS_ALIGN_BOTTOM:
            nDelta = m_ptTrackStart.y - pt.y;
            break;
        case CBRS_ALIGN_TOP:
            nDelta = pt.y - m_ptTrackStart.y;
            break;
        case CBRS_ALIGN_LEFT:
            nDelta = pt.x - m_ptTrackStart.x;
            break;
        default:
            nDelta = m_ptTrackStart.x - pt.x;
            break;
        }
        SetDockedSize((GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0, m_nTrackStartSize + nDelta);
        if (m_pDockSite)
            m_pDockSite->RecalcLayout();
        return 0;
    }
    default:
        // Ordinary moves over the client area go to the auto-hide part.
        OnAutoHideMouseMove(m_hWnd, FALSE);
        return Default();
    }
}

LRESULT CBCGPDockingControlBar::OnMouseLeave(WPARAM, LPARAM)
{
    OnAutoHideMouseLeave(m_hWnd, FALSE);
    return Default();
}

LRESULT CBCGPDockingControlBar::OnLButtonUp(WPARAM, LPARAM lParam)
{
    Track track = m_track;
    // Cleared before capture is released, so the WM_CAPTURECHANGED that follows finds no drag to
    // cancel.
    m_track = Track::None;
    if (track == Track::None)
        return Default();
    if (track != Track::Button) {
        ::ReleaseCapture();
        // Lets a slid-out pane start checking again for sliding back when the drag ended away from
        // it.
        OnAutoHideTrackEnd(ScreenPoint(lParam));
        return 0;
    }
    CBCGPCaptionButton* pButton = m_strip.ReleaseAt(m_hWnd, ScreenPoint(lParam));
    // The pressed look is cleared before the click runs, since the click may hide the pane.
    RedrawCaption();
    if (pButton)
        ClickCaptionButton(pButton->GetHit());
    return 0;
}

LRESULT CBCGPDockingControlBar::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    // Capture moving to another window cancels any drag and any pressed button.
    if (reinterpret_cast<HWND>(lParam) != m_hWnd) {
        m_track = Track::None;
        if (m_strip.Release())
            RedrawCaption();
    }
    return Default();
}

LRESULT CBCGPDockingControlBar::OnSetText(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CBCGPBaseControlBar::OnSetText(wParam, lParam);
    // The caption is non-client and is drawn only by this pane, so a new text must be repainted
    // here.
    RedrawCaption();
    return lResult;
}

void CBCGPDockingControlBar::OnSize(UINT, int, int)
{
    // Only the default handling runs; the dialog pane's OnSize calls this before laying out its
    // controls.
    Default();
}

BOOL CBCGPDockingControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    CBCGPVisualManager::GetInstance()->OnFillBarBackground(pDC, rect);
    // Returning TRUE means the client area counts as erased, with no further fill.
    return TRUE;
}
