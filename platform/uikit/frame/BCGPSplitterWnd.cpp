#include "uikit/BCGPSplitterWnd.h"

IMPLEMENT_DYNAMIC(CBCGPSplitterWnd, CBCGPWnd)
