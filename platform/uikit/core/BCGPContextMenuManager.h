// CBCGPContextMenuManager: popup menus registered by name for the application's context
// menus; each menu resource can be registered once.
#pragma once

#include "framework/Framework.h"

#include <vector>

class CBCGPContextMenuManager : public CObject
{
public:
    CBCGPContextMenuManager() = default;
    ~CBCGPContextMenuManager() override;
    CBCGPContextMenuManager(const CBCGPContextMenuManager&) = delete;
    CBCGPContextMenuManager& operator=(const CBCGPContextMenuManager&) = delete;

    // Registers the first popup of menu resource uiMenuResId under lpszName. FALSE when
    // that menu or that name is registered already, or the resource has no popup.
    BOOL AddMenu(LPCSTR lpszName, UINT uiMenuResId);
    // The registered popup, or nullptr.
    HMENU GetMenuById(UINT uiMenuResId) const;
    HMENU GetMenuByName(LPCSTR lpszName, UINT* puiOrigResID = nullptr) const;
    int GetMenuCount() const { return int(m_menus.size()); }

private:
    struct Entry
    {
        CString strName;
        UINT uiResId;
        HMENU hMenu;   // the loaded resource, destroyed with the manager
        HMENU hPopup;  // its first popup
    };
    std::vector<Entry> m_menus;
};
