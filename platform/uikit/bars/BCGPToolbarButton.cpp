/*
 * A toolbar button with a command id, style bits, text, an image index and flags for showing the
 * image and the text. CalcButtonSize sizes it from those flags and the font. DrawButton picks a
 * look state, fills the background, then calls DrawFace to draw the image from a shared
 * CBCGPToolBarImageSet and the text. CopyFrom and Serialize move the same set of fields and drop
 * the pressed bit, so a copied or reloaded button never starts out pressed. CreateCopy creates an
 * object of the source's own run-time class before copying into it.
 */
#include "uikit/bars/BCGPToolbarButton.h"

#include "uikit/theme/BCGPBarLook.h"
#include "uikit/core/BCGPCommandManager.h"
#include "uikit/bars/BCGPToolBarImageSet.h"

IMPLEMENT_SERIAL(CBCGPToolbarButton, CObject, 1)

namespace {

// Style bits that describe the moment, not the button.
const UINT kTransientStyles = TBBS_PRESSED;

} // namespace

CBCGPToolbarButton::CBCGPToolbarButton(UINT uiID, int iImage, LPCSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : m_nID(uiID), m_strText(lpszText), m_bUserButton(bUserButton), m_bLocked(bLocked)
{
    SetImage(iImage);
}

// Creating from the run-time class keeps the derived button type. A class that is not a button
// gives nullptr.
CBCGPToolbarButton* CBCGPToolbarButton::CreateCopy(const CBCGPToolbarButton& src)
{
    CObject* pObject = src.GetRuntimeClass()->CreateObject();
    CBCGPToolbarButton* pButton = DYNAMIC_DOWNCAST(CBCGPToolbarButton, pObject);
    if (!pButton) {
        delete pObject;
        return nullptr;
    }
    pButton->CopyFrom(src);
    return pButton;
}

void CBCGPToolbarButton::SetRect(const CRect& rect)
{
    m_rect = rect;
    OnMove();
}

void CBCGPToolbarButton::SetDefaultLook(LPCSTR lpszText)
{
    // Takes the command's image when the button has none. Text is shown only if no image could be
    // found, so a command without an image ends up text-only.
    if (m_iImage < 0 && m_nID)
        SetImage(CMD_MGR.GetCmdImage(m_nID, FALSE));
    // A null or empty string keeps the current text.
    if (lpszText && *lpszText)
        m_strText = lpszText;
    m_bImage = TRUE;
    m_bText = m_iImage < 0;
}

void CBCGPToolbarButton::CopyFrom(const CBCGPToolbarButton& src)
{
    m_nID = src.m_nID;
    // Pressed describes the moment of the click, not the button, so it is removed from the copied
    // style.
    m_nStyle = src.m_nStyle & ~kTransientStyles;
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bUserButton = src.m_bUserButton;
    m_bLocked = src.m_bLocked;
    m_iImage = src.m_iImage;
}

void CBCGPToolbarButton::Serialize(CBCGPButtonArchive& ar)
{
    // Reading must follow the same field order as writing, or every later field of the archive
    // shifts.
    if (ar.IsStoring()) {
        ar.WriteUInt(m_nID);
        ar.WriteUInt(m_nStyle & ~kTransientStyles);
        ar.WriteString(m_strText);
        ar.WriteUInt(m_bText ? 1 : 0);
        ar.WriteUInt(m_bImage ? 1 : 0);
        ar.WriteUInt(m_bUserButton ? 1 : 0);
        ar.WriteInt(m_iImage);
    } else {
        m_nID = ar.ReadUInt();
        m_nStyle = ar.ReadUInt() & ~kTransientStyles;
        m_strText = ar.ReadString();
        m_bText = ar.ReadUInt() != 0;
        m_bImage = ar.ReadUInt() != 0;
        m_bUserButton = ar.ReadUInt() != 0;
        SetImage(ar.ReadInt());
    }
}

CSize CBCGPToolbarButton::TextExtent(CDC* pDC, const CString& strText, UINT nFormat)
{
    CBCGPSelectGuard font(pDC, CBCGPBarLook::GetFont());
    CRect rect(0, 0, 0, 0);
    // An empty string is measured as a single space to get the line height, and the width is then
    // set to 0.
    LPCSTR psz = strText.IsEmpty() ? " " : strText.GetString();
    pDC->DrawText(psz, -1, rect, nFormat | DT_SINGLELINE | DT_CALCRECT);
    if (strText.IsEmpty())
        rect.right = 0;
    return rect.Size();
}

CSize CBCGPToolbarButton::CalcButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // A separator takes 8 pixels along the bar and the full default size across it.
    if (IsSeparator())
        return bHorz ? CSize(8, sizeDefault.cy) : CSize(sizeDefault.cx, 8);
    const BOOL bImage = m_bImage && m_iImage >= 0;
    // Without text the default size is used, even when the button shows no image.
    if (!m_bText)
        return sizeDefault;
    CSize sizeText = TextExtent(pDC, m_strText, DT_NOPREFIX);
    CSize size = sizeDefault;
    // With a default of 23 x 22 and text measuring 40 x 16, image and text gives 23 + 40 + 4 = 67
    // wide, and text alone gives 40 + 8 = 48. The height stays 22 because 16 + 6 is not greater
    // than 22.
    if (bImage)
        size.cx += sizeText.cx + (sizeText.cx ? 4 : 0);
    else
        size.cx = sizeText.cx + 8;
    if (sizeText.cy + 6 > size.cy)
        size.cy = sizeText.cy + 6;
    return size;
}

void CBCGPToolbarButton::DrawButton(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    if (IsSeparator())
        return;
    // In customise mode disabled buttons are drawn as enabled.
    const BOOL bDisabled = IsDisabled() && !bCustomizeMode;
    const BOOL bChecked = (m_nStyle & TBBS_CHECKED) != 0;
    const BOOL bPressed = (m_nStyle & TBBS_PRESSED) != 0;
    CBCGPBarLook::ButtonState state = CBCGPBarLook::Normal;
    if (!bDisabled) {
        // Pressed is shown only while the button is also highlighted, so moving off a held button
        // shows its normal or checked look.
        if (bPressed && bHighlight)
            state = CBCGPBarLook::Pressed;
        else if (bChecked)
            state = bHighlight ? CBCGPBarLook::CheckedHot : CBCGPBarLook::Checked;
        else if (bHighlight)
            state = CBCGPBarLook::Hot;
    } else if (bChecked) {
        state = CBCGPBarLook::Checked;
    }
    if (bDrawBorder)
        CBCGPBarLook::FillButton(pDC, rect, state);
    DrawFace(pDC, rect, pImages, bDisabled, state == CBCGPBarLook::Pressed, bGrayDisabledButtons, DT_NOPREFIX);
}

void CBCGPToolbarButton::DrawFace(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL bDisabled,
                                  BOOL bPressedLook, BOOL bGrayDisabledButtons, UINT nTextFormat)
{
    const BOOL bImage = m_bImage && m_iImage >= 0 && pImages;
    const BOOL bText = m_bText && !m_strText.IsEmpty();
    int xText = rect.left + 4;
    if (bImage) {
        CSize sizeImage = pImages->GetImageSize();
        // The image is centred when there is no text; otherwise it sits 4 pixels from the left and
        // the text follows 4 pixels after it.
        int x = bText ? rect.left + 4 : rect.left + (rect.Width() - sizeImage.cx) / 2;
        int y = rect.top + (rect.Height() - sizeImage.cy) / 2;
        // A disabled image is dimmed by blending it at 90 out of 255.
        BYTE alpha = (bDisabled && bGrayDisabledButtons) ? 90 : 255;
        pImages->Draw(pDC, x, y, m_iImage, alpha);
        xText = x + sizeImage.cx + 4;
    }
    if (!bText)
        return;
    CBCGPSelectGuard font(pDC, CBCGPBarLook::GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(CBCGPBarLook::TextColor(bDisabled, bPressedLook));
    CRect rectText(xText, rect.top, rect.right, rect.bottom);
    // Without an image the text is centred horizontally in the button.
    if (!bImage)
        rectText.left = rect.left + (rect.Width() - TextExtent(pDC, m_strText, nTextFormat).cx) / 2;
    pDC->DrawText(m_strText, -1, rectText, DT_SINGLELINE | DT_VCENTER | nTextFormat);
}
