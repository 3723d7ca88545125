// The caption buttons of a pane or floating frame at work: layout, hit-testing, drawing,
// the button under the mouse, the pressed button and their tooltips. The owner keeps the
// list; the strip deletes its buttons when asked.
#pragma once

#include "uikit/theme/BCGPCaptionButton.h"

#include <vector>

class CCaptionButtonStrip
{
public:
    explicit CCaptionButtonStrip(CList<CBCGPCaptionButton*>& buttons) : m_buttons(buttons) {}
    ~CCaptionButtonStrip();
    CCaptionButtonStrip(const CCaptionButtonStrip&) = delete;
    CCaptionButtonStrip& operator=(const CCaptionButtonStrip&) = delete;

    // Deletes every button and empties the list.
    void DeleteButtons();
    // Places the buttons in rectCaption (owner-window coordinates): the list's head at the
    // right end, each next one to its left; left-aligned buttons from the left end. Returns
    // the part of the caption that the right-hand buttons take.
    CRect Arrange(const CRect& rectCaption);
    CBCGPCaptionButton* HitTest(CPoint ptWindow) const;
    CBCGPCaptionButton* Find(UINT nHit) const;
    void Draw(CDC* pDC, BOOL bActive) const;

    // The button under the mouse; TRUE when it changed.
    BOOL SetHot(CBCGPCaptionButton* pButton);
    CBCGPCaptionButton* GetHot() const { return m_pHot; }
    // The mouse moved over the non-client area of hWnd, above pButton (or none): sets the hot
    // button and its tip, and asks for the mouse's leaving. TRUE when the caption needs a redraw.
    BOOL Hover(HWND hWnd, CBCGPCaptionButton* pButton);
    // The mouse left the non-client area. TRUE when the caption needs a redraw.
    BOOL Leave();
    // The button held down; bInside tells whether the mouse is still over it.
    void Press(CBCGPCaptionButton* pButton);
    BOOL SetPressedInside(BOOL bInside);
    CBCGPCaptionButton* GetPressed() const { return m_pPressed; }
    // Lets the held button go; returns it.
    CBCGPCaptionButton* Release();

    // The left button on the buttons in the non-client area of hWnd (points on the screen).
    // Down: presses the enabled button under the point and captures the mouse; FALSE when no
    // enabled button is there.
    BOOL PressAt(HWND hWnd, CPoint ptScreen);
    // Moving while a button is held: it shows pushed only while the mouse is over it. TRUE
    // when the caption needs a redraw.
    BOOL TrackPressed(HWND hWnd, CPoint ptScreen);
    // Up: lets the held button go and releases the capture. Returns the button when the mouse
    // is still over it (a click), else nullptr.
    CBCGPCaptionButton* ReleaseAt(HWND hWnd, CPoint ptScreen);

    // Builds one tooltip per button from GetTooltipText or the kit's default text.
    void UpdateTips(HWND hOwner);
    // Shows the tip of pButton under it, or hides the tip for nullptr.
    void ShowTip(CBCGPCaptionButton* pButton);
    HWND GetToolTip() const { return m_hToolTip; }
    void DestroyTips();
    // The kit's tooltip for its own hit codes ("关闭" for the close button).
    static CString DefaultTip(UINT nHit);

private:
    int IndexOf(const CBCGPCaptionButton* pButton) const;

    CList<CBCGPCaptionButton*>& m_buttons;
    CBCGPCaptionButton* m_pHot = nullptr;
    CBCGPCaptionButton* m_pPressed = nullptr;
    HWND m_hToolTip = nullptr;
    HWND m_hOwner = nullptr;
    std::vector<bool> m_tipHasText;  // per tool, in list order
    int m_nTipShown = -1;
};
