// Bar styles, pane styles and dock-bar ids of the frame's bars and docking panes.
// A bar's creation style carries its bar style in the bits of CBRS_ALL.
#pragma once

#include "framework/Framework.h"

#ifndef CBRS_ALIGN_LEFT
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L

#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L

#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L

#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL

#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#endif

// What a docking pane may do (its pane style).
#define CBRS_BCGP_FLOAT 0x0001L
#define CBRS_BCGP_AUTOHIDE 0x0002L
#define CBRS_BCGP_RESIZE 0x0004L
#define CBRS_BCGP_CLOSE 0x0008L
// Tabbed style: regular tabs when other panes are docked onto the pane.
#define CBRS_BCGP_REGULAR_TABS 0x0020L

// The frame's four sides, as the dock-bar ids of DockControlBar.
#ifndef AFX_IDW_DOCKBAR_TOP
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#endif
#ifndef AFX_IDW_DOCKBAR_LEFT
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#endif
#ifndef AFX_IDW_DOCKBAR_RIGHT
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#endif
#ifndef AFX_IDW_DOCKBAR_BOTTOM
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#endif

// The frame's four sides in the order it lays them out and keeps what it holds per side:
// top, bottom, left, right (the top and bottom ones run the whole width, the left and right
// ones between them).
constexpr DWORD kBCGPSides[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

// The index of dwSide in kBCGPSides when it is exactly one side, else -1.
inline int BCGPSideIndex(DWORD dwSide)
{
    for (int i = 0; i < 4; ++i) {
        if (kBCGPSides[i] == dwSide)
            return i;
    }
    return -1;
}

inline bool BCGPIsSingleSide(DWORD dwSide)
{
    return BCGPSideIndex(dwSide) >= 0;
}

// The first side of a set of alignment bits, in the order of kBCGPSides; 0 for none.
inline DWORD BCGPFirstSide(DWORD dwSides)
{
    for (DWORD dwSide : kBCGPSides) {
        if (dwSides & dwSide)
            return dwSide;
    }
    return 0;
}

// Caption buttons of a floating frame.
#define BCGP_CAPTION_BTN_CLOSE 0x01
#define BCGP_CAPTION_BTN_PIN 0x02
#define BCGP_CAPTION_BTN_MENU 0x04
