#include "uikit/BCGPPopupMenu.h"

BOOL CBCGPPopupMenu::s_bForceMenuFocus = TRUE;
