// COutputCaptionButton: a caption button of the log pane that draws a glyph of the
// program's own over the kit's button face.
#pragma once

#include "uikit/UiKit.h"

// Caption-button hit code of the clear-log button, next to the kit's own codes.
#define HT_CLEAR_LOG 31

class COutputCaptionButton : public CBCGPCaptionButton
{
public:
    // pImages: the glyphs of the pane the button belongs to (not owned).
    COutputCaptionButton(UINT nHit, CBCGPToolBarImages* pImages);
    ~COutputCaptionButton() override;

    void DrawButton(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled) override;
    int GetImageId(BOOL bHorz, BOOL bMaximized) const override;
    BOOL GetTooltipText(CString& strTipText) override;

    CBCGPToolBarImages* m_pImages;
};
