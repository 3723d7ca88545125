// CBCGPStaticLayout: the kit's default control layout. Each anchored control keeps the
// rectangle it had when it was anchored and follows the change of the container's client
// size from then on: moved and/or resized by a percentage of that change.
#pragma once

#include "uikit/controls/BCGPControlsLayout.h"

#include <vector>

class CBCGPStaticLayout : public CBCGPControlsLayout
{
    DECLARE_DYNCREATE(CBCGPStaticLayout)

public:
    enum XMoveType
    {
        e_MoveTypeNone = 0,
        e_MoveTypeHorz = 1,  // right by percMove.cx % of the width change
        e_MoveTypeVert = 2,  // down by percMove.cy % of the height change
        e_MoveTypeBoth = 3,
    };
    enum XSizeType
    {
        e_SizeTypeNone = 0,
        e_SizeTypeHorz = 1,  // wider by percSize.cx % of the width change
        e_SizeTypeVert = 2,  // taller by percSize.cy % of the height change
        e_SizeTypeBoth = 3,
    };

    CBCGPStaticLayout() = default;

    // Anchors the host's child control nID where it is now; anchoring it again replaces the
    // anchor. FALSE when the layout has no host or the host has no such control.
    BOOL AddAnchor(UINT nID, XMoveType typeMove, XSizeType typeSize, const CSize& percMove = CSize(100, 100),
                   const CSize& percSize = CSize(100, 100));
    int GetAnchorCount() const { return int(m_anchors.size()); }

    void AdjustLayout() override;

private:
    struct Anchor
    {
        UINT nID;
        XMoveType typeMove;
        XSizeType typeSize;
        CSize percMove;
        CSize percSize;
        CRect rectOrig;    // in the host's client coordinates, when anchored
        CSize sizeHostOrig;  // the host's client size then
    };
    CRect CalcRect(const Anchor& anchor, CSize sizeHost) const;

    std::vector<Anchor> m_anchors;
};
