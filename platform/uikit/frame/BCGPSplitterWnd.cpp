/*
 * Gives the kit's splitter window MFC runtime class information.
 */
#include "uikit/frame/BCGPSplitterWnd.h"

IMPLEMENT_DYNAMIC(CBCGPSplitterWnd, CBCGPWnd)
