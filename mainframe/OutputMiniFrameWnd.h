// COutputMiniFrameWnd: the floating frame of the log pane; it carries the clear-log button
// in front of the kit's caption buttons and passes its clicks on to the pane.
#pragma once

#include "uikit/UiKit.h"

class COutputMiniFrameWnd : public CBCGPMiniFrameWnd
{
    DECLARE_SERIAL(COutputMiniFrameWnd)

public:
    COutputMiniFrameWnd() = default;
    ~COutputMiniFrameWnd() override;

    void AddCaptionButtons(DWORD dwButtons) override;
    void OnCaptionButtonClick(UINT nHit) override;
};
