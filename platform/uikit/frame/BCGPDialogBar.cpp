/*
 * Builds a docking pane from a dialog template. Create sets m_nIDTemplate for the span of the base
 * Create, and while it is set CreateEx makes a modeless dialog instead of an ordinary window.
 * DialogBarProc catches the dialog's first WM_INITDIALOG and lets PrepareDialogWindow subclass the
 * window. That function applies the styles, id, size and WM_CREATE handling parked in the
 * PendingCreate that m_pPending points at. WM_INITDIALOG is then resent so HandleInitDialog runs
 * layout and data exchange. The pane also defers control layout while hidden, themes control
 * colours and routes keys through dialog navigation.
 */
#include "uikit/frame/BCGPDialogBar.h"

#include "uikit/controls/BCGPDialog.h"
#include "uikit/controls/BCGPStaticLayout.h"
#include "uikit/theme/BCGPVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBCGPDialogBar, CBCGPDockingControlBar)

BEGIN_MESSAGE_MAP(CBCGPDialogBar, CBCGPDockingControlBar)
    ON_MESSAGE(WM_INITDIALOG, &CBCGPDialogBar::HandleInitDialog)
    ON_WM_SIZE()
    ON_MESSAGE(WM_WINDOWPOSCHANGED, &CBCGPDialogBar::OnWindowPosChanged)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_CTLCOLORDLG, &CBCGPDialogBar::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLORSTATIC, &CBCGPDialogBar::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLORBTN, &CBCGPDialogBar::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLOREDIT, &CBCGPDialogBar::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLORLISTBOX, &CBCGPDialogBar::OnCtlColor)
END_MESSAGE_MAP()

namespace {

// The class library's data exchange addresses its dialog as a CDialog: the pane lends its
// window to one for the time of an exchange.
class CExchangeHost : public CDialog
{
public:
    // The handle is borrowed, not owned. The destructor clears m_hWnd so the CDialog destructor
    // finds no window of the pane to destroy.
    explicit CExchangeHost(HWND hWnd) { m_hWnd = hWnd; }
    ~CExchangeHost() override { m_hWnd = nullptr; }
};

} // namespace

INT_PTR CALLBACK DialogBarProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message except WM_INITDIALOG gets FALSE, which leaves it to the dialog manager's
    // default processing.
    if (message != WM_INITDIALOG)
        return FALSE;
    // Once the pane routes the window, WM_INITDIALOG reaches the pane's message map; a map
    // without an entry for it passes it back here.
    if (CWnd::FromHandlePermanent(hDlg))
        return FALSE;
    // lParam is the pane that CreateEx passed to CreateDialogParamA.
    CBCGPDialogBar* pBar = reinterpret_cast<CBCGPDialogBar*>(lParam);
    if (!pBar || !pBar->PrepareDialogWindow(hDlg))
        return FALSE;
    ::SendMessageA(hDlg, WM_INITDIALOG, wParam, lParam);
    // A pane does not take the focus when it is created.
    return FALSE;
}

CBCGPDialogBar::~CBCGPDialogBar()
{
    // The window is destroyed here, so OnDestroy runs while the pane's members still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CBCGPDialogBar::Create(LPCSTR lpszTitle, CWnd* pParentWnd, BOOL bHasGripper, UINT nIDTemplate, UINT nStyle,
                            UINT nID, DWORD dwTabbedStyle, DWORD dwBCGStyle)
{
    // A template id of 0 is rejected, because 0 in m_nIDTemplate makes CreateEx create an ordinary
    // window.
    if (m_hWnd || !pParentWnd || !nIDTemplate)
        return FALSE;
    m_nIDTemplate = nIDTemplate;
    const BOOL bCreated = CBCGPDockingControlBar::Create(lpszTitle, pParentWnd, CRect(), bHasGripper, nID, nStyle,
                                                         dwTabbedStyle, dwBCGStyle);
    // The id is cleared as soon as the base Create returns, so any later CreateEx makes an
    // ordinary window.
    m_nIDTemplate = 0;
    return bCreated;
}

BOOL CBCGPDialogBar::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                              int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // Without a template id the pane is created exactly as its base would create it.
    if (!m_nIDTemplate)
        return CBCGPDockingControlBar::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
                                                nHeight, hWndParent, nIDorHMenu, lpParam);
    if (m_hWnd)
        return FALSE;
    // The creation arguments live on this stack frame. m_pPending is reset right after
    // CreateDialogParamA so it never outlives them.
    PendingCreate pending = {dwExStyle, dwStyle, lpszWindowName, CRect(CPoint(x, y), CSize(nWidth, nHeight)),
                             UINT(reinterpret_cast<UINT_PTR>(nIDorHMenu))};
    m_pPending = &pending;
    HWND hDlg = ::CreateDialogParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), hWndParent,
                                     &DialogBarProc, reinterpret_cast<LPARAM>(this));
    // PrepareDialogWindow nulls m_pPending only on success, so a pointer still set means the
    // window was not prepared.
    const BOOL bPrepared = m_pPending == nullptr;
    m_pPending = nullptr;
    if (!hDlg)
        return FALSE;
    // A dialog made but not prepared is destroyed through the pane when subclassed, else through
    // its raw handle, and creation fails.
    if (m_hWnd != hDlg || !bPrepared) {
        if (m_hWnd == hDlg)
            DestroyWindow();
        else
            ::DestroyWindow(hDlg);
        return FALSE;
    }
    // The window is shown only now, without activation, because PrepareDialogWindow stripped
    // WS_VISIBLE from the style.
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CBCGPDialogBar::PrepareDialogWindow(HWND hDlg)
{
    // Preparation fails outside a CreateEx in progress, or when subclassing fails.
    if (!m_pPending || !SubclassWindow(hDlg))
        return FALSE;
    const PendingCreate pending = *m_pPending;
    CRect rectTemplate;
    // The template's client size is measured before the pane's styles change the frame around it.
    GetClientRect(&rectTemplate);

    // The pane's own window and bar styles replace the template's; the template's dialog
    // styles stay. The window is shown once it is filled. Group boxes draw only their frame,
    // so the pane paints under its controls, as a dialog does.
    const DWORD dwStyle = (DWORD(GetStyle()) & 0xFFFF) |
                          (pending.dwStyle & 0xFFFF0000 & ~DWORD(WS_VISIBLE | WS_CLIPCHILDREN));
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, LONG_PTR(dwStyle));
    ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, LONG_PTR(pending.dwExStyle | (GetExStyle() & WS_EX_CONTROLPARENT)));
    ::SetWindowLongPtrA(m_hWnd, GWLP_ID, LONG_PTR(pending.nID));
    // Without a window name, the template's caption stays.
    if (pending.lpszWindowName)
        ::SetWindowTextA(m_hWnd, pending.lpszWindowName);
    // The docking pane's caption and sizing edge come around the template's client area.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectClient;
    GetClientRect(&rectClient);
    // The non-client size is the window minus the client: a 220 by 180 window with a 200 by 150
    // client gives 20 by 30.
    const CSize sizeNc(rectWindow.Width() - rectClient.Width(), rectWindow.Height() - rectClient.Height());
    // An explicit creation rectangle wins. Otherwise the window is sized to the template's client
    // plus the new frame: 200 by 150 with 20 by 30 gives 220 by 180.
    if (!pending.rect.IsRectEmpty())
        MoveWindow(pending.rect);
    else
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, rectTemplate.Width() + sizeNc.cx, rectTemplate.Height() + sizeNc.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The docked size gives the template's client area its full size.
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    // Only a resizable pane has a slider whose size must be added.
    const int nSlider = IsResizable() ? pManager->GetSliderSize() : 0;
    // The width docked on the left or right side covers the template width plus the slider: a
    // template 200 wide with a slider of 4 gives 204.
    SetDockedSize(FALSE, rectTemplate.Width() + nSlider);
    // The height docked on the top or bottom side also adds the caption height above the template.
    SetDockedSize(TRUE, rectTemplate.Height() + pManager->GetCaptionHeight() + nSlider);

    // The dialog manager made the window before the pane routed it: the pane's creation
    // handling runs now.
    CREATESTRUCTA cs = {};
    cs.lpCreateParams = nullptr;
    cs.hInstance = AfxGetInstanceHandle();
    // The parent is the one the dialog was actually created under.
    cs.hwndParent = ::GetParent(m_hWnd);
    cs.cx = rectWindow.Width();
    cs.cy = rectWindow.Height();
    cs.style = LONG(dwStyle);
    cs.lpszName = pending.lpszWindowName;
    cs.dwExStyle = pending.dwExStyle;
    // A WM_CREATE result of -1 fails preparation. m_pPending stays set, so CreateEx treats the
    // window as unprepared and destroys it.
    if (::SendMessageA(m_hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
        return FALSE;
    // Clearing m_pPending is the success signal CreateEx checks.
    m_pPending = nullptr;
    return TRUE;
}

LRESULT CBCGPDialogBar::HandleInitDialog(WPARAM, LPARAM)
{
    // The layout is created only here, once the template's controls exist, if EnableLayout ran
    // before the window did.
    if (m_pLayout)
        m_pLayout->Create(this);
    // FALSE moves member values into the controls.
    UpdateData(FALSE);
    if (m_bVisualManagerStyle)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

// Empty by default. Panes with controls to exchange override it.
void CBCGPDialogBar::DoDataExchange(CDataExchange*)
{
}

BOOL CBCGPDialogBar::UpdateData(BOOL bSaveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CExchangeHost host(m_hWnd);
    CDataExchange dx(&host, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CBCGPDialogBar::EnableVisualManagerStyle(BOOL bEnable, const CList<UINT, UINT>* plstNonSubclassedItems)
{
    m_bVisualManagerStyle = bEnable;
    // Each call replaces the excluded ids rather than adding to them. A null list leaves none
    // excluded.
    m_nonSubclassedItems.clear();
    if (plstNonSubclassedItems) {
        for (POSITION pos = plstNonSubclassedItems->GetHeadPosition(); pos;)
            m_nonSubclassedItems.push_back(plstNonSubclassedItems->GetNext(pos));
    }
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CBCGPDialogBar::EnableLayout(BOOL bEnable, CRuntimeClass* pRTC)
{
    // Any previous layout is dropped first, so disabling leaves no layout.
    m_pLayout.reset();
    if (!bEnable)
        return;
    CRuntimeClass* pClass = pRTC ? pRTC : RUNTIME_CLASS(CBCGPStaticLayout);
    CObject* pObject = pClass->CreateObject();
    CBCGPControlsLayout* pLayout = DYNAMIC_DOWNCAST(CBCGPControlsLayout, pObject);
    // An object that is not a CBCGPControlsLayout is deleted and no layout is kept.
    if (!pLayout) {
        delete pObject;
        return;
    }
    m_pLayout.reset(pLayout);
    // With no window yet, HandleInitDialog creates the layout later.
    if (m_hWnd)
        m_pLayout->Create(this);
}

void CBCGPDialogBar::OnSize(UINT nType, int cx, int cy)
{
    CBCGPDockingControlBar::OnSize(nType, cx, cy);
    // A new size arrived, so any WM_SIZE posted earlier counts as delivered.
    m_bLayoutPosted = FALSE;
    if (!m_pLayout)
        return;
    // A hidden pane only records that layout is owed. It runs when the pane becomes visible.
    m_bLayoutPending = !IsWindowVisible();
    if (!m_bLayoutPending)
        m_pLayout->AdjustLayout();
}

LRESULT CBCGPDialogBar::OnWindowPosChanged(WPARAM, LPARAM lParam)
{
    LRESULT lResult = Default();
    const WINDOWPOS* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
    // When the pane is shown with layout owed, WM_SIZE is replayed with the current client size,
    // so OnSize now lays the controls out.
    if (m_bLayoutPending && pPos && (pPos->flags & SWP_SHOWWINDOW) && IsWindowVisible()) {
        CRect rect;
        GetClientRect(&rect);
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.Width(), rect.Height()));
    }
    return lResult;
}

BOOL CBCGPDialogBar::OnEraseBkgnd(CDC* pDC)
{
    // Painted, so visible: a window around the pane was shown since its last size change.
    if (m_bLayoutPending && !m_bLayoutPosted) {
        CRect rect;
        GetClientRect(&rect);
        // The message is posted rather than handled inline. m_bLayoutPosted stops a new post on
        // every erase until OnSize resets it.
        m_bLayoutPosted = PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.Width(), rect.Height()));
    }
    // The themed background comes from the base only in visual manager style. Otherwise the
    // default dialog erase runs.
    if (m_bVisualManagerStyle)
        return CBCGPDockingControlBar::OnEraseBkgnd(pDC);
    return BOOL(Default());
}

BOOL CBCGPDialogBar::IsExcluded(HWND hCtrl) const
{
    // A null handle and the pane itself are never excluded.
    if (!hCtrl || hCtrl == m_hWnd)
        return FALSE;
    const UINT nID = UINT(::GetDlgCtrlID(hCtrl));
    return std::find(m_nonSubclassedItems.begin(), m_nonSubclassedItems.end(), nID) != m_nonSubclassedItems.end();
}

LRESULT CBCGPDialogBar::OnCtlColor(WPARAM wParam, LPARAM lParam)
{
    HWND hCtrl = reinterpret_cast<HWND>(lParam);
    // Default colouring applies while the style is off or the control's id is excluded.
    if (!m_bVisualManagerStyle || IsExcluded(hCtrl))
        return Default();
    // The themed brush from ThemedCtlColor is returned as the message result.
    return reinterpret_cast<LRESULT>(CBCGPDialog::ThemedCtlColor(reinterpret_cast<HDC>(wParam), hCtrl));
}

BOOL CBCGPDialogBar::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard messages for the pane's child controls go through IsDialogMessageA for Tab and
    // arrow navigation. Its result says whether the message was consumed.
    if (m_hWnd && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && ::IsChild(m_hWnd, pMsg->hwnd))
        return ::IsDialogMessageA(m_hWnd, pMsg);
    return CBCGPDockingControlBar::PreTranslateMessage(pMsg);
}
