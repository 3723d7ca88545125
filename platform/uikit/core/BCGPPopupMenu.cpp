#include "uikit/core/BCGPPopupMenu.h"

BOOL CBCGPPopupMenu::s_bForceMenuFocus = TRUE;
