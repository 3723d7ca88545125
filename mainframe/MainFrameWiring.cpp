/*
 * Builds the main frame's bars, its log pane and the toolbar options with the BCGP kit.
 * CreateMainFrameBars creates the menu bar, both toolbars and the status bar, titles them and
 * makes them dockable, and returns FALSE at the first one that fails. DockMainFrameBars must come
 * after it: it docks the same bars, in menu, standard and display order. CreateLogPane and
 * MainToolbarOptions stand alone.
 */
#include "mainframe/MainFrameWiring.h"

#include "resource.h"

namespace {

// The leading separator is the message pane; the other three show the Caps Lock, Num Lock and
// Scroll Lock states.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace

BOOL CreateMainFrameBars(CBCGPFrameWnd* pFrame, CBCGPMenuBar& menuBar, CBCGPToolBar& toolBar,
                         CBCGPToolBar& displayToolBar, CBCGPStatusBar& statusBar)
{
    // Both switches are global to the kit, and they are set before any bar exists.
    CBCGPToolBar::EnableQuickCustomization();
    CBCGPPopupMenu::SetForceMenuFocus(FALSE);

    if (!menuBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE, AFX_IDW_MENUBAR))
        return FALSE;
    menuBar.SetBarStyle(menuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);

    const DWORD dwToolBarStyle =
        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!toolBar.CreateEx(pFrame, TBSTYLE_FLAT, dwToolBarStyle, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDR_MAINFRAME))
        return FALSE;
    if (!displayToolBar.CreateEx(pFrame, TBSTYLE_FLAT, dwToolBarStyle, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR) ||
        !displayToolBar.LoadToolBar(IDR_DISPLAY_MODE_TOOLBAR, 0, 0, FALSE, 0, 0, IDR_DISPLAY_MODE_TOOLBAR))
        return FALSE;

    if (!statusBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !statusBar.SetIndicators(kIndicators, int(sizeof kIndicators / sizeof kIndicators[0])))
        return FALSE;

    CString strTitle;
    strTitle.LoadString(IDS_TOOLBAR_STANDARD);
    toolBar.SetWindowText(strTitle);
    displayToolBar.SetWindowText("显示模式");
    // Both toolbars are created with AFX_IDW_TOOLBAR; the display toolbar then takes its resource
    // ID, so the two bars end up with different IDs.
    displayToolBar.SetDlgCtrlID(IDR_DISPLAY_MODE_TOOLBAR);

    menuBar.EnableDocking(CBRS_ALIGN_ANY);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    displayToolBar.EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

void DockMainFrameBars(CBCGPFrameWnd* pFrame, CBCGPMenuBar& menuBar, CBCGPToolBar& toolBar,
                       CBCGPToolBar& displayToolBar)
{
    pFrame->DockControlBar(&menuBar);
    pFrame->DockControlBar(&toolBar);
    pFrame->DockControlBar(&displayToolBar);
}

BOOL CreateLogPane(CBCGPFrameWnd* pFrame, COutputBar& output)
{
    if (!output.Create("输出", pFrame, CRect(0, 0, 150, 150), TRUE, ID_VIEW_OUTPUT,
                       WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0x20, 0x0F))
        return FALSE;
    output.EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

CBCGPToolbarOptions MainToolbarOptions()
{
    CBCGPToolbarOptions options;
    options.m_nViewToolbarsMenuEntryID = ID_VIEW_TOOLBARS;
    options.m_nCustomizeCommandID = ID_VIEW_CUSTOMIZE;
    options.m_strCustomizeCommandLabel = "自定义...";
    // This is a range of 10 IDs, 59432 to 59441 inclusive, with one command ID for each
    // user-defined toolbar.
    options.m_nUserToolbarCommandIDFirst = 59432;
    options.m_nUserToolbarCommandIDLast = 59441;
    // The path is relative, so it is resolved against the process's current directory.
    options.m_strToolbarCustomIconsPath = ".\\UserImages.bmp";
    return options;
}
