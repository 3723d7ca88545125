/*
 * A toolbar button holding a menu handle that shows only text. Its size comes from the text, it is
 * filled in the bar look, and its mnemonics are underlined only while the toolbar shows keyboard
 * cues. MnemonicOf finds the access letter of a menu text.
 */
#include "uikit/bars/BCGPToolbarMenuButton.h"

#include "uikit/theme/BCGPBarLook.h"
#include "uikit/bars/BCGPToolBar.h"

IMPLEMENT_SERIAL(CBCGPToolbarMenuButton, CBCGPToolbarButton, 1)

CBCGPToolbarMenuButton::CBCGPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCSTR lpszText,
                                               BOOL bUserButton)
    : CBCGPToolbarButton(uiID, iImage, lpszText, bUserButton), m_hMenu(hMenu)
{
    m_bText = TRUE;
    m_bImage = FALSE;
}

// Skips each double-byte pair whole, so a trail byte is never taken for '&'. "&&" is a literal
// ampersand. The first single '&' gives the following character, upper-cased, or 0 when that
// character is not ASCII or the '&' ends the text. For example, "打开(&f)" gives 'F', and "A&&B"
// gives 0.
char CBCGPToolbarMenuButton::MnemonicOf(const CString& strText)
{
    LPCSTR p = strText.GetString();
    while (*p) {
        if (::IsDBCSLeadByte(BYTE(*p)) && p[1]) {
            p += 2;
            continue;
        }
        if (*p == '&') {
            if (p[1] == '&') {
                p += 2;
                continue;
            }
            char ch = p[1];
            if (ch >= 'a' && ch <= 'z')
                ch = char(ch - 'a' + 'A');
            return BYTE(ch) < 0x80 ? ch : 0;
        }
        ++p;
    }
    return 0;
}

void CBCGPToolbarMenuButton::CopyFrom(const CBCGPToolbarButton& src)
{
    CBCGPToolbarButton::CopyFrom(src);
    // Only the handle value is copied, so both buttons then refer to the same menu.
    if (src.IsKindOf(RUNTIME_CLASS(CBCGPToolbarMenuButton)))
        m_hMenu = static_cast<const CBCGPToolbarMenuButton&>(src).m_hMenu;
}

CSize CBCGPToolbarMenuButton::CalcButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL)
{
    // For example, text 60×16 gives 74×24 when the default height is at most 24.
    CSize sizeText = TextExtent(pDC, m_strText, 0);
    return CSize(sizeText.cx + 14, sizeText.cy + 8 > sizeDefault.cy ? sizeText.cy + 8 : sizeDefault.cy);
}

void CBCGPToolbarMenuButton::DrawButton(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons)
{
    // While customising, the button is drawn as enabled.
    const BOOL bDisabled = IsDisabled() && !bCustomizeMode;
    const BOOL bPressed = (m_nStyle & TBBS_PRESSED) != 0;
    CBCGPBarLook::ButtonState state = CBCGPBarLook::Normal;
    // Pressed takes precedence over hot, and a disabled button stays Normal.
    if (!bDisabled && bPressed)
        state = CBCGPBarLook::Pressed;
    else if (!bDisabled && bHighlight)
        state = CBCGPBarLook::Hot;
    if (bDrawBorder)
        CBCGPBarLook::FillButton(pDC, rect, state);
    // Mnemonics are underlined while the bar is worked from the keyboard.
    CBCGPToolBar* pBar = DYNAMIC_DOWNCAST(CBCGPToolBar, m_pWndParent);
    const BOOL bCues = pBar && pBar->IsShowingKeyboardCues();
    DrawFace(pDC, rect, pImages, bDisabled, state == CBCGPBarLook::Pressed, bGrayDisabledButtons,
             bCues ? 0 : DT_HIDEPREFIX);
}
