/*
 * Holds the default of the force-focus option and reads one menu item by position. Its text goes
 * into a 256-byte buffer, so a longer text comes back cut.
 */
#include "uikit/core/BCGPPopupMenu.h"

BOOL CBCGPPopupMenu::s_bForceMenuFocus = TRUE;

BOOL BCGPGetMenuItem(HMENU hMenu, int nPos, CBCGPMenuItemInfo& item)
{
    char szText[256] = "";
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_ID | MIIM_FTYPE;
    mii.dwTypeData = szText;
    mii.cch = sizeof szText;
    if (!::GetMenuItemInfoA(hMenu, UINT(nPos), TRUE, &mii) || (mii.fType & MFT_SEPARATOR))
        return FALSE;
    item.strText = szText;
    item.nID = mii.wID;
    item.hSubMenu = mii.hSubMenu;
    return TRUE;
}
