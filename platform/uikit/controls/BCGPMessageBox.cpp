/*
 * Builds and runs a message box from a parameter record, on an in-memory dialog template that has
 * no controls. The constructor works out the text, caption, button set, default button and icon
 * from the record's style bits. DoModal runs the dialog with this object as its creation
 * parameter. OnInitDialog then calls CreateControls, which measures the text, places the icon,
 * text and buttons, and sizes and centres the window. OnCommand ends the dialog with the clicked
 * button's id. BCGPMessageBox hands the record to the file-scope procedure instead whenever one
 * has been set.
 */
#include "uikit/controls/BCGPMessageBox.h"

#include "uikit/theme/BCGPVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBCGPMessageBox, CBCGPDialog)

namespace {

// Written by BCGPSetMessageBoxProc and read on every BCGPMessageBox call.
BCGP_MSGBOXPROC g_pfnMessageBox = nullptr;

// Layout in pixels.
const int kMargin = 12;
const int kIconSize = 32;
const int kButtonWidth = 80;
const int kButtonHeight = 24;
const int kButtonGap = 8;
const int kMaxTextWidth = 480;
// Control ids of the icon and the text, those of the system's message box.
const UINT kIconId = 0x14;
const UINT kTextId = 0xFFFF;

// The label for each button id; an ampersand marks the mnemonic key, and any other id gets an
// empty label.
LPCSTR ButtonText(UINT nID)
{
    switch (nID) {
    case IDOK:
        return "确定";
    case IDCANCEL:
        return "取消";
    case IDABORT:
        return "中止(&A)";
    case IDRETRY:
        return "重试(&R)";
    case IDIGNORE:
        return "忽略(&I)";
    case IDYES:
        return "是(&Y)";
    case IDNO:
        return "否(&N)";
    case IDTRYAGAIN:
        return "重试(&T)";
    case IDCONTINUE:
        return "继续(&C)";
    default:
        return "";
    }
}

// The order here is the left-to-right order on screen and the index that MB_DEFBUTTONn selects.
// MB_OK and any unknown type give a single OK button.
std::vector<UINT> ButtonsOf(DWORD dwStyle)
{
    switch (dwStyle & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
        return {IDOK};
    }
}

// A string given directly or as a resource id of hInstance.
CString TextOf(LPCSTR lpsz, HINSTANCE hInstance)
{
    if (!lpsz)
        return CString();
    // Values that IS_INTRESOURCE accepts are string resource ids rather than pointers.
    if (!IS_INTRESOURCE(lpsz))
        return CString(lpsz);
    char buffer[1024] = "";
    ::LoadStringA(hInstance, UINT(reinterpret_cast<UINT_PTR>(lpsz)), buffer, sizeof buffer);
    return CString(buffer);
}

// A dialog template without controls: the box makes its controls itself.
struct EmptyTemplate
{
    // The three zero WORDs after the header mean no menu, the default dialog class and no title.
    // With a zero item count, the template holds no controls.
    DLGTEMPLATE dlg;
    WORD menu;
    WORD windowClass;
    WORD title;
};

} // namespace

BCGP_MSGBOXPROC BCGPSetMessageBoxProc(BCGP_MSGBOXPROC pfn)
{
    // The previous procedure is returned so that a caller can restore it.
    BCGP_MSGBOXPROC old = g_pfnMessageBox;
    g_pfnMessageBox = pfn;
    return old;
}

int BCGPMessageBox(const BCGP_MSGBOXPARAMS* pParams)
{
    // A null record returns 0, the same result as a box that could not be made.
    if (!pParams)
        return 0;
    if (g_pfnMessageBox)
        return g_pfnMessageBox(pParams);
    CBCGPMessageBox box(pParams);
    return int(box.DoModal());
}

CBCGPMessageBox::CBCGPMessageBox(const BCGP_MSGBOXPARAMS* pParams)
{
    // Without a record, m_params keeps its zeroed defaults, which give a single OK button and no
    // icon.
    if (pParams)
        m_params = *pParams;
    HINSTANCE hInstance = m_params.hInstance ? m_params.hInstance : AfxGetInstanceHandle();
    m_strText = TextOf(m_params.lpszText, hInstance);
    m_strCaption = m_params.lpszCaption ? TextOf(m_params.lpszCaption, hInstance) : CString("错误");
    m_buttons = ButtonsOf(m_params.dwStyle);
    // The MB_DEFMASK bits shifted by 8 give a button index. MB_YESNO with MB_DEFBUTTON2 makes IDNO
    // the default; MB_OK with MB_DEFBUTTON3 gives index 2, which is out of range, so IDOK is used.
    size_t nDefault = (m_params.dwStyle & MB_DEFMASK) >> 8;
    m_nDefaultButton = m_buttons[nDefault < m_buttons.size() ? nDefault : 0];

    // System icons come from LoadIcon with no module and are not destroyed. Only a user icon,
    // loaded at 32x32 from hInstance, is owned by the box.
    switch (m_params.dwStyle & MB_ICONMASK) {
    case MB_ICONHAND:
        m_hIcon = ::LoadIcon(nullptr, IDI_HAND);
        break;
    case MB_ICONQUESTION:
        m_hIcon = ::LoadIcon(nullptr, IDI_QUESTION);
        break;
    case MB_ICONEXCLAMATION:
        m_hIcon = ::LoadIcon(nullptr, IDI_EXCLAMATION);
        break;
    case MB_ICONASTERISK:
        m_hIcon = ::LoadIcon(nullptr, IDI_ASTERISK);
        break;
    case MB_USERICON:
        if (m_params.lpszIcon) {
            m_hIcon = static_cast<HICON>(::LoadImageA(hInstance, m_params.lpszIcon, IMAGE_ICON, kIconSize, kIconSize, 0));
            // Ownership is set only on a successful load, so the destructor never destroys a null
            // handle.
            m_bOwnIcon = m_hIcon != nullptr;
        }
        break;
    default:
        break;
    }
    EnableVisualManagerStyle(TRUE, !m_params.bUseNativeCaption);
}

CBCGPMessageBox::~CBCGPMessageBox()
{
    if (m_bOwnIcon)
        ::DestroyIcon(m_hIcon);
}

bool CBCGPMessageBox::HasButton(UINT nID) const
{
    return std::find(m_buttons.begin(), m_buttons.end(), nID) != m_buttons.end();
}

INT_PTR CBCGPMessageBox::DoModal()
{
    EmptyTemplate tmpl = {};
    tmpl.dlg.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (m_params.dwStyle & MB_SETFOREGROUND)
        tmpl.dlg.style |= DS_SETFOREGROUND;
    tmpl.dlg.dwExtendedStyle = (m_params.dwStyle & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
    m_bModal = true;
    // The owner is disabled while the box runs, as with any modal dialog box.
    INT_PTR nResult = ::DialogBoxIndirectParamA(AfxGetInstanceHandle(), &tmpl.dlg, m_params.hwndOwner, &AfxDlgProc,
                                                reinterpret_cast<LPARAM>(this));
    m_bModal = false;
    // DialogBoxIndirectParamA returns -1 on failure, and that is reported as 0.
    return nResult < 0 ? 0 : nResult;
}

BOOL CBCGPMessageBox::OnInitDialog()
{
    SetWindowText(m_strCaption);
    // The template has no items, so the controls have to be created here, before the default
    // button can be looked up.
    CreateControls();
    HWND hDefault = ::GetDlgItem(m_hWnd, int(m_nDefaultButton));
    SendMessage(DM_SETDEFID, m_nDefaultButton);
    // An lParam of TRUE makes wParam the handle of the control that gets the focus.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hDefault), TRUE);
    // A single-button box keeps its close item, because OnCommand maps IDCANCEL to that one
    // button.
    if (!HasButton(IDCANCEL) && m_buttons.size() > 1) {
        // Without a way to cancel, the box cannot be closed from its caption.
        ::EnableMenuItem(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    // FALSE because the focus has already been placed on the default button.
    return FALSE;
}

void CBCGPMessageBox::CreateControls()
{
    HFONT hFont = CBCGPVisualManager::GetInstance()->GetFont();
    HINSTANCE hInstance = AfxGetInstanceHandle();

    // The text wraps at kMaxTextWidth; line feeds in it start new lines.
    CRect rectText(0, 0, kMaxTextWidth, 0);
    {
        // The static control gets this same font, so the measured rectangle fits the text it will
        // show.
        HDC hDC = ::GetDC(m_hWnd);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        ::DrawTextA(hDC, m_strText, -1, &rectText, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(m_hWnd, hDC);
    }
    // Example with an icon, 200x30 text and two buttons: xText is 56, cyContent is 32, cxButtons
    // is 168, cxClient is max(268, 192) = 268, yButtons is 56 and cyClient is 92.
    const int xText = kMargin + (m_hIcon ? kIconSize + kMargin : 0);
    const int cyContent = std::max(m_hIcon ? kIconSize : 0, int(rectText.Height()));
    const int nButtons = int(m_buttons.size());
    const int cxButtons = nButtons * kButtonWidth + (nButtons - 1) * kButtonGap;
    const int cxClient = std::max(xText + int(rectText.Width()) + kMargin, cxButtons + 2 * kMargin);
    const int yButtons = kMargin + cyContent + kMargin;
    const int cyClient = yButtons + kButtonHeight + kMargin;

    if (m_hIcon) {
        HWND hIcon = ::CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, kMargin, kMargin,
                                       kIconSize, kIconSize, m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(kIconId)),
                                       hInstance, nullptr);
        ::SendMessageA(hIcon, STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon), 0);
    }
    // The text is centred vertically against the icon; in the example, (32 - 30) / 2 puts it 1
    // pixel lower.
    HWND hText = ::CreateWindowExA(0, "STATIC", m_strText, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, xText,
                                   kMargin + (cyContent - rectText.Height()) / 2, rectText.Width(),
                                   rectText.Height(), m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(kTextId)), hInstance,
                                   nullptr);
    ::SendMessageA(hText, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);

    // The buttons are right-aligned; in the example they start at 268 - 12 - 168 = 88.
    int x = cxClient - kMargin - cxButtons;
    for (UINT nID : m_buttons) {
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (nID == m_nDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // WS_GROUP on the first button starts the group that the arrow keys move through.
        if (nID == m_buttons.front())
            dwStyle |= WS_GROUP;
        HWND hButton = ::CreateWindowExA(0, "BUTTON", ButtonText(nID), dwStyle, x, yButtons, kButtonWidth,
                                         kButtonHeight, m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(nID)), hInstance,
                                         nullptr);
        ::SendMessageA(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        x += kButtonWidth + kButtonGap;
    }

    // Size the window around the client area and centre it on its owner (or the screen).
    CRect rect(0, 0, cxClient, cyClient);
    ::AdjustWindowRectEx(&rect, DWORD(GetStyle()), FALSE, DWORD(GetExStyle()));
    // The box centres on its owner only when the owner is visible and not minimised; otherwise it
    // centres on the monitor's work area.
    CRect rectCentre;
    HWND hOwner = m_params.hwndOwner;
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(::MonitorFromWindow(hOwner ? hOwner : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    if (hOwner && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner))
        ::GetWindowRect(hOwner, &rectCentre);
    else
        rectCentre = mi.rcWork;
    int xWnd = rectCentre.CenterPoint().x - rect.Width() / 2;
    int yWnd = rectCentre.CenterPoint().y - rect.Height() / 2;
    const CRect work = mi.rcWork;
    // The position is clamped into the work area. Because max is applied last, a window larger
    // than the work area stays aligned to its left and top edges.
    xWnd = std::max(int(work.left), std::min(xWnd, int(work.right) - rect.Width()));
    yWnd = std::max(int(work.top), std::min(yWnd, int(work.bottom) - rect.Height()));
    SetWindowPos(nullptr, xWnd, yWnd, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CBCGPMessageBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // Only button clicks are handled here; all other notifications go to the base class.
    if (HIWORD(wParam) != BN_CLICKED)
        return CBCGPDialog::OnCommand(wParam, lParam);
    if (HasButton(nID)) {
        EndDialog(int(nID));
        return TRUE;
    }
    // IDCANCEL reaches this point from Escape or the close box when no Cancel button exists. With
    // several buttons it is swallowed and the box stays open.
    if (nID == IDCANCEL) {
        // Escape and the close button: a box with only OK answers OK.
        if (m_buttons.size() == 1)
            EndDialog(int(m_buttons.front()));
        return TRUE;
    }
    return CBCGPDialog::OnCommand(wParam, lParam);
}
