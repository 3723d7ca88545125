// Index of this file:
// --- Handle map and subclassing
// --- Window classes and creation
// --- Message routing
// --- Window wrappers
// --- Default handlers

#include "framework/Wnd.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>

namespace {

// The window property under which BindHandle stores the object's pointer. FromHandlePermanent
// reads it back and UnbindHandle removes it.
const char kPropName[] = "VelaWndObject";

// The window a CreateEx on this thread is creating: bound on its first message.
thread_local CWnd* t_pWndInit = nullptr;
// The message being dispatched on this thread, for CWnd::Default.
thread_local MSG t_lastMsg = {};
// Temporary objects for foreign windows, per thread.
thread_local std::map<HWND, std::unique_ptr<CWnd>>* t_pTempMap = nullptr;

} // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

// --- Handle map and subclassing

CWnd::~CWnd()
{
    // Temporary objects own no window, so only a bound permanent object touches its window here.
    // After unbinding, a subclassed window gets its original procedure back and stays alive. Any
    // other window is destroyed only if it still exists and belongs to this thread, because
    // DestroyWindow works only on the owning thread.
    if (m_hWnd && !m_bTemporary) {
        // A window object destroyed before its window: unbind so no message reaches it.
        HWND hWnd = m_hWnd;
        // Unbinding first means the WM_DESTROY and WM_NCDESTROY that DestroyWindow sends find no
        // object. AfxWndProc then hands them to DefWindowProcA instead of to an object being
        // destroyed.
        UnbindHandle();
        if (m_pfnSuper)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else if (::IsWindow(hWnd) && ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId())
            ::DestroyWindow(hWnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) noexcept
{
    if (!hWnd)
        return nullptr;
    // Another process's window may carry the same property: its value is no object of ours.
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    // The property holds a pointer that only has meaning in this process's address space. A window
    // of another process therefore yields nullptr even when it carries the property.
    if (dwProcessId != ::GetCurrentProcessId())
        return nullptr;
    return static_cast<CWnd*>(::GetPropA(hWnd, kPropName));
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    // A bound object is returned first. Otherwise a per-thread map hands out one temporary CWnd
    // per handle, so repeated calls on one thread return the same object until DeleteTempMap.
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    // The map is allocated lazily, once per thread, on the first call that needs a temporary.
    if (!t_pTempMap)
        t_pTempMap = new std::map<HWND, std::unique_ptr<CWnd>>;
    // operator[] inserts an empty slot for a handle not seen yet, which the next lines fill.
    auto& slot = (*t_pTempMap)[hWnd];
    if (!slot) {
        slot.reset(new CWnd);
        slot->m_hWnd = hWnd;
        // Marks the object so its destructor neither unbinds nor destroys a window it does not
        // own.
        slot->m_bTemporary = true;
    }
    return slot.get();
}

void CWnd::DeleteTempMap()
{
    if (!t_pTempMap)
        return;
    // Each handle is cleared before clear() runs the destructors, so none of them sees a window.
    for (auto& entry : *t_pTempMap)
        entry.second->m_hWnd = nullptr;
    t_pTempMap->clear();
}

void CWnd::BindHandle(HWND hWnd)
{
    m_hWnd = hWnd;
    ::SetPropA(hWnd, kPropName, this);
}

void CWnd::UnbindHandle()
{
    if (m_hWnd)
        ::RemovePropA(m_hWnd, kPropName);
    m_hWnd = nullptr;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Fails on a null handle, on an object that already has a window, or on a handle another
    // object already owns, so one handle maps to at most one permanent object.
    if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew))
        return FALSE;
    BindHandle(hWndNew);
    return TRUE;
}

HWND CWnd::Detach()
{
    // Unbinds without changing the window's procedure, and the window stays alive.
    // UnsubclassWindow is the call that also restores a subclassed procedure.
    HWND hWnd = m_hWnd;
    UnbindHandle();
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // SetWindowLongPtrA returns the previous procedure. It is kept so DefWindowProc can chain to
    // it and UnsubclassWindow or WM_NCDESTROY can put it back.
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    // A null parent, or an ID with no such child, returns FALSE without touching anything.
    HWND hWnd = pParent ? ::GetDlgItem(pParent->m_hWnd, int(nID)) : nullptr;
    return hWnd ? SubclassWindow(hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The procedure is restored while m_hWnd is still set, before Detach clears it.
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// --- Window classes and creation

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The lock and the name set are shared by all threads. The set also keeps each name alive, so
    // the returned pointers stay valid after the call.
    static std::mutex lock;
    static std::set<std::string> names;
    char name[96];
    // The name is built from the style and the three handles, so the same four arguments always
    // map to the same class. For example, CS_DBLCLKS appears as "8" in the style field.
    std::snprintf(name, sizeof name, "Vela:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    std::lock_guard<std::mutex> guard(lock);
    auto it = names.find(name);
    if (it != names.end())
        return it->c_str();
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    // A name the system already knows counts as success and is recorded. Any other failure returns
    // nullptr and records nothing, so a later call tries again.
    if (!::RegisterClassA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    // Returns the set's stored copy, because the local buffer dies on return.
    return names.insert(name).first->c_str();
}

LPCSTR AfxDefaultWndClass()
{
    // Registered on the first call only, through static initialization, with an arrow cursor,
    // double-click messages and no background brush.
    static LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return name;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxDefaultWndClass();
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = ::GetModuleHandleA(nullptr);
    cs.lpCreateParams = lpParam;
    // A refused creation still runs PostNcDestroy, so an object that frees itself there is
    // released even though no window existed.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The pending-window slot is saved and restored around the call, so a nested CreateEx on this
    // thread leaves it as it found it.
    CWnd* pPrevInit = t_pWndInit;
    t_pWndInit = this;
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx,
                                  cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A system class never reaches AfxWndProc during creation: subclass it now.
    if (t_pWndInit == this && hWnd) {
        // The slot is cleared before the procedure is replaced, so AfxWndProc cannot bind the
        // pending object a second time.
        t_pWndInit = pPrevInit;
        // Binds the object and installs AfxWndProc. Messages sent during creation already went to
        // the class's own procedure, so this object's handlers never saw them.
        SubclassWindow(hWnd);
    }
    t_pWndInit = pPrevInit;
    return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The rect becomes position and size by subtraction: {10,20,110,70} gives x 10, y 20, width
    // 100, height 50. The control ID travels in the menu-handle argument.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext)
{
    // WS_CHILD is always added, and pContext becomes the creation parameter.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

void CWnd::PostNcDestroy()
{
}

// --- Message routing

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each message first looks up the bound object. The first message of a window that CreateEx is
    // creating on this thread binds the pending object, so its handlers also see creation
    // messages.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd && t_pWndInit) {
        pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        pWnd->BindHandle(hWnd);
    }
    // A window of our classes with no object, such as one already unbound, gets default
    // processing.
    if (!pWnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    // While a wait cursor is up every window of ours keeps it: the system asks for the cursor
    // at each mouse move, also while a waiting handler dispatches messages, and the window's
    // own answer would bring its class cursor back. A click on a disabled window (HTERROR)
    // still gets the default answer.
    if (message == WM_SETCURSOR && AfxGetWaitCursorCount() > 0 && short(LOWORD(lParam)) != HTERROR) {
        pWnd->RestoreWaitCursor();
        return TRUE;
    }

    // Saved and restored around dispatch, so a nested message sent from inside a handler does not
    // leave Default and GetCurrentMessage looking at the inner message afterwards.
    MSG saved = t_lastMsg;
    t_lastMsg.hwnd = hWnd;
    t_lastMsg.message = message;
    t_lastMsg.wParam = wParam;
    t_lastMsg.lParam = lParam;
    LRESULT lResult = 0;
    // Exceptions are reported and stopped here, so none leaves the window procedure. A failed
    // WM_CREATE returns -1, which makes the creation fail.
    try {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        AfxReportHandlerException(e);
        lResult = (message == WM_CREATE) ? -1 : 0;
    } catch (const std::bad_alloc&) {
        AfxReportHandlerOutOfMemory();
        lResult = (message == WM_CREATE) ? -1 : 0;
    }
    t_lastMsg = saved;

    // On the last message the original procedure is restored and the object unbound. PostNcDestroy
    // runs last, so an override may delete the object: pWnd is not used after it.
    if (message == WM_NCDESTROY) {
        if (pWnd->m_pfnSuper)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pWnd->m_pfnSuper));
        pWnd->m_pfnSuper = nullptr;
        pWnd->UnbindHandle();
        pWnd->PostNcDestroy();
    }
    return lResult;
}

void AfxReportHandlerException(CException* e)
{
    // The exception is shown to the user and then released through its Delete.
    e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
}

void AfxReportHandlerOutOfMemory()
{
    // The run-time's allocation failure becomes the class library's memory exception. This
    // one lives on the stack: the heap may be what has run out.
    CMemoryException e(FALSE);
    AfxReportHandlerException(&e);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // Messages that OnWndMsg leaves unhandled go to DefWindowProc, which is the original procedure
    // for a subclassed window.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    // A routed command yields result 1. An unrouted WM_COMMAND or WM_NOTIFY returns FALSE, so
    // WindowProc falls back to the default procedure.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else {
        // Other messages are looked up by message number alone, and the thunk receives the raw
        // parameters.
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message);
        if (!e) {
            // A popup menu that a child window tracks (a bar's drop-down) belongs to its
            // frame's use of menus: the frame shows the prompts and the idle text after.
            if ((message == WM_MENUSELECT || message == WM_EXITMENULOOP) && (GetStyle() & WS_CHILD))
                ::SendMessageA(::GetParent(m_hWnd), message, wParam, lParam);
            return FALSE;
        }
        AFX_MSGCALL call = {message, wParam, lParam, 0, 0, nullptr};
        lResult = e->pfn(this, call);
    }
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    return &t_lastMsg;
}

LRESULT CWnd::Default()
{
    // Replays the message AfxWndProc is dispatching now. It has meaning only when called from
    // inside a handler.
    return DefWindowProc(t_lastMsg.message, t_lastMsg.wParam, t_lastMsg.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // For an accelerator, wParam is MAKEWPARAM(ID, 1) and lParam is 0. The null handle sends it
    // through the update check, and its code is then turned into CN_COMMAND. A control
    // notification with code 0 also takes that path.
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (nCode == 0 || hWndCtrl == nullptr) {
        // A command whose update handler disables it is not routed.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        if (hWndCtrl == nullptr || nCode == 0)
            nCode = CN_COMMAND;
    }
    // The TRUE or FALSE from OnCmdMsg tells OnWndMsg whether the command was handled.
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    // WM_NOTIFY entries are matched by the notification code and the sender ID carried in the
    // NMHDR.
    const AFX_MSGMAP_ENTRY* e = FindCommandEntry(GetMessageMap(), WM_NOTIFY, pNMHDR->code, UINT(pNMHDR->idFrom));
    if (!e)
        return FALSE;
    AFX_MSGCALL call = {WM_NOTIFY, 0, lParam, UINT(pNMHDR->idFrom), pNMHDR->code, nullptr};
    LRESULT r = e->pfn(this, call);
    if (pResult)
        *pResult = r;
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    // The base translates nothing and lets every message go on to dispatch.
    return FALSE;
}

// --- Window wrappers

void CWnd::ClientToScreen(LPRECT r) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(r), 2);
}

// A RECT is mapped as its two corner points in one call, as ClientToScreen does.
void CWnd::ScreenToClient(LPRECT r) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(r), 2);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The buffer holds the reported length plus a terminator. ReleaseBuffer then uses the count
    // actually read, so a failed read leaves an empty string.
    int n = ::GetWindowTextLengthA(m_hWnd);
    LPSTR p = rString.GetBufferSetLength(n + 1);
    int got = ::GetWindowTextA(m_hWnd, p, n + 1);
    rString.ReleaseBuffer(got > 0 ? got : 0);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    LONG_PTR style = GetStyle();
    // Removing WS_VISIBLE (0x10000000) and adding WS_BORDER (0x00800000) on 0x50000000 gives
    // 0x40800000. An unchanged style returns FALSE and skips the SetWindowPos.
    LONG_PTR newStyle = (style & ~LONG_PTR(dwRemove)) | LONG_PTR(dwAdd);
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, newStyle);
    // Flags such as SWP_FRAMECHANGED make frame changes take effect, while size, position and
    // Z-order stay as they are.
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    // The same computation as ModifyStyle, applied to the extended style.
    LONG_PTR style = GetExStyle();
    LONG_PTR newStyle = (style & ~LONG_PTR(dwRemove)) | LONG_PTR(dwAdd);
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, newStyle);
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    // Returns the previous parent, which may be a temporary object valid only until DeleteTempMap.
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hWnd = m_hWnd;
    // Climbs while the window has WS_CHILD and returns the first window without it. A window that
    // is not a child returns itself.
    while (hWnd && (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return FromHandle(hWnd);
}

CDC* CWnd::GetDC()
{
    HDC hDC = ::GetDC(m_hWnd);
    if (!hDC)
        return nullptr;
    // The heap CDC belongs to the caller until ReleaseDC, which releases the handle and deletes
    // the object.
    CDC* pDC = new CDC;
    pDC->Attach(hDC);
    return pDC;
}

CDC* CWnd::GetWindowDC()
{
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (!hDC)
        return nullptr;
    CDC* pDC = new CDC;
    pDC->Attach(hDC);
    return pDC;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC)
        return 0;
    // The handle is detached from the wrapper and released, and then the wrapper itself is freed.
    int n = ::ReleaseDC(m_hWnd, pDC->Detach());
    delete pDC;
    return n;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    // cbSize and fMask are filled in for the caller; nMask defaults to SIF_ALL.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// --- Default handlers

int CWnd::OnCreate(LPCREATESTRUCTA)
{
    // The default handlers replay the current message. OnCreate passes through the default
    // procedure's answer, including -1 from a subclassed control.
    return int(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnNcDestroy()
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    // A non-zero result from the default procedure means the background was erased.
    return BOOL(Default());
}

void CWnd::OnSize(UINT, int, int)
{
    // Each of these base handlers only forwards the message being dispatched to DefWindowProc.
    Default();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    // A derived handler that calls this base keeps the default focus handling, such as a
    // subclassed control's own procedure.
    Default();
}
