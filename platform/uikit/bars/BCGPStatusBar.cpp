/*
 * Draws a status bar of text panes, with the fixed panes laid out from the right and the message
 * pane stretching to fill what is left, and routes the frame's message strings into that message
 * pane. SetIndicators builds the pane list from command ids, loading each indicator's text and
 * measuring it with the bar font. PaneRect derives every pane's place from those widths on each
 * call, so painting and invalidation agree. At idle time each indicator pane is updated through
 * the frame's command-update handlers by a CCmdUI that writes pane styles and text, and the key
 * indicators fall back to their key's toggle state. A size grip in the frame's bottom-right corner
 * hands clicks to the frame's own sizing, and two static helpers let the menu bar toggle and query
 * a frame's status bar by its standard child id.
 */
#include "uikit/bars/BCGPStatusBar.h"

#include "uikit/theme/BCGPBarLook.h"
#include "uikit/frame/BCGPFrameWnd.h"

#include <windowsx.h>

IMPLEMENT_DYNAMIC(CBCGPStatusBar, CBCGPBaseControlBar)

namespace {

// The padding is added to each pane's text width, and the gap lies between neighbouring panes.
const int kPanePadding = 8;
const int kPaneGap = 2;
// When shown, the grip takes this many pixels at the bar's right end.
const int kSizeGrip = 16;

// Updates an indicator pane from the frame's command-update handlers.
class CStatusCmdUI : public CCmdUI
{
public:
    explicit CStatusCmdUI(CBCGPStatusBar* pBar) : m_pBar(pBar) {}

    // m_nIndex must be a pane index; the bar ignores an index out of range.
    void Enable(BOOL bOn = TRUE) override
    {
        // Recorded so that OnIdleUpdateCmdUI knows the frame has taken charge of the pane's state.
        m_bEnableChanged = TRUE;
        UINT nStyle = m_pBar->GetPaneStyle(int(m_nIndex));
        UINT nNew = bOn ? (nStyle & ~UINT(SBPS_DISABLED)) : (nStyle | SBPS_DISABLED);
        if (nNew != nStyle)
            m_pBar->SetPaneStyle(int(m_nIndex), nNew);
    }
    void SetCheck(int nCheck = 1) override
    {
        UINT nStyle = m_pBar->GetPaneStyle(int(m_nIndex));
        // A check is shown as a popped-out pane.
        UINT nNew = nCheck ? (nStyle | SBPS_POPOUT) : (nStyle & ~UINT(SBPS_POPOUT));
        if (nNew != nStyle)
            m_pBar->SetPaneStyle(int(m_nIndex), nNew);
    }
    void SetText(LPCSTR lpszText) override { m_pBar->SetPaneText(int(m_nIndex), lpszText); }

private:
    CBCGPStatusBar* m_pBar;
};

// The key whose toggle state an indicator shows, or 0.
int IndicatorKey(UINT nID)
{
    switch (nID) {
    case ID_INDICATOR_CAPS:
        return VK_CAPITAL;
    case ID_INDICATOR_NUM:
        return VK_NUMLOCK;
    case ID_INDICATOR_SCRL:
        return VK_SCROLL;
    default:
        return 0;
    }
}

int TextWidth(const CString& str)
{
    // Measured on the screen DC with the bar font, the same font the panes are drawn with.
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, CBCGPBarLook::GetFont());
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, str, str.GetLength(), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return size.cx;
}

} // namespace

BEGIN_MESSAGE_MAP(CBCGPStatusBar, CBCGPBaseControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CBCGPStatusBar::OnSetMessageString)
    ON_MESSAGE(WM_SETTEXT, &CBCGPStatusBar::OnSetText)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CBCGPStatusBar::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_NCHITTEST, &CBCGPStatusBar::OnNcHitTest)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CBCGPStatusBar::OnNcLButtonDown)
END_MESSAGE_MAP()

BOOL CBCGPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Fails if the bar already has a window or there is no parent window.
    if (m_hWnd || !pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    // The CBRS_ bits go to the bar style and the rest to the window style.
    SetBarStyle(dwStyle & CBRS_ALL);
    DWORD dwWndStyle = (dwStyle & ~DWORD(CBRS_ALL)) | WS_CHILD | WS_CLIPSIBLINGS;
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::CreateEx(0, lpszClass, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    AttachToDockSite(pParentWnd);
    return TRUE;
}

CString CBCGPStatusBar::GetIdleText() const
{
    CString str;
    // Falls back to a built-in text when the string resource is missing.
    if (!str.LoadString(AFX_IDS_IDLEMESSAGE))
        str = "Ready";
    return str;
}

BOOL CBCGPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // A negative count, or a missing array for a positive count, fails and keeps the old panes. A
    // count of zero clears them.
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    std::vector<Pane> panes;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane = {lpIDArray[i], SBPS_NORMAL, 0, CString()};
        if (pane.nID == ID_SEPARATOR) {
            // The first separator is the message pane and takes the room the others leave.
            bool bFirst = true;
            for (const Pane& p : panes)
                bFirst = bFirst && p.nID != ID_SEPARATOR;
            if (bFirst) {
                pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
                pane.strText = GetIdleText();
            }
        } else {
            // An indicator without a string resource fails the whole call and leaves the old panes
            // in place.
            if (!pane.strText.LoadString(pane.nID))
                return FALSE;
            pane.cxText = TextWidth(pane.strText);
            // Bit 0 of GetKeyState is the toggle state. A key that is off starts disabled, so its
            // text is hidden.
            if (IndicatorKey(pane.nID) && !(::GetKeyState(IndicatorKey(pane.nID)) & 1))
                pane.nStyle |= SBPS_DISABLED;
        }
        panes.push_back(pane);
    }
    // The new panes replace the old ones only after every pane has been built.
    m_panes.swap(panes);
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

UINT CBCGPStatusBar::GetItemID(int nIndex) const
{
    return (nIndex >= 0 && nIndex < GetCount()) ? m_panes[size_t(nIndex)].nID : 0;
}

int CBCGPStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[size_t(i)].nID == nIDFind)
            return i;
    }
    return -1;
}

int CBCGPStatusBar::MessagePaneIndex() const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[size_t(i)].nStyle & SBPS_STRETCH)
            return i;
    }
    // Without a stretching pane the first pane takes the messages; the result is -1 only when
    // there are no panes.
    return GetCount() > 0 ? 0 : -1;
}

BOOL CBCGPStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[size_t(nIndex)];
    CString strNew = lpszNewText;
    // Unchanged text causes no repaint.
    if (pane.strText == strNew)
        return TRUE;
    pane.strText = strNew;
    if (m_hWnd) {
        // Only this pane is invalidated; bUpdate paints it at once.
        CRect rect = PaneRect(nIndex);
        InvalidateRect(rect);
        if (bUpdate)
            UpdateWindow();
    }
    return TRUE;
}

CString CBCGPStatusBar::GetPaneText(int nIndex) const
{
    return (nIndex >= 0 && nIndex < GetCount()) ? m_panes[size_t(nIndex)].strText : CString();
}

UINT CBCGPStatusBar::GetPaneStyle(int nIndex) const
{
    return (nIndex >= 0 && nIndex < GetCount()) ? m_panes[size_t(nIndex)].nStyle : 0;
}

void CBCGPStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[size_t(nIndex)].nStyle == nStyle)
        return;
    m_panes[size_t(nIndex)].nStyle = nStyle;
    if (m_hWnd)
        Invalidate();
}

int CBCGPStatusBar::GetPaneWidth(int nIndex) const
{
    return PaneRect(nIndex).Width();
}

void CBCGPStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    *lpRect = PaneRect(nIndex);
}

BOOL CBCGPStatusBar::HasSizeGrip() const
{
    CWnd* pFrame = m_hWnd ? GetTopLevelParent() : nullptr;
    // No grip on a frame that cannot be resized or is maximized, nor before the bar has a window.
    if (!pFrame || !(pFrame->GetStyle() & WS_THICKFRAME) || pFrame->IsZoomed())
        return FALSE;
    // The grip sizes the frame from its corner: only where the bar ends in that corner.
    CRect rectBar, rectFrame;
    GetWindowRect(&rectBar);
    pFrame->GetClientRect(&rectFrame);
    pFrame->ClientToScreen(&rectFrame);
    return rectBar.right == rectFrame.right && rectBar.bottom == rectFrame.bottom;
}

CRect CBCGPStatusBar::GetSizeGripRect() const
{
    if (!HasSizeGrip())
        return CRect();
    CRect rect;
    GetClientRect(&rect);
    // The grip is the rightmost strip at full bar height.
    rect.left = rect.right - kSizeGrip;
    return rect;
}

LRESULT CBCGPStatusBar::OnNcHitTest(WPARAM, LPARAM lParam)
{
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    ScreenToClient(&point);
    // The system shows the sizing cursor for it and reports a click there as a non-client one.
    if (GetSizeGripRect().PtInRect(point))
        return HTBOTTOMRIGHT;
    return Default();
}

LRESULT CBCGPStatusBar::OnNcLButtonDown(WPARAM wParam, LPARAM lParam)
{
    // The frame sizes itself: the system's sizing (or the window manager's) runs as from the
    // frame's own corner. Left to the default, the bar would size itself.
    CWnd* pFrame = GetTopLevelParent();
    if (wParam != HTBOTTOMRIGHT || !pFrame || !HasSizeGrip())
        return Default();
    pFrame->SendMessage(WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, lParam);
    return 0;
}

CRect CBCGPStatusBar::PaneRect(int nIndex) const
{
    if (!m_hWnd || nIndex < 0 || nIndex >= GetCount())
        return CRect();
    CRect rectClient;
    GetClientRect(&rectClient);
    // Insets of 2 on the left, 3 at the top and 1 at the bottom; on the right the inset is the
    // grip's width or 2.
    rectClient.DeflateRect(2, 3, HasSizeGrip() ? kSizeGrip : 2, 1);
    // Fixed panes from the right; the message pane takes what is left.
    int x = rectClient.right;
    int iStretch = MessagePaneIndex();
    CRect rectStretchRight;
    // Walks leftwards from the last pane until it reaches the message pane. Each fixed pane is its
    // text width plus padding, with a gap before the next one. Example: client right edge 400, no
    // grip, one pane of text width 30 after the message pane; that pane spans 360 to 398.
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (i == iStretch)
            break;
        int cx = m_panes[size_t(i)].cxText + kPanePadding;
        CRect rect(x - cx, rectClient.top, x, rectClient.bottom);
        if (i == nIndex)
            return rect;
        x -= cx + kPaneGap;
    }
    int xLeft = rectClient.left;
    // Panes before the message pane are placed from the left in the same way.
    for (int i = 0; i < iStretch; ++i) {
        int cx = m_panes[size_t(i)].cxText + kPanePadding;
        if (i == nIndex)
            return CRect(xLeft, rectClient.top, xLeft + cx, rectClient.bottom);
        xLeft += cx + kPaneGap;
    }
    // The message pane fills the space between. If the fixed panes reach past it, its width
    // becomes zero rather than negative.
    return CRect(xLeft, rectClient.top, x > xLeft ? x : xLeft, rectClient.bottom);
}

CSize CBCGPStatusBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, CBCGPBarLook::GetFont());
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    int cx = 0;
    for (const Pane& pane : m_panes)
        cx += pane.cxText + kPanePadding + kPaneGap;
    // When stretched, the width is the largest positive 16-bit value, so the layout gives the bar
    // its full side. The height is the font's height plus 10 pixels.
    return CSize(bStretch ? 32767 : cx + kSizeGrip, tm.tmHeight + 10);
}

BOOL CBCGPStatusBar::OnEraseBkgnd(CDC*)
{
    // Nothing is erased here: OnPaint covers the whole client area through a memory DC.
    return TRUE;
}

void CBCGPStatusBar::OnSize(UINT, int, int)
{
    // Pane rectangles depend on the client width, so the whole bar repaints.
    Invalidate();
}

void CBCGPStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    CBCGPMemDC memDC(&dc, rect);
    DrawBar(&memDC);
}

void CBCGPStatusBar::DrawBar(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    CBCGPBarLook::FillBar(pDC, rectClient);
    CBCGPBarLook::DrawBarBorder(pDC, rectClient, GetBarStyle() & CBRS_BORDER_TOP);
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[size_t(i)];
        // An indicator whose key is off shows no text.
        LPCSTR lpszText = (pane.nStyle & SBPS_DISABLED) ? "" : pane.strText.GetString();
        CBCGPBarLook::DrawStatusPane(pDC, PaneRect(i), lpszText, !(pane.nStyle & SBPS_NOBORDERS));
    }
    if (HasSizeGrip())
        CBCGPBarLook::DrawSizeGrip(pDC, rectClient);
}

LRESULT CBCGPStatusBar::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    int iPane = MessagePaneIndex();
    if (iPane < 0)
        return 0;
    CString strText;
    // wParam is a string id, or 0 when lParam holds the text itself. A string loaded by id keeps
    // only its part before the first newline. An id without a string, or both parameters zero,
    // clears the pane.
    if (wParam == AFX_IDS_IDLEMESSAGE) {
        strText = GetIdleText();
    } else if (wParam) {
        if (strText.LoadString(UINT(wParam))) {
            int n = strText.Find('\n');
            if (n >= 0)
                strText = strText.Left(n);
        }
    } else if (lParam) {
        strText = reinterpret_cast<LPCSTR>(lParam);
    }
    SetPaneText(iPane, strText);
    return 0;
}

LRESULT CBCGPStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    int iPane = MessagePaneIndex();
    if (iPane >= 0)
        SetPaneText(iPane, reinterpret_cast<LPCSTR>(lParam));
    // The default handling still stores the window text.
    return Default();
}

LRESULT CBCGPStatusBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // A hidden bar skips the update.
    if (!IsWindowVisible())
        return 0;
    CWnd* pTarget = GetFrame();
    CStatusCmdUI state(this);
    for (int i = 0; i < GetCount(); ++i) {
        UINT nID = m_panes[size_t(i)].nID;
        if (nID == ID_SEPARATOR)
            continue;
        state.m_nID = nID;
        state.m_nIndex = UINT(i);
        state.m_nIndexMax = UINT(GetCount());
        // Reset for each pane, since one state object serves them all.
        state.m_bEnableChanged = FALSE;
        // With FALSE, DoUpdate leaves panes that have no handler as they are.
        if (pTarget)
            state.DoUpdate(pTarget, FALSE);
        // The key indicators follow their keys unless the frame says otherwise.
        if (!state.m_bEnableChanged && IndicatorKey(nID))
            state.Enable((::GetKeyState(IndicatorKey(nID)) & 1) != 0);
    }
    return 0;
}

void CBCGPStatusBar::ToggleFrameStatusBar(CWnd* pFrame)
{
    // The bar is found by the standard status-bar child id; without such a kit bar nothing
    // happens.
    HWND hBar = pFrame ? ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_STATUS_BAR) : nullptr;
    CBCGPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CBCGPBaseControlBar, CWnd::FromHandlePermanent(hBar));
    if (!pBar)
        return;
    BOOL bShow = !pBar->IsVisible();
    if (CBCGPFrameWnd* pKitFrame = DYNAMIC_DOWNCAST(CBCGPFrameWnd, pFrame)) {
        // Kit frames redo their docking layout; other MFC frames need RecalcLayout after the bar's
        // window changes.
        pKitFrame->ShowControlBar(pBar, bShow, FALSE, FALSE);
    } else {
        pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (CFrameWnd* pFrameWnd = DYNAMIC_DOWNCAST(CFrameWnd, pFrame))
            pFrameWnd->RecalcLayout();
    }
}

BOOL CBCGPStatusBar::IsFrameStatusBarVisible(CWnd* pFrame)
{
    HWND hBar = pFrame ? ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_STATUS_BAR) : nullptr;
    // Reads the style bit, so a bar whose parent is hidden still counts as visible.
    return hBar && (::GetWindowLongPtrA(hBar, GWL_STYLE) & WS_VISIBLE);
}
