// CBCGPPropList's painting: background, rows, command links and the description area.
#include "uikit/propgrid/BCGPPropList.h"

#include "uikit/propgrid/BCGPPropListInternal.h"
#include "uikit/theme/BCGPGlobalColors.h"

#include <algorithm>
#include <cstring>

using namespace BCGPPropListInternal;

// Returns TRUE without erasing because OnDraw fills the whole client area itself, so nothing is
// painted between the erase and the paint.
BOOL CBCGPPropList::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBCGPPropList::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.IsRectEmpty())
        return;
    // Drawn off screen, then copied in one go.
    CDC dcMem;
    CBitmap bmp;
    // If either the memory DC or the bitmap cannot be created, it draws straight onto the paint
    // DC, unbuffered.
    if (!dcMem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(dc, rectClient.Width(), rectClient.Height())) {
        OnDraw(&dc);
        return;
    }
    // OnDraw draws into the client-sized bitmap while it is selected into the memory DC.
    CSelectGuard guard(&dcMem, bmp);
    OnDraw(&dcMem);
    // Copies from 0,0 because OnDraw works in client coordinates, whose top-left corner is 0,0.
    dc.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
}

// Handles print-client requests, where wParam carries the target HDC. The CDC is detached before
// it goes out of scope so that its destructor does not delete a DC owned by the caller.
LRESULT CBCGPPropList::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    OnDraw(&dc);
    dc.Detach();
    return 0;
}

void CBCGPPropList::OnDraw(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    const CBCGPVisualManager::Palette& palette = ThemePalette();
    // The face colour fills everything first, so any part whose rect is empty shows as plain face.
    // Transparent mode keeps text from painting its own background over these fills.
    pDC->FillSolidRect(rectClient, palette.clrFace);
    CSelectGuard guardFont(pDC, GetListFont());
    pDC->SetBkMode(TRANSPARENT);
    DrawList(pDC);
    DrawCommands(pDC);
    DrawDescription(pDC);
}

void CBCGPPropList::DrawList(CDC* pDC)
{
    if (m_rectList.IsRectEmpty())
        return;
    const CBCGPVisualManager::Palette& palette = ThemePalette();
    // The clip keeps rows that are partly past the list's edge from spilling into the commands or
    // description area, and RestoreDC removes it again.
    int nSaved = pDC->SaveDC();
    ::IntersectClipRect(*pDC, m_rectList.left, m_rectList.top, m_rectList.right, m_rectList.bottom);
    pDC->FillSolidRect(m_rectList, GetBkColor());
    // In the VS.NET look, a face-coloured strip one row height wide runs down the left edge. Group
    // rows in that look fill their whole rect with face as well.
    if (m_bVSDotNetLook)
        pDC->FillSolidRect(m_rectList.left, m_rectList.top, m_nRowHeight, m_rectList.Height(), palette.clrFace);
    // Rows with an empty m_Rect are skipped.
    for (CBCGPProp* p : m_rows)
        if (!p->m_Rect.IsRectEmpty())
            DrawRow(pDC, p);
    pDC->RestoreDC(nSaved);
}

void CBCGPPropList::DrawRow(CDC* pDC, CBCGPProp* pProp)
{
    const CBCGPVisualManager::Palette& palette = ThemePalette();
    const CRect rect = pProp->m_Rect;
    const COLORREF clrLine = palette.clrFace;
    HWND hFocus = ::GetFocus();
    // Focus counts the list itself or any child window except the search box. A selected row
    // therefore shows the highlight while an in-place editor has focus, but not while the user
    // types in the search box.
    BOOL bFocused = hFocus && (hFocus == m_hWnd || (::IsChild(m_hWnd, hFocus) && hFocus != m_wndSearch.GetSafeHwnd()));
    BOOL bSelected = pProp == m_pSel;

    if (pProp->IsGroup()) {
        CRect rectFill = rect;
        if (m_bVSDotNetLook)
            pDC->FillSolidRect(rectFill, palette.clrFace);
    }

    // Expand box
    CRect rectBox = pProp->GetExpandBoxRect();
    if (!rectBox.IsRectEmpty()) {
        CPoint c = rectBox.CenterPoint();
        // A 9x9 square around the box's centre: a centre of (10,10) gives 6..15 on each axis, with
        // right and bottom exclusive.
        CRect rectSquare(c.x - 4, c.y - 4, c.x + 5, c.y + 5);
        pDC->FillSolidRect(rectSquare, GetBkColor());
        pDC->Draw3dRect(rectSquare, BCGPGetBarShadowColor(), BCGPGetBarShadowColor());
        // A 5-pixel horizontal bar is always drawn. Collapsed rows also get a 5-pixel vertical bar
        // through the same centre, which turns the minus into a plus.
        pDC->FillSolidRect(c.x - 2, c.y, 5, 1, GetTextColor());
        if (!pProp->IsExpanded())
            pDC->FillSolidRect(c.x, c.y - 2, 1, 5, GetTextColor());
    }

    // Name
    CRect rectName = pProp->GetNameRect();
    COLORREF clrText = pProp->IsEnabled() ? GetTextColor() : ::GetSysColor(COLOR_GRAYTEXT);
    if (bSelected) {
        CRect rectSel = rectName;
        // For groups that are not value lists, the highlight covers only the bold name plus 8
        // pixels, clamped to the name rect. A 60-pixel name in a 200-pixel rect highlights 68
        // pixels.
        if (pProp->IsGroup() && !pProp->IsValueList()) {
            CSelectGuard guard(pDC, m_fontBold);
            int cxName = pDC->GetTextExtent(pProp->GetName(), int(std::strlen(pProp->GetName()))).cx;
            rectSel.right = std::min(rectSel.left + cxName + 8, rectSel.right);
        }
        pDC->FillSolidRect(rectSel, bFocused ? ::GetSysColor(COLOR_HIGHLIGHT) : palette.clrFace);
        // The text colour is picked after the fill so it matches it: highlight text on the focused
        // highlight, otherwise grey for disabled rows or the tab text colour on face.
        if (bFocused)
            clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        else if (!pProp->IsEnabled())
            clrText = ::GetSysColor(COLOR_GRAYTEXT);
        else
            clrText = palette.clrTabText;
    }
    pDC->SetTextColor(clrText);
    {
        HGDIOBJ hFont = pProp->IsGroup() ? static_cast<HGDIOBJ>(m_fontBold) : static_cast<HGDIOBJ>(GetListFont());
        CSelectGuard guard(pDC, hFont);
        pProp->OnDrawName(pDC, rectName);
    }

    // Divider and value
    CRect rectValue = pProp->GetValueRect();
    if (!rectValue.IsRectEmpty()) {
        // The divider sits m_nLeftColumnWidth pixels from the list's left edge and is drawn only
        // for rows that have a value rect.
        int x = m_rectList.left + m_nLeftColumnWidth;
        DrawLine(pDC, x, rect.top, x, rect.bottom, clrLine);
        // While an in-place window exists it shows the value itself, so only a browse button is
        // drawn beside it.
        if (!pProp->m_pWndInPlace) {
            // Only the selected row gets a button. The value text stops at the button's left edge
            // so it does not run underneath it.
            CRect rectButton = bSelected ? pProp->GetButtonRect() : CRect();
            CRect rectText = rectValue;
            if (!rectButton.IsRectEmpty())
                rectText.right = rectButton.left;
            pDC->SetTextColor(pProp->IsEnabled() ? GetTextColor() : ::GetSysColor(COLOR_GRAYTEXT));
            CSelectGuard guard(pDC, IsValueBold(pProp) ? static_cast<HGDIOBJ>(m_fontBold)
                                                       : static_cast<HGDIOBJ>(GetListFont()));
            // This clip keeps a long value inside its column, and RestoreDC lifts it before the
            // button is drawn.
            int nSaved = pDC->SaveDC();
            ::IntersectClipRect(*pDC, rectText.left, rectText.top, rectText.right, rectText.bottom);
            pProp->OnDrawValue(pDC, rectText);
            pDC->RestoreDC(nSaved);
            if (!rectButton.IsRectEmpty())
                pProp->OnDrawButton(pDC, rectButton);
        } else if (pProp->GetButtonKind() == CBCGPProp::BrowseButton) {
            pProp->OnDrawButton(pDC, pProp->GetButtonRect());
        }
    }

    // Grid line under the row
    if (!pProp->IsGroup() || !m_bVSDotNetLook)
        DrawLine(pDC, m_bVSDotNetLook ? rect.left + m_nRowHeight : rect.left, rect.bottom - 1, rect.right,
                 rect.bottom - 1, clrLine);
}

void CBCGPPropList::DrawCommands(CDC* pDC)
{
    if (m_rectCommands.IsRectEmpty())
        return;
    pDC->FillSolidRect(m_rectCommands, GetBkColor());
    DrawLine(pDC, m_rectCommands.left, m_rectCommands.top, m_rectCommands.right, m_rectCommands.top,
             BCGPGetBarShadowColor());
    CSelectGuard guard(pDC, m_fontUnderline);
    pDC->SetTextColor(kLinkColor);
    // m_rectsCommands is read at the same index as m_lstCommands, so it needs at least as many
    // entries. A command whose rect is empty is not drawn.
    for (size_t i = 0; i < m_lstCommands.size(); ++i) {
        CRect rect = m_rectsCommands[i];
        if (!rect.IsRectEmpty())
            pDC->DrawText(m_lstCommands[i], -1, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void CBCGPPropList::DrawDescription(CDC* pDC)
{
    if (m_rectDescr.IsRectEmpty())
        return;
    const CBCGPVisualManager::Palette& palette = ThemePalette();
    pDC->FillSolidRect(m_rectDescr, palette.clrFace);
    DrawLine(pDC, m_rectDescr.left, m_rectDescr.top, m_rectDescr.right, m_rectDescr.top, BCGPGetBarShadowColor());
    // With no selection, only the face and the top line are drawn.
    if (!m_pSel)
        return;
    CRect rect = m_rectDescr;
    // Inside a 4-pixel margin, the bold name takes one text height and ends in an ellipsis. The
    // description starts 2 pixels below it and wraps word by word.
    rect.DeflateRect(4, 4);
    pDC->SetTextColor(palette.clrTabText);
    {
        CSelectGuard guard(pDC, m_fontBold);
        CRect rectName(rect.left, rect.top, rect.right, rect.top + m_nTextHeight);
        pDC->DrawText(m_pSel->GetName(), -1, rectName, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    rect.top += m_nTextHeight + 2;
    pDC->DrawText(m_pSel->GetDescription(), -1, rect, DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
}
