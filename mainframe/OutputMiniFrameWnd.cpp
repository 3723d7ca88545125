/*
 * Adds one caption button, HT_CLEAR_LOG, ahead of the kit's standard buttons once the base class
 * has built them, then refreshes the tooltips, the button layout and the caption. A click on that
 * button goes to the hosted COutputBar, and every other hit goes to the base class.
 */
#include "mainframe/OutputMiniFrameWnd.h"

#include "mainframe/OutputBar.h"
#include "mainframe/OutputCaptionButton.h"

IMPLEMENT_SERIAL(COutputMiniFrameWnd, CBCGPMiniFrameWnd, 1)

COutputMiniFrameWnd::~COutputMiniFrameWnd() = default;

void COutputMiniFrameWnd::AddCaptionButtons(DWORD dwButtons)
{
    CBCGPMiniFrameWnd::AddCaptionButtons(dwButtons);
    COutputBar* pOutput = dynamic_cast<COutputBar*>(GetControlBar());
    // AddHead puts the button first in the list. When the hosted bar is not a COutputBar, the
    // button is built with no images.
    m_lstCaptionButtons.AddHead(new COutputCaptionButton(HT_CLEAR_LOG, pOutput ? pOutput->GetButtonImages() : nullptr));
    UpdateTooltips();
    ArrangeCaptionButtons();
    // The caption is repainted at once, so the rearranged buttons appear.
    SendMessage(WM_NCPAINT, 0, 0);
}

void COutputMiniFrameWnd::OnCaptionButtonClick(UINT nHit)
{
    if (nHit == HT_CLEAR_LOG) {
        if (COutputBar* pOutput = dynamic_cast<COutputBar*>(GetControlBar()))
            pOutput->OnCaptionButtonClick(nHit);
        // The clear-log hit never reaches the base class, even when no COutputBar is hosted.
        return;
    }
    CBCGPMiniFrameWnd::OnCaptionButtonClick(nHit);
}
