/*
 * Draws a dialog in the visual manager's colours once EnableVisualManagerStyle turns this on.
 * OnEraseBkgnd fills the client area, and the WM_CTLCOLOR* handlers choose text colour, background
 * colour and brush for each control. With the non-client option, DrawNcArea repaints the border
 * and caption after every system paint of them. Palette and brushes are fetched from the shared
 * manager at each call, so a change of manager shows at the next repaint.
 */
#include "uikit/controls/BCGPDialog.h"

#include "uikit/theme/BCGPCaptionButton.h"
#include "uikit/theme/BCGPVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBCGPDialog, CDialog)

BEGIN_MESSAGE_MAP(CBCGPDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_CTLCOLORDLG, &CBCGPDialog::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLORSTATIC, &CBCGPDialog::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLORBTN, &CBCGPDialog::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLOREDIT, &CBCGPDialog::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLORLISTBOX, &CBCGPDialog::OnCtlColor)
    ON_MESSAGE(WM_NCPAINT, &CBCGPDialog::OnNcPaint)
    ON_MESSAGE(WM_NCACTIVATE, &CBCGPDialog::OnNcActivate)
    ON_MESSAGE(WM_SETTEXT, &CBCGPDialog::OnRepaintCaptionAfterDefault)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CBCGPDialog::OnRepaintCaptionAfterDefault)
END_MESSAGE_MAP()

CBCGPDialog::CBCGPDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd)
{
}

void CBCGPDialog::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea, const CList<UINT, UINT>* plstNonSubclassedItems)
{
    // Both flags are stored as given; IsVisualManagerNCArea needs both, so bNCArea alone draws
    // nothing.
    m_bVisualManagerStyle = bEnable;
    m_bVisualManagerNCArea = bNCArea;
    // The new list replaces any earlier one, and a null list leaves none.
    m_nonSubclassedItems.clear();
    if (plstNonSubclassedItems) {
        for (POSITION pos = plstNonSubclassedItems->GetHeadPosition(); pos;)
            m_nonSubclassedItems.push_back(plstNonSubclassedItems->GetNext(pos));
    }
    // A live dialog is repainted at once, frame and children included.
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

COLORREF CBCGPDialog::GetTextColor()
{
    // Bars and dialogs share the face colour; bars draw their texts in the glyph colour.
    return CBCGPVisualManager::GetInstance()->GetPalette().clrGlyph;
}

BOOL CBCGPDialog::IsExcluded(HWND hCtrl) const
{
    // A null handle and the dialog itself are never excluded; WM_CTLCOLORDLG passes the dialog's
    // own handle.
    if (!hCtrl || hCtrl == m_hWnd)
        return FALSE;
    // Matched by control id, so every control sharing a listed id keeps the system colours.
    const UINT nID = UINT(::GetDlgCtrlID(hCtrl));
    return std::find(m_nonSubclassedItems.begin(), m_nonSubclassedItems.end(), nID) != m_nonSubclassedItems.end();
}

BOOL CBCGPDialog::OnEraseBkgnd(CDC* pDC)
{
    if (!m_bVisualManagerStyle)
        return CDialog::OnEraseBkgnd(pDC);
    if (!pDC->GetSafeHdc())
        return FALSE;
    CRect rect;
    GetClientRect(&rect);
    pDC->FillRect(rect, CBCGPVisualManager::GetInstance()->GetFrameBackgroundBrush());
    return TRUE;
}

HBRUSH CBCGPDialog::ThemedCtlColor(HDC hDC, HWND hCtrl)
{
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    const CBCGPVisualManager::Palette& palette = pManager->GetPalette();
    char szClass[32] = "";
    // For a null handle the name stays empty and matches none of the classes below, so the face
    // colours apply.
    if (hCtrl)
        ::GetClassNameA(hCtrl, szClass, sizeof szClass);
    // A disabled or read-only edit reports itself with WM_CTLCOLORSTATIC and is drawn like a
    // static; a combo box's drop-down list reaches the parent as a "ComboLBox".
    const bool bEdit = ::lstrcmpiA(szClass, "Edit") == 0 && ::IsWindowEnabled(hCtrl) &&
                       !(::GetWindowLongPtrA(hCtrl, GWL_STYLE) & ES_READONLY);
    if (bEdit || ::lstrcmpiA(szClass, "ListBox") == 0 || ::lstrcmpiA(szClass, "ComboLBox") == 0) {
        ::SetTextColor(hDC, palette.clrEditText);
        ::SetBkColor(hDC, palette.clrEditBack);
        return pManager->GetEditBackgroundBrush();
    }
    ::SetTextColor(hDC, GetTextColor());
    ::SetBkColor(hDC, palette.clrFace);
    return pManager->GetFrameBackgroundBrush();
}

LRESULT CBCGPDialog::OnCtlColor(WPARAM wParam, LPARAM lParam)
{
    HWND hCtrl = reinterpret_cast<HWND>(lParam);
    // When styling is off, or the control is excluded, the default handling gives the system
    // colours.
    if (!m_bVisualManagerStyle || IsExcluded(hCtrl))
        return Default();
    return reinterpret_cast<LRESULT>(ThemedCtlColor(reinterpret_cast<HDC>(wParam), hCtrl));
}

LRESULT CBCGPDialog::OnNcPaint(WPARAM, LPARAM)
{
    // The system paints its frame first and ours goes over it; its result is returned unchanged.
    LRESULT lResult = Default();
    if (IsVisualManagerNCArea())
        DrawNcArea();
    return lResult;
}

LRESULT CBCGPDialog::OnNcActivate(WPARAM wParam, LPARAM)
{
    // Stored before Default so that DrawNcArea paints the caption in the new active state.
    m_bActive = wParam != 0;
    LRESULT lResult = Default();
    if (IsVisualManagerNCArea())
        DrawNcArea();
    return lResult;
}

LRESULT CBCGPDialog::OnRepaintCaptionAfterDefault(WPARAM, LPARAM)
{
    // The system draws its own caption for these; ours goes over it again.
    LRESULT lResult = Default();
    if (IsVisualManagerNCArea() && m_hWnd)
        DrawNcArea();
    return lResult;
}

void CBCGPDialog::DrawNcArea()
{
    const DWORD dwStyle = DWORD(GetStyle());
    // Child windows and windows without a caption have nothing here to draw.
    if (!(dwStyle & WS_CAPTION) || (dwStyle & WS_CHILD))
        return;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    // The client rectangle is moved into window coordinates, and its left offset serves as the
    // border width. A window at screen (100,100) with its client at (104,127) gives a border of 4
    // and a caption reaching y=27.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    const int nBorder = rectClient.left;
    // If the client area starts no lower than the border width, there is no caption band.
    if (rectClient.top <= nBorder)
        return;

    HDC hDC = ::GetWindowDC(m_hWnd);
    if (!hDC)
        return;
    CDC dc;
    // The client area is clipped out, so the fills below touch only the frame.
    dc.Attach(hDC);
    ::ExcludeClipRect(hDC, rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);

    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    const CBCGPVisualManager::Palette& palette = pManager->GetPalette();
    // Border: an outline in the border colour, the rest in the caption colour.
    dc.FillSolidRect(rectWindow, palette.clrCaption);
    dc.Draw3dRect(rectWindow, palette.clrBorder, palette.clrBorder);

    // The caption band lies inside the border on the left, top and right and reaches down to the
    // client top.
    CRect rectCaption(nBorder, nBorder, rectWindow.right - nBorder, rectClient.top);
    CRect rectButtons;
    // With a system menu, the close glyph takes one caption-button width at the right end; without
    // one, rectButtons stays empty and no glyph is drawn.
    if (dwStyle & WS_SYSMENU) {
        const int cx = ::GetSystemMetrics(SM_CXSIZE);
        rectButtons = CRect(rectCaption.right - cx, rectCaption.top, rectCaption.right, rectCaption.bottom);
    }
    CString title;
    GetWindowText(title);
    pManager->OnDrawCaption(&dc, rectCaption, rectButtons, title, m_bActive, FALSE);
    if (!rectButtons.IsRectEmpty())
        pManager->OnDrawCaptionGlyph(&dc, rectButtons, BCGP_GLYPH_CLOSE, palette.clrGlyph);
    // Detached before ReleaseDC, so the CDC destructor does not also try to free the window DC.
    dc.Detach();
    ::ReleaseDC(m_hWnd, hDC);
}
