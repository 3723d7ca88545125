/*
 * Shows and edits a CBCGPBrush as one property-grid item. The value cell draws a swatch of the
 * brush over a checker, followed by the gradient's label and the opacity in per cent, and typed
 * text is refused. The property's button opens a modal dialog built from an in-memory template,
 * which edits a copy of the brush: gradient type, its two colours and the opacity, with a live
 * preview. Only OK with a brush that differs from the held one replaces it, redraws and notifies
 * the list. BCGPFillBrush paints every swatch and preview by computing each pixel's place in the
 * gradient into a premultiplied 32-bit bitmap and alpha-blending it.
 */
#include "uikit/propgrid/BCGPBrushProp.h"

#include "uikit/propgrid/BCGPColorProp.h"
#include "uikit/propgrid/BCGPPropList.h"
#include "uikit/controls/BCGPDialogTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

IMPLEMENT_DYNAMIC(CBCGPBrushProp, CBCGPProp)

namespace {

// Fallback labels indexed by gradient type value, so their order has to follow CBCGPBrush's
// gradient numbering.
const char* const kGradientNames[CBCGPBrush::GradientTypeCount] = {
    "Solid",           "Horizontal",   "Vertical",     "Diagonal left",   "Diagonal right",      "Center horizontal",
    "Center vertical", "Radial top",   "Radial center", "Radial bottom",  "Radial left",         "Radial right",
    "Radial top left", "Radial top right", "Radial bottom left", "Radial bottom right",
};

// The position between the first colour (0) and the second (1) of pixel (u, v), both 0..1.
double GradientPosition(CBCGPBrush::BCGP_GRADIENT_TYPE type, double u, double v)
{
    // Centres of the radial types in enum order from BCGP_GRADIENT_RADIAL_TOP: top, centre,
    // bottom, left, right, then the four corners.
    static const double centres[][2] = {{0.5, 0.0}, {0.5, 0.5}, {0.5, 1.0}, {0.0, 0.5}, {1.0, 0.5},
                                        {0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}};
    switch (type) {
    case CBCGPBrush::BCGP_NO_GRADIENT:
        return 0.0;
    case CBCGPBrush::BCGP_GRADIENT_HORIZONTAL:
        return u;
    case CBCGPBrush::BCGP_GRADIENT_VERTICAL:
        return v;
    case CBCGPBrush::BCGP_GRADIENT_DIAGONAL_LEFT:
        return (u + v) / 2.0;
    case CBCGPBrush::BCGP_GRADIENT_DIAGONAL_RIGHT:
        // 0 at the top-right corner and 1 at the bottom-left; the left diagonal runs from top-left
        // to bottom-right.
        return (1.0 - u + v) / 2.0;
    case CBCGPBrush::BCGP_GRADIENT_CENTER_HORIZONTAL:
        // 1 down the middle column and 0 at both side edges: u = 0.25 gives 0.5.
        return 1.0 - std::fabs(2.0 * u - 1.0);
    case CBCGPBrush::BCGP_GRADIENT_CENTER_VERTICAL:
        return 1.0 - std::fabs(2.0 * v - 1.0);
    default:
        break;
    }
    int n = int(type) - int(CBCGPBrush::BCGP_GRADIENT_RADIAL_TOP);
    // Any other type outside the radial range paints as the first colour.
    if (n < 0 || n >= int(std::size(centres)))
        return 0.0;
    double cx = centres[n][0];
    double cy = centres[n][1];
    // Normalised by the farthest corner.
    double dblFar = 0.0;
    for (double x : {0.0, 1.0})
        for (double y : {0.0, 1.0})
            dblFar = std::max(dblFar, std::hypot(x - cx, y - cy));
    // The farthest corner reaches exactly 1: for the centre type that corner is 0.707 away, so the
    // point (1, 0.5) gives 0.5 / 0.707 = 0.707.
    return dblFar > 0.0 ? std::min(std::hypot(u - cx, v - cy) / dblFar, 1.0) : 0.0;
}

BYTE Channel(double value)
{
    // Clamped to 0..1, then scaled and rounded: 0.5 becomes 128.
    double v = std::round(std::min(std::max(value, 0.0), 1.0) * 255.0);
    return BYTE(v);
}

void DrawChecker(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
    // Rows 4 pixels high alternate their start between 0 and 4, with grey squares every 8 pixels,
    // clipped at the right and bottom edges, so transparent parts of a brush show as a checker.
    for (int y = rect.top; y < rect.bottom; y += 4)
        for (int x = rect.left + (((y - rect.top) / 4) % 2) * 4; x < rect.right; x += 8)
            pDC->FillSolidRect(x, y, std::min(4, int(rect.right) - x), std::min(4, int(rect.bottom) - y),
                               RGB(0xCC, 0xCC, 0xCC));
}

// The brush the dialog edits, a copy of the property's, with the property itself for the gradient
// labels and the title.
struct BrushDialogState
{
    CBCGPBrush brush;
    const CBCGPBrushProp* pProp;
};

// The second colour only matters with a gradient; the owner-drawn colour buttons and the preview
// read the state when they paint, so they are invalidated after each change.
void UpdateDialogControls(HWND hDlg, const BrushDialogState& state)
{
    ::EnableWindow(::GetDlgItem(hDlg, CBCGPBrushProp::idcColor2),
                   state.brush.GetGradientType() != CBCGPBrush::BCGP_NO_GRADIENT);
    for (int id : {CBCGPBrushProp::idcColor1, CBCGPBrushProp::idcColor2, CBCGPBrushProp::idcPreview})
        ::InvalidateRect(::GetDlgItem(hDlg, id), nullptr, FALSE);
}

// The opacity box in per cent; FALSE when it holds no whole number from 0 to 100.
BOOL ReadOpacity(HWND hDlg, double& dblOpacity)
{
    char sz[16] = {};
    ::GetDlgItemTextA(hDlg, CBCGPBrushProp::idcOpacity, sz, sizeof sz);
    char* pEnd = nullptr;
    long n = std::strtol(sz, &pEnd, 10);
    // Rejects an empty box, trailing characters and values outside 0..100: "50" gives 0.5, while
    // "" or "150" gives FALSE.
    if (pEnd == sz || *pEnd != '\0' || n < 0 || n > 100)
        return FALSE;
    dblOpacity = n / 100.0;
    return TRUE;
}

INT_PTR CALLBACK BrushDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state arrives with WM_INITDIALOG; messages sent before it find none stored, hence the
    // null checks below.
    BrushDialogState* pState = reinterpret_cast<BrushDialogState*>(::GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        pState = reinterpret_cast<BrushDialogState*>(lParam);
        ::SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        HWND hCombo = ::GetDlgItem(hDlg, CBCGPBrushProp::idcGradientType);
        // Added in gradient type order, so a combo index equals a type value, both here and in
        // CB_GETCURSEL below.
        for (int i = 0; i < CBCGPBrush::GradientTypeCount; ++i)
            ::SendMessageA(hCombo, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(static_cast<LPCSTR>(pState->pProp->GetGradientTypeLabel(i))));
        ::SendMessageA(hCombo, CB_SETCURSEL, WPARAM(pState->brush.GetGradientType()), 0);
        ::SetDlgItemInt(hDlg, CBCGPBrushProp::idcOpacity, UINT(std::lround(pState->brush.GetOpacity() * 100.0)),
                        FALSE);
        ::SendDlgItemMessageA(hDlg, CBCGPBrushProp::idcOpacity, EM_LIMITTEXT, 3, 0);
        ::SetWindowTextA(hDlg, pState->pProp->GetName());
        // Returning TRUE lets the dialog manager set the first focus.
        UpdateDialogControls(hDlg, *pState);
        return TRUE;
    }
    case WM_DRAWITEM: {
        if (!pState)
            return FALSE;
        const DRAWITEMSTRUCT* pDraw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CDC dc;
        // Detached before dc goes out of scope, so the wrapper does not delete the DC the system
        // lent for this draw.
        dc.Attach(pDraw->hDC);
        CRect rect(pDraw->rcItem);
        if (pDraw->CtlID == CBCGPBrushProp::idcPreview) {
            DrawChecker(&dc, rect);
            BCGPFillBrush(&dc, rect, pState->brush);
            dc.Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
        } else {
            BOOL bEnabled = !(pDraw->itemState & ODS_DISABLED);
            ::DrawFrameControl(pDraw->hDC, rect, DFC_BUTTON,
                               DFCS_BUTTONPUSH | ((pDraw->itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
            const CBCGPColor& color = pDraw->CtlID == CBCGPBrushProp::idcColor1 ? pState->brush.GetColor()
                                                                                 : pState->brush.GetGradientColor();
            // The colour box sits inside the push button's frame; a disabled second-colour button
            // draws it greyed.
            rect.DeflateRect(5, 4);
            BCGPDrawColorBox(&dc, rect, COLORREF(color), bEnabled);
            if (pDraw->itemState & ODS_FOCUS) {
                CRect rectFocus(pDraw->rcItem);
                rectFocus.DeflateRect(2, 2);
                ::DrawFocusRect(pDraw->hDC, rectFocus);
            }
        }
        dc.Detach();
        return TRUE;
    }
    case WM_COMMAND: {
        if (!pState)
            return FALSE;
        UINT nID = LOWORD(wParam);
        UINT nCode = HIWORD(wParam);
        CBCGPBrush& brush = pState->brush;
        if (nID == CBCGPBrushProp::idcGradientType && nCode == CBN_SELCHANGE) {
            int nType = int(::SendDlgItemMessageA(hDlg, nID, CB_GETCURSEL, 0, 0));
            if (nType < 0)
                return TRUE;
            CBCGPColor second = brush.GetGradientColor();
            // A second colour still at its default value becomes white, so a newly chosen gradient
            // has a second colour to run to.
            if (second == CBCGPColor())
                second = CBCGPColor(CBCGPColor::White);
            // Going to solid keeps only the first colour; each gradient type keeps both colours
            // and the opacity.
            if (nType == CBCGPBrush::BCGP_NO_GRADIENT)
                brush.SetColor(brush.GetColor(), brush.GetOpacity());
            else
                brush.SetColors(brush.GetColor(), second, CBCGPBrush::BCGP_GRADIENT_TYPE(nType), brush.GetOpacity());
            UpdateDialogControls(hDlg, *pState);
        } else if ((nID == CBCGPBrushProp::idcColor1 || nID == CBCGPBrushProp::idcColor2) && nCode == BN_CLICKED) {
            BOOL bFirst = nID == CBCGPBrushProp::idcColor1;
            CBCGPColor color = bFirst ? brush.GetColor() : brush.GetGradientColor();
            COLORREF clr = COLORREF(color);
            if (CBCGPColorProp::DoColorDialog(hDlg, clr)) {
                // The colour's own alpha stays; a transparent colour becomes opaque.
                CBCGPColor chosen(clr, color.a > 0.0 ? color.a : 1.0);
                if (bFirst && brush.GetGradientType() == CBCGPBrush::BCGP_NO_GRADIENT)
                    brush.SetColor(chosen, brush.GetOpacity());
                else if (bFirst)
                    brush.SetColors(chosen, brush.GetGradientColor(), brush.GetGradientType(), brush.GetOpacity());
                else
                    brush.SetColors(brush.GetColor(), chosen, brush.GetGradientType(), brush.GetOpacity());
                UpdateDialogControls(hDlg, *pState);
            }
        } else if (nID == CBCGPBrushProp::idcOpacity && nCode == EN_CHANGE) {
            double dblOpacity = 0.0;
            // Text that is not yet a valid percentage leaves the brush at its last valid opacity.
            if (ReadOpacity(hDlg, dblOpacity)) {
                brush.SetOpacity(dblOpacity);
                UpdateDialogControls(hDlg, *pState);
            }
        } else if (nID == IDOK) {
            double dblOpacity = 0.0;
            // On invalid opacity the dialog stays open, with the box focused and its text
            // selected.
            if (!ReadOpacity(hDlg, dblOpacity)) {
                ::MessageBeep(MB_ICONWARNING);
                HWND hEdit = ::GetDlgItem(hDlg, CBCGPBrushProp::idcOpacity);
                ::SetFocus(hEdit);
                ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
                return TRUE;
            }
            brush.SetOpacity(dblOpacity);
            ::EndDialog(hDlg, IDOK);
        } else if (nID == IDCANCEL) {
            ::EndDialog(hDlg, IDCANCEL);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

void BCGPFillBrush(CDC* pDC, const CRect& rect, const CBCGPBrush& brush)
{
    int cx = rect.Width();
    int cy = rect.Height();
    if (cx <= 0 || cy <= 0)
        return;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down, so pPixel runs row by row from the top.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(pDC->GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hbm)
        return;
    DWORD* pPixel = static_cast<DWORD*>(pBits);
    const CBCGPColor& c1 = brush.GetColor();
    const CBCGPColor& c2 = brush.GetGradientColor();
    double dblOpacity = std::min(std::max(brush.GetOpacity(), 0.0), 1.0);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            // The last column and row reach 1; a one-pixel-wide rectangle takes u = 0 throughout.
            double u = cx > 1 ? double(x) / (cx - 1) : 0.0;
            double v = cy > 1 ? double(y) / (cy - 1) : 0.0;
            double t = GradientPosition(brush.GetGradientType(), u, v);
            // Alpha is interpolated like the colours, then scaled by the brush's opacity.
            double a = (c1.a + (c2.a - c1.a) * t) * dblOpacity;
            a = std::min(std::max(a, 0.0), 1.0);
            // Premultiplied, as AlphaBlend takes it.
            BYTE r = Channel((c1.r + (c2.r - c1.r) * t) * a);
            BYTE g = Channel((c1.g + (c2.g - c1.g) * t) * a);
            BYTE b = Channel((c1.b + (c2.b - c1.b) * t) * a);
            *pPixel++ = (DWORD(Channel(a)) << 24) | (DWORD(r) << 16) | (DWORD(g) << 8) | b;
        }
    }
    HDC hMem = ::CreateCompatibleDC(pDC->GetSafeHdc());
    HGDIOBJ hOld = ::SelectObject(hMem, hbm);
    // A constant alpha of 255 with AC_SRC_ALPHA lets each pixel's own alpha decide the blend.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(pDC->GetSafeHdc(), rect.left, rect.top, cx, cy, hMem, 0, 0, cx, cy, blend);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::DeleteObject(hbm);
}

CBCGPBrushProp::CBCGPBrushProp(const CString& strName, const CBCGPBrush& brush, const CStringList* plstLabels,
                               LPCSTR lpszDescr, DWORD_PTR dwData)
    : CBCGPProp(strName, _variant_t(), lpszDescr, dwData), m_brush(brush), m_brushOrig(brush)
{
    // Labels are indexed by gradient type; missing or empty ones fall back to the kit's names.
    if (plstLabels)
        for (POSITION pos = plstLabels->GetHeadPosition(); pos;)
            m_lstLabels.push_back(plstLabels->GetNext(pos));
}

void CBCGPBrushProp::SetBrush(const CBCGPBrush& brush)
{
    // Redraws without notifying the list; only a change made in the dialog notifies.
    m_brush = brush;
    Redraw();
}

CString CBCGPBrushProp::GetGradientTypeLabel(int nType) const
{
    if (nType >= 0 && nType < int(m_lstLabels.size()) && !m_lstLabels[size_t(nType)].IsEmpty())
        return m_lstLabels[size_t(nType)];
    return nType >= 0 && nType < CBCGPBrush::GradientTypeCount ? CString(kGradientNames[nType]) : CString();
}

void CBCGPBrushProp::ResetOriginalValue()
{
    // m_brushOrig is the brush given at construction.
    m_brush = m_brushOrig;
    Redraw();
}

CString CBCGPBrushProp::FormatProperty()
{
    CString str;
    // Reads, for example, "Vertical, 50%" with the kit's labels.
    str.Format("%s, %ld%%", static_cast<LPCSTR>(GetGradientTypeLabel(m_brush.GetGradientType())),
               std::lround(m_brush.GetOpacity() * 100.0));
    return str;
}

BOOL CBCGPBrushProp::TextToVar(const CString&)
{
    // Typed text never changes the brush; only the dialog does.
    return FALSE;
}

void CBCGPBrushProp::OnClickButton(CPoint)
{
    CBCGPPropList* pList = GetPropList();
    // A disabled property, or a list without a window, opens nothing.
    if (!IsEnabled() || !pList || !pList->GetSafeHwnd())
        return;
    // Sizes and positions are in dialog units of this font; static texts take id 0xFFFF, which the
    // dialog procedure never looks for.
    CBCGPDialogTemplate tmpl("", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 196, 104,
                             "MS Shell Dlg", 8);
    const WORD wButton = 0x0080, wEdit = 0x0081, wStatic = 0x0082, wCombo = 0x0085;
    tmpl.AddItem(wStatic, nullptr, "Fill:", 0xFFFF, SS_LEFT, 7, 9, 46, 8);
    tmpl.AddItem(wCombo, nullptr, "", idcGradientType, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 56, 7, 133, 140);
    tmpl.AddItem(wStatic, nullptr, "Color 1:", 0xFFFF, SS_LEFT, 7, 28, 46, 8);
    tmpl.AddItem(wButton, nullptr, "", idcColor1, BS_OWNERDRAW | WS_TABSTOP, 56, 25, 56, 14);
    tmpl.AddItem(wStatic, nullptr, "Color 2:", 0xFFFF, SS_LEFT, 7, 46, 46, 8);
    tmpl.AddItem(wButton, nullptr, "", idcColor2, BS_OWNERDRAW | WS_TABSTOP, 56, 43, 56, 14);
    tmpl.AddItem(wStatic, nullptr, "Opacity (%):", 0xFFFF, SS_LEFT, 7, 64, 46, 8);
    tmpl.AddItem(wEdit, nullptr, "", idcOpacity, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 56, 62, 40, 12);
    tmpl.AddItem(wStatic, nullptr, "", idcPreview, SS_OWNERDRAW, 121, 25, 68, 49);
    tmpl.AddItem(wButton, nullptr, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 85, 83, 50, 14);
    tmpl.AddItem(wButton, nullptr, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 139, 83, 50, 14);

    BrushDialogState state = {m_brush, this};
    // Owned by the list's top-level window, so that whole window stays disabled while the dialog
    // is up.
    INT_PTR nResult = ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), tmpl.Get(),
                                                ::GetAncestor(pList->GetSafeHwnd(), GA_ROOT), &BrushDialogProc,
                                                reinterpret_cast<LPARAM>(&state));
    // Cancel, or OK with an unchanged brush, leaves the property as it was and sends no
    // notification.
    if (nResult != IDOK || state.brush == m_brush)
        return;
    m_brush = state.brush;
    Redraw();
    NotifyChanged();
}

void CBCGPBrushProp::OnDrawValue(CDC* pDC, CRect rect)
{
    int cy = rect.Height() - 6;
    // The swatch is twice as wide as it is tall, inset 3 pixels: a row 20 high gives a box 28 by
    // 14.
    CRect rectBox(rect.left + 3, rect.top + 3, rect.left + 3 + cy * 2, rect.bottom - 3);
    DrawChecker(pDC, rectBox);
    BCGPFillBrush(pDC, rectBox, m_brush);
    COLORREF clrFrame = IsEnabled() ? ::GetSysColor(COLOR_WINDOWTEXT) : ::GetSysColor(COLOR_GRAYTEXT);
    pDC->Draw3dRect(rectBox, clrFrame, clrFrame);
    // The text starts one pixel right of the swatch.
    rect.left = rectBox.right + 1;
    DrawValueText(pDC, rect, FormatProperty());
}
