#include "uikit/theme/BCGPGlobalColors.h"

#include "uikit/theme/BCGPVisualManager.h"

// Forwards the bar-shadow colour request to the current visual manager.
COLORREF BCGPGetBarShadowColor()
{
    return CBCGPVisualManager::GetInstance()->GetBarShadowColor();
}
