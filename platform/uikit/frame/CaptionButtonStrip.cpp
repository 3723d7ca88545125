/*
 * Runs a frame's caption buttons over a list the owner holds. Arrange gives each button a
 * rectangle in window coordinates, and hit-testing, drawing, pressing and the tooltips all work
 * from those rectangles. The hot and pressed pointers and the tooltip tools refer to buttons in
 * that list, so DeleteButtons clears them, and UpdateTips has to run again after the list changes.
 * A click is PressAt on button down, TrackPressed on each move and ReleaseAt on button up, with
 * the mouse captured in between.
 */
#include "uikit/frame/CaptionButtonStrip.h"

#include <commctrl.h>

// Only the tooltip window goes here; the buttons stay in the owner's list until DeleteButtons.
CCaptionButtonStrip::~CCaptionButtonStrip()
{
    DestroyTips();
}

void CCaptionButtonStrip::DeleteButtons()
{
    // The tip is hidden before its button is deleted, and the hot and pressed pointers are cleared
    // below so none is left pointing at a deleted button.
    ShowTip(nullptr);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;)
        delete m_buttons.GetNext(pos);
    m_buttons.RemoveAll();
    m_pHot = nullptr;
    m_pPressed = nullptr;
}

CRect CCaptionButtonStrip::Arrange(const CRect& rectCaption)
{
    CSize size = CBCGPCaptionButton::GetSize();
    // Centred vertically: a caption 18 high with buttons 14 high puts them 2 below its top.
    int y = rectCaption.top + (rectCaption.Height() - size.cy) / 2;
    int xRight = rectCaption.right - 2;
    int xLeft = rectCaption.left + 2;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
        CBCGPCaptionButton* pButton = m_buttons.GetNext(pos);
        if (pButton->m_bHidden) {
            // Hidden buttons get an empty rectangle, so neither HitTest nor Draw can reach them.
            pButton->SetRect(CRect());
            continue;
        }
        if (pButton->m_bLeftAlign) {
            pButton->SetRect(CRect(CPoint(xLeft, y), size));
            xLeft += size.cx + 1;
        } else {
            // With the right edge at 100 and buttons 16 wide, the first takes 82..98 and the
            // second 65..81, and xRight ends at 64.
            xRight -= size.cx;
            pButton->SetRect(CRect(CPoint(xRight, y), size));
            xRight -= 1;
        }
    }
    // xRight only moves when a right-hand button is placed, so with none the result is empty;
    // otherwise it runs from one pixel left of the last button to the caption's edge (64..100
    // above).
    if (xRight >= rectCaption.right - 2)
        return CRect();
    return CRect(xRight, rectCaption.top, rectCaption.right, rectCaption.bottom);
}

CBCGPCaptionButton* CCaptionButtonStrip::HitTest(CPoint ptWindow) const
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
        CBCGPCaptionButton* pButton = m_buttons.GetNext(pos);
        if (!pButton->m_bHidden && pButton->GetRect().PtInRect(ptWindow))
            return pButton;
    }
    return nullptr;
}

CBCGPCaptionButton* CCaptionButtonStrip::Find(UINT nHit) const
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
        CBCGPCaptionButton* pButton = m_buttons.GetNext(pos);
        if (pButton->GetHit() == nHit)
            return pButton;
    }
    return nullptr;
}

void CCaptionButtonStrip::Draw(CDC* pDC, BOOL bActive) const
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos;) {
        CBCGPCaptionButton* pButton = m_buttons.GetNext(pos);
        if (!pButton->m_bHidden && !pButton->GetRect().IsRectEmpty())
            pButton->DrawButton(pDC, bActive, TRUE, FALSE, !pButton->m_bEnabled);
    }
}

BOOL CCaptionButtonStrip::SetHot(CBCGPCaptionButton* pButton)
{
    // FALSE when nothing changes, so callers can skip a redraw; otherwise the focused flag moves
    // from the old button to the new one.
    if (pButton == m_pHot)
        return FALSE;
    if (m_pHot)
        m_pHot->m_bFocused = FALSE;
    m_pHot = pButton;
    if (m_pHot)
        m_pHot->m_bFocused = TRUE;
    return TRUE;
}

void CCaptionButtonStrip::Press(CBCGPCaptionButton* pButton)
{
    m_pPressed = pButton;
    if (pButton) {
        pButton->m_bPushed = TRUE;
        SetHot(pButton);
    }
}

BOOL CCaptionButtonStrip::SetPressedInside(BOOL bInside)
{
    if (!m_pPressed)
        return FALSE;
    // Leaving the held button clears the hot button, and coming back makes it hot again; it stays
    // pushed until Release either way.
    return SetHot(bInside ? m_pPressed : nullptr);
}

CBCGPCaptionButton* CCaptionButtonStrip::Release()
{
    CBCGPCaptionButton* pButton = m_pPressed;
    if (pButton)
        pButton->m_bPushed = FALSE;
    m_pPressed = nullptr;
    return pButton;
}

namespace {

// Button rectangles are relative to the window's top-left corner, borders included, not to the
// client area.
CPoint WindowPoint(HWND hWnd, CPoint ptScreen)
{
    RECT rectWindow = {};
    ::GetWindowRect(hWnd, &rectWindow);
    return CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top);
}

} // namespace

BOOL CCaptionButtonStrip::PressAt(HWND hWnd, CPoint ptScreen)
{
    CBCGPCaptionButton* pButton = HitTest(WindowPoint(hWnd, ptScreen));
    if (!pButton || !pButton->m_bEnabled)
        return FALSE;
    // The capture keeps moves and the button-up coming to hWnd after the mouse leaves the button.
    Press(pButton);
    ::SetCapture(hWnd);
    return TRUE;
}

BOOL CCaptionButtonStrip::TrackPressed(HWND hWnd, CPoint ptScreen)
{
    return SetPressedInside(m_pPressed && m_pPressed->GetRect().PtInRect(WindowPoint(hWnd, ptScreen)));
}

CBCGPCaptionButton* CCaptionButtonStrip::ReleaseAt(HWND hWnd, CPoint ptScreen)
{
    const CPoint ptWindow = WindowPoint(hWnd, ptScreen);
    // The held button is cleared before ReleaseCapture, so anything the capture change sets off
    // finds no button held.
    CBCGPCaptionButton* pButton = Release();
    ::ReleaseCapture();
    return pButton && pButton->GetRect().PtInRect(ptWindow) ? pButton : nullptr;
}

int CCaptionButtonStrip::IndexOf(const CBCGPCaptionButton* pButton) const
{
    int i = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos; ++i) {
        if (m_buttons.GetNext(pos) == pButton)
            return i;
    }
    return -1;
}

CString CCaptionButtonStrip::DefaultTip(UINT nHit)
{
    switch (nHit) {
    // Texts for HTCLOSE and HTMAXBUTTON; any other code gets an empty string, whose tool ShowTip
    // then never shows.
    case HTCLOSE:
        return "关闭";
    case HTMAXBUTTON:
        return "自动隐藏";
    default:
        return CString();
    }
}

void CCaptionButtonStrip::UpdateTips(HWND hOwner)
{
    if (!hOwner)
        return;
    m_hOwner = hOwner;
    if (!m_hToolTip) {
        static const BOOL bInit = [] {
            INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
            return ::InitCommonControlsEx(&icc);
        }();
        (void)bInit;
        m_hToolTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hOwner, nullptr,
                                       ::GetModuleHandleA(nullptr), nullptr);
        if (!m_hToolTip)
            return;
    }
    // Any shown tip is hidden before the tool ids are dropped and renumbered from the current list
    // order.
    ShowTip(nullptr);
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    ti.hwnd = hOwner;
    for (size_t i = 0; i < m_tipHasText.size(); ++i) {
        ti.uId = UINT_PTR(i + 1);
        ::SendMessageA(m_hToolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    m_tipHasText.clear();
    int i = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos; ++i) {
        CBCGPCaptionButton* pButton = m_buttons.GetNext(pos);
        CString strTip;
        if (!pButton->GetTooltipText(strTip))
            strTip = DefaultTip(pButton->GetHit());
        // Tracking tools with absolute positions show only when ShowTip activates them, at the
        // point it gives.
        ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        ti.uId = UINT_PTR(i + 1);
        ti.lpszText = const_cast<LPSTR>(strTip.GetString());
        ::SendMessageA(m_hToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        m_tipHasText.push_back(!strTip.IsEmpty());
    }
}

void CCaptionButtonStrip::ShowTip(CBCGPCaptionButton* pButton)
{
    if (!m_hToolTip)
        return;
    int nIndex = pButton ? IndexOf(pButton) : -1;
    if (nIndex == m_nTipShown)
        return;
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hOwner;
    if (m_nTipShown >= 0) {
        ti.uId = UINT_PTR(m_nTipShown + 1);
        ::SendMessageA(m_hToolTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
        m_nTipShown = -1;
    }
    // Nothing shows for a button missing from the list, one added since the last UpdateTips, or
    // one whose tip is empty.
    if (nIndex < 0 || size_t(nIndex) >= m_tipHasText.size() || !m_tipHasText[size_t(nIndex)])
        return;
    RECT rcOwner = {};
    ::GetWindowRect(ti.hwnd, &rcOwner);
    // Left-aligned with the button, 2 pixels under it: owner at (300, 200) and a button from x 82
    // with bottom 16 put the tip at (382, 218).
    const CRect& rect = pButton->GetRect();
    ::SendMessageA(m_hToolTip, TTM_TRACKPOSITION, 0,
                   MAKELPARAM(WORD(rcOwner.left + rect.left), WORD(rcOwner.top + rect.bottom + 2)));
    ti.uId = UINT_PTR(nIndex + 1);
    ::SendMessageA(m_hToolTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    m_nTipShown = nIndex;
}

void CCaptionButtonStrip::DestroyTips()
{
    if (m_hToolTip)
        ::DestroyWindow(m_hToolTip);
    m_hToolTip = nullptr;
    m_tipHasText.clear();
    m_nTipShown = -1;
}

BOOL CCaptionButtonStrip::Hover(HWND hWnd, CBCGPCaptionButton* pButton)
{
    BOOL bChanged = SetHot(pButton);
    ShowTip(pButton);
    // Asked on every hover, since a leave request ends once the leave message is sent;
    // TME_NONCLIENT is needed because the buttons lie in the non-client area.
    TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE | TME_NONCLIENT, hWnd, 0};
    ::TrackMouseEvent(&tme);
    return bChanged;
}

BOOL CCaptionButtonStrip::Leave()
{
    BOOL bChanged = SetHot(nullptr);
    ShowTip(nullptr);
    return bChanged;
}
