// How far the mouse must move from where its button went down before a press becomes a drag:
// the system's drag distance (SM_CXDRAG, SM_CYDRAG) on either axis.
#pragma once

#include "framework/Framework.h"

#include <cstdlib>

// Whether the mouse, pressed at ptStart and now at pt, has moved further than the drag
// distance.
inline bool BCGPIsBeyondDragThreshold(POINT ptStart, POINT pt)
{
    return std::abs(pt.x - ptStart.x) > ::GetSystemMetrics(SM_CXDRAG) ||
           std::abs(pt.y - ptStart.y) > ::GetSystemMetrics(SM_CYDRAG);
}

// Whether it has moved at least the drag distance (a toolbar button's drag starts there).
inline bool BCGPHasReachedDragThreshold(POINT ptStart, POINT pt)
{
    return std::abs(pt.x - ptStart.x) >= ::GetSystemMetrics(SM_CXDRAG) ||
           std::abs(pt.y - ptStart.y) >= ::GetSystemMetrics(SM_CYDRAG);
}
