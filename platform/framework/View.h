// CView: a child window that draws a document; CScrollView adds scrolling.
#pragma once

#include "framework/Wnd.h"

#include <commdlg.h>

#include <atomic>
#include <functional>

class CDocument;

// One print job: what the print command asks for, and the printer context that the view's
// OnPreparePrinting obtains through DoPreparePrinting. The context goes with the job.
class CPrintInfo
{
public:
    CPrintInfo() = default;
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

    BOOL m_bDirect = FALSE;   // no print dialog: the named printer, else the default one
    BOOL m_bPreview = FALSE;  // a preview: the default printer's settings, no dialog
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    CRect m_rectDraw;           // the page's printable area, in device units
    CString m_strPrinterName;   // for direct printing; empty for the default printer
    HDC m_hDC = nullptr;        // the printer's context, deleted with the job

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};

// Test seam: answers the print dialog in place of the user, filling the dialog's result (hDC,
// as PD_RETURNDC asks) and returning TRUE, or FALSE for a cancel. Returns the one set before.
typedef std::function<BOOL(PRINTDLGA&)> AFX_PRINTDIALOGSEAM;
AFX_PRINTDIALOGSEAM AfxSetPrintDialogSeam(AFX_PRINTDIALOGSEAM seam);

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

    // --- Printing: OnPreparePrinting (which obtains the printer through DoPreparePrinting),
    // OnBeginPrinting, for each page OnPrepareDC and OnPrint, then OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // With the print dialog, unless the job is direct or a preview; FALSE when cancelled or
    // when there is no printer.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Prints the document without the dialog on the named printer (the default one when
    // null); TRUE when the pages went to the printer.
    BOOL PrintDirect(LPCSTR lpszPrinterName);

    CDocument* m_pDocument = nullptr;

protected:
    void OnPaint();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    // The print command: ID_FILE_PRINT with the print dialog, ID_FILE_PRINT_DIRECT without.
    void OnFilePrint();
    BOOL PrintJob(CPrintInfo& info);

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
