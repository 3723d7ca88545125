#include "BarsHost.h"

namespace vela_test {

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

} // namespace vela_test
