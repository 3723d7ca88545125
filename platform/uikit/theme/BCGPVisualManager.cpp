// Index of this file:
// --- The current manager and its palette
// --- Metrics
// --- Captions, borders, tabs
// --- Auto-hide bars

#include "uikit/theme/BCGPVisualManager.h"

#include "uikit/core/BCGPSelectGuard.h"
#include "uikit/core/BarStyles.h"
#include "uikit/theme/BCGPCaptionButton.h"

#include <cstring>

// IMPLEMENT_DYNCREATE gives the class a runtime class whose CreateObject builds a manager.
// SetDefaultManager relies on that, and each theme class does the same.
IMPLEMENT_DYNCREATE(CBCGPVisualManager, CObject)

std::unique_ptr<CBCGPVisualManager> CBCGPVisualManager::s_pInstance;

namespace {

// Auto-hide tabs: margin, small icon, gap, label, margin along the strip; the accent line on
// the side that faces the view.
const int kTabMargin = 4;
const int kTabIcon = 16;
const int kTabGap = 4;
const int kTabEndMargin = 6;
// Thickness of the accent band that OnDrawAutoHideTab cuts from a tab's view-facing edge. The icon
// and label are laid out in the rest of the tab.
const int kTabAccent = 3;

// Measures a font's cell height in pixels on a screen DC and puts back the DC's previous font
// before releasing it. tm starts zeroed, so if GetTextMetricsA fails the result is 0, and the
// caption and tab-strip heights then fall to their 20-pixel floor.
int FontHeight(HFONT hFont)
{
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return tm.tmHeight;
}

} // namespace

// --- The current manager and its palette

CBCGPVisualManager::CBCGPVisualManager()
{
    // The base manager uses the system colours; derived theme constructors run after this one and
    // set their own palette.
    SetPalette(SystemPalette());
}

// Reads the system colours at call time, so a palette built later reflects the current system
// settings; each theme starts from this palette. Several roles share one system colour: border,
// gripper, pressed button and bar shadow all take COLOR_BTNSHADOW.
CBCGPVisualManager::Palette CBCGPVisualManager::SystemPalette()
{
    Palette p;
    p.clrFace = ::GetSysColor(COLOR_BTNFACE);
    p.clrBorder = ::GetSysColor(COLOR_BTNSHADOW);
    p.clrCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    p.clrCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    p.clrGripper = ::GetSysColor(COLOR_BTNSHADOW);
    p.clrGlyph = ::GetSysColor(COLOR_BTNTEXT);
    p.clrButtonHot = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    p.clrButtonPressed = ::GetSysColor(COLOR_BTNSHADOW);
    p.clrGlyphPressed = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    p.clrSlider = ::GetSysColor(COLOR_BTNFACE);
    p.clrTabStrip = ::GetSysColor(COLOR_BTNFACE);
    p.clrTabActive = ::GetSysColor(COLOR_WINDOW);
    p.clrTabText = ::GetSysColor(COLOR_BTNTEXT);
    p.clrTabActiveText = ::GetSysColor(COLOR_WINDOWTEXT);
    p.clrEditBack = ::GetSysColor(COLOR_WINDOW);
    p.clrEditText = ::GetSysColor(COLOR_WINDOWTEXT);
    p.clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
    return p;
}

// Builds the base manager on the first call when none was set. s_pInstance owns the object, so
// callers must not delete the returned pointer.
CBCGPVisualManager* CBCGPVisualManager::GetInstance()
{
    if (!s_pInstance)
        s_pInstance.reset(new CBCGPVisualManager);
    return s_pInstance.get();
}

// A null pRTI, a class whose CreateObject yields nothing, or an object that is not a
// CBCGPVisualManager leaves the current manager in place and skips the repaint. The object that
// was made is deleted here.
void CBCGPVisualManager::SetDefaultManager(CRuntimeClass* pRTI)
{
    CObject* pObject = pRTI ? pRTI->CreateObject() : nullptr;
    CBCGPVisualManager* pManager = DYNAMIC_DOWNCAST(CBCGPVisualManager, pObject);
    if (!pManager) {
        delete pObject;
        return;
    }
    // reset deletes the previous manager, so any pointer taken from GetInstance before this call
    // no longer points at a live object. The repaint comes after the swap so that windows paint
    // with the new manager.
    s_pInstance.reset(pManager);
    RedrawAll();
}

// EnumThreadWindows visits only the top-level windows of the calling thread. RDW_ALLCHILDREN
// reaches their children, and RDW_FRAME also invalidates the non-client area. Windows owned by
// other threads are not repainted.
void CBCGPVisualManager::RedrawAll()
{
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) -> BOOL {
            ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            // Returning TRUE keeps the enumeration going through every window of the thread.
            return TRUE;
        },
        0);
}

// Stores a copy of the palette and builds the frame and edit background brushes from its clrFace
// and clrEditBack. GetFrameBackgroundBrush and GetEditBackgroundBrush hand these brushes out.
void CBCGPVisualManager::SetPalette(const Palette& palette)
{
    m_palette = palette;
    m_brFace.CreateSolidBrush(palette.clrFace);
    m_brEdit.CreateSolidBrush(palette.clrEditBack);
}

// --- Metrics

HFONT CBCGPVisualManager::GetFont() const
{
    // The GUI font renders the Chinese texts through the system's fallback fonts.
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Font height plus 8 pixels, with a floor of 20: a 13-pixel font gives 21, while an 11-pixel font
// would give 19 and is raised to 20. GetCaptionButtonSize and GetAutoHideBarSize are derived from
// this value.
int CBCGPVisualManager::GetCaptionHeight() const
{
    int cy = FontHeight(GetFont()) + 8;
    return cy < 20 ? 20 : cy;
}

// Buttons are square and 4 pixels shorter than the caption, so a 21-pixel caption gives 17 by 17
// buttons.
CSize CBCGPVisualManager::GetCaptionButtonSize() const
{
    int n = GetCaptionHeight() - 4;
    return CSize(n, n);
}

// Uses the same rule as the caption height but computes it separately, so overriding
// GetCaptionHeight does not change the tab strip.
int CBCGPVisualManager::GetTabStripHeight() const
{
    int cy = FontHeight(GetFont()) + 8;
    return cy < 20 ? 20 : cy;
}

// --- Captions, borders, tabs

void CBCGPVisualManager::OnFillBarBackground(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, m_palette.clrFace);
}

void CBCGPVisualManager::OnDrawCaption(CDC* pDC, const CRect& rectCaption, const CRect& rectButtons, LPCSTR lpszText,
                                       BOOL, BOOL bGripper)
{
    pDC->FillSolidRect(rectCaption, m_palette.clrCaption);

    // The text box runs from 6 pixels inside the left edge to 4 pixels short of the buttons. When
    // rectButtons is empty, it ends 4 pixels short of the caption's right edge instead.
    CRect rectText = rectCaption;
    rectText.left += 6;
    if (!rectButtons.IsRectEmpty())
        rectText.right = rectButtons.left - 4;
    else
        rectText.right -= 4;
    int nTextRight = rectText.left;
    // Nothing is drawn for a null or empty label, or when the buttons leave no room. nTextRight
    // then stays at the box's left edge, so the gripper starts 12 pixels into the caption.
    if (lpszText && *lpszText && rectText.right > rectText.left) {
        CBCGPSelectGuard font(pDC, GetFont());
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_palette.clrCaptionText);
        CRect rectCalc = rectText;
        // The DT_CALCRECT pass works on a copy and measures the whole label without drawing it.
        // The second pass draws the label vertically centred and ends it with an ellipsis if it is
        // too long.
        pDC->DrawText(lpszText, -1, rectCalc, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        pDC->DrawText(lpszText, -1, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        // The gripper starts after whichever is smaller, the measured text end or the box end; a
        // 300-pixel label in a 200-pixel box still ends at the box edge.
        nTextRight = rectCalc.right < rectText.right ? rectCalc.right : rectText.right;
    }

    if (!bGripper)
        return;
    // Two rows of dots between the text and the buttons.
    int xFrom = nTextRight + 6;
    int xTo = rectText.right;
    int yMid = rectCaption.CenterPoint().y;
    // Each 4-pixel step puts one dot 2 pixels above and one 2 pixels below the centre line at x,
    // plus one on the line at x+2, so the middle dots sit between the outer ones. The test x + 1 <
    // xTo keeps each step's outer dots left of xTo.
    for (int x = xFrom; x + 1 < xTo; x += 4) {
        pDC->FillSolidRect(x, yMid - 2, 1, 1, m_palette.clrGripper);
        pDC->FillSolidRect(x + 2, yMid, 1, 1, m_palette.clrGripper);
        pDC->FillSolidRect(x, yMid + 2, 1, 1, m_palette.clrGripper);
    }
}

// Pushed and focused together give the pressed fill and the pressed glyph colour; either flag
// alone gives the hot fill with the normal glyph colour; neither flag draws no fill. A disabled
// button gets no fill, and its glyph takes the gripper colour whatever its flags.
void CBCGPVisualManager::OnDrawCaptionButton(CDC* pDC, CBCGPCaptionButton* pButton, BOOL, BOOL bHorz,
                                             BOOL bMaximized, BOOL bDisabled)
{
    const CRect& rect = pButton->GetRect();
    COLORREF clrGlyph = m_palette.clrGlyph;
    if (!bDisabled && pButton->m_bPushed && pButton->m_bFocused) {
        pDC->FillSolidRect(rect, m_palette.clrButtonPressed);
        clrGlyph = m_palette.clrGlyphPressed;
    } else if (!bDisabled && (pButton->m_bFocused || pButton->m_bPushed)) {
        pDC->FillSolidRect(rect, m_palette.clrButtonHot);
    }
    if (bDisabled)
        clrGlyph = m_palette.clrGripper;
    // The button picks its glyph id from the bar's orientation and maximized state.
    OnDrawCaptionGlyph(pDC, rect, pButton->GetImageId(bHorz, bMaximized), clrGlyph);
}

// Draws each built-in glyph at fixed pixel offsets from the rectangle's centre, so glyphs do not
// scale with the button size; an unknown id draws nothing.
void CBCGPVisualManager::OnDrawCaptionGlyph(CDC* pDC, const CRect& rect, int nGlyph, COLORREF clr)
{
    CPoint c = rect.CenterPoint();
    switch (nGlyph) {
    case BCGP_GLYPH_CLOSE: {
        CPen pen(PS_SOLID, 1, clr);
        CBCGPSelectGuard guard(pDC, pen);
        // Two pixels wide: each diagonal drawn twice, one pixel apart.
        for (int d = 0; d < 2; ++d) {
            // LineTo leaves out its end pixel, so each diagonal covers 8 columns. The second
            // diagonal starts at c.x + 3 so that both strokes span the same columns, c.x - 4 to
            // c.x + 3.
            pDC->MoveTo(c.x - 4 + d, c.y - 4);
            pDC->LineTo(c.x + 4 + d, c.y + 4);
            pDC->MoveTo(c.x + 3 + d, c.y - 4);
            pDC->LineTo(c.x - 5 + d, c.y + 4);
        }
        break;
    }
    case BCGP_GLYPH_PIN:
        // The pin head is a 6-wide top bar with two 6-tall sides, followed by an 11-wide crossbar
        // at c.y + 1 and a 5-pixel needle under its middle.
        pDC->FillSolidRect(c.x - 3, c.y - 5, 6, 1, clr);
        pDC->FillSolidRect(c.x - 3, c.y - 5, 1, 6, clr);
        pDC->FillSolidRect(c.x + 2, c.y - 5, 1, 6, clr);
        pDC->FillSolidRect(c.x - 5, c.y + 1, 11, 1, clr);
        pDC->FillSolidRect(c.x, c.y + 1, 1, 5, clr);
        break;
    case BCGP_GLYPH_PIN_UNPINNED:
        // The pin above turned a quarter clockwise: head at the right, needle to the left.
        pDC->FillSolidRect(c.x + 5, c.y - 3, 1, 6, clr);
        pDC->FillSolidRect(c.x, c.y - 3, 6, 1, clr);
        pDC->FillSolidRect(c.x, c.y + 2, 6, 1, clr);
        pDC->FillSolidRect(c.x - 1, c.y - 5, 1, 11, clr);
        pDC->FillSolidRect(c.x - 5, c.y, 5, 1, clr);
        break;
    case BCGP_GLYPH_MENU:
        // Four rows of widths 7, 5, 3 and 1, each shifted one pixel right and one down, form a
        // triangle pointing down. Row 0 spans c.x - 3 to c.x + 3, and row 3 is the single pixel at
        // c.x.
        for (int i = 0; i < 4; ++i)
            pDC->FillSolidRect(c.x - 3 + i, c.y - 1 + i, 7 - 2 * i, 1, clr);
        break;
    default:
        break;
    }
}

// Draws nBorder one-pixel rings inwards from the window edge, the outermost in the border colour
// and the rest in the caption colour. An nBorder of 4 gives one border ring and three caption
// rings; zero or less draws nothing.
void CBCGPVisualManager::OnDrawFloatingFrameBorder(CDC* pDC, const CRect& rectWindow, int nBorder)
{
    CRect r = rectWindow;
    for (int i = 0; i < nBorder; ++i) {
        COLORREF clr = i == 0 ? m_palette.clrBorder : m_palette.clrCaption;
        pDC->Draw3dRect(r, clr, clr);
        r.DeflateRect(1, 1);
    }
}

void CBCGPVisualManager::OnDrawSlider(CDC* pDC, const CRect& rect, BOOL)
{
    pDC->FillSolidRect(rect, m_palette.clrSlider);
}

void CBCGPVisualManager::OnFillTabStrip(CDC* pDC, const CRect& rect, BOOL bBottom)
{
    // The strip fill goes first so the separator drawn next stays on top. The separator is the top
    // row when the tabs sit below the page (bBottom) and the bottom row otherwise.
    pDC->FillSolidRect(rect, m_palette.clrTabStrip);
    // The line that separates the strip from the page.
    pDC->FillSolidRect(rect.left, bBottom ? rect.top : rect.bottom - 1, rect.Width(), 1, m_palette.clrBorder);
}

void CBCGPVisualManager::OnDrawTab(CDC* pDC, const CRect& rectTab, LPCSTR lpszLabel, BOOL bActive, BOOL bBottom)
{
    // Only the active tab gets a fill and an outline on three sides: left, right, and the edge
    // away from the page (bottom when bBottom, top otherwise), which leaves the side toward the
    // page open. Inactive tabs show only their label over the strip colour.
    if (bActive) {
        pDC->FillSolidRect(rectTab, m_palette.clrTabActive);
        COLORREF b = m_palette.clrBorder;
        pDC->FillSolidRect(rectTab.left, rectTab.top, 1, rectTab.Height(), b);
        pDC->FillSolidRect(rectTab.right - 1, rectTab.top, 1, rectTab.Height(), b);
        pDC->FillSolidRect(rectTab.left, bBottom ? rectTab.bottom - 1 : rectTab.top, rectTab.Width(), 1, b);
    }
    CBCGPSelectGuard font(pDC, GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bActive ? m_palette.clrTabActiveText : m_palette.clrTabText);
    CRect rectText = rectTab;
    // DrawText gets a copy of the rectangle; the label is centred both ways and cut with an
    // ellipsis when it is wider than the tab.
    pDC->DrawText(lpszLabel, -1, rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// --- Auto-hide bars

int CBCGPVisualManager::GetAutoHideBarSize() const
{
    int cy = GetCaptionHeight();
    // The strip is at least 24 pixels (the small icon plus 8) so the icon fits across it;
    // otherwise it takes the caption height.
    return cy < kTabIcon + 8 ? kTabIcon + 8 : cy;
}

int CBCGPVisualManager::GetAutoHideTabLength(CDC* pDC, LPCSTR lpszLabel, BOOL bIcon) const
{
    // The fixed part is 4 pixels before the content and 6 after, and an icon adds 16 plus a
    // 4-pixel gap. A 50-pixel label with an icon gives 10 + 20 + 50 = 80.
    int cx = kTabMargin + kTabEndMargin;
    if (bIcon)
        cx += kTabIcon + kTabGap;
    // With no DC or an empty label, only the margins and icon count. The label is measured in the
    // manager's font, not in whatever font pDC holds.
    if (pDC && lpszLabel && *lpszLabel) {
        HGDIOBJ hOld = pDC->SelectObject(GetFont());
        cx += pDC->GetTextExtent(lpszLabel, int(std::strlen(lpszLabel))).cx;
        pDC->SelectObject(hOld);
    }
    return cx;
}

void CBCGPVisualManager::OnFillAutoHideBar(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, m_palette.clrFace);
}

void CBCGPVisualManager::OnDrawAutoHideTab(CDC* pDC, const CRect& rectTab, HICON hIcon, LPCSTR lpszLabel,
                                           DWORD dwSide, BOOL bHot)
{
    // bVert tests the CBRS_ORIENT_VERT bits, but the accent side comes from an exact match of
    // dwSide against the CBRS_ALIGN_* values. Any value other than top, bottom or left takes the
    // right-side branch.
    const BOOL bVert = (dwSide & CBRS_ORIENT_VERT) != 0;
    pDC->FillSolidRect(rectTab, bHot ? m_palette.clrButtonHot : m_palette.clrFace);
    // The accent runs along the tab's edge that faces the view; the body is the rest.
    CRect rectAccent = rectTab, rectBody = rectTab;
    // Example: on a top strip with a tab from y 0 to 24, the accent covers rows 21 to 24 and the
    // body covers rows 0 to 21.
    switch (dwSide) {
    case CBRS_ALIGN_TOP:
        rectAccent.top = rectBody.bottom = rectTab.bottom - kTabAccent;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectAccent.bottom = rectBody.top = rectTab.top + kTabAccent;
        break;
    case CBRS_ALIGN_LEFT:
        rectAccent.left = rectBody.right = rectTab.right - kTabAccent;
        break;
    default:
        rectAccent.right = rectBody.left = rectTab.left + kTabAccent;
        break;
    }
    // A hot tab's accent uses the active text colour; other tabs use the border colour.
    pDC->FillSolidRect(rectAccent, bHot ? m_palette.clrTabActiveText : m_palette.clrBorder);

    // The content runs along the strip, centred across it.
    int nAlong = (bVert ? rectBody.top : rectBody.left) + kTabMargin;
    if (hIcon) {
        // The icon starts 4 pixels into the body along the strip and is centred across it; in a
        // 21-pixel-high body it sits (21 - 16) / 2 = 2 pixels down.
        int x = bVert ? rectBody.left + (rectBody.Width() - kTabIcon) / 2 : nAlong;
        int y = bVert ? nAlong : rectBody.top + (rectBody.Height() - kTabIcon) / 2;
        ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, kTabIcon, kTabIcon, 0, nullptr, DI_NORMAL);
        // The label begins after the icon and a 4-pixel gap.
        nAlong += kTabIcon + kTabGap;
    }
    if (!lpszLabel || !*lpszLabel)
        return;

    // A copy of the manager's font, turned for side strips, is built on each call and dropped when
    // the function returns.
    LOGFONTA lf = {};
    ::GetObjectA(GetFont(), sizeof lf, &lf);
    if (bVert)
        lf.lfEscapement = lf.lfOrientation = 2700;  // a quarter clockwise: the text runs downwards
    CFont font;
    // If the font cannot be made, the label is left out; the fill, accent and icon are already
    // drawn.
    if (!font.CreateFontIndirect(&lf))
        return;
    // Declared after font, so by reverse destruction order it goes out of scope before the CFont
    // object does.
    CBCGPSelectGuard guard(pDC, font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bHot ? m_palette.clrTabActiveText : m_palette.clrTabText);
    const int nText = int(std::strlen(lpszLabel));
    // The height comes from the unturned font, whose cell height the turned copy shares. It sets
    // how much room the text takes across the strip.
    const int cyText = FontHeight(GetFont());
    // The label is clipped 4 pixels short of the body's far end (the 6-pixel end margin less 2).
    const int nEnd = (bVert ? rectBody.bottom : rectBody.right) - kTabEndMargin + 2;
    // For side strips, the reference x is the body's centre plus half the text height, so the
    // turned text, which extends leftwards from x, ends up centred. A 24-wide body with 13-pixel
    // text gives x = left + 18, and the text covers left + 5 to left + 18.
    if (bVert) {
        // Turned text starts at the top-right corner of its cell.
        CRect rectClip(rectBody.left, nAlong, rectBody.right, nEnd);
        ::ExtTextOutA(pDC->GetSafeHdc(), rectBody.left + (rectBody.Width() + cyText) / 2, nAlong, ETO_CLIPPED,
                      &rectClip, lpszLabel, UINT(nText), nullptr);
    } else {
        // On horizontal strips the text cell's top is placed so the cell is centred across the
        // body, and the clip runs from the label start to nEnd.
        CRect rectClip(nAlong, rectBody.top, nEnd, rectBody.bottom);
        ::ExtTextOutA(pDC->GetSafeHdc(), nAlong, rectBody.top + (rectBody.Height() - cyText) / 2, ETO_CLIPPED,
                      &rectClip, lpszLabel, UINT(nText), nullptr);
    }
}
