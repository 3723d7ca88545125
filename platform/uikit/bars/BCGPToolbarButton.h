// CBCGPToolbarButton: one button of a kit toolbar: its command, style bits (TBBS_*),
// text and image. Buttons are serialisable: a toolbar saves each button's run-time class
// name and data and creates it again through its run-time class when it loads them.
#pragma once

#include "uikit/core/BCGPButtonArchive.h"

#ifndef TBBS_BUTTON
#define TBBS_BUTTON 0x00000000L
#define TBBS_SEPARATOR 0x00000001L
#define TBBS_CHECKBOX 0x00000002L
#define TBBS_GROUP 0x00000004L
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN 0x00000008L
#define TBBS_CHECKED 0x00010000L
#define TBBS_PRESSED 0x00020000L
#define TBBS_DISABLED 0x00040000L
#define TBBS_HIDDEN 0x00080000L
#define TBBS_INDETERMINATE 0x00100000L
#endif

class CBCGPToolBarImageSet;

class CBCGPToolbarButton : public CObject
{
    DECLARE_SERIAL(CBCGPToolbarButton)

public:
    CBCGPToolbarButton() = default;
    CBCGPToolbarButton(UINT uiID, int iImage, LPCSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                       BOOL bLocked = FALSE);
    ~CBCGPToolbarButton() override = default;
    CBCGPToolbarButton(const CBCGPToolbarButton&) = delete;
    CBCGPToolbarButton& operator=(const CBCGPToolbarButton&) = delete;

    // A new button of src's run-time class holding src's data; nullptr when that class
    // cannot create objects.
    static CBCGPToolbarButton* CreateCopy(const CBCGPToolbarButton& src);

    // --- Data
    UINT m_nID = 0;
    UINT m_nStyle = TBBS_BUTTON;
    CString m_strText;
    BOOL m_bText = FALSE;   // the text is shown
    BOOL m_bImage = TRUE;   // the image is shown when there is one
    BOOL m_bUserButton = FALSE;
    BOOL m_bLocked = FALSE;

    void SetImage(int iImage) { m_iImage = iImage < 0 ? -1 : iImage; }
    int GetImage() const { return m_iImage; }
    BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
    BOOL IsDisabled() const { return (m_nStyle & TBBS_DISABLED) != 0; }
    // Style bits; boxes enable or disable their controls with TBBS_DISABLED.
    virtual void SetStyle(UINT nStyle) { m_nStyle = nStyle; }

    // Where the toolbar has put the button, in its client coordinates; empty while the button
    // is not shown.
    const CRect& Rect() const { return m_rect; }
    void SetRect(const CRect& rect);
    // Left out by the toolbar's layout because the bar is too short for it: not drawn, not hit,
    // offered in the customise button's menu instead. Set by the layout only.
    bool IsOverflowed() const { return m_bOverflowed; }
    void SetOverflowed(bool bOverflowed) { m_bOverflowed = bOverflowed; }
    CWnd* GetParentWnd() const { return m_pWndParent; }

    // --- Virtual operations
    virtual void CopyFrom(const CBCGPToolbarButton& src);
    virtual void Serialize(CBCGPButtonArchive& ar);
    // Draws the button's face into rect: background for its state, image and text.
    virtual void DrawButton(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL bHorz = TRUE,
                            BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                            BOOL bGrayDisabledButtons = TRUE);
    // The button's size on a toolbar whose plain buttons are sizeDefault.
    virtual CSize CalcButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    // Whether the user may drag, move or copy the button while customising.
    virtual BOOL IsCustomizableCommand() const { return !IsSeparator(); }
    // Whether the button has a place on an upright (one-column) toolbar. Labels (text buttons
    // that take no part in customisation) have none there; they keep their data until the bar
    // is a row again. A command the user shows as text keeps its place.
    virtual BOOL IsShownInColumn() const
    {
        return IsSeparator() || IsCustomizableCommand() || (m_bImage && m_iImage >= 0);
    }
    // Whether the user may choose to show the image, the text or both.
    virtual BOOL CanChooseImageOrText() const { return !IsSeparator(); }
    // The image of the button, or of its command in the command manager, when there is one,
    // and the text only without an image; lpszText (when not empty) becomes the text.
    void SetDefaultLook(LPCSTR lpszText);

    // --- Child controls of buttons that have them
    // The button is now on pWndParent's toolbar (nullptr: taken off).
    virtual void OnChangeParentWnd(CWnd* pWndParent) { m_pWndParent = pWndParent; }
    // The button's rectangle changed.
    virtual void OnMove() {}
    // The layout shows the button, or leaves it out (its controls hide, keeping their data).
    virtual void OnShow(BOOL) {}
    virtual HWND GetHwnd() const { return nullptr; }

protected:
    // Text and image in the colours of the given state.
    void DrawFace(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL bDisabled, BOOL bPressedLook,
                  BOOL bGrayDisabledButtons, UINT nTextFormat);
    static CSize TextExtent(CDC* pDC, const CString& strText, UINT nFormat);

    int m_iImage = -1;
    CRect m_rect;
    bool m_bOverflowed = false;
    CWnd* m_pWndParent = nullptr;
};
