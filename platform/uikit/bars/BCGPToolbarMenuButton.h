// CBCGPToolbarMenuButton: a button that opens a popup menu, as the items of the menu bar.
// The popup belongs to the bar that shows it; the button only refers to it.
#pragma once

#include "uikit/bars/BCGPToolbarButton.h"

class CBCGPToolbarMenuButton : public CBCGPToolbarButton
{
    DECLARE_SERIAL(CBCGPToolbarMenuButton)

public:
    CBCGPToolbarMenuButton() = default;
    // uiID: the command of an item without popup (0 for a popup).
    CBCGPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCSTR lpszText = nullptr, BOOL bUserButton = FALSE);

    HMENU GetPopupMenu() const { return m_hMenu; }
    // The upper-case mnemonic of the text ("文件(&F)" gives 'F'), or 0.
    char GetMnemonic() const { return MnemonicOf(m_strText); }
    static char MnemonicOf(const CString& strText);

    void CopyFrom(const CBCGPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    CSize CalcButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // The menu bar's items stay where the menu puts them.
    BOOL IsCustomizableCommand() const override { return FALSE; }
    // Menu items stack up on an upright menu bar.
    BOOL IsShownInColumn() const override { return TRUE; }

protected:
    HMENU m_hMenu = nullptr;
};
