// A toolbar button that shows only a text, drawn without the disabled look.
#pragma once

#include "uikit/UiKit.h"

class CMyToolbarLabel : public CBCGPToolbarButton
{
    DECLARE_SERIAL(CMyToolbarLabel)

public:
    // Both parameters have defaults, so DECLARE_SERIAL can create the class with no arguments; a
    // null text leaves the label empty.
    explicit CMyToolbarLabel(UINT nID = 0, LPCSTR lpszText = nullptr);
    ~CMyToolbarLabel() override = default;

    void DrawButton(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    CSize CalcButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // Returns FALSE for every label, whatever its ID.
    BOOL IsCustomizableCommand() const override { return FALSE; }
};
