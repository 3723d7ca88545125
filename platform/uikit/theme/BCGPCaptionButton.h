// CBCGPCaptionButton: one button in the caption of a docking pane or a floating frame.
// The caption's list owns its buttons; the visual manager draws them.
#pragma once

#include "framework/Framework.h"

// Built-in caption glyphs, drawn by the visual manager in the button's face.
enum : int
{
    BCGP_GLYPH_CLOSE = 0,
    BCGP_GLYPH_PIN = 1,  // the pin stuck in: the pane is docked
    BCGP_GLYPH_BLANK = 2,  // the face only: for buttons that draw a glyph of their own over it
    BCGP_GLYPH_MENU = 3,
    BCGP_GLYPH_PIN_UNPINNED = 4,  // the pin lying on its side: the pane is auto-hidden
};

class CBCGPCaptionButton : public CObject
{
public:
    // nHit: the hit code that the caption reports for the button; bLeftAlign places it at the
    // caption's left end instead of its right end.
    explicit CBCGPCaptionButton(UINT nHit = HTNOWHERE, BOOL bLeftAlign = FALSE);
    ~CBCGPCaptionButton() override = default;
    CBCGPCaptionButton(const CBCGPCaptionButton&) = delete;
    CBCGPCaptionButton& operator=(const CBCGPCaptionButton&) = delete;

    // Draws the face and the built-in glyph of GetImageId through the visual manager.
    virtual void DrawButton(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled);
    // The built-in glyph shown in the face (BCGP_GLYPH_*).
    virtual int GetImageId(BOOL bHorz, BOOL bMaximized) const;
    // The button's tooltip; FALSE leaves the kit's default text for its hit code.
    virtual BOOL GetTooltipText(CString& strTipText);

    UINT GetHit() const { return m_nHit; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    // The size of every caption button under the current visual manager.
    static CSize GetSize();

    UINT m_nHit;
    CRect m_rect;  // in the owner window's coordinates (its top-left corner is 0, 0)
    BOOL m_bLeftAlign;
    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE;  // under the mouse
    BOOL m_bHidden = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bUnpinned = FALSE;  // a pin button whose pane is auto-hidden
};
