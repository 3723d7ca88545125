// Inside the frame: what its sources (BCGPFrameWnd.cpp, BCGPFrameWndRows.cpp) share.
#pragma once

#include "framework/Framework.h"
#include "uikit/core/BarStyles.h"

namespace BCGPFrameWndInternal {

// A side's coordinates in an area: "depth" runs from the side's edge of the area inward,
// "along" runs along that edge (x on the top and bottom sides, y on the left and right ones).
// Anything but the top, bottom or left side counts as the right one.
struct SideAxes
{
    DWORD dwSide;
    CRect area;

    BOOL Horz() const { return (dwSide & CBRS_ORIENT_HORZ) != 0; }
    int Depth(CPoint pt) const
    {
        switch (dwSide) {
        case CBRS_ALIGN_TOP:
            return pt.y - area.top;
        case CBRS_ALIGN_BOTTOM:
            return area.bottom - 1 - pt.y;
        case CBRS_ALIGN_LEFT:
            return pt.x - area.left;
        default:
            return area.right - 1 - pt.x;
        }
    }
    int Along(CPoint pt) const { return Horz() ? pt.x : pt.y; }
    int OuterDepth(const CRect& r) const
    {
        switch (dwSide) {
        case CBRS_ALIGN_TOP:
            return r.top - area.top;
        case CBRS_ALIGN_BOTTOM:
            return area.bottom - r.bottom;
        case CBRS_ALIGN_LEFT:
            return r.left - area.left;
        default:
            return area.right - r.right;
        }
    }
    int Thickness(const CRect& r) const { return Horz() ? r.Height() : r.Width(); }
    int AlongStart(const CRect& r) const { return Horz() ? r.left : r.top; }
    int AlongLength(const CRect& r) const { return Horz() ? r.Width() : r.Height(); }
    // The rectangle nDepth from the edge, nThick deep, from nStart along nLength.
    CRect Make(int nDepth, int nThick, int nStart, int nLength) const
    {
        switch (dwSide) {
        case CBRS_ALIGN_TOP:
            return CRect(nStart, area.top + nDepth, nStart + nLength, area.top + nDepth + nThick);
        case CBRS_ALIGN_BOTTOM:
            return CRect(nStart, area.bottom - nDepth - nThick, nStart + nLength, area.bottom - nDepth);
        case CBRS_ALIGN_LEFT:
            return CRect(area.left + nDepth, nStart, area.left + nDepth + nThick, nStart + nLength);
        default:
            return CRect(area.right - nDepth - nThick, nStart, area.right - nDepth, nStart + nLength);
        }
    }
};

} // namespace BCGPFrameWndInternal
