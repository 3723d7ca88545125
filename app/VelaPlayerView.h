// The image view: a scroll view that the player draws into. It paints its background and a
// one-pixel border itself; its repaint asks the player to draw the current frame again.
#pragma once

#include "app/VelaPlayerDoc.h"

class CVelaPlayerView : public CScrollView
{
    DECLARE_DYNCREATE(CVelaPlayerView)

public:
    CVelaPlayerView() = default;
    ~CVelaPlayerView() override = default;

    CVelaPlayerDoc* GetDocument() const;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Sleeps 20 ms; touches no member, so it may be called without a view.
    BOOL IdleWait(LONG lCount);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnFilePrintPreview();

    DECLARE_MESSAGE_MAP()
};
