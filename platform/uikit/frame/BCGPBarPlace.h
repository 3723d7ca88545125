// CBCGPBarPlace: where a fixed bar (toolbar, menu bar) sits in its frame: a side, a row of
// that side counted from the frame's edge inward, and an offset along the row.
#pragma once

#include <windows.h>

struct CBCGPBarPlace
{
    // One CBRS_ALIGN_* bit; 0: no side (floating, or not placed yet).
    DWORD dwSide = 0;
    // The row, 0 being the outermost.
    int nRow = 0;
    // A new row put in at nRow (the rows from nRow on move inward), rather than row nRow itself.
    BOOL bNewRow = FALSE;
    // Pixels from the row's start (its left or top end).
    int nOffset = 0;
};
