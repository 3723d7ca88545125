// CBCGPColorProp: a colour entry of the property list and its colour popup.
//
// Index of this file:
// --- The popup
// --- The entry
#include "uikit/propgrid/BCGPColorProp.h"

#include "uikit/theme/BCGPGlobalColors.h"
#include "uikit/propgrid/BCGPPropList.h"
#include "uikit/theme/BCGPVisualManager.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <utility>

// Runs a colour entry of the property list and the popup colour table it opens below its value
// cell. OnClickButton creates the popup, hands its window to the list with SetPopupWnd and keeps a
// raw pointer to it. The popup is an owned tool window that never takes the activation; it
// captures the mouse so that a click outside cancels it. Choosing destroys the window first and
// only then calls OnPopupChoice. PostNcDestroy clears the entry's pointer and the list's popup
// window and deletes the popup, and the entry's destructor detaches and cancels a popup that is
// still open. The colour dialog goes through a replaceable seam.
IMPLEMENT_DYNAMIC(CBCGPColorProp, CBCGPProp)

namespace {

// Popup layout in client pixels: with 8 columns the cell area is 8 * 18 = 144 wide, and the client
// area is 144 + 2 * 4 = 152.
const int kCell = 18;
const int kMargin = 4;
const int kButtonHeight = 22;

// The kit's colour table, five rows of eight.
const COLORREF kKitColors[] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
    RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
    RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
    RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
    RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};

// A function-local static, so the seam exists on first use. It is empty until SetColorDialogSeam
// fills it, and while empty DoColorDialog calls ChooseColorA.
CBCGPColorProp::ColorDialogSeam& Seam()
{
    static CBCGPColorProp::ColorDialogSeam seam;
    return seam;
}

// Bits per pixel times planes of the screen DC, e.g. 32 * 1 = 32.
int ScreenBitsPerPixel()
{
    HDC hDC = ::GetDC(nullptr);
    int n = ::GetDeviceCaps(hDC, BITSPIXEL) * ::GetDeviceCaps(hDC, PLANES);
    ::ReleaseDC(nullptr, hDC);
    return n;
}

} // namespace

void BCGPDrawColorBox(CDC* pDC, const CRect& rect, COLORREF color, BOOL bEnabled)
{
    // A disabled box shows the button face and a gray frame instead of the colour.
    pDC->FillSolidRect(rect, bEnabled ? color : ::GetSysColor(COLOR_BTNFACE));
    COLORREF clrFrame = bEnabled ? ::GetSysColor(COLOR_WINDOWTEXT) : ::GetSysColor(COLOR_GRAYTEXT);
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

// --- The popup

CBCGPColorPopup::CBCGPColorPopup(CBCGPColorProp* pProp) : m_pProp(pProp), m_colors(pProp->GetPopupColors())
{
    // Layout runs here because Create sizes the window from the rectangles it sets.
    Layout();
}

// Stacks the automatic button (only with a label), the cells and the Other button top to bottom. A
// button that is not offered keeps an empty rectangle, which HitTest, Draw and MoveHighlight read
// as absent. Example: with 40 kit colours and the automatic button, the cells span y 30..120 and
// Other spans 124..146.
void CBCGPColorPopup::Layout()
{
    int cx = m_nColumns * kCell;
    int y = kMargin;
    if (!m_pProp->m_strAutoColor.IsEmpty()) {
        m_rectAutomatic = CRect(kMargin, y, kMargin + cx, y + kButtonHeight);
        y += kButtonHeight + kMargin;
    }
    // Rounds up: 20 palette colours give (20 + 7) / 8 = 3 rows, the last one half full.
    int nRows = (int(m_colors.size()) + m_nColumns - 1) / m_nColumns;
    m_rectCells = CRect(kMargin, y, kMargin + cx, y + nRows * kCell);
    y = m_rectCells.bottom + kMargin;
    if (!m_pProp->m_strOtherColor.IsEmpty()) {
        m_rectOther = CRect(kMargin, y, kMargin + cx, y + kButtonHeight);
        y += kButtonHeight + kMargin;
    }
}

BOOL CBCGPColorPopup::Create(CPoint ptScreen, HWND hWndOwner)
{
    int cx = m_nColumns * kCell + 2 * kMargin;
    // The height ends at the Other button when it is offered, otherwise at the cells, plus the
    // bottom margin.
    int cy = (m_rectOther.IsRectEmpty() ? m_rectCells.bottom : m_rectOther.bottom) + kMargin;
    RECT rect = {0, 0, cx, cy};
    ::AdjustWindowRectEx(&rect, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    int cxWnd = rect.right - rect.left;
    int cyWnd = rect.bottom - rect.top;
    // Kept on the screen.
    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // Clamps the window onto the primary screen; near the right edge x becomes cxScreen - cxWnd.
    int x = std::max(0, std::min(int(ptScreen.x), cxScreen - cxWnd));
    int y = std::max(0, std::min(int(ptScreen.y), cyScreen - cyWnd));
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DROPSHADOW, ::LoadCursor(nullptr, IDC_ARROW));
    // Owned by the root window, so the popup stays above the application's top-level window.
    HWND hOwner = hWndOwner ? ::GetAncestor(hWndOwner, GA_ROOT) : nullptr;
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, lpszClass, "", WS_POPUP | WS_BORDER, x, y, cxWnd, cyWnd, hOwner,
                  nullptr))
        return FALSE;
    COLORREF clr = m_pProp->GetColor();
    m_nHighlighted = idxNone;
    // Starts on the cell matching the current colour; with duplicates the last match wins. The
    // automatic colour (-1) starts on the automatic button only when that button is offered.
    for (size_t i = 0; i < m_colors.size(); ++i)
        if (m_colors[i] == clr)
            m_nHighlighted = int(i);
    if (clr == COLORREF(-1) && !m_rectAutomatic.IsRectEmpty())
        m_nHighlighted = idxAutomatic;
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    // Clicks anywhere come here while the popup is open; one outside closes it.
    ::SetCapture(m_hWnd);
    return TRUE;
}

CRect CBCGPColorPopup::GetCellRect(int nIndex) const
{
    // Out of range gives an empty rectangle, which no point is inside.
    if (nIndex < 0 || nIndex >= GetColorCount())
        return CRect();
    // Row-major: index 13 with 8 columns lies in column 5, row 1.
    int x = m_rectCells.left + (nIndex % m_nColumns) * kCell;
    int y = m_rectCells.top + (nIndex / m_nColumns) * kCell;
    return CRect(x, y, x + kCell, y + kCell);
}

int CBCGPColorPopup::HitTest(CPoint pt) const
{
    if (m_rectAutomatic.PtInRect(pt))
        return idxAutomatic;
    if (m_rectOther.PtInRect(pt))
        return idxOther;
    for (int i = 0; i < GetColorCount(); ++i)
        if (GetCellRect(i).PtInRect(pt))
            return i;
    return idxNone;
}

void CBCGPColorPopup::Highlight(int nIndex)
{
    // No repaint while the pointer stays on the same item.
    if (nIndex == m_nHighlighted)
        return;
    m_nHighlighted = nIndex;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Keyboard steps over a linear index. Right from a row's last cell goes on to the next row.
// Leaving the top moves to the automatic button and leaving the bottom moves to Other, or the
// highlight stays put when that button is absent. Example: cell 3 moving up gives 3 - 8 = -5,
// which is below 0.
void CBCGPColorPopup::MoveHighlight(int dx, int dy)
{
    int n = m_nHighlighted;
    if (n == idxNone) {
        Highlight(m_rectAutomatic.IsRectEmpty() ? 0 : idxAutomatic);
        return;
    }
    int nCount = GetColorCount();
    if (n == idxAutomatic) {
        if (dy > 0 || dx > 0)
            Highlight(0);
        return;
    }
    if (n == idxOther) {
        if (dy < 0 || dx < 0)
            Highlight(nCount - 1);
        return;
    }
    int nNext = n + dx + dy * m_nColumns;
    if (nNext < 0)
        Highlight(m_rectAutomatic.IsRectEmpty() ? n : idxAutomatic);
    else if (nNext >= nCount)
        Highlight(m_rectOther.IsRectEmpty() ? n : idxOther);
    else
        Highlight(nNext);
}

void CBCGPColorPopup::Choose(int nIndex)
{
    // Copies what is needed before DestroyWindow, because PostNcDestroy deletes this object and no
    // member may be read afterwards.
    CBCGPColorProp* pProp = m_pProp;
    // The buttons yield CLR_INVALID; OnPopupChoice does not read the colour for them.
    COLORREF color = nIndex >= 0 && nIndex < GetColorCount() ? m_colors[size_t(nIndex)] : CLR_INVALID;
    // Set first so that losing the capture during the destroy does not call Cancel again.
    m_bClosing = TRUE;
    ::DestroyWindow(m_hWnd);  // deletes this object
    // By now PostNcDestroy has cleared the entry's m_pPopup, so the entry can open a new popup.
    // pProp is null when the entry's destructor detached it.
    if (pProp)
        pProp->OnPopupChoice(nIndex, color);
}

void CBCGPColorPopup::Cancel()
{
    m_bClosing = TRUE;
    ::DestroyWindow(m_hWnd);
}

void CBCGPColorPopup::PostNcDestroy()
{
    // Null when the entry's destructor has detached the popup; otherwise it unhooks both the entry
    // and the list before the memory goes.
    if (m_pProp) {
        m_pProp->m_pPopup = nullptr;
        if (CBCGPPropList* pList = m_pProp->GetPropList())
            pList->SetPopupWnd(nullptr);
    }
    delete this;
}

void CBCGPColorPopup::Draw(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    const CBCGPVisualManager::Palette& palette = CBCGPVisualManager::GetInstance()->GetPalette();
    pDC->FillSolidRect(rectClient, palette.clrEditBack);
    HGDIOBJ hOldFont = pDC->SelectObject(CBCGPVisualManager::GetInstance()->GetFont());
    pDC->SetBkMode(TRANSPARENT);
    // The highlighted button gets the hot fill and a shadow frame. With bSample, a square of side
    // height - 8 (14 px for a 22 px button) shows the automatic colour, and the label is centred
    // in the rest.
    auto drawButton = [&](const CRect& rect, int nIndex, LPCSTR lpszLabel, BOOL bSample) {
        if (rect.IsRectEmpty())
            return;
        if (m_nHighlighted == nIndex) {
            pDC->FillSolidRect(rect, palette.clrButtonHot);
            pDC->Draw3dRect(rect, BCGPGetBarShadowColor(), BCGPGetBarShadowColor());
        }
        CRect rectText = rect;
        if (bSample) {
            CRect rectBox(rect.left + 4, rect.top + 4, rect.left + 4 + rect.Height() - 8, rect.bottom - 4);
            BCGPDrawColorBox(pDC, rectBox, m_pProp->m_colorAutomatic);
            rectText.left = rectBox.right;
        }
        pDC->SetTextColor(palette.clrEditText);
        pDC->DrawText(lpszLabel, -1, rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    };
    drawButton(m_rectAutomatic, idxAutomatic, m_pProp->m_strAutoColor, TRUE);
    drawButton(m_rectOther, idxOther, m_pProp->m_strOtherColor, FALSE);
    for (int i = 0; i < GetColorCount(); ++i) {
        CRect rect = GetCellRect(i);
        if (i == m_nHighlighted) {
            pDC->FillSolidRect(rect, palette.clrButtonHot);
            pDC->Draw3dRect(rect, BCGPGetBarShadowColor(), BCGPGetBarShadowColor());
        }
        // The 3 px inset keeps the hot frame visible: an 18 px cell holds a 12 px sample.
        rect.DeflateRect(3, 3);
        BCGPDrawColorBox(pDC, rect, m_colors[size_t(i)]);
    }
    pDC->SelectObject(hOldFont);
}

LRESULT CBCGPColorPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        Draw(&dc);
        return 0;
    }
    case WM_PRINTCLIENT: {
        CDC dc;
        // The caller's HDC is attached only for Draw and detached again, so this CDC never
        // releases it.
        dc.Attach(reinterpret_cast<HDC>(wParam));
        Draw(&dc);
        dc.Detach();
        return 0;
    }
    case WM_ERASEBKGND:
        // Draw fills the whole client area, so erasing is skipped to avoid flicker.
        return TRUE;
    case WM_MOUSEACTIVATE:
        // Keeps the activation, and with it the focus, in the grid.
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        Highlight(HitTest(CPoint(lParam)));
        return 0;
    case WM_LBUTTONDOWN:
    // Under capture, clicks outside arrive here with points outside the client rectangle and
    // cancel. Inside, the choice waits for the button to come up.
    case WM_RBUTTONDOWN: {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(CPoint(lParam)))
            Cancel();
        return 0;
    }
    case WM_LBUTTONUP: {
        // A release over a margin chooses nothing, and the popup stays open.
        int nIndex = HitTest(CPoint(lParam));
        if (nIndex != idxNone)
            Choose(nIndex);
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE:
            Cancel();
            break;
        case VK_RETURN:
        case VK_SPACE:
            if (m_nHighlighted != idxNone)
                Choose(m_nHighlighted);
            break;
        case VK_LEFT:
            MoveHighlight(-1, 0);
            break;
        case VK_RIGHT:
            MoveHighlight(1, 0);
            break;
        case VK_UP:
            MoveHighlight(0, -1);
            break;
        case VK_DOWN:
            MoveHighlight(0, 1);
            break;
        default:
            break;
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a menu, a dialog, a click into another application).
        if (!m_bClosing && reinterpret_cast<HWND>(lParam) != m_hWnd)
            Cancel();
        return 0;
    case WM_CANCELMODE:
        Cancel();
        return 0;
    case WM_DESTROY:
        // Set before the capture is released, so the WM_CAPTURECHANGED that follows does not call
        // Cancel during the destroy.
        m_bClosing = TRUE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- The entry

CBCGPColorProp::CBCGPColorProp(const CString& strName, const COLORREF& color, CPalette*, LPCSTR lpszDescr,
                               DWORD_PTR dwData, BOOL bUseKitColors)
    : CBCGPProp(strName, _variant_t(static_cast<long>(color)), lpszDescr, dwData), m_bUseKitColors(bUseKitColors)
{
}

CBCGPColorProp::~CBCGPColorProp()
{
    // Detaches both ways before cancelling, so PostNcDestroy does not write into this dying entry
    // and the destroy does not reach back into it.
    if (m_pPopup) {
        CBCGPColorPopup* pPopup = m_pPopup;
        pPopup->m_pProp = nullptr;
        m_pPopup = nullptr;
        if (CBCGPPropList* pList = GetPropList())
            pList->SetPopupWnd(nullptr);
        pPopup->Cancel();
    }
}

void CBCGPColorProp::SetColor(COLORREF color)
{
    // Stored as a long; GetColor reads lVal back, and -1 means automatic.
    m_varValue = _variant_t(static_cast<long>(color));
    Redraw();
}

void CBCGPColorProp::EnableOtherButton(LPCSTR lpszLabel)
{
    m_strOtherColor = lpszLabel;
}

void CBCGPColorProp::EnableAutomaticButton(LPCSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    // With bEnable FALSE the label is emptied, so the next popup has no automatic button; the
    // colour is still kept for drawing the value.
    m_strAutoColor = bEnable ? CString(lpszLabel) : CString();
    m_colorAutomatic = colorAutomatic;
}

std::vector<COLORREF> CBCGPColorProp::GetPopupColors() const
{
    // The 40-colour kit table is used only on displays of 16 bits or more; otherwise the popup
    // gets up to 20 entries of the stock default palette.
    if (m_bUseKitColors && ScreenBitsPerPixel() >= 16)
        return std::vector<COLORREF>(std::begin(kKitColors), std::end(kKitColors));
    PALETTEENTRY entries[20] = {};
    UINT n = ::GetPaletteEntries(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), 0, 20, entries);
    std::vector<COLORREF> colors;
    for (UINT i = 0; i < n; ++i)
        colors.push_back(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
    return colors;
}

CString CBCGPColorProp::FormatProperty()
{
    COLORREF color = GetColor();
    // The automatic colour shows the button's label as its text.
    if (color == COLORREF(-1))
        return m_strAutoColor;
    char sz[32];
    // E.g. "RGB(255, 102, 0)".
    std::snprintf(sz, sizeof sz, "RGB(%d, %d, %d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return sz;
}

BOOL CBCGPColorProp::TextToVar(const CString&)
{
    return FALSE;
}

CBCGPProp::ButtonKind CBCGPColorProp::GetButtonKind() const
{
    return IsEnabled() ? DropDownButton : NoButton;
}

void CBCGPColorProp::OnClickButton(CPoint)
{
    CBCGPPropList* pList = GetPropList();
    // Ignored without a live list window, while a popup is already open, or when the entry is
    // disabled.
    if (!pList || !pList->GetSafeHwnd() || m_pPopup || !IsEnabled())
        return;
    CRect rect = GetValueRect();
    if (rect.IsRectEmpty())
        return;
    // The popup's top-left goes to the value cell's bottom-left, in screen coordinates.
    CPoint pt(rect.left, rect.bottom);
    pList->ClientToScreen(&pt);
    // If Create fails, the unique_ptr deletes the popup; after success the window owns it and
    // PostNcDestroy deletes it.
    auto pPopup = std::make_unique<CBCGPColorPopup>(this);
    if (!pPopup->Create(pt, pList->GetSafeHwnd()))
        return;
    m_pPopup = pPopup.release();  // deletes itself with its window
    pList->SetPopupWnd(m_pPopup->GetSafeHwnd());
}

void CBCGPColorProp::OnPopupChoice(int nIndex, COLORREF color)
{
    CBCGPPropList* pList = GetPropList();
    // Called after the popup is gone. Automatic commits -1, Other commits only when the dialog
    // returns OK, and a cell commits its colour. idxNone and other negative indexes commit
    // nothing.
    if (nIndex == CBCGPColorPopup::idxAutomatic) {
        CommitValue(_variant_t(static_cast<long>(-1)));
    } else if (nIndex == CBCGPColorPopup::idxOther) {
        // The dialog starts from the automatic colour when the value is automatic.
        COLORREF clr = GetColor() == COLORREF(-1) ? m_colorAutomatic : GetColor();
        if (DoColorDialog(pList ? pList->GetSafeHwnd() : nullptr, clr))
            CommitValue(_variant_t(static_cast<long>(clr)));
    } else if (nIndex >= 0) {
        CommitValue(_variant_t(static_cast<long>(color)));
    }
}

void CBCGPColorProp::OnDrawValue(CDC* pDC, CRect rect)
{
    // The automatic value is drawn with the automatic colour.
    COLORREF color = GetColor() == COLORREF(-1) ? m_colorAutomatic : GetColor();
    int cy = rect.Height() - 6;
    // The box is 1.5 times its height: a 20 px row gives cy 14 and a box 21 px wide.
    CRect rectBox(rect.left + 3, rect.top + 3, rect.left + 3 + cy * 3 / 2, rect.bottom - 3);
    BCGPDrawColorBox(pDC, rectBox, color, IsEnabled());
    rect.left = rectBox.right + 1;
    DrawValueText(pDC, rect, FormatProperty());
}

CBCGPColorProp::ColorDialogSeam CBCGPColorProp::SetColorDialogSeam(ColorDialogSeam seam)
{
    // The swap installs the new seam and hands back the old one, so a test can restore it.
    std::swap(Seam(), seam);
    return seam;
}

BOOL CBCGPColorProp::DoColorDialog(HWND hWndOwner, COLORREF& clr)
{
    // Static, so custom colours persist across every dialog in the process.
    static COLORREF s_customColors[16] = {};
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = hWndOwner;
    // An invalid colour starts the dialog at black.
    cc.rgbResult = clr == CLR_INVALID ? RGB(0, 0, 0) : clr;
    cc.lpCustColors = s_customColors;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    BOOL bOK = Seam() ? Seam()(cc) : ::ChooseColorA(&cc);
    if (bOK)
        clr = cc.rgbResult;
    return bOK;
}
