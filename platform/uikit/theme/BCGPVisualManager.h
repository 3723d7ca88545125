// CBCGPVisualManager: draws the kit's captions, caption buttons, tabs, auto-hide tabs, borders
// and backgrounds from a palette. One manager is current for the process; a theme is a
// manager class (or a style of one) with its own palette.
#pragma once

#include "framework/Framework.h"

#include <memory>

class CBCGPCaptionButton;

class CBCGPVisualManager : public CObject
{
    DECLARE_DYNCREATE(CBCGPVisualManager)

public:
    struct Palette
    {
        COLORREF clrFace;           // frame, pane and tab-page background
        COLORREF clrBorder;         // floating-frame border and tab outlines
        COLORREF clrCaption;        // pane and floating-frame caption
        COLORREF clrCaptionText;
        COLORREF clrGripper;
        COLORREF clrGlyph;          // built-in caption glyphs
        COLORREF clrButtonHot;      // caption button under the mouse
        COLORREF clrButtonPressed;
        COLORREF clrGlyphPressed;
        COLORREF clrSlider;         // sizing edge of a docked pane
        COLORREF clrTabStrip;
        COLORREF clrTabActive;
        COLORREF clrTabText;
        COLORREF clrTabActiveText;
        COLORREF clrEditBack;       // editor controls
        COLORREF clrEditText;
        COLORREF clrBarShadow;
    };

    CBCGPVisualManager();
    ~CBCGPVisualManager() override = default;
    CBCGPVisualManager(const CBCGPVisualManager&) = delete;
    CBCGPVisualManager& operator=(const CBCGPVisualManager&) = delete;

    // The current manager; the default one is made on first use.
    static CBCGPVisualManager* GetInstance();
    // Makes a manager of the given class current and repaints the windows of this thread.
    static void SetDefaultManager(CRuntimeClass* pRTI);
    static void RedrawAll();
    // The palette of the system colours: the default manager's.
    static Palette SystemPalette();

    const Palette& GetPalette() const { return m_palette; }
    void SetPalette(const Palette& palette);

    // --- Metrics
    virtual HFONT GetFont() const;
    virtual int GetCaptionHeight() const;
    virtual CSize GetCaptionButtonSize() const;
    virtual int GetTabStripHeight() const;
    virtual int GetSliderSize() const { return 4; }
    virtual int GetFloatingBorderSize() const { return 4; }

    // --- Brushes and colours
    virtual HBRUSH GetFrameBackgroundBrush() { return m_brFace; }
    virtual HBRUSH GetEditBackgroundBrush() { return m_brEdit; }
    virtual COLORREF GetEditTextColor() const { return m_palette.clrEditText; }
    virtual COLORREF GetBarShadowColor() const { return m_palette.clrBarShadow; }

    // --- Drawing
    virtual void OnFillBarBackground(CDC* pDC, const CRect& rect);
    // The caption bar: background, text from the left, a gripper between the text and
    // rectButtons (the part the buttons take), when bGripper.
    virtual void OnDrawCaption(CDC* pDC, const CRect& rectCaption, const CRect& rectButtons, LPCSTR lpszText,
                               BOOL bActive, BOOL bGripper);
    virtual void OnDrawCaptionButton(CDC* pDC, CBCGPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled);
    virtual void OnDrawCaptionGlyph(CDC* pDC, const CRect& rect, int nGlyph, COLORREF clr);
    virtual void OnDrawFloatingFrameBorder(CDC* pDC, const CRect& rectWindow, int nBorder);
    virtual void OnDrawSlider(CDC* pDC, const CRect& rect, BOOL bHorz);
    virtual void OnFillTabStrip(CDC* pDC, const CRect& rect, BOOL bBottom);
    virtual void OnDrawTab(CDC* pDC, const CRect& rectTab, LPCSTR lpszLabel, BOOL bActive, BOOL bBottom);

    // --- Auto-hide bars (the strips that hold the tabs of auto-hidden panes)
    // The strip's thickness.
    virtual int GetAutoHideBarSize() const;
    // A tab's length along its strip, for its label and, when bIcon, a small icon; the label
    // is measured on pDC (a screen DC), which is left as it was.
    virtual int GetAutoHideTabLength(CDC* pDC, LPCSTR lpszLabel, BOOL bIcon) const;
    virtual void OnFillAutoHideBar(CDC* pDC, const CRect& rect);
    // A tab on the strip of side dwSide (CBRS_ALIGN_*): the small icon, then the label, both
    // upright on the left and right sides (the text running downwards); bHot under the mouse.
    virtual void OnDrawAutoHideTab(CDC* pDC, const CRect& rectTab, HICON hIcon, LPCSTR lpszLabel, DWORD dwSide,
                                   BOOL bHot);

protected:
    Palette m_palette;

private:
    CBrush m_brFace;
    CBrush m_brEdit;
    static std::unique_ptr<CBCGPVisualManager> s_pInstance;
};
