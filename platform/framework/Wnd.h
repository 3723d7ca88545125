// CWnd: a window object bound to an HWND; one window procedure routes every message
// of our windows to the object's message map.
#pragma once

#include "framework/CmdTarget.h"
#include "framework/Dc.h"
#include "framework/String.h"
#include "framework/Types.h"

// Only declared: the scroll macros cast the CWnd from FromHandle to this type.
class CScrollBar;

// A permanent object owns at most one window through m_hWnd, and the window points back to it by a
// window property. AfxWndProc sends each message through WindowProc and OnWndMsg to the message
// map, and falls back to DefWindowProc.
class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;
    // Copying is disabled, since two objects would then claim one handle.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Null while no window is bound. BindHandle sets it, and UnbindHandle clears it, including at
    // WM_NCDESTROY.
    HWND m_hWnd = nullptr;

    // Lets the object be passed wherever the API takes an HWND.
    operator HWND() const noexcept { return m_hWnd; }
    HWND GetSafeHwnd() const noexcept { return m_hWnd; }
    // The object bound to hWnd, or nullptr when none is.
    static CWnd* FromHandlePermanent(HWND hWnd) noexcept;
    // The object bound to hWnd, or a temporary one for this thread (freed at idle time).
    static CWnd* FromHandle(HWND hWnd);
    // Frees this thread's temporary objects. Pointers that FromHandle returned for unbound windows
    // are invalid afterwards.
    static void DeleteTempMap();

    // --- Creation and destruction
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    // Runs PreCreateWindow, then creates the window with the object pending for binding. Returns
    // FALSE when the object already has a window.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                          int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = nullptr);
    // Takes a rect and a parent object in place of separate coordinates and a parent handle.
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // May change cs before creation. The base only supplies the default class when none is named,
    // and FALSE aborts creation.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    // Runs last: after the handle is unbound at WM_NCDESTROY, or after a refused creation. An
    // override may delete the object.
    virtual void PostNcDestroy();
    // Binds without changing the window's procedure, so messages reach the object only if the
    // class procedure is already AfxWndProc.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Routes an existing window (a control) through this object; DefWindowProc then calls its
    // original procedure.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Restores the saved procedure and unbinds, returning the handle and leaving the window alive.
    HWND UnsubclassWindow();

    // --- Message handling
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE when a map entry, command route or notify entry handled the message, with its result
    // stored in *pResult when given.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Skips a command that its update handler disables, and otherwise routes it through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // FALSE means the message was not translated and goes on to dispatch.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Dispatches an unqueued message to the object's message map and default procedure.
    LRESULT Default();
    // The message this thread is dispatching to one of our windows.
    static const MSG* GetCurrentMessage();

    // --- Thin forwards
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        // Waits until the window's thread has handled the message and returns its result.
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        // Queues the message and returns without waiting.
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
    void ClientToScreen(LPRECT r) const;
    void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(LPRECT r) const;
    BOOL MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    BOOL MoveWindow(LPCRECT r, BOOL bRepaint = TRUE)
    {
        return MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // Invalidates the whole client area.
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    // The default flags invalidate, erase and repaint before returning.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgn = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgn, flags);
    }
    void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    // The redraw flag travels in lParam of WM_SETFONT.
    void SetFont(HFONT hFont, BOOL bRedraw = TRUE) { SendMessage(WM_SETFONT, WPARAM(hFont), bRedraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    LONG_PTR GetStyle() const { return ::GetWindowLongPtrA(m_hWnd, GWL_STYLE); }
    LONG_PTR GetExStyle() const { return ::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // Sets the ID through GWLP_ID and returns the previous one.
    int SetDlgCtrlID(int nID) { return int(::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID)); }
    // May return a temporary object when the child has no bound object, or nullptr when there is
    // no such child.
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetTopLevelParent() const;
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    // Static because focus belongs to the calling thread, not to this window.
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    // With no callback, the timer arrives as WM_TIMER and reaches OnTimer when the map routes it.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr)
    {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK)
    {
        return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
    }

    // --- Drawing: the device context may be taken and released from any thread.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);

    // --- Scrolling
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    // SetScrollInfo returns the new position, so any non-negative value counts as success.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE)
    {
        return ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw) >= 0;
    }
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr)
    {
        ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
    }

    // --- Window-message handlers the base maps may route
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    // These base handlers replay the current message through Default; derived classes route them
    // with the macros below.
    void OnDestroy();
    void OnNcDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnTimer(UINT_PTR nIDEvent);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);

protected:
    // The procedure that SubclassWindow replaced, null for windows whose class procedure is
    // AfxWndProc. DefWindowProc chains to it.
    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    // A friend so it can bind the pending object and unbind at WM_NCDESTROY.
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    void BindHandle(HWND hWnd);
    void UnbindHandle();
    // True only for the temporary objects that FromHandle creates.
    bool m_bTemporary = false;
};

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class that routes through AfxWndProc and returns its name.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);
// The class used when Create is given no class name.
LPCSTR AfxDefaultWndClass();

// How an exception that escapes a message handler is reported; the program goes on.
void AfxReportHandlerException(CException* e);
// The same for std::bad_alloc: reported as the class library's memory exception.
void AfxReportHandlerOutOfMemory();

// --- Message-map macros for window messages
#define ON_WM_CREATE() \
    { WM_CREATE, 0, 0, 0, nullptr, AFX_THUNK(return self_->OnCreate(reinterpret_cast<LPCREATESTRUCTA>(call_.lParam));) },
// Like each entry below, it matches by message number, and the thunk unpacks wParam and lParam
// into the handler's arguments.
#define ON_WM_DESTROY() \
    { WM_DESTROY, 0, 0, 0, nullptr, AFX_THUNK(self_->OnDestroy(); return 0;) },
#define ON_WM_NCDESTROY() \
    { WM_NCDESTROY, 0, 0, 0, nullptr, AFX_THUNK(self_->OnNcDestroy(); return 0;) },
#define ON_WM_PAINT() \
    { WM_PAINT, 0, 0, 0, nullptr, AFX_THUNK(self_->OnPaint(); return 0;) },
// The DC in wParam is lent to a stack CDC for the call and detached afterwards, so the wrapper
// does not keep it. The handler's BOOL becomes the result.
#define ON_WM_ERASEBKGND() \
    { WM_ERASEBKGND, 0, 0, 0, nullptr, AFX_THUNK(CDC dc_; dc_.Attach(reinterpret_cast<HDC>(call_.wParam)); \
      LRESULT r_ = self_->OnEraseBkgnd(&dc_); dc_.Detach(); return r_;) },
// The low word of lParam is the new client width and the high word is the height.
#define ON_WM_SIZE() \
    { WM_SIZE, 0, 0, 0, nullptr, AFX_THUNK(self_->OnSize(UINT(call_.wParam), short(LOWORD(call_.lParam)), \
      short(HIWORD(call_.lParam))); return 0;) },
#define ON_WM_CLOSE() \
    { WM_CLOSE, 0, 0, 0, nullptr, AFX_THUNK(self_->OnClose(); return 0;) },
// The timer ID arrives in wParam.
#define ON_WM_TIMER() \
    { WM_TIMER, 0, 0, 0, nullptr, AFX_THUNK(self_->OnTimer(UINT_PTR(call_.wParam)); return 0;) },
// The low word of wParam is the scroll code and the high word the 16-bit position. lParam is the
// scroll-bar control, and it is null for a window's own bar, which gives nullptr.
#define ON_WM_HSCROLL() \
    { WM_HSCROLL, 0, 0, 0, nullptr, AFX_THUNK(self_->OnHScroll(LOWORD(call_.wParam), HIWORD(call_.wParam), \
      reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(call_.lParam)))); return 0;) },
#define ON_WM_VSCROLL() \
    { WM_VSCROLL, 0, 0, 0, nullptr, AFX_THUNK(self_->OnVScroll(LOWORD(call_.wParam), HIWORD(call_.wParam), \
      reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(call_.lParam)))); return 0;) },
// wParam is the window that lost focus, and it may be null, giving nullptr.
#define ON_WM_SETFOCUS() \
    { WM_SETFOCUS, 0, 0, 0, nullptr, AFX_THUNK(self_->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam))); return 0;) },
// wParam is the window that gains focus, and it may be null.
#define ON_WM_KILLFOCUS() \
    { WM_KILLFOCUS, 0, 0, 0, nullptr, AFX_THUNK(self_->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam))); return 0;) },
