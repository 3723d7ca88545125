// CBarDragTracker: one drag of a bar at a time, by a docked toolbar's gripper or by the
// caption of the frame a toolbar floats in. The window that was clicked holds the mouse
// (its WM_MOUSEMOVE, WM_LBUTTONUP and WM_KEYDOWN come here); an outline on the screen shows
// where the bar would land, docked in a row of its frame or floating; letting go puts it
// there, Esc or a lost capture leaves it where it was.
#pragma once

#include "framework/Framework.h"
#include "uikit/frame/BCGPBarPlace.h"

class CBCGPBaseControlBar;

class CBarDragTracker
{
public:
    static CBarDragTracker& Get();

    // Takes the mouse on hWndCapture for pBar, pressed at ptScreen; the drag starts once
    // the mouse has moved.
    void Begin(CBCGPBaseControlBar* pBar, HWND hWndCapture, CPoint ptScreen);
    BOOL IsActiveFor(HWND hWnd) const { return m_hWndCapture && m_hWndCapture == hWnd; }
    // The mouse has moved far enough: the outline shows.
    BOOL IsDragging() const { return m_bDragging; }
    void Move(CPoint ptScreen);
    // Lets go at ptScreen: the bar goes where the outline showed.
    void End(CPoint ptScreen);
    void Cancel() { Reset(); }
    // A key that reached the capturing window; Esc cancels. TRUE when the key was used.
    BOOL OnKeyDown(UINT nChar);
    // A bar is going away.
    void Forget(CBCGPBaseControlBar* pBar);

    // The outline window (nullptr when none shows), the rectangle it shows on the screen,
    // and whether the bar would dock there.
    HWND GetOutline() const { return m_hOutline; }
    CRect GetTargetRect() const { return m_target.rect; }
    BOOL IsTargetDocked() const { return m_target.bDock; }

private:
    struct Target
    {
        BOOL bDock = FALSE;
        CBCGPBarPlace place;
        CRect rect;
    };

    CBarDragTracker() = default;
    Target CalcTarget(CPoint ptScreen) const;
    CRect CalcFloatRect(CPoint ptScreen) const;
    void ShowOutline(const Target& target);
    void Reset();
    static LRESULT CALLBACK KeyHook(int nCode, WPARAM wParam, LPARAM lParam);

    CBCGPBaseControlBar* m_pBar = nullptr;
    HWND m_hWndCapture = nullptr;
    CPoint m_ptStart;
    CPoint m_ptGrab;      // the mouse from the top-left corner of the bar, or of its floating frame
    int m_nGrabAlong = 0;  // the mouse from the bar's start along a row
    BOOL m_bFromFloating = FALSE;
    BOOL m_bDragging = FALSE;
    Target m_target;
    HWND m_hOutline = nullptr;
    HHOOK m_hKeyHook = nullptr;
};
