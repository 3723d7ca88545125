// CBCGPDockingControlBar: a docking pane. Docked, it shows a caption with its text, an
// optional gripper and its caption buttons, and a sizing edge on the side that faces the
// view; dragging the caption tears it off into a floating frame, a double click on the
// caption floats it or docks it back. A pane with the auto-hide ability, docked on a side
// where its frame keeps auto-hide bars, has a pin that collapses it into a tab on that side;
// its auto-hide part is in BCGPDockingControlBarAutoHide.cpp.
#pragma once

#include "uikit/frame/BCGPBaseControlBar.h"
#include "uikit/frame/CaptionButtonStrip.h"

class CBCGPMiniFrameWnd;

class CBCGPDockingControlBar : public CBCGPBaseControlBar
{
    DECLARE_DYNAMIC(CBCGPDockingControlBar)

public:
    static const DWORD dwDefaultBCGDockingBarStyle =
        CBRS_BCGP_FLOAT | CBRS_BCGP_AUTOHIDE | CBRS_BCGP_RESIZE | CBRS_BCGP_CLOSE;

    CBCGPDockingControlBar();
    ~CBCGPDockingControlBar() override;

    // rect gives the default size (its width when docked left or right, its height when
    // docked at the top or bottom); dwStyle holds window and bar styles (CBRS_*);
    // dwBCGStyle the pane style (CBRS_BCGP_*).
    virtual BOOL Create(LPCSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                        DWORD dwStyle, DWORD dwTabbedStyle = CBRS_BCGP_REGULAR_TABS,
                        DWORD dwBCGStyle = dwDefaultBCGDockingBarStyle);

    BOOL HasGripper() const { return m_bHasGripper; }
    DWORD GetControlBarStyle() const { return m_dwBCGStyle; }
    DWORD GetTabbedStyle() const { return m_dwTabbedStyle; }
    BOOL CanFloat() const { return (m_dwBCGStyle & CBRS_BCGP_FLOAT) != 0; }

    BOOL IsResizable() const override { return (m_dwBCGStyle & CBRS_BCGP_RESIZE) != 0; }
    // Visible style on the pane, and on its floating frame while it floats; while it is
    // collapsed, whether its tab is shown.
    BOOL IsVisible() const override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The docked size across the side it docks on.
    int GetDockedSize(BOOL bHorz) const { return bHorz ? m_sizeDefault.cy : m_sizeDefault.cx; }
    void SetDockedSize(BOOL bHorz, int nSize);

    // Shows or hides the pane (and its floating frame, or while it is collapsed its tab) and
    // lays the frame out again.
    void ShowControlBar(BOOL bShow, BOOL bDelay = FALSE, BOOL bActivate = TRUE);

    // --- Floating and docking
    // Puts the pane into a new floating frame (or moves the one it is in).
    BOOL FloatControlBar(CRect rectFloat) override;
    // Docks the pane on one side of its frame (CBRS_ALIGN_*), leaving a floating frame.
    BOOL DockToFrameWindow(DWORD dwAlignment);
    // The side it was docked on last, where a double click on the floating caption returns it.
    DWORD GetLastDockedAlignment() const { return m_dwLastAlignment; }
    // Where the pane floats when nothing else is known.
    CRect GetDefaultFloatRect() const;
    // The floating-frame buttons that the pane style asks for (BCGP_CAPTION_BTN_*).
    virtual DWORD GetMiniFrameButtons() const;

    // --- Auto-hide
    // Whether the pin can collapse the pane now: it has the auto-hide ability, is docked, and
    // its frame keeps auto-hide bars on its side.
    BOOL CanAutoHide() const;
    // Collapsed into a tab on the auto-hide bar of its side (slid out or not).
    BOOL IsAutoHideMode() const { return m_bAutoHide; }
    // Collapses the docked pane into a tab (bMode), or docks the collapsed pane again where it
    // was, with its size. FALSE when nothing changed.
    BOOL SetAutoHideMode(BOOL bMode);
    // Out of its tab over the view.
    BOOL IsSlidOut() const { return m_bSlidOut; }
    // Slides the collapsed pane out over the view (the frame's other slid-out pane goes back
    // first), or back into its tab. FALSE when the pane has no shown tab.
    BOOL SlideOut();
    void SlideIn();
    // Where the mouse is, as the messages of the slid-out pane, its children and its tab tell
    // it: it came over hWnd (bNonClient: over its non-client area), or left it. Once the mouse
    // has left them, the timer nAutoHideTimerID on the pane slides it back, unless the focus
    // is inside it.
    void OnAutoHideMouseMove(HWND hWnd, BOOL bNonClient);
    void OnAutoHideMouseLeave(HWND hWnd, BOOL bNonClient);
    static constexpr UINT_PTR nAutoHideTimerID = 0xB0A7;
    static constexpr UINT nAutoHideDelay = 250;  // milliseconds between the checks
    // Hears the mouse over the pane's children while it is slid out.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Caption
    // Called once by the creation handler: the kit deletes the buttons it holds, then adds
    // its own: a close button when the pane may close, and to its left a pin ("自动隐藏")
    // when it may auto-hide, shown while it can.
    virtual void AddCaptionButtons();
    // A click on a caption button that the kit does not handle itself.
    virtual void OnCaptionButtonClick(UINT nHit);
    void RemoveCaptionButtons();
    CBCGPCaptionButton* FindCaptionButton(UINT nHit) const { return m_strip.Find(nHit); }
    // The tooltip control of the caption buttons (one tool per button, in list order).
    HWND GetCaptionToolTip() const { return m_strip.GetToolTip(); }
    // Rebuilds the buttons' tooltips.
    void UpdateTooltips() { m_strip.UpdateTips(m_hWnd); }
    // Caption and sizing edge in window coordinates; empty while floating.
    CRect GetCaptionRect() const;
    CRect GetSliderRect() const;
    void RedrawCaption();

    // The caption buttons; the pane deletes them.
    CList<CBCGPCaptionButton*> m_arrButtons;

protected:
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    enum class Track { None, Button, Caption, Slider };

    struct NcLayout
    {
        CRect rectSlider;
        CRect rectCaption;
        CRect rectClient;
    };
    // The non-client parts for a window of the given size.
    NcLayout CalcNcLayout(CSize sizeWindow) const;
    UINT HitTest(CPoint ptScreen);
    CPoint ScreenPoint(LPARAM lParamClient) const;
    void ClickCaptionButton(UINT nHit);
    void TearOff(CPoint ptScreen);
    void SetAlignment(DWORD dwAlignment);
    // The pin shows while the pane can collapse or is collapsed, lying while it is.
    void UpdatePinButton();
    BOOL IsFocusInside() const;
    // A drag of the slid-out pane's sizing edge ended at ptScreen: over the pane or not.
    void OnAutoHideTrackEnd(CPoint ptScreen);

    BOOL m_bHasGripper = FALSE;
    DWORD m_dwBCGStyle = 0;
    DWORD m_dwTabbedStyle = 0;
    CSize m_sizeDefault;
    DWORD m_dwLastAlignment = 0;
    CCaptionButtonStrip m_strip;
    Track m_track = Track::None;
    CPoint m_ptTrackStart;
    int m_nTrackStartSize = 0;
    BOOL m_bAutoHide = FALSE;
    BOOL m_bAutoHideTabShown = FALSE;
    BOOL m_bSlidOut = FALSE;
    int m_nAutoHideDockIndex = 0;  // its place among the frame's docked bars before it collapsed
    HWND m_hWndMouse = nullptr;    // the pane, a child of it or its tab strip, under the mouse
    BOOL m_bMouseNonClient = FALSE;

    friend class CBCGPMiniFrameWnd;
    friend class CBCGPFrameWnd;
};
