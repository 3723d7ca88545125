// CBCGPMiniFrameWnd: the floating frame that holds a torn-off pane or toolbar: a tool
// window with the kit's caption (the bar's text and the frame's caption buttons) and
// sizing borders. Dragging a pane's caption moves the frame; released near a side of the
// pane's frame, the pane docks there. Dragging a toolbar's caption shows where it would
// land (docked in a row or floating) and puts it there when the mouse is let go; a toolbar
// that wraps its buttons re-flows them as the frame is sized, and the frame takes the size
// they need. A double click on the caption docks the bar where it was docked last.
#pragma once

#include "uikit/core/BCGPWnd.h"
#include "uikit/core/BarStyles.h"
#include "uikit/frame/CaptionButtonStrip.h"

class CBCGPBaseControlBar;
class CBCGPDockingControlBar;

class CBCGPMiniFrameWnd : public CBCGPWnd
{
    DECLARE_SERIAL(CBCGPMiniFrameWnd)

public:
    CBCGPMiniFrameWnd();
    ~CBCGPMiniFrameWnd() override;

    // rect: the window rectangle on the screen; pParentWnd: the frame that owns it.
    virtual BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);

    // Takes the bar in: makes it a child filling the client area and builds the caption
    // buttons that the bar asks for (a close button for a toolbar).
    virtual void AddControlBar(CBCGPBaseControlBar* pBar);
    // Lets the pane go (the pane moves itself elsewhere).
    virtual void RemoveControlBar(CBCGPBaseControlBar* pBar);
    CBCGPBaseControlBar* GetControlBar() const { return m_pBar; }
    CBCGPDockingControlBar* GetDockingControlBar() const;

    // --- Caption buttons
    // Deletes the buttons held and builds the kit's from BCGP_CAPTION_BTN_* flags, then
    // refreshes the tooltips, the layout and the caption.
    virtual void AddCaptionButtons(DWORD dwButtons);
    // A click on a caption button: the close button hides the bar with its frame.
    virtual void OnCaptionButtonClick(UINT nHit);
    void RemoveCaptionButtons();
    void UpdateTooltips() { m_strip.UpdateTips(m_hWnd); }
    void ArrangeCaptionButtons();
    CBCGPCaptionButton* FindCaptionButton(UINT nHit) const { return m_strip.Find(nHit); }
    HWND GetCaptionToolTip() const { return m_strip.GetToolTip(); }
    // The caption in window coordinates.
    CRect GetCaptionRect() const;
    void RedrawCaption();

    // Shows the frame on top of the windows of its owner, without activating it, or hides it.
    void ShowFrame(BOOL bShow);

    // --- Moving, sizing and docking
    // Moves the frame with the mouse from ptScreen until the button goes up.
    void StartDragging(CPoint ptScreen);
    // The frame (a pane's) or the outline (a toolbar's) follows the mouse.
    BOOL IsDragging() const;
    // Docks the bar where it was docked last; the frame goes.
    BOOL DockControlBarBack();
    // Takes the size the bar needs (keeping its rows), when the bar sizes itself.
    void AdjustToBar();
    // What the borders and the caption add to the client area, and where the client area
    // starts in the window.
    static CSize GetNonClientSize();
    static CPoint GetClientOffset();
    // The narrowest client area of a frame that takes its size from its bar: the frame then
    // has room for its caption buttons and a usable part of the title. The bar's buttons
    // wrap inside it.
    static int GetMinClientWidth();
    // The window size of a frame for the bar laid out at most cxMax wide (by default its
    // widest layout), never narrower than the least client width; (0, 0) for a bar that
    // fills whatever size its frame is given.
    static CSize CalcFrameSize(CBCGPBaseControlBar* pBar, int cxMax = kWidestLayout);
    // The window rectangle of a frame of the given size held by its caption at ptScreen,
    // dx from its left edge: the mouse half way down the caption.
    static CRect CalcRectHeldAt(CPoint ptScreen, int dx, CSize size);

    CList<CBCGPCaptionButton*> m_lstCaptionButtons;

protected:
    void PostNcDestroy() override;
    // The pane's window is going: the frame closes after it.
    void OnControlBarDestroyed(CBCGPBaseControlBar* pBar);

    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    enum class Track { None, Button, Drag, Size };

    static const int kWidestLayout = 32767;
    // The window size of a frame whose bar takes sizeClient, never narrower than the least
    // client width.
    static CSize FrameSizeAround(CSize sizeClient);

    UINT HitTest(CPoint ptScreen);
    CPoint ScreenPoint(LPARAM lParamClient) const;
    void EndDrag(CPoint ptScreen);
    // The window rectangle r, sized by its nHit edge or corner, made the size of the bar's
    // layout nearest to it.
    void SnapToBar(CRect& r, UINT nHit);

    CBCGPBaseControlBar* m_pBar = nullptr;
    CCaptionButtonStrip m_strip;
    BOOL m_bActive = FALSE;
    BOOL m_bAutoDelete = TRUE;
    Track m_track = Track::None;
    UINT m_nSizeHit = HTNOWHERE;
    CPoint m_ptTrackStart;
    CRect m_rectTrackStart;

    friend class CBCGPBaseControlBar;
    friend class CBCGPDockingControlBar;
};
