/*
 * Each box button owns an edit control, made as a child when the box joins a toolbar window and
 * destroyed when it leaves. While no control exists, the text is kept in m_strContents. The
 * control passes Enter to OnEnter, which sends the command to the toolbar's frame, and reports
 * hover to the toolbar's command prompt. OnTextChanged copies new text into the other boxes of the
 * same command. Two file-level values stop both these copies and the kit's own SetContents writes
 * from starting further copies. Layout follows the bar font's height: FrameRect centres the drawn
 * frame in the button, and EditRect places the control inside that frame.
 */
#include "uikit/bars/BCGPToolbarEditBoxButton.h"

#include "uikit/theme/BCGPBarLook.h"
#include "uikit/bars/BCGPStatusBar.h"
#include "uikit/bars/BCGPToolBar.h"

IMPLEMENT_DYNAMIC(CBCGPToolbarEditCtrl, CEdit)
IMPLEMENT_SERIAL(CBCGPToolbarEditBoxButton, CBCGPToolbarButton, 1)

namespace {

// Set while one box's text is being copied into the others.
bool g_bSyncingBoxes = false;
// Set while the kit itself writes a box's text.
int g_nSettingText = 0;

// While an instance lives, g_nSettingText is above zero and OnTextChanged ignores changes. It is a
// counter, so nested instances end correctly.
class CSettingText
{
public:
    CSettingText() { ++g_nSettingText; }
    ~CSettingText() { --g_nSettingText; }
    CSettingText(const CSettingText&) = delete;
    CSettingText& operator=(const CSettingText&) = delete;
};

// The upper bound on box width, used by SetWidth and when reading a saved width.
const int kMaxBoxWidth = 4096;

} // namespace

// --- The edit control

BEGIN_MESSAGE_MAP(CBCGPToolbarEditCtrl, CEdit)
    ON_MESSAGE(WM_KEYDOWN, &CBCGPToolbarEditCtrl::OnKeyDown)
    ON_MESSAGE(WM_CHAR, &CBCGPToolbarEditCtrl::OnChar)
    ON_MESSAGE(WM_MOUSEMOVE, &CBCGPToolbarEditCtrl::OnMouseMove)
    ON_MESSAGE(WM_MOUSELEAVE, &CBCGPToolbarEditCtrl::OnMouseLeave)
    ON_MESSAGE(WM_MOUSEACTIVATE, &CBCGPToolbarEditCtrl::OnMouseActivate)
END_MESSAGE_MAP()

LRESULT CBCGPToolbarEditCtrl::OnKeyDown(WPARAM wParam, LPARAM)
{
    if (wParam == VK_RETURN) {
        // The command may rebuild the toolbar and delete this control: nothing after it.
        m_button.OnEnter();
        return 0;
    }
    return Default();
}

LRESULT CBCGPToolbarEditCtrl::OnChar(WPARAM wParam, LPARAM)
{
    // A single-line edit beeps at Enter.
    if (wParam == '\r' || wParam == '\n')
        return 0;
    return Default();
}

LRESULT CBCGPToolbarEditCtrl::OnMouseMove(WPARAM, LPARAM)
{
    // Leave tracking is requested once on each entry, and m_bTracking is set only when
    // TrackMouseEvent succeeds. The parent toolbar shows the prompt for the box's command at that
    // moment.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
        if (CBCGPToolBar* pToolBar = DYNAMIC_DOWNCAST(CBCGPToolBar, GetParent()))
            pToolBar->ShowCommandPrompt(m_button.m_nID);
    }
    return Default();
}

LRESULT CBCGPToolbarEditCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    // Clearing the flag lets the next move request tracking again; command 0 clears the prompt.
    m_bTracking = false;
    if (CBCGPToolBar* pToolBar = DYNAMIC_DOWNCAST(CBCGPToolBar, GetParent()))
        pToolBar->ShowCommandPrompt(0);
    return Default();
}

LRESULT CBCGPToolbarEditCtrl::OnMouseActivate(WPARAM, LPARAM)
{
    // Typing needs the focus: a click here activates the window the box is in, also the
    // floating frame of a toolbar, which its other clicks leave inactive.
    return MA_ACTIVATE;
}

// --- The box

CBCGPToolbarEditBoxButton::CBCGPToolbarEditBoxButton()
{
    // A box draws no image; its control is its face.
    m_bImage = FALSE;
}

// A width of 0 or less takes nDefaultWidth.
CBCGPToolbarEditBoxButton::CBCGPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CBCGPToolbarButton(uiID, iImage), m_iWidth(iWidth > 0 ? iWidth : nDefaultWidth), m_dwEditStyle(dwStyle)
{
    m_bImage = FALSE;
}

CBCGPToolbarEditBoxButton::~CBCGPToolbarEditBoxButton()
{
    DestroyControls();
}

CString CBCGPToolbarEditBoxButton::GetContents() const
{
    // Without a live control, the kept text answers.
    if (!m_pWndEdit || !m_pWndEdit->m_hWnd)
        return m_strContents;
    CString str;
    m_pWndEdit->GetWindowText(str);
    return str;
}

void CBCGPToolbarEditBoxButton::SetContents(const CString& strContents)
{
    // The kept text is updated even while a control exists, so it still holds after the control
    // goes. The guard marks the write as the kit's own, so no copying into other boxes follows.
    m_strContents = strContents;
    if (m_pWndEdit && m_pWndEdit->m_hWnd) {
        CSettingText setting;
        m_pWndEdit->SetWindowText(strContents);
    }
}

void CBCGPToolbarEditBoxButton::SetPrompt(LPCSTR lpszPrompt, COLORREF clrPrompt)
{
    m_strPrompt = lpszPrompt;
    // -1 takes the system's grey-text colour.
    m_clrPrompt = clrPrompt == COLORREF(-1) ? GetDefaultPromptColor() : clrPrompt;
    if (m_pWndEdit && m_pWndEdit->m_hWnd)
        m_pWndEdit->SetCueBanner(m_strPrompt.GetString());
}

void CBCGPToolbarEditBoxButton::SetWidth(int iWidth)
{
    // For example, 0 becomes 150, 5000 becomes 4096, and 200 stays 200. OnMove then resizes a live
    // control to match.
    m_iWidth = iWidth > 0 ? (iWidth < kMaxBoxWidth ? iWidth : kMaxBoxWidth) : nDefaultWidth;
    OnMove();
}

void CBCGPToolbarEditBoxButton::SetStyle(UINT nStyle)
{
    // Only a change in the disabled state touches the control.
    const BOOL bWasDisabled = IsDisabled();
    CBCGPToolbarButton::SetStyle(nStyle);
    const BOOL bDisabled = IsDisabled();
    if (bWasDisabled == bDisabled || !m_pWndEdit || !m_pWndEdit->m_hWnd)
        return;
    // The control that has the focus gives it back to the frame before it goes grey.
    if (bDisabled && ::GetFocus() == m_pWndEdit->m_hWnd) {
        if (CWnd* pFrame = GetFrame())
            pFrame->SetFocus();
    }
    m_pWndEdit->EnableWindow(!bDisabled);
}

void CBCGPToolbarEditBoxButton::CopyFrom(const CBCGPToolbarButton& src)
{
    CBCGPToolbarButton::CopyFrom(src);
    // From a source that is not a box, only the base button's fields are copied.
    if (!src.IsKindOf(RUNTIME_CLASS(CBCGPToolbarEditBoxButton)))
        return;
    const CBCGPToolbarEditBoxButton* pSrc = static_cast<const CBCGPToolbarEditBoxButton*>(&src);
    m_iWidth = pSrc->m_iWidth;
    m_dwEditStyle = pSrc->m_dwEditStyle;
    m_strPrompt = pSrc->m_strPrompt;
    m_clrPrompt = pSrc->m_clrPrompt;
    // Goes through SetContents, so a live control also shows the copied text.
    SetContents(pSrc->GetContents());
}

void CBCGPToolbarEditBoxButton::Serialize(CBCGPButtonArchive& ar)
{
    CBCGPToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt(m_iWidth);
        ar.WriteUInt(m_dwEditStyle);
        ar.WriteString(m_strPrompt);
        ar.WriteUInt(m_clrPrompt);
        ar.WriteString(GetContents());
    } else {
        // The width is read with kMaxBoxWidth as its limit; 0 becomes the default width.
        m_iWidth = ar.ReadCount(kMaxBoxWidth);
        if (m_iWidth == 0)
            m_iWidth = nDefaultWidth;
        // Only the edit control's own style bits: saved data makes no popup or caption.
        m_dwEditStyle = ar.ReadUInt() & 0xFFFF;
        m_strPrompt = ar.ReadString();
        m_clrPrompt = ar.ReadUInt();
        // Goes through SetContents, so a control that already exists shows the loaded text.
        SetContents(ar.ReadString());
    }
}

int CBCGPToolbarEditBoxButton::TextHeight()
{
    // Measures the bar font on a screen DC; the old object goes back into the DC before it is
    // released.
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, CBCGPBarLook::GetFont());
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return tm.tmHeight;
}

CRect CBCGPToolbarEditBoxButton::FrameRect() const
{
    // The edit with a margin inside the frame, so that its text sits in the middle.
    int cy = TextHeight() + 6;
    // For example, a button 24 high with text 16 high gives cy 22 and y one pixel below the top.
    // The frame starts 1 px in from the left and spans the edit, the extra width and 3 px more.
    int y = m_rect.top + (m_rect.Height() - cy) / 2;
    return CRect(m_rect.left + 1, y, m_rect.left + 1 + m_iWidth + GetExtraWidth() + 3, y + cy);
}

CRect CBCGPToolbarEditBoxButton::EditRect() const
{
    CRect rect = FrameRect();
    // The edit is inset 2 px from the frame on the left, top and bottom, and is exactly m_iWidth
    // wide. That leaves 1 px plus the extra width to its right inside the frame.
    return CRect(rect.left + 2, rect.top + 2, rect.left + 2 + m_iWidth, rect.bottom - 2);
}

CSize CBCGPToolbarEditBoxButton::CalcButtonSize(CDC*, const CSize& sizeDefault, BOOL)
{
    // For example, text 16 high gives 24, which wins over a default height of 22. The width leaves
    // room for the frame's offset and border around the edit plus the extra width.
    int cy = TextHeight() + 8;
    return CSize(m_iWidth + GetExtraWidth() + 5, cy > sizeDefault.cy ? cy : sizeDefault.cy);
}

void CBCGPToolbarEditBoxButton::DrawButton(CDC* pDC, const CRect&, CBCGPToolBarImageSet*, BOOL, BOOL bCustomizeMode,
                                           BOOL bHighlight, BOOL, BOOL)
{
    // The controls draw themselves; the box adds the frame and the margin around them.
    CRect rect = FrameRect();
    const CBCGPVisualManager::Palette& p = CBCGPBarLook::Palette();
    pDC->FillSolidRect(rect, p.clrEditBack);
    // The border takes the pressed colour while the box is highlighted or the toolbar is being
    // customised.
    COLORREF clr = (bHighlight || bCustomizeMode) ? p.clrButtonPressed : p.clrBorder;
    pDC->Draw3dRect(rect, clr, clr);
}

BOOL CBCGPToolbarEditBoxButton::CreateControls(CWnd* pWndParent)
{
    // The new control refers back to this button. If creation fails, the pointer is cleared and
    // the result is FALSE, so the box goes on with its kept text only.
    m_pWndEdit.reset(new CBCGPToolbarEditCtrl(*this));
    DWORD dwStyle = m_dwEditStyle | WS_CHILD | WS_VISIBLE;
    // The control starts in the same enabled state as the button.
    if (IsDisabled())
        dwStyle |= WS_DISABLED;
    if (!m_pWndEdit->Create(dwStyle, EditRect(), pWndParent, m_nID)) {
        m_pWndEdit.reset();
        return FALSE;
    }
    m_pWndEdit->SetFont(CBCGPBarLook::GetFont(), FALSE);
    if (!m_strPrompt.IsEmpty())
        m_pWndEdit->SetCueBanner(m_strPrompt.GetString());
    // The kept text goes into the new control under the guard, so no copying into other boxes
    // follows.
    SetContents(m_strContents);
    return TRUE;
}

void CBCGPToolbarEditBoxButton::DestroyControls()
{
    if (!m_pWndEdit)
        return;
    if (m_pWndEdit->m_hWnd) {
        // The text is saved before the window goes, so a control made later shows it again.
        m_strContents = GetContents();
        m_pWndEdit->DestroyWindow();
    }
    m_pWndEdit.reset();
}

void CBCGPToolbarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    // A box moving to another parent gets a fresh control under that parent. With no parent
    // window, no control is made.
    DestroyControls();
    CBCGPToolbarButton::OnChangeParentWnd(pWndParent);
    if (pWndParent && pWndParent->m_hWnd)
        CreateControls(pWndParent);
}

void CBCGPToolbarEditBoxButton::OnMove()
{
    if (m_pWndEdit && m_pWndEdit->m_hWnd) {
        CRect rect = EditRect();
        m_pWndEdit->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CBCGPToolbarEditBoxButton::OnShow(BOOL bShow)
{
    // Hidden, the control lives on with its text: the frame's commands still read it.
    if (!m_pWndEdit || !m_pWndEdit->m_hWnd || !(m_pWndEdit->GetStyle() & WS_VISIBLE) == !bShow)
        return;
    // The control that has the focus gives it back to the frame before it goes.
    if (!bShow && ::GetFocus() == m_pWndEdit->m_hWnd) {
        if (CWnd* pFrame = GetFrame())
            pFrame->SetFocus();
    }
    m_pWndEdit->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

CWnd* CBCGPToolbarEditBoxButton::GetFrame() const
{
    if (!m_pWndEdit || !m_pWndEdit->m_hWnd)
        return nullptr;
    // The box lives in its toolbar; the toolbar's frame, also while it floats.
    CBCGPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CBCGPBaseControlBar, m_pWndEdit->GetParent());
    // Asks the bar for its frame rather than taking the edit's parent, because the parent is the
    // toolbar itself.
    return pBar ? pBar->GetFrame() : nullptr;
}

void CBCGPToolbarEditBoxButton::OnEnter()
{
    // SendMessage returns only after the frame has handled the command. The id is in the low word,
    // with notification code 0, as for a menu command.
    if (CWnd* pFrame = GetFrame())
        pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, 0), 0);
}

void CBCGPToolbarEditBoxButton::OnTextChanged()
{
    // Skips the kit's own writes and the copies made below, which would otherwise re-enter this
    // method once for each box.
    if (g_nSettingText > 0 || g_bSyncingBoxes)
        return;
    CString strText = GetContents();
    // The kept text is refreshed, so it still holds if the control goes.
    m_strContents = strText;
    g_bSyncingBoxes = true;
    CObList list;
    CBCGPToolBar::GetCommandButtons(m_nID, list);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CBCGPToolbarEditBoxButton* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, list.GetNext(pos));
        // Only other boxes whose text differs are written.
        if (pBox && pBox != this && pBox->GetContents() != strText)
            pBox->SetContents(strText);
    }
    g_bSyncingBoxes = false;
}

CBCGPToolbarEditBoxButton* CBCGPToolbarEditBoxButton::GetByCmd(UINT uiCmd)
{
    CObList list;
    CBCGPToolBar::GetCommandButtons(uiCmd, list);
    // Returns the first box in the list's order; buttons of the same command that are not boxes
    // are skipped.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        if (CBCGPToolbarEditBoxButton* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, list.GetNext(pos)))
            return pBox;
    }
    return nullptr;
}
