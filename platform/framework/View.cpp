// CView and CScrollView, and printing through the print dialog.
//
// Index of this file:
// --- Printing
// --- CScrollView
#include "framework/View.h"

#include "framework/App.h"
#include "framework/Doc.h"
#include "framework/Lock.h"

#include <algorithm>
#include <utility>

#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT 0xE107
#endif

// These records serve IsKindOf but are not entered in the name list, so FromName cannot find
// either class.
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CView::OnPrintClient)
END_MESSAGE_MAP()

// --- Printing

namespace {

// One hook for the whole process; when set, it stands in for the interactive print dialog.
AFX_PRINTDIALOGSEAM& PrintDialogSeam()
{
    static AFX_PRINTDIALOGSEAM seam;
    return seam;
}

BOOL ShowPrintDialog(PRINTDLGA& pd)
{
    // Only the interactive path goes through the hook; the default-printer path in
    // DoPreparePrinting always calls PrintDlgA.
    if (PrintDialogSeam())
        return PrintDialogSeam()(pd);
    return ::PrintDlgA(&pd);
}

void FreePrintDialogMemory(PRINTDLGA& pd)
{
    // The dialog allocates the device mode and device names; both are freed here and the handles
    // are nulled, so a second call does nothing.
    if (pd.hDevMode)
        ::GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        ::GlobalFree(pd.hDevNames);
    pd.hDevMode = nullptr;
    pd.hDevNames = nullptr;
}

} // namespace

AFX_PRINTDIALOGSEAM AfxSetPrintDialogSeam(AFX_PRINTDIALOGSEAM seam)
{
    // Installs the new hook and returns the old one so the caller can put it back; a hook that
    // tests false brings back the real dialog.
    std::swap(PrintDialogSeam(), seam);
    return seam;
}

// CPrintInfo owns the printer DC, which is why PrintJob detaches the DC rather than deleting it.
CPrintInfo::~CPrintInfo()
{
    if (m_hDC)
        ::DeleteDC(m_hDC);
}

BOOL CView::OnPreparePrinting(CPrintInfo*)
{
    // A view that prints says so by overriding this.
    return FALSE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    // A page is drawn with the same OnDraw as the screen; m_rectDraw holds the printable area for
    // the page.
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*)
{
}

// Any DC from an earlier call is deleted first, so calling this twice does not leak a DC.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo)
        return FALSE;
    if (pInfo->m_hDC) {
        ::DeleteDC(pInfo->m_hDC);
        pInfo->m_hDC = nullptr;
    }
    // A direct job with a named printer makes the DC from that name, with no dialog and no device
    // mode.
    if (pInfo->m_bDirect && !pInfo->m_strPrinterName.IsEmpty()) {
        pInfo->m_hDC = ::CreateDCA(nullptr, pInfo->m_strPrinterName, nullptr, nullptr);
        return pInfo->m_hDC != nullptr;
    }
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    CWnd* pMain = AfxGetMainWnd();
    pd.hwndOwner = pMain ? pMain->m_hWnd : nullptr;
    // Page numbers are narrowed to WORD for the dialog.
    pd.nMinPage = WORD(pInfo->GetMinPage());
    pd.nMaxPage = WORD(pInfo->GetMaxPage());
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    pd.nCopies = 1;
    // PD_RETURNDC makes the dialog return a DC in pd.hDC; page and selection choices are hidden,
    // so the whole page range always prints.
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    BOOL bOk;
    // A direct job with no printer name, or a preview, takes the default printer without showing
    // anything.
    if (pInfo->m_bDirect || pInfo->m_bPreview) {
        // The default printer, without the dialog.
        pd.Flags |= PD_RETURNDEFAULT;
        bOk = ::PrintDlgA(&pd);
    } else {
        bOk = ShowPrintDialog(pd);
    }
    // Freed on every outcome, before the result is checked.
    FreePrintDialogMemory(pd);
    // Success without a DC counts as failure; on failure pInfo->m_hDC stays null.
    if (!bOk || !pd.hDC) {
        if (pd.hDC)
            ::DeleteDC(pd.hDC);
        return FALSE;
    }
    pInfo->m_hDC = pd.hDC;
    return TRUE;
}

// Calls run in this order: OnPreparePrinting, which must get a DC, usually through
// DoPreparePrinting; then OnBeginPrinting; then OnPrepareDC, StartPage, OnPrint and EndPage for
// each page; and OnEndPrinting, which runs whenever OnBeginPrinting did, even if StartDoc fails.
BOOL CView::PrintJob(CPrintInfo& info)
{
    if (!OnPreparePrinting(&info) || !info.m_hDC)
        return FALSE;
    CDC dc;
    // The DC is borrowed: Detach at the end leaves its deletion to CPrintInfo's destructor.
    dc.Attach(info.m_hDC);
    dc.m_bPrinting = TRUE;
    OnBeginPrinting(&dc, &info);

    CString strTitle;
    if (CDocument* pDoc = GetDocument())
        strTitle = pDoc->GetTitle();
    DOCINFOA di = {};
    di.cbSize = sizeof di;
    // The document's title, or an empty name when the view has no document.
    di.lpszDocName = strTitle.IsEmpty() ? "" : strTitle.GetString();
    BOOL bPrinted = ::StartDocA(dc, &di) > 0;
    if (bPrinted) {
        // Pages run from the min to the max page inclusive; OnPrepareDC can stop early by clearing
        // m_bContinuePrinting, which still ends the document normally.
        for (info.m_nCurPage = info.GetMinPage(); info.m_nCurPage <= info.GetMaxPage(); ++info.m_nCurPage) {
            OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting)
                break;
            if (::StartPage(dc) <= 0) {
                bPrinted = FALSE;
                break;
            }
            // Reset before each OnPrint to the whole printable area, in device pixels.
            info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
            OnPrint(&dc, &info);
            if (::EndPage(dc) <= 0) {
                bPrinted = FALSE;
                break;
            }
        }
        // A failed StartPage or EndPage aborts the whole document instead of ending it.
        if (bPrinted)
            ::EndDoc(dc);
        else
            ::AbortDoc(dc);
    }
    OnEndPrinting(&dc, &info);
    dc.Detach();
    return bPrinted;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    const MSG* pMsg = GetCurrentMessage();
    // Direct printing only when the current message is the direct-print command; otherwise the
    // print dialog is shown.
    info.m_bDirect = pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT;
    PrintJob(info);
}

BOOL CView::PrintDirect(LPCSTR lpszPrinterName)
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    // A null name leaves m_strPrinterName empty, so DoPreparePrinting falls back to the default
    // printer.
    if (lpszPrinterName)
        info.m_strPrinterName = lpszPrinterName;
    return PrintJob(info);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // A class the caller supplies is kept; otherwise one is registered with double clicks, redraw
    // on resize, the arrow cursor and the window colour as background.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // A view is always a child window.
    cs.style |= WS_CHILD;
    return TRUE;
}

void CView::PostNcDestroy()
{
    // Leaving the document before the delete keeps the document from holding a pointer to a freed
    // view.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    // Views live on the heap and go with their window.
    delete this;
}

void CView::OnPrepareDC(CDC*, CPrintInfo*)
{
}

void CView::OnInitialUpdate()
{
    // By default the first update just repaints the whole view.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // OnPrepareDC runs before OnDraw, so the mapping and origin it sets, such as a scroll offset,
    // apply to the drawing.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC dc;
    // wParam carries a DC owned by the sender, so it is attached and detached, never deleted.
    dc.Attach(reinterpret_cast<HDC>(wParam));
    OnPrepareDC(&dc);
    OnDraw(&dc);
    dc.Detach();
    return 0;
}

// --- CScrollView

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_MOUSEWHEEL, &CScrollView::OnMouseWheel)
END_MESSAGE_MAP()


CScrollView::CScrollView()
{
    ::InitializeCriticalSection(&m_lock);
}

CScrollView::~CScrollView()
{
    ::DeleteCriticalSection(&m_lock);
}

// The four values are copied together under the lock, so a reader never mixes a map mode from one
// SetScrollSizes call with sizes from another.
CScrollView::Sizes CScrollView::GetSizes() const
{
    CCriticalSectionLock guard(m_lock);
    return Sizes{m_nMapMode, m_totalDev, m_pageDev, m_lineDev};
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    int nOldMapMode;
    {
        CCriticalSectionLock guard(m_lock);
        nOldMapMode = m_nMapMode;
        m_nMapMode = nMapMode;
        m_totalDev = CSize(std::max(0L, sizeTotal.cx), std::max(0L, sizeTotal.cy));
        m_pageDev = sizePage;
        m_lineDev = sizeLine;
        if (m_pageDev.cx <= 0)
            m_pageDev.cx = m_totalDev.cx / 10;
        if (m_pageDev.cy <= 0)
            m_pageDev.cy = m_totalDev.cy / 10;
        if (m_lineDev.cx <= 0)
            m_lineDev.cx = m_pageDev.cx / 10;
        if (m_lineDev.cy <= 0)
            m_lineDev.cy = m_pageDev.cy / 10;
    }
    // The lock is released before UpdateBars, which reads the sizes again through GetSizes; before
    // the window exists only the sizes are stored.
    if (m_hWnd) {
        UpdateBars();
        if (nOldMapMode != nMapMode)
            Invalidate(TRUE);
    }
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    // The two coordinates are separate atomics, each read on its own, not as one pair.
    return CPoint(m_xScroll.load(), m_yScroll.load());
}

CPoint CScrollView::GetScrollPosition() const
{
    // Equal to the device position because OnPrepareDC always draws in MM_TEXT, whatever map mode
    // was stored.
    return GetDeviceScrollPosition();
}

CSize CScrollView::GetTotalSize() const
{
    return GetSizes().total;
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    Sizes s = GetSizes();
    nMapMode = s.nMapMode;
    sizeTotal = s.total;
    sizePage = s.page;
    sizeLine = s.line;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // On screen the viewport origin is shifted by the scroll position; when printing, each page
    // starts at the origin.
    pDC->SetMapMode(MM_TEXT);
    if (!pDC->IsPrinting()) {
        CPoint pt = GetDeviceScrollPosition();
        pDC->SetViewportOrg(-pt.x, -pt.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars()
{
    // exchange sets the flag and returns its old value, so a nested call, such as from the WM_SIZE
    // that showing or hiding a bar sends, returns at once.
    if (!m_hWnd || m_bInsideUpdate.exchange(true))
        return;
    Sizes s = GetSizes();

    // The client size the view would have without its scroll bars.
    CRect client;
    GetClientRect(&client);
    CSize avail = client.Size();
    // Adding back the bars now shown gives the full area, so the decision does not depend on which
    // bars are currently visible.
    LONG_PTR style = GetStyle();
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    if (style & WS_VSCROLL)
        avail.cx += cxV;
    if (style & WS_HSCROLL)
        avail.cy += cyH;

    bool needH = s.total.cx > avail.cx;
    bool needV = s.total.cy > avail.cy;
    // One bar takes room from the other direction, so each test is repeated with that bar's
    // thickness taken away. Example: area 500×400, total 490×420 and bars 17 wide: the vertical
    // bar is needed, and then 490 > 483 needs the horizontal one too.
    if (needH && !needV)
        needV = s.total.cy > avail.cy - cyH;
    if (needV && !needH)
        needH = s.total.cx > avail.cx - cxV;
    CSize view(avail.cx - (needV ? cxV : 0), avail.cy - (needH ? cyH : 0));

    CPoint pos = GetDeviceScrollPosition();
    // The position is clamped to 0..total−view, and a direction without a bar goes back to 0.
    CPoint newPos(needH ? std::clamp(LONG(pos.x), 0L, std::max(0L, s.total.cx - view.cx)) : 0,
                  needV ? std::clamp(LONG(pos.y), 0L, std::max(0L, s.total.cy - view.cy)) : 0);

    // Setting a bar redraws it even when nothing changed: drawing every frame would pay for
    // that, so a bar is set only when its range, page or position differs.
    auto setBar = [this](int nBar, int nMax, UINT nPage, int nPos) {
        SCROLLINFO cur = {};
        cur.cbSize = sizeof cur;
        cur.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
        if (::GetScrollInfo(m_hWnd, nBar, &cur) && cur.nMin == 0 && cur.nMax == nMax && cur.nPage == nPage &&
            cur.nPos == nPos)
            return;
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
        si.nMax = nMax;
        si.nPage = nPage;
        si.nPos = nPos;
        ::SetScrollInfo(m_hWnd, nBar, &si, TRUE);
    };
    // The range is inclusive, so a total width of 1000 gives nMax 999; the page is the visible
    // extent.
    setBar(SB_HORZ, needH ? s.total.cx - 1 : 0, needH ? UINT(std::max(0L, view.cx)) : 0, newPos.x);
    setBar(SB_VERT, needV ? s.total.cy - 1 : 0, needV ? UINT(std::max(0L, view.cy)) : 0, newPos.y);

    // The clamp moved the position, for example after the window grew: the new position is stored
    // and everything is repainted, since no pixels were scrolled.
    if (newPos != pos) {
        m_xScroll = newPos.x;
        m_yScroll = newPos.y;
        Invalidate(TRUE);
    }
    m_bInsideUpdate = false;
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    CPoint old = GetDeviceScrollPosition();
    ::SetScrollPos(m_hWnd, SB_HORZ, ptDev.x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, ptDev.y, TRUE);
    // The bars clamp the position to their range.
    CPoint pos(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
    // The stored position is what the bars accepted, not ptDev as asked.
    m_xScroll = pos.x;
    m_yScroll = pos.y;
    // Moves the existing pixels by the difference: going from 0 to 30 shifts the content 30 pixels
    // up or left.
    if (pos != old)
        ScrollWindow(old.x - pos.x, old.y - pos.y);
}

void CScrollView::ScrollToPosition(POINT pt)
{
    // Logical and device positions are the same because drawing is always MM_TEXT.
    ScrollToDevicePosition(pt);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A new size changes the available area, so the bars and the clamped position are worked out
    // again.
    UpdateBars();
}

void CScrollView::OnScroll(int nBar, UINT nSBCode)
{
    Sizes s = GetSizes();
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWnd, nBar, &si);
    const bool horz = nBar == SB_HORZ;
    // At least 1, so a line or page step always moves even when the stored size is zero.
    int line = std::max(1, int(horz ? s.line.cx : s.line.cy));
    int page = std::max(1, int(horz ? s.page.cx : s.page.cy));
    int pos = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = si.nMin; break;
    // SB_BOTTOM aims at nMax, and the clamp below brings it back to the last position that still
    // fills a page.
    case SB_BOTTOM: pos = si.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    default: return;
    }
    // The last valid position is nMax − (nPage − 1), never below nMin. Example: nMax 999 and page
    // 300 give 700.
    int maxPos = std::max(si.nMin, si.nMax - std::max(int(si.nPage) - 1, 0));
    pos = std::clamp(pos, si.nMin, maxPos);
    CPoint pt = GetDeviceScrollPosition();
    (horz ? pt.x : pt.y) = pos;
    ScrollToDevicePosition(pt);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    OnScroll(SB_HORZ, nSBCode);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    OnScroll(SB_VERT, nSBCode);
}

LRESULT CScrollView::OnMouseWheel(WPARAM wParam, LPARAM)
{
    short delta = short(HIWORD(wParam));
    // The wheel scrolls the vertical bar if the view has one, else the horizontal bar; with
    // neither bar the message is ignored.
    int nBar = (GetStyle() & WS_VSCROLL) ? SB_VERT : ((GetStyle() & WS_HSCROLL) ? SB_HORZ : -1);
    if (nBar < 0)
        return 0;
    // Three line steps for each whole WHEEL_DELTA and nothing for a smaller rest. Example: a delta
    // of −240 gives 240 / 120 × 3 = 6 line-downs.
    for (int steps = std::abs(delta) / WHEEL_DELTA * 3; steps > 0; --steps)
        OnScroll(nBar, delta > 0 ? SB_LINEUP : SB_LINEDOWN);
    return 0;
}
