/*
 * Implements the frame window: creation from a resource id, creation of its view from a
 * CCreateContext, layout, title, and the routing of commands and menu prompts. Create passes the
 * context to CreateEx as the creation parameter, OnCreate reads it back, and OnCreateClient makes
 * the view. The first view made becomes the active one, which GetActiveDocument, OnCmdMsg, focus
 * and erasing all use. When the main frame's window is destroyed, it clears the application's
 * main-window pointer and posts quit, and PostNcDestroy then deletes the object.
 */
#include "framework/Frame.h"
#include "framework/Doc.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_INITMENUPOPUP, &CFrameWnd::OnInitMenuPopup)
    ON_MESSAGE(WM_MENUSELECT, &CFrameWnd::OnMenuSelect)
    ON_MESSAGE(WM_EXITMENULOOP, &CFrameWnd::OnExitMenuLoop)
END_MESSAGE_MAP()

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // With no class given, a default class is used: double-click messages, an arrow cursor, and
    // the window colour as background (COLOR_WINDOW + 1 is the system-colour brush form).
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // FWS_ADDTOTITLE is a frame style, not a window style, so it is remembered in m_bAddToTitle
    // and removed before the window is created.
    m_bAddToTitle = (cs.style & LONG(FWS_ADDTOTITLE)) != 0;
    cs.style &= ~LONG(FWS_ADDTOTITLE);
    // Keeps frame painting from drawing over the view.
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName)
        hMenu = ::LoadMenuA(AfxGetInstanceHandle(), lpszMenuName);
    m_strTitle = lpszWindowName;
    // Kept in a member only while CreateEx runs; OnCreate gets the same pointer through
    // lpCreateParams.
    m_pCreateContext = pContext;
    // rectDefault, (CW_USEDEFAULT, CW_USEDEFAULT, 0, 0), is detected and its size sent as
    // CW_USEDEFAULT too. Otherwise (10, 20, 410, 320) gives 400 by 300.
    int cx = rect.right == 0 && rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = rect.bottom == 0 && rect.top == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    BOOL ok = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx, cy,
                       pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, pContext);
    m_pCreateContext = nullptr;
    // The menu is destroyed only on failure; on success the window owns it.
    if (!ok && hMenu)
        ::DestroyMenu(hMenu);
    return ok;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The one id names the string, icon, menu and accelerators of this frame.
    m_nIDHelp = nIDResource;
    CString title;
    title.LoadString(nIDResource);
    // The document string's first field is the window title.
    int nl = title.Find('\n');
    // For "App\nDoc\n..." the title is "App"; a string without a line break is used whole.
    if (nl >= 0)
        title = title.Left(nl);
    m_strTitle = title;
    HICON hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIDResource));
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    if (!Create(cls, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCEA(nIDResource), 0, pContext))
        return FALSE;
    // Loaded after the window exists; a missing table leaves null, and PreTranslateMessage then
    // translates nothing.
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIDResource));
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA lpcs)
{
    // Base creation first, then the view, then layout, so the new view fills the client area.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* pContext)
{
    // Without a view class, creation still succeeds with an empty client area.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // The view class must be dynamically creatable; an object that is not a CView is deleted and
    // nullptr returned.
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CView* pView = DYNAMIC_DOWNCAST(CView, pObject);
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    // The view joins the document before its window exists, so the document is known during the
    // view's creation.
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(pView);
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;  // the view deleted itself with its window
    // Only the first view made becomes active.
    if (!m_pViewActive)
        SetActiveView(pView, FALSE);
    return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL)
{
    m_pViewActive = pViewNew;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Called from OnCreate and OnSize, and it does nothing before the window handle exists.
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Only the child with id AFX_IDW_PANE_FIRST is moved, stretched over the whole client
    // rectangle.
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hView, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    // Both flags and a document are needed: document "a.txt" and title "App" give "a.txt - App".
    if (bAddToTitle && m_bAddToTitle && pDoc)
        SetWindowText(pDoc->GetTitle() + " - " + m_strTitle);
    else
        SetWindowText(m_strTitle);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    // pDoc is not used; the active view gets its initial update.
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
    if (bMakeVisible) {
        CWinApp* pApp = AfxGetApp();
        // The main frame uses the application's startup show command, and any other frame uses
        // SW_SHOW.
        ShowWindow(pApp && pApp->m_pMainWnd == this ? pApp->m_nCmdShow : SW_SHOW);
        UpdateWindow();
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Order is active view, then the frame's own map, then the application; the first to handle
    // the command ends the search.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages are tried; a nonzero result means the key became a command and is not
    // dispatched further.
    if (m_hAccelTable && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

void CFrameWnd::OnClose()
{
    // Destroys the window directly, without asking the document first.
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    Default();
}

void CFrameWnd::OnNcDestroy()
{
    CWinApp* pApp = AfxGetApp();
    // Destroying the main frame ends the message loop.
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames live on the heap and go with their window.
    delete this;
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // A minimized frame has an empty client area, so layout is skipped.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC*)
{
    // The view and the bars cover the client area.
    return m_pViewActive ? TRUE : BOOL(Default());
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    // Passes focus to the view so keystrokes reach it.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    // A nonzero high word of lParam marks the system menu, which gets default handling.
    if (HIWORD(lParam))  // the system menu
        return Default();
    HMENU hMenu = reinterpret_cast<HMENU>(wParam);
    CCmdUI state;
    state.m_hMenu = hMenu;
    int count = ::GetMenuItemCount(hMenu);
    state.m_nIndexMax = UINT(count);
    for (int i = 0; i < count; ++i) {
        // GetMenuItemID gives -1 for a submenu and 0 for a separator; only command items are
        // updated.
        UINT id = ::GetMenuItemID(hMenu, i);
        if (id == 0 || id == UINT(-1))
            continue;  // separators and popups
        state.m_nIndex = UINT(i);
        state.m_nID = id;
        // Each command item's update handlers are routed with this frame as the target.
        state.DoUpdate(this, TRUE);
    }
    return 0;
}

void CFrameWnd::SetMessageText(UINT nID)
{
    // The status bar is found by its child id; without one nothing happens.
    if (HWND hStatusBar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))
        ::SendMessageA(hStatusBar, WM_SETMESSAGESTRING, nID, 0);
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    // The low word is the item, the high word its flags, and lParam the menu handle.
    UINT nItem = LOWORD(wParam);
    UINT nFlags = HIWORD(wParam);
    // The menu closed, with or without a choice.
    if (nFlags == 0xFFFF && !lParam) {
        SetMessageText(AFX_IDS_IDLEMESSAGE);
        return 0;
    }
    // System-menu items keep the default handling and show no prompt.
    if (nFlags & MF_SYSMENU)
        return Default();
    // Only command items show their prompt; popups, separators and id 0 show the idle text.
    const bool bCommand = nItem && !(nFlags & (MF_POPUP | MF_SEPARATOR));
    SetMessageText(bCommand ? nItem : AFX_IDS_IDLEMESSAGE);
    return 0;
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    // Restores the idle text when the menu loop ends.
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return 0;
}
