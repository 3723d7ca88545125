/*
 * Draws toolbar, menu bar and status bar parts with plain GDI fills and lines. The colours come
 * from the visual manager's current palette, which is read again on every call, so a palette
 * change shows on the next paint. Button states map to a fill colour and a border colour, and
 * checked states blend face toward the pressed colour. CBCGPMemDC buffers painting: its
 * constructor makes a bitmap and moves the viewport so callers draw in target coordinates, and its
 * destructor copies the bitmap back to the target.
 */
#include "uikit/theme/BCGPBarLook.h"

#include "uikit/core/BarStyles.h"

COLORREF CBCGPBarLook::Blend(COLORREF clrFrom, COLORREF clrTo, int nPercentTo)
{
    // Linear mix per channel with truncating integer division, for nPercentTo from 0 to 100. For
    // example, 0 and 200 at 25% give (0*75+200*25)/100 = 50.
    auto mix = [nPercentTo](int a, int b) { return (a * (100 - nPercentTo) + b * nPercentTo) / 100; };
    return RGB(mix(GetRValue(clrFrom), GetRValue(clrTo)), mix(GetGValue(clrFrom), GetGValue(clrTo)),
               mix(GetBValue(clrFrom), GetBValue(clrTo)));
}

void CBCGPBarLook::FillBar(CDC* pDC, const CRect& rect)
{
    CBCGPVisualManager::GetInstance()->OnFillBarBackground(pDC, rect);
}

void CBCGPBarLook::FillButton(CDC* pDC, const CRect& rect, ButtonState state)
{
    const CBCGPVisualManager::Palette& p = Palette();
    COLORREF clrFill, clrBorder;
    // Normal, and any state not listed, returns before drawing, which leaves the bar background
    // showing. Checked tints face 25% toward the pressed colour and CheckedHot tints it 45%.
    switch (state) {
    case Hot:
        clrFill = p.clrButtonHot;
        clrBorder = p.clrBorder;
        break;
    case Pressed:
        clrFill = clrBorder = p.clrButtonPressed;
        break;
    case Checked:
        clrFill = Blend(p.clrFace, p.clrButtonPressed, 25);
        clrBorder = p.clrButtonPressed;
        break;
    case CheckedHot:
        clrFill = Blend(p.clrFace, p.clrButtonPressed, 45);
        clrBorder = p.clrButtonPressed;
        break;
    default:
        return;
    }
    pDC->FillSolidRect(rect, clrFill);
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
}

COLORREF CBCGPBarLook::TextColor(BOOL bDisabled, BOOL bPressedLook)
{
    const CBCGPVisualManager::Palette& p = Palette();
    // When disabled, the gripper colour is used whatever bPressedLook says.
    if (bDisabled)
        return p.clrGripper;
    return bPressedLook ? p.clrGlyphPressed : p.clrGlyph;
}

void CBCGPBarLook::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    COLORREF clr = Palette().clrGripper;
    CPoint c = rect.CenterPoint();
    // A 1-pixel line through the centre, inset 3 pixels at each end. A height of 22 gives a
    // 16-pixel line.
    if (bHorz)
        pDC->FillSolidRect(c.x, rect.top + 3, 1, rect.Height() - 6, clr);
    else
        pDC->FillSolidRect(rect.left + 3, c.y, rect.Width() - 6, 1, clr);
}

void CBCGPBarLook::DrawGripper(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    COLORREF clr = Palette().clrGripper;
    CPoint c = rect.CenterPoint();
    // A column (or row) of dot pairs.
    if (bHorz) {
        // Pairs of dots start 3 pixels in and repeat every 4 pixels, with the second dot offset 3
        // across and 2 along. With top 0 and bottom 20, y runs 3, 7, 11 and 15, giving 4 pairs.
        for (int y = rect.top + 3; y + 1 < rect.bottom - 2; y += 4) {
            pDC->FillSolidRect(c.x - 2, y, 2, 2, clr);
            pDC->FillSolidRect(c.x + 1, y + 2, 2, 2, clr);
        }
    } else {
        for (int x = rect.left + 3; x + 1 < rect.right - 2; x += 4) {
            pDC->FillSolidRect(x, c.y - 2, 2, 2, clr);
            pDC->FillSolidRect(x + 2, c.y + 1, 2, 2, clr);
        }
    }
}

void CBCGPBarLook::DrawBarBorder(CDC* pDC, const CRect& rect, DWORD dwBarStyle)
{
    COLORREF clr = Palette().clrBorder;
    // Each flag draws a 1-pixel line just inside its edge, and flags can be combined.
    if (dwBarStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clr);
    if (dwBarStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clr);
    if (dwBarStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clr);
    if (dwBarStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clr);
}

void CBCGPBarLook::DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    COLORREF clr = Palette().clrGlyph;
    // A horizontal bar gets an I-beam centred on rect.left: a 2-pixel stem with 6-pixel caps at
    // the top and bottom. A vertical bar gets a 2-pixel line across its top edge.
    if (bHorz) {
        pDC->FillSolidRect(rect.left - 1, rect.top, 2, rect.Height(), clr);
        pDC->FillSolidRect(rect.left - 3, rect.top, 6, 2, clr);
        pDC->FillSolidRect(rect.left - 3, rect.bottom - 2, 6, 2, clr);
    } else {
        pDC->FillSolidRect(rect.left, rect.top - 1, rect.Width(), 2, clr);
    }
}

void CBCGPBarLook::DrawChevron(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CPoint c = rect.CenterPoint();
    // A 7-pixel bar 4 pixels above the centre, then a downward triangle whose 4 rows are 7, 5, 3
    // and 1 pixels wide, each one shifted a pixel right.
    pDC->FillSolidRect(c.x - 3, c.y - 4, 7, 1, clr);
    for (int i = 0; i < 4; ++i)
        pDC->FillSolidRect(c.x - 3 + i, c.y - 1 + i, 7 - 2 * i, 1, clr);
}

void CBCGPBarLook::DrawStatusPane(CDC* pDC, const CRect& rect, LPCSTR lpszText, BOOL bBorder)
{
    const CBCGPVisualManager::Palette& p = Palette();
    if (bBorder)
        pDC->Draw3dRect(rect, p.clrBorder, p.clrBorder);
    // Null or empty text stops here, after the optional border.
    if (!lpszText || !*lpszText)
        return;
    CBCGPSelectGuard font(pDC, GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(p.clrGlyph);
    CRect rectText = rect;
    rectText.DeflateRect(4, 0);
    pDC->DrawText(lpszText, -1, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CBCGPBarLook::DrawSizeGrip(CDC* pDC, const CRect& rect)
{
    // A triangle of dots in the bottom-right corner.
    COLORREF clr = Palette().clrGripper;
    // i steps left and j steps up, and j+i<3 gives 3+2+1 = 6 dots of 2x2, spaced 4 pixels apart.
    // The corner dot sits at right-4, bottom-4.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j + i < 3; ++j)
            pDC->FillSolidRect(rect.right - 4 - 4 * i, rect.bottom - 4 - 4 * j, 2, 2, clr);
    }
}

CBCGPMemDC::CBCGPMemDC(CDC* pTarget, const CRect& rect) : m_pTarget(pTarget), m_rect(rect)
{
    if (CreateCompatibleDC(pTarget)) {
        // The bitmap is at least 1x1, so an empty rect still gets one. The viewport shift maps
        // rect.left,rect.top to the bitmap's 0,0.
        m_hbm = ::CreateCompatibleBitmap(pTarget->GetSafeHdc(), rect.Width() > 0 ? rect.Width() : 1,
                                         rect.Height() > 0 ? rect.Height() : 1);
        m_hOld = SelectObject(m_hbm);
        SetViewportOrg(-rect.left, -rect.top);
    }
}

CBCGPMemDC::~CBCGPMemDC()
{
    // m_hbm stays null when the DC could not be created, and then nothing is copied.
    if (!m_hbm)
        return;
    // The viewport is reset so that source 0,0 reads the bitmap's origin. The old bitmap goes back
    // in before the delete, because GDI will not delete a bitmap still selected into a DC.
    SetViewportOrg(0, 0);
    m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, 0, 0, SRCCOPY);
    SelectObject(m_hOld);
    ::DeleteObject(m_hbm);
}
