// Index of this file:
// --- Creation and the bar it holds
// --- Caption buttons
// --- Non-client area
// --- Moving, sizing and docking
// --- Client area

#include "uikit/frame/BCGPMiniFrameWnd.h"

#include "uikit/frame/BarDragTracker.h"
#include "uikit/frame/BCGPDockingControlBar.h"
#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/theme/BCGPVisualManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_SERIAL(CBCGPMiniFrameWnd, CBCGPWnd, 1)

BEGIN_MESSAGE_MAP(CBCGPMiniFrameWnd, CBCGPWnd)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_NCCALCSIZE, &CBCGPMiniFrameWnd::OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, &CBCGPMiniFrameWnd::OnNcPaint)
    ON_MESSAGE(WM_NCACTIVATE, &CBCGPMiniFrameWnd::OnNcActivate)
    ON_MESSAGE(WM_MOUSEACTIVATE, &CBCGPMiniFrameWnd::OnMouseActivate)
    ON_MESSAGE(WM_NCHITTEST, &CBCGPMiniFrameWnd::OnNcHitTest)
    ON_MESSAGE(WM_NCMOUSEMOVE, &CBCGPMiniFrameWnd::OnNcMouseMove)
    ON_MESSAGE(WM_NCMOUSELEAVE, &CBCGPMiniFrameWnd::OnNcMouseLeave)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CBCGPMiniFrameWnd::OnNcLButtonDown)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CBCGPMiniFrameWnd::OnNcLButtonDblClk)
    ON_MESSAGE(WM_MOUSEMOVE, &CBCGPMiniFrameWnd::OnMouseMove)
    ON_MESSAGE(WM_LBUTTONUP, &CBCGPMiniFrameWnd::OnLButtonUp)
    ON_MESSAGE(WM_CAPTURECHANGED, &CBCGPMiniFrameWnd::OnCaptureChanged)
    ON_MESSAGE(WM_KEYDOWN, &CBCGPMiniFrameWnd::OnKeyDown)
    ON_MESSAGE(WM_SETTEXT, &CBCGPMiniFrameWnd::OnSetText)
END_MESSAGE_MAP()

namespace {

// Distance from a window edge within which a hit on the border counts as a corner: with a border
// of 3 in a 200-wide window, a point at (190, 1) is on the top border and within 12 of the right
// edge, so HitTest gives HTTOPRIGHT rather than HTTOP.
const int kCornerReach = 12;
// The narrowest frame: its caption buttons and a readable part of its title.
const int kMinWidth = 100;

// Border width and caption height, read from the visual manager on each call to Metrics, never
// cached here.
struct MiniFrameMetrics
{
    int nBorder;
    int nCaption;
};

MiniFrameMetrics Metrics()
{
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    return {pManager->GetFloatingBorderSize(), pManager->GetCaptionHeight()};
}

} // namespace

// --- Creation and the bar it holds

CSize CBCGPMiniFrameWnd::GetNonClientSize()
{
    // Border on both sides across, border twice plus caption down: a border of 3 and a caption of
    // 18 give (6, 24).
    MiniFrameMetrics m = Metrics();
    return CSize(2 * m.nBorder, 2 * m.nBorder + m.nCaption);
}

// Where the client area's top-left sits in window coordinates, just inside the left border and
// below the caption.
CPoint CBCGPMiniFrameWnd::GetClientOffset()
{
    MiniFrameMetrics m = Metrics();
    return CPoint(m.nBorder, m.nBorder + m.nCaption);
}

// kMinWidth less both borders, so the whole frame is never narrower than kMinWidth: a border of 3
// gives 94.
int CBCGPMiniFrameWnd::GetMinClientWidth()
{
    return kMinWidth - 2 * Metrics().nBorder;
}

// Only the width is raised to the minimum; the height is the client height plus border and caption
// as given.
CSize CBCGPMiniFrameWnd::FrameSizeAround(CSize sizeClient)
{
    const CSize sizeNonClient = GetNonClientSize();
    return CSize(std::max(int(sizeClient.cx), GetMinClientWidth()) + sizeNonClient.cx,
                 sizeClient.cy + sizeNonClient.cy);
}

// A bar that reports no positive size has no layout of its own to fit, and the caller gets (0, 0)
// instead of a frame size.
CSize CBCGPMiniFrameWnd::CalcFrameSize(CBCGPBaseControlBar* pBar, int cxMax)
{
    const CSize sizeClient = pBar->CalcFloatingSize(std::max(GetMinClientWidth(), cxMax));
    if (sizeClient.cx <= 0 || sizeClient.cy <= 0)
        return CSize(0, 0);
    return FrameSizeAround(sizeClient);
}

CRect CBCGPMiniFrameWnd::CalcRectHeldAt(CPoint ptScreen, int dx, CSize size)
{
    MiniFrameMetrics m = Metrics();
    // Places the point dx from the rectangle's left and halfway down the caption, so a dragged
    // frame stays held by its title: point (500, 300), dx 20, border 3, caption 18 give a top-left
    // of (480, 288).
    return CRect(CPoint(ptScreen.x - dx, ptScreen.y - (m.nBorder + m.nCaption / 2)), size);
}

// m_strip works on m_lstCaptionButtons: it arranges, hit-tests, draws and deletes the buttons that
// AddCaptionButtons puts into that list.
CBCGPMiniFrameWnd::CBCGPMiniFrameWnd() : m_strip(m_lstCaptionButtons)
{
}

CBCGPMiniFrameWnd::~CBCGPMiniFrameWnd()
{
    // Deletes the caption buttons here too, for a frame destroyed without its window having gone
    // through OnDestroy.
    RemoveCaptionButtons();
}

// Strips WS_CHILD and WS_VISIBLE from the given style and makes a popup tool window owned by the
// top-level window of pParentWnd, so the frame floats above that window and stays hidden until
// ShowFrame or AddControlBar's caller shows it.
BOOL CBCGPMiniFrameWnd::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd)
{
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    CWnd* pOwner = pParentWnd ? pParentWnd->GetTopLevelParent() : nullptr;
    // A frame that cannot be made is deleted by its maker, not by PostNcDestroy.
    m_bAutoDelete = FALSE;
    BOOL bOk = CreateEx(WS_EX_TOOLWINDOW, lpszClass, lpszWindowName,
                        (dwStyle & ~DWORD(WS_CHILD | WS_VISIBLE)) | WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        pOwner ? pOwner->m_hWnd : nullptr, nullptr);
    // Set back once CreateEx has returned, so from now on the window's final destruction deletes
    // this object through PostNcDestroy.
    m_bAutoDelete = TRUE;
    return bOk;
}

void CBCGPMiniFrameWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// Null when the held bar is not a docking pane; closing, activation, caption drags and docking
// back each choose their branch on this.
CBCGPDockingControlBar* CBCGPMiniFrameWnd::GetDockingControlBar() const
{
    return DYNAMIC_DOWNCAST(CBCGPDockingControlBar, m_pBar);
}

void CBCGPMiniFrameWnd::AddControlBar(CBCGPBaseControlBar* pBar)
{
    // A null bar or one without a window is ignored and m_pBar is left as it was.
    if (!pBar || !pBar->m_hWnd)
        return;
    m_pBar = pBar;
    CString strCaption;
    pBar->GetWindowText(strCaption);
    SetWindowText(strCaption);
    pBar->SetParent(this);
    // SWP_FRAMECHANGED makes the reparented bar recompute its non-client area before it is moved
    // to fill this frame's client rectangle.
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect;
    GetClientRect(&rect);
    pBar->MoveWindow(rect);
    CBCGPDockingControlBar* pPane = GetDockingControlBar();
    // A pane brings its own set of buttons; any other bar gets only a close button, and only when
    // it can be closed.
    AddCaptionButtons(pPane ? pPane->GetMiniFrameButtons() : (pBar->CanBeClosed() ? BCGP_CAPTION_BTN_CLOSE : 0));
}

void CBCGPMiniFrameWnd::RemoveControlBar(CBCGPBaseControlBar* pBar)
{
    // Only forgets the pointer; the bar is neither reparented nor destroyed here.
    if (pBar == m_pBar)
        m_pBar = nullptr;
}

void CBCGPMiniFrameWnd::ShowFrame(BOOL bShow)
{
    if (!bShow) {
        ShowWindow(SW_HIDE);
        return;
    }
    // Shown without activation so the frame that had the focus keeps it.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CBCGPMiniFrameWnd::OnControlBarDestroyed(CBCGPBaseControlBar* pBar)
{
    RemoveControlBar(pBar);
    // Hidden at once, but closed through a posted message, so this window is destroyed after the
    // current message has returned rather than in the middle of the bar's destruction.
    ShowWindow(SW_HIDE);
    PostMessage(WM_CLOSE);
}

// --- Caption buttons

void CBCGPMiniFrameWnd::AddCaptionButtons(DWORD dwButtons)
{
    // Replaces the whole set, in the order close, pin, menu; pin and menu carry HTMAXBUTTON and
    // HTMINBUTTON as their hit codes, which is what HitTest returns over them.
    RemoveCaptionButtons();
    if (dwButtons & BCGP_CAPTION_BTN_CLOSE)
        m_lstCaptionButtons.AddTail(new CBCGPCaptionButton(HTCLOSE));
    if (dwButtons & BCGP_CAPTION_BTN_PIN)
        m_lstCaptionButtons.AddTail(new CBCGPCaptionButton(HTMAXBUTTON));
    if (dwButtons & BCGP_CAPTION_BTN_MENU)
        m_lstCaptionButtons.AddTail(new CBCGPCaptionButton(HTMINBUTTON));
    UpdateTooltips();
    ArrangeCaptionButtons();
    RedrawCaption();
}

void CBCGPMiniFrameWnd::RemoveCaptionButtons()
{
    m_strip.DeleteButtons();
}

void CBCGPMiniFrameWnd::OnCaptionButtonClick(UINT nHit)
{
    // Only the close button acts here; a pane hides itself, a bar with no dock site is hidden
    // together with this frame, and a docked-site bar is hidden through its site only if it can be
    // closed.
    if (nHit != HTCLOSE)
        return;
    if (CBCGPDockingControlBar* pPane = GetDockingControlBar()) {
        pPane->ShowControlBar(FALSE);
        return;
    }
    if (!m_pBar || !m_pBar->GetDockSite()) {
        // The bar's own window says whether it is shown.
        if (m_pBar)
            m_pBar->ShowWindow(SW_HIDE);
        ShowWindow(SW_HIDE);
        return;
    }
    if (m_pBar->CanBeClosed())
        m_pBar->GetDockSite()->ShowControlBar(m_pBar, FALSE, FALSE, FALSE);
}

CRect CBCGPMiniFrameWnd::GetCaptionRect() const
{
    // In window coordinates, inside the borders and one caption high: a 200-wide window with a
    // border of 3 and a caption of 18 gives (3, 3, 197, 21).
    CRect rect;
    GetWindowRect(&rect);
    MiniFrameMetrics m = Metrics();
    return CRect(m.nBorder, m.nBorder, rect.Width() - m.nBorder, m.nBorder + m.nCaption);
}

void CBCGPMiniFrameWnd::ArrangeCaptionButtons()
{
    if (m_hWnd)
        m_strip.Arrange(GetCaptionRect());
}

void CBCGPMiniFrameWnd::RedrawCaption()
{
    // Repaints the whole non-client area at once by calling the handler directly; before the
    // window exists it does nothing.
    if (m_hWnd)
        OnNcPaint(1, 0);
}

// --- Non-client area

LRESULT CBCGPMiniFrameWnd::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    RECT* pRect = reinterpret_cast<RECT*>(lParam);
    MiniFrameMetrics m = Metrics();
    // The client area is the window less the borders and the caption; the clamps below keep it
    // from turning negative when the window is smaller than its frame.
    pRect->left += m.nBorder;
    pRect->right -= m.nBorder;
    pRect->top += m.nBorder + m.nCaption;
    pRect->bottom -= m.nBorder;
    if (pRect->right < pRect->left)
        pRect->right = pRect->left;
    if (pRect->bottom < pRect->top)
        pRect->bottom = pRect->top;
    return 0;
}

LRESULT CBCGPMiniFrameWnd::OnNcPaint(WPARAM, LPARAM)
{
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (!hDC)
        return 0;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    MiniFrameMetrics m = Metrics();
    CRect rectClient(rectWindow.left + m.nBorder, rectWindow.top + m.nBorder + m.nCaption,
                     rectWindow.right - m.nBorder, rectWindow.bottom - m.nBorder);
    ::ExcludeClipRect(hDC, rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    CDC dc;
    dc.Attach(hDC);
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    pManager->OnDrawFloatingFrameBorder(&dc, rectWindow, m.nBorder);
    CRect rectCaption = GetCaptionRect();
    // Buttons are arranged first so the caption is drawn knowing the rectangle they take.
    CRect rectButtons = m_strip.Arrange(rectCaption);
    CString strCaption;
    GetWindowText(strCaption);
    pManager->OnDrawCaption(&dc, rectCaption, rectButtons, strCaption, m_bActive, FALSE);
    m_strip.Draw(&dc, m_bActive);
    ::ReleaseDC(m_hWnd, dc.Detach());
    return 0;
}

LRESULT CBCGPMiniFrameWnd::OnNcActivate(WPARAM wParam, LPARAM)
{
    // Kept for painting the caption as active or inactive; TRUE lets the activation change go
    // ahead.
    m_bActive = wParam != 0;
    RedrawCaption();
    return TRUE;
}

LRESULT CBCGPMiniFrameWnd::OnMouseActivate(WPARAM, LPARAM)
{
    // A click on a floating toolbar leaves the main frame active, as on a docked one, so its
    // menu bar keeps the keyboard (Alt, F10). A box's edit control asks for the activation
    // itself. A pane's frame activates: what the pane holds takes the focus.
    if (m_pBar && !GetDockingControlBar())
        return MA_NOACTIVATE;
    return Default();
}

// Borders are tested first (corners within kCornerReach), then caption buttons, then the caption;
// anything else inside is client: in a 200x100 window with a border of 3, (150, 1) gives HTTOP and
// (195, 50) gives HTRIGHT.
UINT CBCGPMiniFrameWnd::HitTest(CPoint ptScreen)
{
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CPoint pt(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top);
    int cx = rectWindow.Width(), cy = rectWindow.Height();
    if (pt.x < 0 || pt.y < 0 || pt.x >= cx || pt.y >= cy)
        return HTNOWHERE;
    MiniFrameMetrics m = Metrics();
    bool bLeft = pt.x < m.nBorder, bRight = pt.x >= cx - m.nBorder;
    bool bTop = pt.y < m.nBorder, bBottom = pt.y >= cy - m.nBorder;
    if (bLeft || bRight || bTop || bBottom) {
        bool bNearLeft = pt.x < kCornerReach, bNearRight = pt.x >= cx - kCornerReach;
        bool bNearTop = pt.y < kCornerReach, bNearBottom = pt.y >= cy - kCornerReach;
        if (bNearTop && bNearLeft)
            return HTTOPLEFT;
        if (bNearTop && bNearRight)
            return HTTOPRIGHT;
        if (bNearBottom && bNearLeft)
            return HTBOTTOMLEFT;
        if (bNearBottom && bNearRight)
            return HTBOTTOMRIGHT;
        if (bLeft)
            return HTLEFT;
        if (bRight)
            return HTRIGHT;
        return bTop ? HTTOP : HTBOTTOM;
    }
    CRect rectCaption = GetCaptionRect();
    if (rectCaption.PtInRect(pt)) {
        m_strip.Arrange(rectCaption);
        if (CBCGPCaptionButton* pButton = m_strip.HitTest(pt))
            return pButton->GetHit();
        return HTCAPTION;
    }
    return HTCLIENT;
}

LRESULT CBCGPMiniFrameWnd::OnNcHitTest(WPARAM, LPARAM lParam)
{
    return HitTest(CPoint(lParam));
}

LRESULT CBCGPMiniFrameWnd::OnNcMouseMove(WPARAM, LPARAM lParam)
{
    CPoint ptScreen(lParam);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CBCGPCaptionButton* pButton = nullptr;
    // Only points over the caption can hover a button; Hover reports whether the hovered button
    // changed, and only then is the caption repainted.
    if (GetCaptionRect().PtInRect(CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top)))
        pButton = m_strip.HitTest(CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top));
    if (m_strip.Hover(m_hWnd, pButton))
        RedrawCaption();
    return 0;
}

LRESULT CBCGPMiniFrameWnd::OnNcMouseLeave(WPARAM, LPARAM)
{
    // While a button is held down its pressed look is kept even when the pointer leaves the
    // non-client area.
    if (m_track == Track::Button)
        return 0;
    if (m_strip.Leave())
        RedrawCaption();
    return 0;
}

LRESULT CBCGPMiniFrameWnd::OnNcLButtonDown(WPARAM, LPARAM lParam)
{
    CPoint ptScreen(lParam);
    UINT nHit = HitTest(ptScreen);
    m_strip.ShowTip(nullptr);
    switch (nHit) {
    case HTCLIENT:
    case HTNOWHERE:
        return Default();
    case HTCAPTION:
        // A toolbar goes to the shared drag tracker, which can dock it while it moves; a pane's
        // frame is moved by this window itself and docks on release in EndDrag.
        if (m_pBar && !GetDockingControlBar())
            CBarDragTracker::Get().Begin(m_pBar, m_hWnd, ptScreen);
        else
            StartDragging(ptScreen);
        return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // Sizing remembers which edge or corner was hit, where the drag began and the window's
        // rectangle then, and captures the mouse so OnMouseMove sees the rest of the drag.
        m_track = Track::Size;
        m_nSizeHit = nHit;
        m_ptTrackStart = ptScreen;
        GetWindowRect(&m_rectTrackStart);
        ::SetCapture(m_hWnd);
        return 0;
    default:
        // Any other hit code is a caption button; the press is tracked until the button comes up
        // in OnLButtonUp.
        if (m_strip.PressAt(m_hWnd, ptScreen)) {
            m_track = Track::Button;
            RedrawCaption();
        }
        return 0;
    }
}

LRESULT CBCGPMiniFrameWnd::OnNcLButtonDblClk(WPARAM, LPARAM lParam)
{
    if (HitTest(CPoint(lParam)) == HTCAPTION)
        DockControlBarBack();  // the frame is gone after this
    return 0;
}

// --- Moving, sizing and docking

void CBCGPMiniFrameWnd::StartDragging(CPoint ptScreen)
{
    // Moves are measured from this start point and window rectangle in OnMouseMove.
    m_track = Track::Drag;
    m_ptTrackStart = ptScreen;
    GetWindowRect(&m_rectTrackStart);
    ::SetCapture(m_hWnd);
}

BOOL CBCGPMiniFrameWnd::IsDragging() const
{
    // True both for a drag this frame runs itself and for one the shared tracker runs for its
    // window.
    return m_track == Track::Drag || CBarDragTracker::Get().IsActiveFor(m_hWnd);
}

BOOL CBCGPMiniFrameWnd::DockControlBarBack()
{
    if (CBCGPDockingControlBar* pPane = GetDockingControlBar())
        return pPane->DockToFrameWindow(pPane->GetLastDockedAlignment());
    CBCGPBaseControlBar* pBar = m_pBar;
    CBCGPFrameWnd* pSite = pBar ? pBar->GetDockSite() : nullptr;
    if (!pSite)
        return FALSE;
    const DWORD dwAllowed = pSite->AllowedSides(pBar);
    // A toolbar goes back to the side, row and offset it last had when that side is still allowed.
    CBCGPBarPlace place = pBar->GetLastDockPlace();
    if (!(place.dwSide & dwAllowed)) {
        // Never docked, or docked where it may no longer go: a new row on a side it may.
        place = CBCGPBarPlace();
        place.dwSide = BCGPFirstSide(dwAllowed);
        // InsertIntoRows clamps the row to the row count, so INT_MAX puts the bar in a new row
        // after the last one.
        place.nRow = INT_MAX;
        place.bNewRow = TRUE;
    }
    return place.dwSide && pSite->PlaceControlBar(pBar, place);  // the frame is gone after this
}

void CBCGPMiniFrameWnd::AdjustToBar()
{
    if (!m_hWnd || !m_pBar)
        return;
    // The bar's buttons changed: as many rows as before, if they can be had.
    CRect r;
    GetWindowRect(&r);
    // Snapping as if sized by the bottom edge keeps the top-left corner and picks the layout whose
    // height is nearest the current one.
    SnapToBar(r, HTBOTTOM);
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBCGPMiniFrameWnd::SnapToBar(CRect& r, UINT nHit)
{
    const CSize sizeNonClient = GetNonClientSize();
    // A width of kWidestLayout asks the bar for its widest layout, which starts the search below.
    CSize sizeWidest = m_pBar->CalcFloatingSize(kWidestLayout);
    if (sizeWidest.cx <= 0 || sizeWidest.cy <= 0)
        return;  // a bar that fills whatever it is given
    const BOOL bLeft = nHit == HTLEFT || nHit == HTTOPLEFT || nHit == HTBOTTOMLEFT;
    const BOOL bTop = nHit == HTTOP || nHit == HTTOPLEFT || nHit == HTTOPRIGHT;
    const int cxMin = GetMinClientWidth();
    CSize sizeClient;
    if (nHit == HTTOP || nHit == HTBOTTOM) {
        // Sized by its height: the layout (from the widest down to the narrowest client area)
        // whose height is nearest.
        const int cyWanted = r.Height() - sizeNonClient.cy;
        sizeClient = sizeWidest;
        CSize sizePrev = sizeWidest;
        // Each step asks for the layout at a width and then jumps just below the width that layout
        // used; for example, widest 300x24 and 50 wanted: width 299 might give 150x48, kept as 2
        // off; then width 149 might give 100x72, 22 off, so 150x48 stays and the loop stops since
        // 72 is past 50.
        for (int cx = sizeWidest.cx - 1; cx >= cxMin && sizePrev.cy < cyWanted;) {
            CSize sizeNext = m_pBar->CalcFloatingSize(cx);
            if (sizeNext == sizePrev)
                break;  // no narrower layout
            if (std::abs(sizeNext.cy - cyWanted) < std::abs(sizeClient.cy - cyWanted))
                sizeClient = sizeNext;
            sizePrev = sizeNext;
            cx = std::min(cx, int(sizeNext.cx)) - 1;
        }
    } else {
        sizeClient = m_pBar->CalcFloatingSize(std::max(cxMin, r.Width() - int(sizeNonClient.cx)));
    }
    const CSize size = FrameSizeAround(sizeClient);
    // The edge being dragged moves and the opposite edge stays fixed, so a drag on the left or top
    // does not shift the right or bottom.
    if (bLeft)
        r.left = r.right - size.cx;
    else
        r.right = r.left + size.cx;
    if (bTop)
        r.top = r.bottom - size.cy;
    else
        r.bottom = r.top + size.cy;
}

CPoint CBCGPMiniFrameWnd::ScreenPoint(LPARAM lParamClient) const
{
    // Mouse messages come in client coordinates while this window holds the capture, and are
    // turned into screen points here.
    CPoint pt(lParamClient);
    ClientToScreen(&pt);
    return pt;
}

LRESULT CBCGPMiniFrameWnd::OnMouseMove(WPARAM, LPARAM lParam)
{
    CPoint pt = ScreenPoint(lParam);
    if (CBarDragTracker::Get().IsActiveFor(m_hWnd)) {
        CBarDragTracker::Get().Move(pt);
        return 0;
    }
    switch (m_track) {
    case Track::Button:
        if (m_strip.TrackPressed(m_hWnd, pt))
            RedrawCaption();
        return 0;
    case Track::Drag:
        // The frame moves by how far the pointer has gone since StartDragging, keeping its size.
        SetWindowPos(nullptr, m_rectTrackStart.left + pt.x - m_ptTrackStart.x,
                     m_rectTrackStart.top + pt.y - m_ptTrackStart.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case Track::Size: {
        CRect r = m_rectTrackStart;
        int dx = pt.x - m_ptTrackStart.x, dy = pt.y - m_ptTrackStart.y;
        MiniFrameMetrics m = Metrics();
        // Minimum height is the borders, caption and 20 more; each dragged edge is held at least
        // kMinWidth or this height from the edge opposite it before the bar's layout snaps it.
        int nMinHeight = 2 * m.nBorder + m.nCaption + 20;
        UINT h = m_nSizeHit;
        if (h == HTLEFT || h == HTTOPLEFT || h == HTBOTTOMLEFT)
            r.left = std::min(r.left + dx, r.right - kMinWidth);
        if (h == HTRIGHT || h == HTTOPRIGHT || h == HTBOTTOMRIGHT)
            r.right = std::max(r.right + dx, r.left + kMinWidth);
        if (h == HTTOP || h == HTTOPLEFT || h == HTTOPRIGHT)
            r.top = std::min(r.top + dy, r.bottom - nMinHeight);
        if (h == HTBOTTOM || h == HTBOTTOMLEFT || h == HTBOTTOMRIGHT)
            r.bottom = std::max(r.bottom + dy, r.top + nMinHeight);
        if (m_pBar)
            SnapToBar(r, h);
        SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default:
        return Default();
    }
}

void CBCGPMiniFrameWnd::EndDrag(CPoint ptScreen)
{
    CBCGPDockingControlBar* pPane = GetDockingControlBar();
    CBCGPFrameWnd* pSite = pPane ? pPane->GetDockSite() : nullptr;
    if (!pSite)
        return;
    // Only a pane docks on release; a zero alignment leaves it floating where it was dropped.
    DWORD dwAlignment = pSite->GetDockAlignmentAt(ptScreen, pPane);
    if (dwAlignment)
        pPane->DockToFrameWindow(dwAlignment);  // the frame is gone after this
}

LRESULT CBCGPMiniFrameWnd::OnLButtonUp(WPARAM, LPARAM lParam)
{
    if (CBarDragTracker::Get().IsActiveFor(m_hWnd)) {
        CBarDragTracker::Get().End(ScreenPoint(lParam));  // this frame may be gone after this
        return 0;
    }
    Track track = m_track;
    // m_track is cleared before the capture is released, so the WM_CAPTURECHANGED that releasing
    // causes finds nothing left to cancel.
    m_track = Track::None;
    CPoint pt = ScreenPoint(lParam);
    switch (track) {
    case Track::None:
        return Default();
    case Track::Button: {
        CBCGPCaptionButton* pButton = m_strip.ReleaseAt(m_hWnd, pt);
        RedrawCaption();
        // The click acts only when ReleaseAt returns a button.
        if (pButton)
            OnCaptionButtonClick(pButton->GetHit());
        return 0;
    }
    case Track::Drag:
        ::ReleaseCapture();
        EndDrag(pt);
        return 0;
    default:
        ::ReleaseCapture();
        return 0;
    }
}

LRESULT CBCGPMiniFrameWnd::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    // Capture taken by another window ends any drag, size or button press; a tracker drag is
    // cancelled rather than finished.
    if (reinterpret_cast<HWND>(lParam) != m_hWnd) {
        if (CBarDragTracker::Get().IsActiveFor(m_hWnd))
            CBarDragTracker::Get().Cancel();
        m_track = Track::None;
        if (m_strip.Release())
            RedrawCaption();
    }
    return Default();
}

LRESULT CBCGPMiniFrameWnd::OnKeyDown(WPARAM wParam, LPARAM)
{
    // During a tracker drag the tracker sees keys first, and a key it takes goes no further.
    if (CBarDragTracker::Get().IsActiveFor(m_hWnd) && CBarDragTracker::Get().OnKeyDown(UINT(wParam)))
        return 0;
    return Default();
}

LRESULT CBCGPMiniFrameWnd::OnSetText(WPARAM, LPARAM)
{
    // The default handler stores the new text first, then the caption, drawn in the non-client
    // area, is repainted with it.
    LRESULT lResult = Default();
    RedrawCaption();
    return lResult;
}

// --- Client area

void CBCGPMiniFrameWnd::OnSize(UINT, int cx, int cy)
{
    // cx and cy are the client size, so the bar fills all of it.
    if (m_pBar && m_pBar->m_hWnd)
        m_pBar->MoveWindow(0, 0, cx, cy);
}

BOOL CBCGPMiniFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    // Returning TRUE tells Windows the background is already erased.
    CBCGPVisualManager::GetInstance()->OnFillBarBackground(pDC, rect);
    return TRUE;
}

void CBCGPMiniFrameWnd::OnClose()
{
    // Closing the frame (Alt+F4 while it is active, its system command) does what its close
    // button does: the bar is hidden, and comes back from the frame's list of bars; a bar
    // that cannot be closed stays.
    if (m_pBar) {
        OnCaptionButtonClick(HTCLOSE);
        return;
    }
    // With no bar held the window is destroyed, and PostNcDestroy deletes the object since
    // m_bAutoDelete is TRUE again after Create.
    DestroyWindow();
}

void CBCGPMiniFrameWnd::OnDestroy()
{
    m_strip.DestroyTips();
    RemoveCaptionButtons();
    if (CBarDragTracker::Get().IsActiveFor(m_hWnd))
        CBarDragTracker::Get().Cancel();
    // The bar's link back is cleared only if it still points to this frame, so a bar that has
    // moved into another frame keeps its link.
    if (m_pBar && m_pBar->m_pMiniFrame == this)
        m_pBar->m_pMiniFrame = nullptr;
    m_pBar = nullptr;
    Default();
}
