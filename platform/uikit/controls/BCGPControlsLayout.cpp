/*
 * Registers the run-time class so IsKindOf checks on layouts work.
 */
#include "uikit/controls/BCGPControlsLayout.h"

IMPLEMENT_DYNAMIC(CBCGPControlsLayout, CObject)
