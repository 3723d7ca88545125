// CBCGPMenuBar: the frame's menu as a bar, with keyboard access and its popups.
//
// Index of this file:
// --- The thread's hooks
// --- Keyboard control
// --- Popups
#include "uikit/bars/BCGPMenuBar.h"

#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/core/BCGPPopupMenu.h"
#include "uikit/bars/BCGPStatusBar.h"

#include <algorithm>

// Lets the DYNAMIC_DOWNCAST and RUNTIME_CLASS checks in this file recognise the bar, and lets the
// bar be created from its class at run time.
IMPLEMENT_DYNCREATE(CBCGPMenuBar, CBCGPToolBar)

UINT CBCGPMenuBar::s_uiToolbarsListCmd = 0;

namespace {

// Private messages of the bar, posted by the thread's message hook.
const UINT WM_BCGP_KEYMENU = WM_USER + 0x201;
// WPARAM carries the item index and LPARAM the keyboard flag; OnOpenPopup hands both unchanged to
// TrackPopup. WM_BCGP_KEYMENU carries the window that had the key in its WPARAM.
const UINT WM_BCGP_OPENPOPUP = WM_USER + 0x202;

// Commands of the toolbar-list items; only the bar reads them (TPM_RETURNCMD).
const UINT kToolbarsListFirst = 0x7F00;
// The range holds 256 ids. FillToolbarsList stops adding items once it is full, and OnMenuCommand
// and OnMenuSelect treat every id in it as a toolbar-list entry rather than as a frame command.
const UINT kToolbarsListLast = 0x7FFF;

// --- The thread's hooks: keyboard access before the focused window sees the keys, and
// the popup's keys and mouse while a popup of a bar is open.

std::vector<CBCGPMenuBar*>& MenuBars()
{
    // The list is a function-local static, built on first use, so it exists before any bar's
    // OnCreate registers into it. It holds every created bar that Unregister has not yet removed.
    static std::vector<CBCGPMenuBar*> bars;
    return bars;
}

// One message hook serves all bars. The first OnCreate installs it, and Unregister removes it when
// the list becomes empty.
HHOOK g_hGetMessageHook = nullptr;
// This is set only while TrackPopup runs a popup loop. It is saved and restored around that loop,
// so a nested loop hands the outer hook back.
HHOOK g_hMenuFilterHook = nullptr;
// This is the bar whose popup is open. While it is set, GetMessageHook leaves keys alone and
// MenuFilterHook forwards the popup's messages to it.
CBCGPMenuBar* g_pTracking = nullptr;
// Alt (or F10) pressed with no other key or click since.
UINT g_vkAlone = 0;

// Returns the first registered bar that has a visible window and belongs to the root owner of
// hWnd. It returns null for a null hWnd or when no bar matches. If one frame has two visible bars,
// list order decides.
CBCGPMenuBar* BarOfFrame(HWND hWnd)
{
    // The frame's windows and the windows it owns (floating bars, with the focus in a box
    // or after a click) share its bar, also while the bar floats in a frame of its own.
    CWnd* pRoot = hWnd ? CWnd::FromHandlePermanent(::GetAncestor(hWnd, GA_ROOTOWNER)) : nullptr;
    for (CBCGPMenuBar* pBar : MenuBars()) {
        if (pBar->m_hWnd && ::IsWindowVisible(pBar->m_hWnd) && pBar->BelongsTo(pRoot))
            return pBar;
    }
    return nullptr;
}

// The hook acts only on PM_REMOVE, that is, on messages actually taken off the queue, so a peeked
// message is not handled twice. A swallowed message is turned into WM_NULL, because a
// WH_GETMESSAGE hook may change a message but cannot drop it.
LRESULT CALLBACK GetMessageHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // While a popup is open its own filter sees the keys.
    if (nCode == HC_ACTION && wParam == PM_REMOVE && !g_pTracking) {
        MSG* pMsg = reinterpret_cast<MSG*>(lParam);
        if (CBCGPMenuBar* pBar = BarOfFrame(pMsg->hwnd)) {
            if (pBar->FilterKeyboardAccess(pMsg))
                pMsg->message = WM_NULL;
        }
    }
    // The hook always chains to the next one, even after swallowing a message, so the thread's
    // other hooks still run.
    return ::CallNextHookEx(g_hGetMessageHook, nCode, wParam, lParam);
}

LRESULT CALLBACK MenuFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // MSGF_MENU marks messages of a menu's modal loop. Returning TRUE tells the system the message
    // was handled and must go no further.
    if (nCode == MSGF_MENU && g_pTracking) {
        if (g_pTracking->FilterPopupMessage(reinterpret_cast<MSG*>(lParam)))
            return TRUE;
    }
    return ::CallNextHookEx(g_hMenuFilterHook, nCode, wParam, lParam);
}

bool IsSeparatorItem(HMENU hMenu, int nPos)
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    // The item is found by position. The result is false both for a non-separator and for an item
    // that cannot be read.
    return ::GetMenuItemInfoA(hMenu, UINT(nPos), TRUE, &mii) && (mii.fType & MFT_SEPARATOR);
}

UINT ItemID(HMENU hMenu, int nPos)
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_ID | MIIM_SUBMENU;
    // Returns 0 for a submenu item and for an unreadable item, so UpdateMenuItems skips both.
    if (!::GetMenuItemInfoA(hMenu, UINT(nPos), TRUE, &mii) || mii.hSubMenu)
        return 0;
    return mii.wID;
}

BOOL HasHandler(CWnd* pTarget, UINT nID)
{
    // With a handler-info pointer, OnCmdMsg only reports whether a handler exists and runs
    // nothing. A handler for the command itself or for its update handler counts.
    AFX_CMDHANDLERINFO info = {nullptr};
    CTestCmdUI probe;
    probe.m_nID = nID;
    return pTarget->OnCmdMsg(nID, CN_COMMAND, nullptr, &info) ||
           pTarget->OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &probe, &info);
}

} // namespace

BEGIN_MESSAGE_MAP(CBCGPMenuBar, CBCGPToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_LBUTTONDOWN, &CBCGPMenuBar::OnMenuLButtonDown)
    ON_MESSAGE(WM_LBUTTONDBLCLK, &CBCGPMenuBar::OnMenuLButtonDblClk)
    ON_MESSAGE(WM_KEYDOWN, &CBCGPMenuBar::OnKeyDown)
    ON_MESSAGE(WM_CHAR, &CBCGPMenuBar::OnChar)
    ON_MESSAGE(WM_KILLFOCUS, &CBCGPMenuBar::OnKillFocus)
    ON_MESSAGE(WM_INITMENUPOPUP, &CBCGPMenuBar::OnInitMenuPopup)
    ON_MESSAGE(WM_MENUSELECT, &CBCGPMenuBar::OnMenuSelect)
    ON_MESSAGE(WM_BCGP_KEYMENU, &CBCGPMenuBar::OnKeyMenu)
    ON_MESSAGE(WM_BCGP_OPENPOPUP, &CBCGPMenuBar::OnOpenPopup)
END_MESSAGE_MAP()

CBCGPMenuBar::CBCGPMenuBar() = default;

// When the window was destroyed first, Unregister runs a second time here. That is harmless:
// removing a pointer that is no longer listed changes nothing.
CBCGPMenuBar::~CBCGPMenuBar()
{
    // A bar destroyed before its window has not seen WM_DESTROY.
    Unregister();
    RemoveAllButtons();
    // The bar owns the menu from CreateFromMenu on, so the menu is destroyed together with the
    // bar.
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
}

BOOL CBCGPMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Creates flat items with a one-pixel border on each side.
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGPMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (!CBCGPToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID))
        return FALSE;
    CWnd* pFrame = GetFrame();
    // At creation the bar takes the frame's own menu if there is one. Without a frame or a menu,
    // the bar stays empty until CreateFromMenu is called.
    if (HMENU hMenu = pFrame ? ::GetMenu(pFrame->m_hWnd) : nullptr)
        CreateFromMenu(hMenu, TRUE);
    return TRUE;
}

int CBCGPMenuBar::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CBCGPToolBar::OnCreate(lpcs) == -1)
        return -1;
    // Registers the bar for BarOfFrame. The thread hook is installed once for all bars, on the
    // thread of the first bar that is created.
    MenuBars().push_back(this);
    if (!g_hGetMessageHook)
        g_hGetMessageHook = ::SetWindowsHookExA(WH_GETMESSAGE, &GetMessageHook, nullptr, ::GetCurrentThreadId());
    return 0;
}

void CBCGPMenuBar::OnDestroy()
{
    Unregister();
    CBCGPToolBar::OnDestroy();
}

void CBCGPMenuBar::Unregister()
{
    auto& bars = MenuBars();
    // Removes every entry of this bar. The thread hook goes with the last bar, and the tracking
    // pointer is cleared so MenuFilterHook no longer reaches this bar.
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    if (bars.empty() && g_hGetMessageHook) {
        ::UnhookWindowsHookEx(g_hGetMessageHook);
        g_hGetMessageHook = nullptr;
    }
    if (g_pTracking == this)
        g_pTracking = nullptr;
}

void CBCGPMenuBar::CreateFromMenu(HMENU hMenu, BOOL, BOOL)
{
    // A null menu leaves the bar as it is. The two flags are not read.
    if (!hMenu)
        return;
    CWnd* pFrame = GetFrame();
    HWND hFrame = pFrame ? pFrame->m_hWnd : nullptr;
    // The frame draws no menu of its own from now on.
    if (hFrame && ::GetMenu(hFrame) == hMenu)
        ::SetMenu(hFrame, nullptr);
    RemoveAllButtons();
    // Passing the same handle again keeps it. A different old menu is destroyed, since the bar
    // owned it.
    if (m_hMenu && m_hMenu != hMenu)
        ::DestroyMenu(m_hMenu);
    m_hMenu = hMenu;
    // The cached toolbar-list popups belonged to the old menu.
    m_toolbarsListMenus.clear();
    for (int i = 0, n = ::GetMenuItemCount(hMenu); i < n; ++i) {
        CBCGPMenuItemInfo item;
        if (!BCGPGetMenuItem(hMenu, i, item))
            continue;
        // Each top-level item becomes a menu button. Items with a submenu get id 0 and act only as
        // popups; the others keep their command id. Items that cannot be read are left out.
        std::unique_ptr<CBCGPToolbarButton> pButton(
            new CBCGPToolbarMenuButton(item.hSubMenu ? 0 : item.nID, item.hSubMenu, -1, item.strText));
        AddButton(std::move(pButton), -1);
    }
    // Before the window exists there is nothing to lay out; creation does that later.
    if (m_hWnd) {
        AdjustLayout();
        Invalidate();
        RecalcFrameLayout();
    }
}

BOOL CBCGPMenuBar::SaveState(LPCSTR, int, UINT)
{
    // Reports success although nothing is written.
    return TRUE;
}

BOOL CBCGPMenuBar::LoadState(LPCSTR, int, UINT)
{
    // FALSE reports that nothing was restored.
    return FALSE;
}

BOOL CBCGPMenuBar::CanAcceptButton(const CBCGPToolbarButton*) const
{
    // No button can be dropped onto the menu bar.
    return FALSE;
}

int CBCGPMenuBar::FindMnemonic(char ch) const
{
    // Only ASCII lower-case letters are folded to upper case. A ch of 0 never matches. When
    // several items share a mnemonic, the first one wins.
    if (ch >= 'a' && ch <= 'z')
        ch = char(ch - 'a' + 'A');
    for (int i = 0; i < GetCount(); ++i) {
        const CBCGPToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, GetButton(i));
        if (pItem && ch && pItem->GetMnemonic() == ch)
            return i;
    }
    return -1;
}

// --- Keyboard control

void CBCGPMenuBar::EnterKeyboardMode(int iItem, HWND hWndFrom)
{
    // An empty bar has nothing to highlight and never takes the focus.
    if (GetCount() == 0)
        return;
    // Only the first entry into the mode records the focus to return to, so re-entering keeps the
    // original window. The bar itself is never recorded.
    if (!m_bKeyboardMode) {
        HWND hFocus = hWndFrom ? hWndFrom : ::GetFocus();
        m_hWndPrevFocus = hFocus != m_hWnd ? hFocus : nullptr;
    }
    m_bKeyboardMode = TRUE;
    // iItem is clamped to the items: any negative value gives 0, and 9 on a bar of 4 items gives
    // 3.
    m_iHighlighted = std::max(0, std::min(iItem, GetCount() - 1));
    Invalidate();
    if (::GetFocus() != m_hWnd)
        SetFocus();
}

void CBCGPMenuBar::LeaveKeyboardMode(BOOL bRestoreFocus)
{
    if (!m_bKeyboardMode)
        return;
    m_bKeyboardMode = FALSE;
    m_iHighlighted = -1;
    Invalidate();
    HWND hPrev = m_hWndPrevFocus;
    m_hWndPrevFocus = nullptr;
    // The focus is returned only if the bar still holds it, so a focus that moved elsewhere
    // meanwhile is not pulled back. If the recorded window has been destroyed, the frame gets the
    // focus instead.
    if (bRestoreFocus && ::GetFocus() == m_hWnd) {
        if (hPrev && ::IsWindow(hPrev))
            ::SetFocus(hPrev);
        else if (CWnd* pFrame = GetFrame())
            pFrame->SetFocus();
    }
}

void CBCGPMenuBar::MoveHighlight(int nStep)
{
    int n = GetCount();
    if (n == 0)
        return;
    // With no highlight, stepping starts from item 0, so the first step goes to item 1 or to the
    // last item.
    int i = m_iHighlighted < 0 ? 0 : m_iHighlighted;
    // Items left out for want of room are passed over.
    for (int nTried = 0; nTried < n; ++nTried) {
        // The index wraps in both directions: with n = 5, i = 0 and nStep = -1, (-1 % 5 + 5) % 5 =
        // 4.
        i = ((i + nStep) % n + n) % n;
        if (!GetButton(i)->Rect().IsRectEmpty())
            break;
    }
    m_iHighlighted = i;
    Invalidate();
}

LRESULT CBCGPMenuBar::OnKeyDown(WPARAM wParam, LPARAM)
{
    // A key that OnMovingKey takes stops here, even outside keyboard mode.
    if (OnMovingKey(UINT(wParam)))
        return 0;
    if (!m_bKeyboardMode)
        return Default();
    // Along a row the keys left and right step between the items, down a column up and down;
    // the other arrows and Enter open the highlighted item's popup.
    const BOOL bColumn = IsColumn();
    const WPARAM vkBack = bColumn ? VK_UP : VK_LEFT;
    const WPARAM vkNext = bColumn ? VK_DOWN : VK_RIGHT;
    if (wParam == vkBack)
        MoveHighlight(-1);
    else if (wParam == vkNext)
        MoveHighlight(1);
    else if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN || wParam == VK_RETURN)
        TrackPopup(m_iHighlighted, TRUE);
    else if (wParam == VK_ESCAPE)
        LeaveKeyboardMode(TRUE);
    return 0;
}

LRESULT CBCGPMenuBar::OnChar(WPARAM wParam, LPARAM)
{
    if (!m_bKeyboardMode)
        return Default();
    // In keyboard mode a letter is swallowed even when no item has it as its mnemonic.
    int iItem = FindMnemonic(char(wParam));
    if (iItem >= 0)
        TrackPopup(iItem, TRUE);
    return 0;
}

LRESULT CBCGPMenuBar::OnKillFocus(WPARAM, LPARAM)
{
    // A popup of the bar keeps the keyboard mode; anything else ends it.
    if (m_iOpenPopup < 0)
        LeaveKeyboardMode(FALSE);
    return Default();
}

LRESULT CBCGPMenuBar::OnKeyMenu(WPARAM wParam, LPARAM)
{
    // Alt alone toggles the mode, so a second press leaves it. wParam is the window that had the
    // key, recorded as the focus to give back.
    if (m_bKeyboardMode)
        LeaveKeyboardMode(TRUE);
    else
        EnterKeyboardMode(0, reinterpret_cast<HWND>(wParam));
    return 0;
}

LRESULT CBCGPMenuBar::OnOpenPopup(WPARAM wParam, LPARAM lParam)
{
    TrackPopup(int(wParam), BOOL(lParam));
    return 0;
}

BOOL CBCGPMenuBar::FilterPopupMessage(MSG* pMsg)
{
    // While a popup is open: arrows and the mouse move to the neighbouring popups.
    if (m_iOpenPopup < 0)
        return FALSE;
    // When no selection has been reported yet, or the selection lies in the bar's own popup, the
    // popup counts as the top level. Only there do Escape and Left belong to the bar rather than
    // to a submenu.
    const BOOL bInTopPopup = !m_hSelMenu || m_hSelMenu == m_hTopPopup;
    switch (pMsg->message) {
    case WM_KEYDOWN:
        if (pMsg->wParam == VK_ESCAPE && bInTopPopup) {
            // Escape is not swallowed, so the popup closes as usual. TrackPopup then sees
            // m_bEscape and returns to keyboard mode on the item.
            m_bEscape = TRUE;
        } else if ((pMsg->wParam == VK_LEFT && bInTopPopup) || (pMsg->wParam == VK_RIGHT && !m_bSelPopup)) {
            int n = GetCount();
            // Wraps the same way as MoveHighlight. Ending the menu lets TrackPopup's loop open
            // m_iNextPopup next.
            m_iNextPopup = ((m_iOpenPopup + (pMsg->wParam == VK_LEFT ? -1 : 1)) % n + n) % n;
            m_bNextKeyboard = TRUE;
            ::EndMenu();
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: {
        // Only the bar's own window counts; the mouse over the popup itself is left to the menu.
        if (::WindowFromPoint(pMsg->pt) != m_hWnd)
            break;
        CPoint pt = pMsg->pt;
        ScreenToClient(&pt);
        int iHit = HitTest(pt);
        if (iHit < 0)
            break;
        // Hovering over or clicking another item switches popups, and the new one opens as if by
        // mouse.
        if (iHit != m_iOpenPopup) {
            m_iNextPopup = iHit;
            m_bNextKeyboard = FALSE;
            ::EndMenu();
            return TRUE;
        }
        if (pMsg->message == WM_LBUTTONDOWN) {
            // A click on the open item closes its popup.
            ::EndMenu();
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return FALSE;
}

BOOL CBCGPMenuBar::FilterKeyboardAccess(MSG* pMsg)
{
    // Keyboard access, before the focused window sees the keys.
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
        // Bit 30 of lParam is the previous key state, so the auto-repeat of a held key does not
        // re-arm it. A repeated Alt matches neither branch and keeps it armed.
        if ((pMsg->wParam == VK_MENU || pMsg->wParam == VK_F10) && !(pMsg->lParam & (1 << 30)))
            g_vkAlone = UINT(pMsg->wParam);
        else if (pMsg->wParam != VK_MENU && pMsg->wParam != VK_SHIFT && pMsg->wParam != VK_CONTROL)
            g_vkAlone = 0;
        break;
    case WM_SYSKEYUP:
        // Fires only when the key that armed it is released. For example, pressing F10 and then
        // releasing Alt does nothing.
        if (g_vkAlone && pMsg->wParam == g_vkAlone) {
            g_vkAlone = 0;
            // The key went to the window with the focus, which gets it back afterwards.
            PostMessage(WM_BCGP_KEYMENU, reinterpret_cast<WPARAM>(pMsg->hwnd));
            return TRUE;
        }
        break;
    case WM_SYSCHAR:
        // Bit 29 is the context code, set while Alt is down, so only Alt with a letter opens an
        // item. A letter that matches no item goes on to the window.
        if (pMsg->lParam & (1 << 29)) {
            g_vkAlone = 0;
            int iItem = FindMnemonic(char(pMsg->wParam));
            if (iItem >= 0) {
                // Posted, so the popup opens from the bar's own message handling after the hook
                // has returned.
                PostMessage(WM_BCGP_OPENPOPUP, WPARAM(iItem), TRUE);
                return TRUE;
            }
        }
        break;
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        // Any ordinary key or click in between cancels Alt-alone.
        g_vkAlone = 0;
        break;
    default:
        break;
    }
    return FALSE;
}

// --- Popups

LRESULT CBCGPMenuBar::OnMenuLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    // A double click on the gripper is handled as a gripper double click; anywhere else it acts as
    // a second press.
    if (OnGripperButtonDown(CPoint(lParam), TRUE))
        return 0;
    return OnMenuLButtonDown(wParam, lParam);
}

LRESULT CBCGPMenuBar::OnMenuLButtonDown(WPARAM wParam, LPARAM lParam)
{
    if (OnGripperButtonDown(CPoint(lParam), FALSE))
        return 0;
    if (IsCustomizeMode())
        return CBCGPToolBar::OnLButtonDown(wParam, lParam);
    int iHit = HitTest(CPoint(lParam));
    CBCGPToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, GetButton(iHit));
    // Anything other than a menu item with a popup goes to the toolbar's own click handling.
    if (!pItem || !pItem->GetPopupMenu())
        return CBCGPToolBar::OnLButtonDown(wParam, lParam);
    TrackPopup(iHit, FALSE);
    return 0;
}

void CBCGPMenuBar::TrackPopup(int iIndex, BOOL bKeyboard)
{
    // TrackPopup is not re-entrant: a call while a popup is open, or before the window exists,
    // does nothing.
    if (m_iOpenPopup >= 0 || !m_hWnd)
        return;
    m_iNextPopup = iIndex;
    m_bNextKeyboard = bKeyboard;
    UINT nCmd = 0;
    BOOL bEscape = FALSE;
    int iLast = -1;
    // The loop makes one pass per popup. A filter that switches items sets m_iNextPopup and ends
    // the menu, and the loop then opens that item. It stops when a command was chosen or when no
    // switch was asked for.
    while (m_iNextPopup >= 0 && !nCmd) {
        int iItem = m_iNextPopup;
        BOOL bKeys = m_bNextKeyboard;
        m_iNextPopup = -1;
        CBCGPToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, GetButton(iItem));
        if (!pItem)
            break;
        if (!pItem->GetPopupMenu()) {
            // An item without a popup is a command of its own.
            if (pItem->m_nID && !pItem->IsDisabled())
                nCmd = pItem->m_nID;
            break;
        }
        if (CBCGPPopupMenu::GetForceMenuFocus() && !m_bKeyboardMode) {
            if (CWnd* pFrame = GetFrame())
                pFrame->SetFocus();
        }
        m_iOpenPopup = iLast = iItem;
        m_iHighlighted = iItem;
        // Keyboard cues show while a popup opened from the keyboard is up.
        m_bCues = bKeys;
        m_hTopPopup = pItem->GetPopupMenu();
        // Reset so that FilterPopupMessage treats the new popup as the top level until
        // OnMenuSelect reports otherwise.
        m_hSelMenu = nullptr;
        m_bSelPopup = FALSE;
        m_bEscape = FALSE;
        pItem->SetStyle(pItem->m_nStyle | TBBS_PRESSED);
        Invalidate();
        // Paints the pressed item before the modal loop starts.
        UpdateWindow();

        CRect rect = pItem->Rect();
        ClientToScreen(&rect);
        TPMPARAMS tpm = {};
        tpm.cbSize = sizeof tpm;
        // rcExclude keeps the popup from covering its item.
        tpm.rcExclude = rect;
        // Below the item on a row; beside it on a column, towards the frame's inside.
        UINT uAlign = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL;
        CPoint ptPopup(rect.left, rect.bottom);
        if (IsColumn()) {
            const BOOL bRight = (GetCurrentAlignment() & CBRS_ALIGN_RIGHT) != 0;
            uAlign = (bRight ? TPM_RIGHTALIGN : TPM_LEFTALIGN) | TPM_TOPALIGN | TPM_HORIZONTAL;
            // On a right-docked column the popup opens to the left of the item, right-aligned on
            // the item's left edge.
            ptPopup = CPoint(bRight ? rect.left : rect.right, rect.top);
        }
        // A popup opened from the keyboard starts with its first item selected.
        if (bKeys)
            PostMessage(WM_KEYDOWN, VK_DOWN, 0);
        // The filter hook lives only for this loop. The previous tracking bar and hook are
        // restored afterwards, so an outer loop keeps working.
        CBCGPMenuBar* pPrevTracking = g_pTracking;
        g_pTracking = this;
        HHOOK hHook = ::SetWindowsHookExA(WH_MSGFILTER, &MenuFilterHook, nullptr, ::GetCurrentThreadId());
        HHOOK hPrevHook = g_hMenuFilterHook;
        g_hMenuFilterHook = hHook;
        // TPM_RETURNCMD makes the call return the chosen id, or 0 for none, instead of sending
        // WM_COMMAND. The bar routes the id itself through OnMenuCommand.
        nCmd = UINT(::TrackPopupMenuEx(m_hTopPopup, uAlign | TPM_RETURNCMD | TPM_LEFTBUTTON, ptPopup.x, ptPopup.y,
                                       m_hWnd, &tpm));
        if (hHook)
            ::UnhookWindowsHookEx(hHook);
        g_hMenuFilterHook = hPrevHook;
        g_pTracking = pPrevTracking;
        bEscape = m_bEscape;

        if (!m_hWnd)
            return;  // the frame went away meanwhile
        m_iOpenPopup = -1;
        m_hTopPopup = nullptr;
        if (CBCGPToolbarButton* pButton = GetButton(iItem))
            pButton->SetStyle(pButton->m_nStyle & ~UINT(TBBS_PRESSED));
        Invalidate();
    }
    // After the loop, a command wins. Otherwise Escape returns to keyboard mode on the last item,
    // and a bar already in keyboard mode keeps the last item highlighted.
    m_bCues = FALSE;
    m_iHighlighted = -1;
    ShowCommandPrompt(0);
    if (nCmd) {
        LeaveKeyboardMode(TRUE);
        OnMenuCommand(nCmd);
    } else if (bEscape && iLast >= 0) {
        // Escape from a popup goes back to its item on the bar.
        EnterKeyboardMode(iLast);
    } else if (m_bKeyboardMode) {
        m_iHighlighted = iLast;
        Invalidate();
    }
}

void CBCGPMenuBar::OnMenuCommand(UINT nCmd)
{
    CWnd* pFrame = GetFrame();
    if (!pFrame)
        return;
    // Toolbar-list ids index m_listedBars: 0x7F02 is the third bar as listed when the popup was
    // last filled. An id past the list, or a bar that has gone since then, is ignored.
    if (nCmd >= kToolbarsListFirst && nCmd <= kToolbarsListLast) {
        size_t i = nCmd - kToolbarsListFirst;
        if (i >= m_listedBars.size())
            return;
        CBCGPBaseControlBar* pBar =
            DYNAMIC_DOWNCAST(CBCGPBaseControlBar, CWnd::FromHandlePermanent(m_listedBars[i]));
        if (!pBar)
            return;
        // Kit frames show or hide the bar through their docking layout; other frames only toggle
        // the bar's window.
        if (CBCGPFrameWnd* pKitFrame = DYNAMIC_DOWNCAST(CBCGPFrameWnd, pFrame))
            pKitFrame->ShowControlBar(pBar, !pBar->IsVisible(), FALSE, TRUE);
        else
            pBar->ShowWindow(pBar->IsVisible() ? SW_HIDE : SW_SHOWNOACTIVATE);
        return;
    }
    // The status bar's command works on any kit frame, whether or not it answers it.
    if (nCmd == ID_VIEW_STATUS_BAR && !HasHandler(pFrame, nCmd)) {
        CBCGPStatusBar::ToggleFrameStatusBar(pFrame);
        return;
    }
    // Posted, as the system does for menu commands.
    pFrame->PostMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
}

BOOL CBCGPMenuBar::IsToolbarsListMenu(HMENU hMenu)
{
    // A popup is cached once found, because filling it removes the entry that identified it.
    if (std::find(m_toolbarsListMenus.begin(), m_toolbarsListMenus.end(), hMenu) != m_toolbarsListMenus.end())
        return TRUE;
    // With no command set, only cached popups count.
    if (!s_uiToolbarsListCmd)
        return FALSE;
    // The entry may load as a separator (an item without text) that keeps its id.
    for (int i = 0, n = ::GetMenuItemCount(hMenu); i < n; ++i) {
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_ID | MIIM_SUBMENU;
        if (::GetMenuItemInfoA(hMenu, UINT(i), TRUE, &mii) && !mii.hSubMenu && mii.wID == s_uiToolbarsListCmd) {
            m_toolbarsListMenus.push_back(hMenu);
            return TRUE;
        }
    }
    return FALSE;
}

void CBCGPMenuBar::FillToolbarsList(HMENU hMenu)
{
    // Every item is removed, the toolbar-list entry included. IsToolbarsListMenu still knows the
    // popup from its cache.
    while (::GetMenuItemCount(hMenu) > 0)
        ::DeleteMenu(hMenu, 0, MF_BYPOSITION);
    m_listedBars.clear();
    CWnd* pFrame = GetFrame();
    if (!pFrame)
        return;

    // The frame's bars: its children and those of the floating frames it owns.
    struct Collect
    {
        HWND hFrame;
        std::vector<HWND> roots;
        std::vector<CBCGPBaseControlBar*> bars;
    } collect{pFrame->m_hWnd, {pFrame->m_hWnd}, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Collect* c = reinterpret_cast<Collect*>(lParam);
            if (::GetWindow(hWnd, GW_OWNER) == c->hFrame)
                c->roots.push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&collect));
    for (HWND hRoot : collect.roots) {
        ::EnumChildWindows(
            hRoot,
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                Collect* c = reinterpret_cast<Collect*>(lParam);
                if (CBCGPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CBCGPBaseControlBar, CWnd::FromHandlePermanent(hWnd)))
                    c->bars.push_back(pBar);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&collect));
    }
    auto isFrameBar = [&collect](CBCGPBaseControlBar* pBar) {
        return std::find(collect.bars.begin(), collect.bars.end(), pBar) != collect.bars.end();
    };

    // Toolbars first, in creation order, then the panes; each under its window text.
    std::vector<CBCGPBaseControlBar*> ordered;
    // Only the toolbars that lie under this frame are kept from the global list.
    for (POSITION pos = GetAllToolbars().GetHeadPosition(); pos;) {
        CBCGPToolBar* pToolBar = GetAllToolbars().GetNext(pos);
        if (isFrameBar(pToolBar))
            ordered.push_back(pToolBar);
    }
    for (CBCGPBaseControlBar* pBar : collect.bars) {
        // Toolbars were added above, so only the other bars are appended here.
        if (!pBar->IsKindOf(RUNTIME_CLASS(CBCGPToolBar)))
            ordered.push_back(pBar);
    }
    for (CBCGPBaseControlBar* pBar : ordered) {
        // The menu bar and the status bar are never listed.
        if (pBar->IsKindOf(RUNTIME_CLASS(CBCGPMenuBar)) || pBar->IsKindOf(RUNTIME_CLASS(CBCGPStatusBar)))
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        // A bar without text has no name to show. Once 256 bars are listed the id range is full,
        // so any further bars are left out.
        if (strName.IsEmpty() || m_listedBars.size() > kToolbarsListLast - kToolbarsListFirst)
            continue;
        ::AppendMenuA(hMenu, MF_STRING | (pBar->IsVisible() ? MF_CHECKED : MF_UNCHECKED),
                      kToolbarsListFirst + UINT(m_listedBars.size()), strName);
        // Each item's id is the first id plus the item's position here, which is how OnMenuCommand
        // maps the id back to its bar.
        m_listedBars.push_back(pBar->m_hWnd);
    }
}

void CBCGPMenuBar::UpdateMenuItems(HMENU hMenu)
{
    CWnd* pFrame = GetFrame();
    if (!pFrame)
        return;
    // A plain CCmdUI on the popup: each item's update handler in the frame enables, checks or
    // renames that item by position.
    CCmdUI state;
    state.m_hMenu = hMenu;
    int nCount = ::GetMenuItemCount(hMenu);
    state.m_nIndexMax = UINT(nCount);
    for (int i = 0; i < nCount; ++i) {
        UINT nID = ItemID(hMenu, i);
        // Submenus, separators and unreadable items are not updated.
        if (!nID || IsSeparatorItem(hMenu, i))
            continue;
        state.m_nIndex = UINT(i);
        state.m_nID = nID;
        if (nID == ID_VIEW_STATUS_BAR && !HasHandler(pFrame, nID)) {
            state.Enable(TRUE);
            state.SetCheck(CBCGPStatusBar::IsFrameStatusBarVisible(pFrame));
            continue;
        }
        // TRUE disables items whose command has no handler.
        state.DoUpdate(pFrame, TRUE);
    }
}

LRESULT CBCGPMenuBar::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    // A set HIWORD marks the window menu, which goes to the default handling.
    if (HIWORD(lParam))
        return Default();
    HMENU hMenu = reinterpret_cast<HMENU>(wParam);
    if (IsToolbarsListMenu(hMenu))
        FillToolbarsList(hMenu);
    else
        UpdateMenuItems(hMenu);
    return 0;
}

LRESULT CBCGPMenuBar::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    UINT nItem = LOWORD(wParam);
    UINT nFlags = HIWORD(wParam);
    HMENU hMenu = reinterpret_cast<HMENU>(lParam);
    // Flags of 0xFFFF with no menu mean the menu has closed.
    if (nFlags == 0xFFFF && !hMenu) {
        ShowCommandPrompt(0);
        return 0;
    }
    // Remembered for FilterPopupMessage: which popup holds the selection, and whether the selected
    // item opens a submenu.
    m_hSelMenu = hMenu;
    m_bSelPopup = (nFlags & MF_POPUP) != 0;
    const BOOL bCommand = !(nFlags & (MF_POPUP | MF_SEPARATOR)) && nItem &&
                          !(nItem >= kToolbarsListFirst && nItem <= kToolbarsListLast);
    // Commands show their prompt; popups, separators and toolbar-list entries show the idle text.
    ShowStatusMessage(bCommand ? nItem : AFX_IDS_IDLEMESSAGE);
    return 0;
}
