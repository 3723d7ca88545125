// CWorkSpaceBar: the dockable pane with the fixed demonstration tree, drawn inside a
// one-pixel frame in the kit's bar-shadow colour.
#pragma once

#include "uikit/frame/BCGPDockingControlBar.h"
#include "uikit/controls/BCGPTreeCtrl.h"

class CWorkSpaceBar : public CBCGPDockingControlBar
{
public:
    CWorkSpaceBar() = default;
    // Destroys the window, if any, while the tree and the pane still exist.
    ~CWorkSpaceBar() override;

protected:
    CBCGPTreeCtrl m_wndTree;

    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
