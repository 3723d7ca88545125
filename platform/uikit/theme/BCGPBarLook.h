// CBCGPBarLook: how toolbars, menu bars and status bars draw their parts, in the colours
// of the current visual manager's palette.
#pragma once

#include "uikit/core/BCGPSelectGuard.h"
#include "uikit/theme/BCGPVisualManager.h"

class CBCGPBarLook
{
public:
    enum ButtonState
    {
        Normal,
        Hot,
        Pressed,
        Checked,
        CheckedHot,
    };

    static const CBCGPVisualManager::Palette& Palette() { return CBCGPVisualManager::GetInstance()->GetPalette(); }
    static HFONT GetFont() { return CBCGPVisualManager::GetInstance()->GetFont(); }

    static void FillBar(CDC* pDC, const CRect& rect);
    static void FillButton(CDC* pDC, const CRect& rect, ButtonState state);
    static COLORREF TextColor(BOOL bDisabled, BOOL bPressedLook);
    static void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
    static void DrawGripper(CDC* pDC, const CRect& rect, BOOL bHorz);
    // The line between a bar and what follows it on its docking side.
    static void DrawBarBorder(CDC* pDC, const CRect& rect, DWORD dwBarStyle);
    // Where a dragged button would go.
    static void DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bHorz);
    // The arrow of a toolbar's customisation button.
    static void DrawChevron(CDC* pDC, const CRect& rect, COLORREF clr);
    static void DrawStatusPane(CDC* pDC, const CRect& rect, LPCSTR lpszText, BOOL bBorder);
    static void DrawSizeGrip(CDC* pDC, const CRect& rect);

    static COLORREF Blend(COLORREF clrFrom, COLORREF clrTo, int nPercentTo);
};

// Paints into a memory bitmap and copies it to the target on destruction.
class CBCGPMemDC : public CDC
{
public:
    CBCGPMemDC(CDC* pTarget, const CRect& rect);
    ~CBCGPMemDC() override;
    CBCGPMemDC(const CBCGPMemDC&) = delete;
    CBCGPMemDC& operator=(const CBCGPMemDC&) = delete;

private:
    CDC* m_pTarget;
    CRect m_rect;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
};
