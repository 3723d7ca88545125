// CBCGPFrameWnd: the kit's main frame. It lays its bars out on the four sides of the
// client area around the view: fixed bars (toolbars, status bar) outermost, then the
// docking panes, each in the order it was docked, the first outermost.
#pragma once

#include "framework/Framework.h"
#include "uikit/core/BarStyles.h"

class CBCGPBaseControlBar;

class CBCGPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CBCGPFrameWnd)

public:
    CBCGPFrameWnd() = default;
    ~CBCGPFrameWnd() override = default;

    // The sides that bars may be docked on (CBRS_ALIGN_*).
    BOOL EnableDocking(DWORD dwDockStyle);
    DWORD GetEnabledAlignment() const { return m_dwDockStyle; }
    // The sides where auto-hidden panes would collect. Recorded only: panes do not hide
    // themselves automatically yet.
    BOOL EnableAutoHideBars(DWORD dwStyle, BOOL bActivateOnMouseClick = FALSE);
    DWORD GetAutoHideAlignment() const { return m_dwAutoHideStyle; }

    // Docks the bar on the side given by nDockBarID (AFX_IDW_DOCKBAR_*), or, with 0, on the
    // side of its bar style's alignment (the top when it has none), inside the bars docked
    // before it. A floating pane leaves its floating frame.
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

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    CList<CBCGPBaseControlBar*, CBCGPBaseControlBar*> m_lstControlBars;
    DWORD m_dwDockStyle = 0;
    DWORD m_dwAutoHideStyle = 0;
    CRect m_rectDockArea;  // what the fixed bars leave, in client coordinates
};
