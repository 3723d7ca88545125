/*
 * Registers TestLabel's serial runtime class and gives BarsFrame its message map. The map sends
 * toolbar resets, update-UI requests and three command ranges to the frame's recording handlers.
 * PointShows asks WindowFromPoint which window a user would see at a client point of a window.
 * When it is not the expected one, it describes the covering window by class, root title and
 * process.
 */
#include "BarsHost.h"

#include <string>

namespace vela_test {

// Schema 1 matches the DECLARE_SERIAL in the header, so DYNAMIC_DOWNCAST and runtime creation work
// for the label.
IMPLEMENT_SERIAL(TestLabel, CBCGPToolbarButton, 1)

BEGIN_MESSAGE_MAP(BarsFrame, CBCGPFrameWnd)
    ON_WM_CREATE()
    ON_REGISTERED_MESSAGE(BCGM_RESETTOOLBAR, &BarsFrame::OnToolbarReset)
    ON_UPDATE_COMMAND_UI(ID_PLAY, &BarsFrame::OnUpdatePlay)
    ON_UPDATE_COMMAND_UI(ID_FRAME_RATE_EDIT, &BarsFrame::OnUpdateBoxes)
    ON_UPDATE_COMMAND_UI(ID_OFFSET_EDIT, &BarsFrame::OnUpdateBoxes)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ORIGINAL_SIZE, ID_VIEW_FILL_WINDOW, &BarsFrame::OnUpdateDisplayMode)
    ON_COMMAND_RANGE(ID_PLAY, ID_FIRST_FRAME, &BarsFrame::OnCommandRange)
    ON_COMMAND_RANGE(ID_FRAME_RATE_EDIT, ID_FRAME_RATE_EDIT, &BarsFrame::OnCommandRange)
    ON_COMMAND_RANGE(ID_OFFSET_EDIT, ID_OPEN_FOLDER, &BarsFrame::OnCommandRange)
END_MESSAGE_MAP()

::testing::AssertionResult PointShows(CWnd& wnd, CPoint ptClient, HWND hExpected)
{
    CPoint ptScreen = ptClient;
    wnd.ClientToScreen(&ptScreen);
    // WindowFromPoint returns the topmost visible window at the screen point, so any window lying
    // over the expected one makes the check fail.
    HWND hShown = ::WindowFromPoint(ptScreen);
    if (hShown == hExpected)
        return ::testing::AssertionSuccess();
    char cls[64] = "", title[128] = "";
    // The root window's title names the top-level window doing the covering, even when the hit is
    // one of its children.
    HWND hRoot = hShown ? ::GetAncestor(hShown, GA_ROOT) : nullptr;
    if (hShown)
        ::GetClassNameA(hShown, cls, sizeof cls);
    if (hRoot)
        ::GetWindowTextA(hRoot, title, sizeof title);
    DWORD pid = 0;
    if (hShown)
        ::GetWindowThreadProcessId(hShown, &pid);
    // The process ID tells whether the cover is one of this test's own windows or belongs to
    // another program.
    return ::testing::AssertionFailure() << "the point (" << ptScreen.x << ", " << ptScreen.y << ") shows window "
                                         << hShown << " of class \"" << cls << "\" in \"" << title << "\" (process "
                                         << pid << (pid == ::GetCurrentProcessId() ? ", this one" : ", another")
                                         << "), not " << hExpected << ": it is covered";
}

} // namespace vela_test
