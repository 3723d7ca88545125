/*
 * Message map that routes WM_CREATE to WsFrame::OnCreate, which builds the frame's toolbar and
 * pane.
 */
#include "WorkspaceHost.h"

namespace vela_test {

BEGIN_MESSAGE_MAP(WsFrame, CBCGPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

} // namespace vela_test
