// CBCGPFrameWnd: the kit's main frame. It lays its bars out on the four sides of the
// client area around the view: bars that sit in no row (the status bar) outermost; then
// the rows of docked toolbars (several bars side by side in a row, rows from the frame's
// edge inward; on the left and right sides the rows are columns), the top and bottom
// sides across the whole width and the left and right sides between them; then the strips
// of auto-hidden panes' tabs; then the docking panes, each in the order it was docked, the
// first outermost. Its rows are in BCGPFrameWndRows.cpp, its auto-hide part in
// BCGPFrameWndAutoHide.cpp.
#pragma once

#include "framework/Framework.h"
#include "uikit/core/BarStyles.h"
#include "uikit/frame/BCGPBarPlace.h"

#include <memory>
#include <utility>
#include <vector>

class CBCGPAutoHideBar;
class CBCGPBaseControlBar;
class CBCGPDockingControlBar;

// The registered message "BCGP_CONTROLBARSHOWN": sent by CBCGPFrameWnd::ShowControlBar to
// the windows the frame owns (a dialog that lists its bars) once a bar has been shown or
// hidden; wParam: the bar's window, lParam: whether it was shown.
extern UINT BCGM_CONTROLBARSHOWN;

class CBCGPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CBCGPFrameWnd)

public:
    CBCGPFrameWnd();
    ~CBCGPFrameWnd() override;

    // The sides that bars may be docked on (CBRS_ALIGN_*).
    BOOL EnableDocking(DWORD dwDockStyle);
    DWORD GetEnabledAlignment() const { return m_dwDockStyle; }
    // The sides the bar may be docked on here: those that both the frame and the bar allow.
    DWORD AllowedSides(const CBCGPBaseControlBar* pBar) const;

    // Docks the bar on the side given by nDockBarID (AFX_IDW_DOCKBAR_*), or, with 0, on the
    // side of its bar style's alignment (the top when it has none). A floating bar leaves
    // its floating frame, a collapsed pane its tab. A pane goes inside the panes docked
    // before it. A toolbar goes into a new row after the rows of that side; with lpRect (a
    // rectangle on the screen) into the row under the rectangle's corner at the frame's edge
    // of that side (top-left on the top and left sides, bottom-left on the bottom, top-right
    // on the right; a new row when none is there), at that corner's place along the row
    // (after the bar the corner lies on, if any).
    void DockControlBar(CBCGPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // Shows or hides the bar (with its floating frame, or its tab when it is collapsed) and
    // tells the windows the frame owns (BCGM_CONTROLBARSHOWN).
    void ShowControlBar(CBCGPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    CBCGPBaseControlBar* GetControlBar(UINT nID) const;

    // The side a pane dragged to ptScreen would dock on, or 0 when it would stay floating:
    // within reach of an edge of the docking area, on a side that both allow.
    DWORD GetDockAlignmentAt(CPoint ptScreen, CBCGPBaseControlBar* pBar) const;

    // --- Rows of toolbars
    // Docks a toolbar at a place: into row nRow of the side (or a new row there) at the
    // offset; a row index past the last row makes a new row after it. A floating toolbar
    // leaves its floating frame. FALSE when the place names no side.
    BOOL PlaceControlBar(CBCGPBaseControlBar* pBar, const CBCGPBarPlace& place);
    // Where a toolbar sits now (its offset as laid out); FALSE when it is in no row.
    BOOL GetControlBarPlace(const CBCGPBaseControlBar* pBar, CBCGPBarPlace& place) const;
    int GetRowCount(DWORD dwSide) const;
    // Docks toolbars at saved places all at once, whatever order they come in: they all
    // leave their rows, then go in by side, row and offset; each saved row becomes a row at
    // that index among the rows left (or after them).
    void RestoreControlBarPlaces(const std::vector<std::pair<CBCGPBaseControlBar*, CBCGPBarPlace>>& places);
    // The place a toolbar dragged to ptScreen would take, held nGrab pixels from its start
    // along a row, and the rectangle it would show there (on the screen); FALSE when no
    // side takes it there (it would float).
    BOOL HitTestDockPlace(CBCGPBaseControlBar* pBar, CPoint ptScreen, int nGrab, CBCGPBarPlace& place,
                          CRect& rectScreen);

    void RecalcLayout(BOOL bNotify = TRUE) override;

    // The application's workspace (when it has one) works around the main frame: the saved
    // window placement goes into the creation parameters, the saved state is loaded once
    // the frame is created, and saved again when the window is asked to close.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // Bars register themselves when they are created with this frame as their parent.
    void AddControlBar(CBCGPBaseControlBar* pBar);
    void RemoveControlBar(CBCGPBaseControlBar* pBar);

    static UINT DockBarIdFromAlignment(DWORD dwAlignment);
    static DWORD AlignmentFromDockBarId(UINT nDockBarID);

    // --- Auto-hide bars
    // The sides (CBRS_ALIGN_*) on which panes that can auto-hide collapse into tabs when their
    // pin is clicked. A tab slides its pane out when the mouse comes over it, or, with
    // bActivateOnMouseClick, when it is clicked.
    BOOL EnableAutoHideBars(DWORD dwStyle, BOOL bActivateOnMouseClick = FALSE);
    DWORD GetAutoHideAlignment() const { return m_dwAutoHideStyle; }
    BOOL IsAutoHideActivatedOnClick() const { return m_bAutoHideOnClick; }
    // The strip of tabs on one side, or nullptr before a pane has collapsed there.
    CBCGPAutoHideBar* GetAutoHideBar(DWORD dwSide) const;
    // The collapsed pane slid out over the view, or nullptr.
    CBCGPDockingControlBar* GetSlidOutPane() const;
    // Lays the strips that hold shown tabs along the edges of rect (the part the fixed bars
    // leave), and the slid-out pane over what is left of it; returns what is left.
    CRect LayoutAutoHideBars(const CRect& rect);
    // What the panes call as they collapse, dock back, slide out and go. Adding takes the pane
    // off the docked bars onto the strip of its side (FALSE when that side has none);
    // removing takes it off its strip and, with bDockBack, returns it among the docked bars
    // where it was.
    BOOL AddAutoHidePane(CBCGPDockingControlBar* pPane);
    void RemoveAutoHidePane(CBCGPDockingControlBar* pPane, BOOL bDockBack);
    void PlaceSlidOutPane(CBCGPDockingControlBar* pPane);

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // A collapsed pane with this control id, or nullptr.
    CBCGPBaseControlBar* FindAutoHidePane(UINT nID) const;
    // Sends the message to the top-level windows the frame owns.
    void SendToOwnedWindows(UINT message, WPARAM wParam, LPARAM lParam);

    // A bar in a row: where it asked to be (nOffset), and where the last layout put it.
    struct RowBar
    {
        CBCGPBaseControlBar* pBar;
        int nOffset;
        int nPos;
        int nLen;
    };
    struct Row
    {
        std::vector<RowBar> bars;  // by offset
        CRect rect;                // as laid out, in client coordinates; empty while no bar shows
    };

    // --- Layout (BCGPFrameWnd.cpp): each step takes its part off the rectangle and returns
    // what is left.
    CRect LayoutFixedBars(CRect rect);
    // The shown docked bars that sit in no row, along the edges in the order they came, the
    // first outermost: the resizable ones (the docking panes) or the others (the status bar).
    CRect LayoutEdgeBars(CRect rect, BOOL bResizable);
    // Takes a strip n wide off the given side of rect; returns the strip.
    static CRect TakeStrip(CRect& rect, DWORD dwSide, int n);

    // --- Rows (BCGPFrameWndRows.cpp)
    std::vector<Row>& Rows(DWORD dwSide) { return m_rows[RowsIndex(dwSide)]; }
    const std::vector<Row>& Rows(DWORD dwSide) const { return m_rows[RowsIndex(dwSide)]; }
    static int RowsIndex(DWORD dwSide);
    BOOL FindInRows(const CBCGPBaseControlBar* pBar, DWORD& dwSide, int& nRow, int& nIndex) const;
    void LayoutRows(DWORD dwSide, CRect& rect);
    // Places the shown bars of a row nLength long and nThick deep (their nPos and nLen).
    static void ArrangeRow(const std::vector<RowBar*>& shown, int nLength, int nThick);
    // Makes each bar's offset the place the last layout gave it.
    static void SettleRow(Row& row);
    void InsertIntoRows(CBCGPBaseControlBar* pBar, CBCGPBarPlace place);
    // Takes the bar out of its row; leaving the row, the bars after it close the gap, and an
    // empty row goes. Returns whether its row went.
    BOOL RemoveFromRows(CBCGPBaseControlBar* pBar, BOOL bCloseGap);
    // The bar leaves its row to float: its place is kept as the last docked place.
    void TakeOutOfRows(CBCGPBaseControlBar* pBar);
    CBCGPBarPlace PlaceFromRect(DWORD dwSide, const CRect& rectScreen);
    // A drop at the client point pt: on a row of a side the bar may take, or within reach of
    // a side's rows.
    BOOL DropOnRow(DWORD dwAllowed, CPoint pt, CBCGPBarPlace& place) const;
    BOOL DropNearRows(DWORD dwAllowed, CPoint pt, CBCGPBarPlace& place) const;
    // How far from an edge a dragged bar or pane still docks there.
    static int DockReach();

    CList<CBCGPBaseControlBar*, CBCGPBaseControlBar*> m_lstControlBars;
    DWORD m_dwDockStyle = 0;
    DWORD m_dwAutoHideStyle = 0;
    BOOL m_bAutoHideOnClick = FALSE;
    std::unique_ptr<CBCGPAutoHideBar> m_pAutoHideBars[4];  // top, bottom, left, right
    CRect m_rectAutoHideArea;    // inside the strips, in client coordinates
    std::vector<Row> m_rows[4];  // top, bottom, left, right
    CRect m_rectRowsArea;        // where the rows go (what the bars in no row leave), client coordinates
    CRect m_rectDockArea;        // what the fixed bars leave, in client coordinates

    friend class CBCGPBaseControlBar;
};
