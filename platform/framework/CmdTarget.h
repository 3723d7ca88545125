// CCmdTarget, message maps and command-update objects.
//
// A message map is a static table per class, searched from its top (the first matching
// entry wins) and then the base class's table. Each entry carries a small thunk that
// unpacks the message's arguments and calls the handler with its own signature.
#pragma once

#include "framework/Object.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// The arguments of one message or command as the thunk sees them.
struct AFX_MSGCALL
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    UINT nCode;
    void* pExtra;
};

typedef LRESULT (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;             // window message, or WM_COMMAND / WM_NOTIFY
    UINT nCode;                // command or notification code
    UINT nID;                  // first control or command id
    UINT nLastID;              // last id of a range
    const UINT* pnRegMessage;  // a registered message: read at dispatch time
    AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
};

#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    virtual const AFX_MSGMAP* GetMessageMap() const;   \
    friend struct AfxMessageMapAccess;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                    \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                               \
    {                                                                             \
        using ThisClass [[maybe_unused]] = theClass;                              \
        using TheBaseClass = baseClass;                                           \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                         \
        { 0, 0, 0, 0, nullptr, nullptr } };                                       \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap;                                                       \
    }

#define AFX_THUNK(body) [](CCmdTarget* pTarget_, AFX_MSGCALL& call_) -> LRESULT { \
        ThisClass* self_ = static_cast<ThisClass*>(pTarget_); (void)self_; (void)call_; body }

// --- Commands and update handlers (memberFxn is &Class::Handler)
#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, AFX_THUNK((self_->*(memberFxn))(); return TRUE;) },
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, AFX_THUNK((self_->*(memberFxn))(call_.nID); return TRUE;) },
#define ON_COMMAND_EX(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, AFX_THUNK(return (self_->*(memberFxn))(call_.nID);) },
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), nullptr, \
      AFX_THUNK((self_->*(memberFxn))(static_cast<CCmdUI*>(call_.pExtra)); return TRUE;) },
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), nullptr, \
      AFX_THUNK((self_->*(memberFxn))(static_cast<CCmdUI*>(call_.pExtra)); return TRUE;) },
#define ON_CONTROL(code, id, memberFxn) \
    { WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), nullptr, AFX_THUNK((self_->*(memberFxn))(); return TRUE;) },
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn) \
    { WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), nullptr, \
      AFX_THUNK(LRESULT r_ = 0; (self_->*(memberFxn))(reinterpret_cast<NMHDR*>(call_.lParam), &r_); return r_;) },

// --- Messages with free-form handlers
#define ON_MESSAGE(message, memberFxn) \
    { (UINT)(message), 0, 0, 0, nullptr, AFX_THUNK(return (self_->*(memberFxn))(call_.wParam, call_.lParam);) },
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    { 0xC000, 0, 0, 0, &(nMessageVariable), AFX_THUNK(return (self_->*(memberFxn))(call_.wParam, call_.lParam);) },
#define ON_THREAD_MESSAGE(message, memberFxn) \
    { (UINT)(message), 0, 0, 0, nullptr, AFX_THUNK((self_->*(memberFxn))(call_.wParam, call_.lParam); return 0;) },

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    // Runs the handler of nCode for nID from this object's message maps; with pHandlerInfo
    // only reports whether one exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Sets the wait cursor, takes it down, or sets it again after something changed it. While
    // one is up every window of ours answers WM_SETCURSOR with it (AfxWndProc).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // Finds the first entry for a window message (not a command) in the maps.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg);
    static const AFX_MSGMAP_ENTRY* FindCommandEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID);
    friend struct AfxMessageMapAccess;
};

// Shown by a command handler that takes long; taken down when it goes out of scope.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

// How many wait cursors are up (BeginWaitCursor calls not yet ended).
int AfxGetWaitCursorCount();

// The state of one user-interface item during an update pass.
class CCmdUI
{
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    // Calls the target's update handler; without one, disables the item when asked to.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    HMENU m_hMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;
};

// Records what an update handler decided without touching any item.
class CTestCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
    void SetRadio(BOOL bOn = TRUE) override { m_nCheck = bOn ? 1 : 0; }
    void SetText(LPCSTR) override {}

    BOOL m_bEnabled = TRUE;
    int m_nCheck = -1;
};
