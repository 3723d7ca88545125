// Drives the real application in-process: its start-up, main frame, commands and idle pass.
#pragma once

#include "app/VelaPlayerApp.h"
#include "mainframe/MainFrame.h"
#include "harness/Fixtures.h"
#include "harness/Pump.h"

#include <string>
#include <vector>

namespace vela_test {

// The registry key the application keeps its profile under.
extern const char kVelaProfileKey[];
// Removes everything the application stored in the registry.
void ClearVelaRegistry();

// Starts the application once per test process (InitInstance with an empty registry).
CMainFrame* StartApp();
CMainFrame* Frame();

// Runs the idle update pass, as the message loop does when no message is waiting.
void IdleUpdate();
// Sends a command the way a menu item does: through WM_COMMAND, so that a command whose
// update handler disables it is not routed.
void SendCommand(UINT nID);
// Whether the update pass enables a command (and its check state, -1 when not set).
bool IsEnabled(UINT nID, int* pCheck = nullptr);

// Message boxes shown through the kit, recorded instead of shown (from StartApp on).
struct RecordedBox
{
    std::string text;
    std::string caption;
    UINT style;
    std::string logAtShow;  // the log's text when the box opened
};
std::vector<RecordedBox>& Boxes();

// The log pane's text.
std::string LogText();
std::vector<std::string> LogLines();  // without time stamps
void ClearLog();

// Empties the player and the log, and sets the boxes' texts.
void ResetPlayer(const char* rate = "15", const char* offset = "1");
void SetBoxText(UINT nCmd, const char* text);
std::string BoxText(UINT nCmd);

} // namespace vela_test
