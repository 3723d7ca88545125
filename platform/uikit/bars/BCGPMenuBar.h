// CBCGPMenuBar: the kit's menu bar, a toolbar that shows the frame's menu. It takes the
// menu from the frame, which then has no system menu bar of its own. A click on an item
// opens its popup; Alt (or F10) alone puts the bar under keyboard control, Alt with an
// item's mnemonic opens that item, and the arrow keys move between the popups. Popups are
// updated through the frame's command-update handlers before they show, and a popup that
// holds the toolbar-list command shows the frame's toolbars and panes instead.
#pragma once

#include "uikit/bars/BCGPToolBar.h"
#include "uikit/bars/BCGPToolbarMenuButton.h"

#include <vector>

class CBCGPMenuBar : public CBCGPToolBar
{
    DECLARE_DYNCREATE(CBCGPMenuBar)

public:
    CBCGPMenuBar();
    ~CBCGPMenuBar() override;

    // Takes the parent frame's menu (see CreateFromMenu).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_MENUBAR) override;
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_MENUBAR) override;
    // Shows hMenu, which the bar owns from now on (and destroys); the frame's own menu is
    // taken off the frame.
    void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    HMENU GetHMenu() const { return m_hMenu; }

    // The command whose popup the bar fills with the frame's toolbars and panes (0: none).
    static void SetViewToolbarsMenuEntryID(UINT uiCmd) { s_uiToolbarsListCmd = uiCmd; }
    static UINT GetViewToolbarsMenuEntryID() { return s_uiToolbarsListCmd; }

    // Opens the popup of item iIndex below it and returns when the user is done with the
    // popups (also after moving to other items with the arrow keys or the mouse).
    void TrackPopup(int iIndex, BOOL bKeyboard);
    // The item whose popup is open, or -1.
    int GetOpenPopup() const { return m_iOpenPopup; }
    // The item of an upper-case mnemonic, or -1.
    int FindMnemonic(char ch) const;

    // Keyboard control of the bar: an item is highlighted and the bar has the focus.
    // The focus goes back to hWndFrom when the mode ends (null: the window that has it now).
    void EnterKeyboardMode(int iItem = 0, HWND hWndFrom = nullptr);
    void LeaveKeyboardMode(BOOL bRestoreFocus = TRUE);
    BOOL IsKeyboardMode() const { return m_bKeyboardMode; }
    BOOL IsShowingKeyboardCues() const override { return m_bKeyboardMode || m_bCues; }

    // Replaces a toolbar-list popup's items with the frame's toolbars and panes.
    void FillToolbarsList(HMENU hMenu);
    // Whether hMenu is a popup of the toolbar list (it holds the toolbar-list command, or
    // has been filled with the list).
    BOOL IsToolbarsListMenu(HMENU hMenu);

    // Floating, it cannot be closed: nothing would bring it back.
    BOOL CanBeClosed() const override { return FALSE; }
    // Items cut off for want of room are out of reach: no customise button offers them.
    BOOL KeepsCommandsWhenShortened() const override { return FALSE; }

    // The menu comes from the resource at every start: nothing to save or restore.
    BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = UINT(-1)) override;
    BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = UINT(-1)) override;
    BOOL CanAcceptButton(const CBCGPToolbarButton* pButton) const override;

    // Called by the kit's message hooks of the thread: a message for the frame before it
    // is dispatched (TRUE: swallowed), and a message of an open popup's loop.
    BOOL FilterKeyboardAccess(MSG* pMsg);
    BOOL FilterPopupMessage(MSG* pMsg);

protected:
    // Docked upright: the items stand in a column.
    BOOL IsColumn() const { return GetLayoutMode() == LayoutColumn; }
    void OnMenuCommand(UINT nCmd);
    void UpdateMenuItems(HMENU hMenu);
    void MoveHighlight(int nStep);
    void Unregister();

    LRESULT OnMenuLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenPopup(WPARAM wParam, LPARAM lParam);
    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    HMENU m_hMenu = nullptr;
    std::vector<HMENU> m_toolbarsListMenus;
    std::vector<HWND> m_listedBars;  // the bars of the toolbar-list items, in item order
    int m_iOpenPopup = -1;
    int m_iNextPopup = -1;
    BOOL m_bNextKeyboard = FALSE;
    HMENU m_hTopPopup = nullptr;
    HMENU m_hSelMenu = nullptr;
    BOOL m_bSelPopup = FALSE;
    BOOL m_bEscape = FALSE;
    BOOL m_bKeyboardMode = FALSE;
    BOOL m_bCues = FALSE;
    HWND m_hWndPrevFocus = nullptr;

    static UINT s_uiToolbarsListCmd;
};
