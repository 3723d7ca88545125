// CBCGPBrushProp: a grid entry holding a brush (colours, gradient kind, opacity), edited in
// the grid's brush dialog.
#pragma once

#include "uikit/core/BCGPBrush.h"
#include "uikit/propgrid/BCGPProp.h"

#include <vector>

class CBCGPBrushProp : public CBCGPProp
{
    DECLARE_DYNAMIC(CBCGPBrushProp)

public:
    // The entry keeps a copy of brush. plstLabels: names for the gradient kinds, in the kit's
    // numbering, in place of the grid's own (null: the grid's own).
    CBCGPBrushProp(const CString& strName, const CBCGPBrush& brush, const CStringList* plstLabels = nullptr,
                   LPCSTR lpszDescr = nullptr, DWORD_PTR dwData = 0);

    const CBCGPBrush& GetBrush() const { return m_brush; }
    const CBCGPBrush& GetOriginalBrush() const { return m_brushOrig; }
    void SetBrush(const CBCGPBrush& brush);
    // The name of a gradient kind as the entry shows it.
    CString GetGradientTypeLabel(int nType) const;

    BOOL IsModified() const override { return m_brush != m_brushOrig; }
    void ResetOriginalValue() override;
    // The gradient kind and the opacity in per cent.
    CString FormatProperty() override;
    BOOL TextToVar(const CString& strText) override;
    ButtonKind GetButtonKind() const override { return IsEnabled() ? BrowseButton : NoButton; }
    BOOL HasTextEditor() const override { return FALSE; }
    // Opens the brush dialog.
    void OnClickButton(CPoint point) override;

    // Control ids of the brush dialog.
    enum
    {
        idcGradientType = 1001,
        idcColor1 = 1002,
        idcColor2 = 1003,
        idcOpacity = 1004,
        idcPreview = 1005,
    };

protected:
    void OnDrawValue(CDC* pDC, CRect rect) override;

    CBCGPBrush m_brush;
    CBCGPBrush m_brushOrig;
    std::vector<CString> m_lstLabels;
};

// Fills rect with the brush (colours, gradient, alpha and opacity) over what is there.
void BCGPFillBrush(CDC* pDC, const CRect& rect, const CBCGPBrush& brush);
