// CView: a child window that draws a document; CScrollView adds scrolling.
#pragma once

#include "framework/Wnd.h"

#include <atomic>

class CDocument;
class CPrintInfo;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    CView() = default;

    CDocument* GetDocument() const { return m_pDocument; }
    // Applies what drawing needs (the scroll origin in CScrollView); sends no message.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

protected:
    void OnPaint();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)

public:
    static const SIZE sizeDefault;

    CScrollView();
    ~CScrollView() override;

    // Sets the scrolled size (MM_TEXT: device units); page and line default to a tenth of
    // the total and of the page. Callable from any thread: updating the bars may send
    // messages to the window's thread and wait for it.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    CSize GetTotalSize() const;
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void ScrollToPosition(POINT pt);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    void UpdateBars();
    void ScrollToDevicePosition(POINT ptDev);
    void OnScroll(int nBar, UINT nSBCode);

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    struct Sizes
    {
        int nMapMode;
        CSize total, page, line;
    };
    Sizes GetSizes() const;

    mutable CRITICAL_SECTION m_lock;
    int m_nMapMode = 0;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    std::atomic<LONG> m_xScroll{0};
    std::atomic<LONG> m_yScroll{0};
    std::atomic<bool> m_bInsideUpdate{false};
};
