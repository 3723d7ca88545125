// CBCGPPropBar: the dockable pane with the property grid and its fixed demonstration
// properties of a dialog. Nothing reads the grid's values: an edit changes only what the
// grid shows.
#pragma once

#include "uikit/core/BCGPBrush.h"
#include "uikit/core/BCGPColor.h"
#include "uikit/frame/BCGPDockingControlBar.h"
#include "uikit/propgrid/BCGPPropList.h"

class CBCGPPropBar : public CBCGPDockingControlBar
{
public:
    CBCGPPropBar();
    // Destroys the window, if any, while the grid and the pane still exist.
    ~CBCGPPropBar() override;

    // Gives the grid the pane's whole client area; does nothing without the windows.
    virtual void UpdateLayout();

protected:
    CBCGPPropList m_wndPropList;
    CBCGPColor m_clrBorder;
    CBCGPBrush m_brBackground;
    CBCGPBrush m_brForeground;

    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnPropertyCommandClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnPropertyMenuItemSelected(WPARAM wParam, LPARAM lParam);
    void FillPropertyList();

    DECLARE_MESSAGE_MAP()
};
