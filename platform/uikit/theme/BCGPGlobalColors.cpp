#include "uikit/BCGPGlobalColors.h"

#include "uikit/BCGPVisualManager.h"

COLORREF BCGPGetBarShadowColor()
{
    return CBCGPVisualManager::GetInstance()->GetBarShadowColor();
}
