// A kit frame with a view and one docking pane, shown on the screen, and helpers that
// drive panes and floating frames with the mouse messages a user's actions produce.
#pragma once

#include "support/Pump.h"
#include "uikit/UiKit.h"

namespace vela_test {

class KitView : public CView
{
    DECLARE_DYNCREATE(KitView)

public:
    void OnDraw(CDC* pDC) override;
};

class KitFrame : public CBCGPFrameWnd
{
public:
    CBCGPDockingControlBar m_wndPane;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    DECLARE_MESSAGE_MAP()
};

// Creates the frame (client area width x height) and destroys it with its window.
class KitHost
{
public:
    explicit KitHost(int width = 800, int height = 600);
    ~KitHost();
    KitHost(const KitHost&) = delete;
    KitHost& operator=(const KitHost&) = delete;

    CBCGPDockingControlBar& Pane() { return frame->m_wndPane; }
    // A window's rectangle in the frame's client coordinates.
    CRect InClient(HWND hWnd) const;
    CRect ViewRect() const;
    CRect ClientRect() const;

    KitFrame* frame = nullptr;
};

// The centre of a window's caption button, on the screen.
CPoint ButtonCentre(HWND hOwner, const CBCGPCaptionButton* pButton);
// Presses and releases the left button over a caption button.
void ClickCaptionButton(CWnd* pOwner, const CBCGPCaptionButton* pButton);
// Takes the docked pane's caption and drags it to ptScreen, where the floating frame
// appears, without letting go; returns the floating frame.
CBCGPMiniFrameWnd* TearOff(CBCGPDockingControlBar& pane, CPoint ptScreen);
// Drags the floating frame, held by its caption, to ptScreen and lets go.
void DragTo(CBCGPMiniFrameWnd* pMiniFrame, CPoint ptScreen);
// Screen point of the middle of a window's caption, given in its window coordinates.
CPoint CaptionPoint(HWND hWnd, const CRect& rectCaption);

} // namespace vela_test
