/*
 * Keeps a list of menu resources, each loaded by id and stored with its name and first popup.
 * Lookups scan the list linearly and return the popup. The whole loaded menu is destroyed with the
 * manager.
 */
#include "uikit/core/BCGPContextMenuManager.h"

CBCGPContextMenuManager::~CBCGPContextMenuManager()
{
    for (const Entry& e : m_menus)
        ::DestroyMenu(e.hMenu);
}

BOOL CBCGPContextMenuManager::AddMenu(LPCSTR lpszName, UINT uiMenuResId)
{
    // A null or empty name, or an id or name already registered, is refused before anything is
    // loaded.
    if (!lpszName || !*lpszName || GetMenuById(uiMenuResId) || GetMenuByName(lpszName))
        return FALSE;
    HMENU hMenu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(uiMenuResId));
    if (!hMenu)
        return FALSE;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    // A resource without a first popup is destroyed at once, so no handle is left behind.
    if (!hPopup) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    m_menus.push_back(Entry{CString(lpszName), uiMenuResId, hMenu, hPopup});
    return TRUE;
}

HMENU CBCGPContextMenuManager::GetMenuById(UINT uiMenuResId) const
{
    for (const Entry& e : m_menus) {
        if (e.uiResId == uiMenuResId)
            return e.hPopup;
    }
    return nullptr;
}

HMENU CBCGPContextMenuManager::GetMenuByName(LPCSTR lpszName, UINT* puiOrigResID) const
{
    for (const Entry& e : m_menus) {
        if (lpszName && e.strName == lpszName) {
            if (puiOrigResID)
                *puiOrigResID = e.uiResId;
            return e.hPopup;
        }
    }
    return nullptr;
}
