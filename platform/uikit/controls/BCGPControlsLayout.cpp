#include "uikit/BCGPControlsLayout.h"

IMPLEMENT_DYNAMIC(CBCGPControlsLayout, CObject)
