// CBCGPPopupMenu: options of the kit's popup menus; reading a menu's items; a menu held
// for one popup.
#pragma once

#include "framework/Framework.h"

class CBCGPPopupMenu
{
public:
    // Whether opening a popup of the menu bar moves the keyboard focus to the menu's
    // owner frame (on by default).
    static void SetForceMenuFocus(BOOL bValue) { s_bForceMenuFocus = bValue; }
    static BOOL GetForceMenuFocus() { return s_bForceMenuFocus; }

private:
    static BOOL s_bForceMenuFocus;
};

// The item at nPos of a menu: its text (with its mnemonic mark), command id and popup.
// FALSE for a separator or an item that cannot be read.
struct CBCGPMenuItemInfo
{
    CString strText;
    UINT nID = 0;
    HMENU hSubMenu = nullptr;
};
BOOL BCGPGetMenuItem(HMENU hMenu, int nPos, CBCGPMenuItemInfo& item);

// A menu destroyed on every way out: one built for a single popup.
class CBCGPScopedMenu
{
public:
    explicit CBCGPScopedMenu(HMENU hMenu) : m_hMenu(hMenu) {}
    ~CBCGPScopedMenu()
    {
        if (m_hMenu)
            ::DestroyMenu(m_hMenu);
    }
    CBCGPScopedMenu(const CBCGPScopedMenu&) = delete;
    CBCGPScopedMenu& operator=(const CBCGPScopedMenu&) = delete;
    operator HMENU() const { return m_hMenu; }

private:
    HMENU m_hMenu;
};
