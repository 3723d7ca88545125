// The mouse messages a user's actions on captions produce, fed straight to the windows:
// caption buttons of panes and floating frames, dragging a pane by its caption and a
// toolbar by its gripper, the tabs of auto-hidden panes; and the texts their tooltips show.
#pragma once

#include "uikit/UiKit.h"

#include <initializer_list>
#include <string>

namespace vela_test {

// A screen point as the lParam of a non-client message, and as a window's client point.
LPARAM ScreenParam(CPoint ptScreen);
LPARAM ClientParam(HWND hWnd, CPoint ptScreen);

// The centre of a window's caption button, on the screen.
CPoint ButtonCentre(HWND hOwner, const CBCGPCaptionButton* pButton);
// Presses and releases the left button over a caption button, at the hit its owner reports.
void ClickCaptionButton(CWnd* pOwner, const CBCGPCaptionButton* pButton);
// Moves the mouse over a caption button.
void HoverCaptionButton(CWnd* pOwner, const CBCGPCaptionButton* pButton);
// Screen point of a window's caption, given in its window coordinates: left of the middle,
// clear of the buttons at the right end.
CPoint CaptionPoint(HWND hWnd, const CRect& rectCaption);

// Takes the docked pane's caption and drags it to ptScreen, where the floating frame
// appears, without letting go; returns the floating frame.
CBCGPMiniFrameWnd* TearOff(CBCGPDockingControlBar& pane, CPoint ptScreen);
// The same, letting go there.
CBCGPMiniFrameWnd* TearOffAndDrop(CBCGPDockingControlBar& pane, CPoint ptScreen);
// Drags the floating frame, held by its caption, to ptScreen and lets go.
void DragTo(CBCGPMiniFrameWnd* pMiniFrame, CPoint ptScreen);

// Clicks the pin on a docked or slid-out pane's caption.
void ClickPin(CBCGPDockingControlBar& pane);
// The strip that holds the tab of a collapsed pane, on its side of its frame.
CBCGPAutoHideBar* AutoHideBarOf(CBCGPDockingControlBar& pane);
// The mouse comes over the collapsed pane's tab, or clicks it; and leaves the tab's strip.
void HoverTab(CBCGPDockingControlBar& pane);
void ClickTab(CBCGPDockingControlBar& pane);
void LeaveTabs(CBCGPDockingControlBar& pane);
// The pane's auto-hide timer ticks.
void AutoHideTick(CBCGPDockingControlBar& pane);
// The middle of a docked toolbar's gripper, on the screen.
CPoint GripperCentre(CBCGPToolBar& toolBar);
// Presses the left button on the toolbar's gripper and moves the mouse through the points
// over the window that then holds it, without letting go.
void PressGripper(CBCGPToolBar& toolBar, std::initializer_list<CPoint> path = {});
// Moves the mouse to ptScreen over the window that holds it.
void MoveHeldMouse(CPoint ptScreen);
// Lets go at ptScreen over the window that holds the mouse.
void ReleaseHeldMouse(CPoint ptScreen);
// Takes the toolbar by its gripper, drags it well past the start of a drag and then to
// ptScreen, and lets go there.
void DragGripperTo(CBCGPToolBar& toolBar, CPoint ptScreen);
// Takes a floating frame by its caption, drags it to ptScreen and lets go there.
void DragCaptionTo(CBCGPMiniFrameWnd* pMiniFrame, CPoint ptScreen);
// A double click on a docked toolbar's gripper, and on a floating frame's caption.
void DoubleClickGripper(CBCGPToolBar& toolBar);
void DoubleClickCaption(CBCGPMiniFrameWnd* pMiniFrame);

// The text of tool uId of a tooltip control (of a bar or a caption).
std::string ToolText(HWND hToolTip, HWND hOwner, UINT_PTR uId);

} // namespace vela_test
