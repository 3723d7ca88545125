/*
 * On its initial update the view registers itself with the main frame's player. Its paint,
 * print-client and preview paths all go through OnDraw, which asks the player to show its current
 * image unless playback is running. Erasing fills the background with the visual manager's frame
 * brush and draws a dark one-pixel border. The bottom edge is left out when the output bar is
 * shown docked below. Printing hooks do nothing, and sizing and scrolling go straight to
 * CScrollView.
 */
#include "app/VelaPlayerView.h"

#include "mainframe/MainFrame.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CVelaPlayerView, CScrollView)

BEGIN_MESSAGE_MAP(CVelaPlayerView, CScrollView)
    ON_COMMAND(ID_FILE_PRINT, &CVelaPlayerView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CVelaPlayerView::OnFilePrintPreview)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CVelaPlayerView::OnFilePrint)
    ON_MESSAGE(WM_PRINTCLIENT, &CVelaPlayerView::OnPrintClient)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Null when the main window is missing or is not a CMainFrame; every caller checks for this.
CMainFrame* MainFrame()
{
    return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
}

} // namespace

CVelaPlayerDoc* CVelaPlayerView::GetDocument() const
{
    return static_cast<CVelaPlayerDoc*>(m_pDocument);
}

BOOL CVelaPlayerView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The window border is removed because OnEraseBkgnd draws its own one-pixel border.
    cs.style &= ~LONG(WS_BORDER);
    return CScrollView::PreCreateWindow(cs);
}

void CVelaPlayerView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    // Hands the player this view as its drawing target, after the base class has finished its own
    // initial update.
    if (CMainFrame* pFrame = MainFrame())
        pFrame->m_player.m_pView = this;
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle("空文件");
}

void CVelaPlayerView::OnDraw(CDC*)
{
    CMainFrame* pFrame = MainFrame();
    if (!pFrame)
        return;
    CPlayHelper& player = pFrame->m_player;
    // While the player is in the playing state this draws nothing. Otherwise it redraws the
    // current item, and any error text is dropped.
    if (player.GetState() == PLAYSTATE_PLAYING)
        return;
    if (ImageItem* pItem = player.m_pCurrent) {
        CString strError;
        player.ShowImage(pItem, strError);
    }
}

// Ignores its argument and always sleeps 20 ms before returning TRUE.
BOOL CVelaPlayerView::IdleWait(LONG)
{
    ::Sleep(20);
    return TRUE;
}

void CVelaPlayerView::OnPaint()
{
    CPaintDC dc(this);
    // The device context is prepared for the scroll position before drawing, in the usual CView
    // order.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

BOOL CVelaPlayerView::OnEraseBkgnd(CDC* pDC)
{
    // Without a device context there is nothing to paint on.
    if (!pDC || !pDC->GetSafeHdc())
        return FALSE;
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(pDC->GetSafeHdc(), &rect, CBCGPVisualManager::GetInstance()->GetFrameBackgroundBrush());
    // Client rectangles exclude their right and bottom edges, so the border moves in by one pixel.
    // For an 800x600 client area, the lines fall at x=799 and y=599.
    rect.right -= 1;
    rect.bottom -= 1;

    // A width of 0 draws one pixel wide whatever the mapping mode.
    CPen pen(PS_SOLID, 0, ::GetSysColor(COLOR_3DDKSHADOW));
    // The old pen is put back before returning, so the context does not keep the local pen after
    // it is destroyed.
    HGDIOBJ hOldPen = pDC->SelectObject(pen);
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    CMainFrame* pFrame = MainFrame();
    COutputBar* pOutput = pFrame ? pFrame->GetOutputBar() : nullptr;
    // The bottom edge is skipped only when the output bar is visible and its alignment bits are
    // exactly bottom.
    bool bLogBelow = pOutput && pOutput->IsShown() &&
                     (pOutput->GetBarStyle() & CBRS_ALIGN_ANY) == CBRS_ALIGN_BOTTOM;
    if (!bLogBelow)
        pDC->LineTo(rect.left, rect.bottom);
    pDC->SelectObject(hOldPen);
    // TRUE tells Windows the background is already erased.
    return TRUE;
}

LRESULT CVelaPlayerView::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if (lParam & PRF_CLIENT) {
        CDC dc;
        // Attach and Detach wrap the caller's context without taking ownership, so the CDC
        // destructor does not delete it.
        dc.Attach(reinterpret_cast<HDC>(wParam));
        OnDraw(&dc);
        dc.Detach();
    }
    return 0;
}

void CVelaPlayerView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
}

void CVelaPlayerView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CVelaPlayerView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CVelaPlayerView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // Shows the print dialog; FALSE from it cancels printing.
    return DoPreparePrinting(pInfo);
}

// The pages stay empty: OnDraw draws the current frame on the view's window, never on the
// printer's context.
void CVelaPlayerView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CVelaPlayerView::OnEndPrinting(CDC*, CPrintInfo*)
{
}

void CVelaPlayerView::OnFilePrintPreview()
{
    // The preview page is drawn like a printed one: the view adds nothing to it.
    CClientDC screen(this);
    // OnDraw takes no notice of the context it is given, so this only asks the player to redraw
    // the current image in the view.
    CDC preview;
    preview.CreateCompatibleDC(&screen);
    OnDraw(&preview);
}
