/*
 * Adds an up-down control beside the edit of a toolbar edit box and keeps its range, enabled
 * state, visibility and position in step with the box. The range lives in m_nMin and m_nMax and
 * goes to the control whenever the control exists. CreateControls makes the control after the
 * base's controls and DestroyControls removes it before them. OnMove, OnShow and SetStyle each run
 * the base's handling first and then make the matching change to the control, which sits in the
 * strip of GetExtraWidth at the edit's right.
 */
#include "uikit/bars/BCGPToolbarSpinEditBoxButton.h"

IMPLEMENT_SERIAL(CBCGPToolbarSpinEditBoxButton, CBCGPToolbarEditBoxButton, 1)

CBCGPToolbarSpinEditBoxButton::CBCGPToolbarSpinEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CBCGPToolbarEditBoxButton(uiID, iImage, dwStyle, iWidth)
{
}

CBCGPToolbarSpinEditBoxButton::~CBCGPToolbarSpinEditBoxButton()
{
    // Calling it here runs this class's version, which also destroys the up-down window; a virtual
    // call made from the base destructor would not reach this override.
    DestroyControls();
}

void CBCGPToolbarSpinEditBoxButton::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    // Before the control exists only the fields change, and CreateControls applies them later.
    if (m_pWndSpin && m_pWndSpin->m_hWnd)
        m_pWndSpin->SetRange32(nMin, nMax);
}

int CBCGPToolbarSpinEditBoxButton::GetExtraWidth() const
{
    return ::GetSystemMetrics(SM_CXVSCROLL);
}

CRect CBCGPToolbarSpinEditBoxButton::SpinRect() const
{
    CRect rectFrame = FrameRect();
    CRect rectEdit = EditRect();
    // Starts at the edit's right edge and sits one pixel inside the frame at top and bottom: an
    // edit ending at x=80 in a frame from y=2 to y=22 gives a control from (80,3) to (80 plus the
    // scroll-bar width, 21).
    return CRect(rectEdit.right, rectFrame.top + 1, rectEdit.right + GetExtraWidth(), rectFrame.bottom - 1);
}

void CBCGPToolbarSpinEditBoxButton::SetStyle(UINT nStyle)
{
    CBCGPToolbarEditBoxButton::SetStyle(nStyle);
    // Both states are compared as booleans, so EnableWindow is called only when the control's
    // state differs from the box's.
    if (m_pWndSpin && m_pWndSpin->m_hWnd && !m_pWndSpin->IsWindowEnabled() != !!IsDisabled())
        m_pWndSpin->EnableWindow(!IsDisabled());
}

void CBCGPToolbarSpinEditBoxButton::CopyFrom(const CBCGPToolbarButton& src)
{
    CBCGPToolbarEditBoxButton::CopyFrom(src);
    // A source of another class copies only the base part, and this box keeps its current range.
    if (!src.IsKindOf(RUNTIME_CLASS(CBCGPToolbarSpinEditBoxButton)))
        return;
    const CBCGPToolbarSpinEditBoxButton* pSrc = static_cast<const CBCGPToolbarSpinEditBoxButton*>(&src);
    SetRange(pSrc->m_nMin, pSrc->m_nMax);
}

void CBCGPToolbarSpinEditBoxButton::Serialize(CBCGPButtonArchive& ar)
{
    CBCGPToolbarEditBoxButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt(m_nMin);
        ar.WriteInt(m_nMax);
    } else {
        // Read in the order they were written, minimum first; SetRange also passes them to a live
        // control.
        int nMin = ar.ReadInt();
        int nMax = ar.ReadInt();
        SetRange(nMin, nMax);
    }
}

BOOL CBCGPToolbarSpinEditBoxButton::CreateControls(CWnd* pWndParent)
{
    if (!CBCGPToolbarEditBoxButton::CreateControls(pWndParent))
        return FALSE;
    // Placed by the box itself: UDS_ALIGNRIGHT would narrow the edit at every attachment
    // and UDS_AUTOBUDDY would take whatever control precedes it.
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | UDS_NOTHOUSANDS | UDS_SETBUDDYINT | UDS_ARROWKEYS;
    if (IsDisabled())
        dwStyle |= WS_DISABLED;
    m_pWndSpin.reset(new CSpinButtonCtrl);
    // If the control cannot be made, the box keeps its edit and still reports success, just
    // without arrows.
    if (!m_pWndSpin->Create(dwStyle, SpinRect(), pWndParent, 0)) {
        m_pWndSpin.reset();
        return TRUE;
    }
    // Attaching the buddy and the range leaves the edit's text alone.
    m_pWndSpin->SetBuddy(m_pWndEdit.get());
    m_pWndSpin->SetRange32(m_nMin, m_nMax);
    return TRUE;
}

void CBCGPToolbarSpinEditBoxButton::DestroyControls()
{
    // Destroyed before the base's controls, so the up-down window never outlives its buddy edit.
    if (m_pWndSpin && m_pWndSpin->m_hWnd)
        m_pWndSpin->DestroyWindow();
    m_pWndSpin.reset();
    CBCGPToolbarEditBoxButton::DestroyControls();
}

void CBCGPToolbarSpinEditBoxButton::OnMove()
{
    CBCGPToolbarEditBoxButton::OnMove();
    if (m_pWndSpin && m_pWndSpin->m_hWnd) {
        CRect rect = SpinRect();
        m_pWndSpin->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CBCGPToolbarSpinEditBoxButton::OnShow(BOOL bShow)
{
    CBCGPToolbarEditBoxButton::OnShow(bShow);
    // Visibility is compared as booleans, so ShowWindow runs only when it would change something,
    // and SW_SHOWNOACTIVATE leaves activation alone.
    if (m_pWndSpin && m_pWndSpin->m_hWnd && !(m_pWndSpin->GetStyle() & WS_VISIBLE) != !bShow)
        m_pWndSpin->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}
