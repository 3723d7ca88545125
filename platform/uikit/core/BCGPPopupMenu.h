// CBCGPPopupMenu: options of the kit's popup menus.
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
