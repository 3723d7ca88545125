// CBCGPFrameWnd: the kit's main frame. It lays its bars out on the four sides of the
// client area around the view: fixed bars (toolbars, status bar) outermost, then the strips
// of auto-hidden panes' tabs, then the docking panes, each in the order it was docked, the
// first outermost. Its auto-hide part is in BCGPFrameWndAutoHide.cpp.
#pragma once

#include "framework/Framework.h"
#include "uikit/core/BarStyles.h"

#include <memory>

class CBCGPAutoHideBar;
class CBCGPBaseControlBar;
class CBCGPDockingControlBar;

class CBCGPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CBCGPFrameWnd)

public:
    CBCGPFrameWnd();
    ~CBCGPFrameWnd() override;

    // The sides that bars may be docked on (CBRS_ALIGN_*).
    BOOL EnableDocking(DWORD dwDockStyle);
    DWORD GetEnabledAlignment() const { return m_dwDockStyle; }

    // Docks the bar on the side given by nDockBarID (AFX_IDW_DOCKBAR_*), or, with 0, on the
    // side of its bar style's alignment (the top when it has none), inside the bars docked
    // before it. A floating pane leaves its floating frame, a collapsed pane its tab.
    void DockControlBar(CBCGPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void ShowControlBar(CBCGPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    CBCGPBaseControlBar* GetControlBar(UINT nID) const;

    // The side a pane dragged to ptScreen would dock on, or 0 when it would stay floating:
    // within reach of an edge of the docking area, on a side that both allow.
    DWORD GetDockAlignmentAt(CPoint ptScreen, CBCGPBaseControlBar* pBar) const;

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

    DECLARE_MESSAGE_MAP()

private:
    // A collapsed pane with this control id, or nullptr.
    CBCGPBaseControlBar* FindAutoHidePane(UINT nID) const;

    CList<CBCGPBaseControlBar*, CBCGPBaseControlBar*> m_lstControlBars;
    DWORD m_dwDockStyle = 0;
    DWORD m_dwAutoHideStyle = 0;
    BOOL m_bAutoHideOnClick = FALSE;
    std::unique_ptr<CBCGPAutoHideBar> m_pAutoHideBars[4];  // top, bottom, left, right
    CRect m_rectAutoHideArea;  // inside the strips, in client coordinates
    CRect m_rectDockArea;  // what the fixed bars leave, in client coordinates
};
