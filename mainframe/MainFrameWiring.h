// How the program builds its bars, its log pane and its toolbar options: the main frame's
// OnCreate and the application's constructor call these, and so do the test hosts.
#pragma once

#include "mainframe/OutputBar.h"
#include "uikit/UiKit.h"

// The menu bar, the standard and display-mode toolbars and the status bar, created in pFrame,
// titled, and able to dock anywhere (not docked yet); with the toolbars' quick customisation
// on and the menus' forced focus off. FALSE when one could not be created.
BOOL CreateMainFrameBars(CBCGPFrameWnd* pFrame, CBCGPMenuBar& menuBar, CBCGPToolBar& toolBar,
                         CBCGPToolBar& displayToolBar, CBCGPStatusBar& statusBar);
// Docks the bars made above in the frame's order (the frame must be able to dock).
void DockMainFrameBars(CBCGPFrameWnd* pFrame, CBCGPMenuBar& menuBar, CBCGPToolBar& toolBar,
                       CBCGPToolBar& displayToolBar);

// The log pane, "输出", created in pFrame at the bottom and able to dock anywhere (not docked
// yet). FALSE when it could not be created.
BOOL CreateLogPane(CBCGPFrameWnd* pFrame, COutputBar& output);

// The toolbar options of the program's application object.
CBCGPToolbarOptions MainToolbarOptions();
