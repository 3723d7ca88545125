// Inside the property list: what its sources (BCGPPropList.cpp: entries, options, children,
// editing and input; BCGPPropListLayout.cpp; BCGPPropListPaint.cpp) share.
#pragma once

#include "uikit/core/BCGPSelectGuard.h"
#include "uikit/propgrid/BCGPPropList.h"
#include "uikit/theme/BCGPVisualManager.h"

namespace BCGPPropListInternal {

enum : UINT
{
    idToolBar = 0x2001,
    idSearch = 0x2002,
    idHeader = 0x2003,
    idScrollBar = 0x2004,
};

// Context-menu command ids; custom items follow from idCustomFirst.
enum : UINT
{
    idMenuReset = 1,
    idMenuCopy,
    idMenuPaste,
    idMenuExpandAll,
    idMenuCollapseAll,
    idMenuCommands,
    idMenuDescription,
    idCustomFirst = 100,
};

const int kToolAreaHeight = 26;
const int kDescriptionLines = 4;
const COLORREF kLinkColor = RGB(0x00, 0x66, 0xCC);

using CSelectGuard = CBCGPSelectGuard;

inline const CBCGPVisualManager::Palette& ThemePalette()
{
    return CBCGPVisualManager::GetInstance()->GetPalette();
}

inline void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CSelectGuard guard(pDC, pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

} // namespace BCGPPropListInternal
