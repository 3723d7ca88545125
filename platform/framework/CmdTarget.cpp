/*
 * Finds and runs message-map handlers for a command target, and keeps one process-wide wait-cursor
 * count. Each search walks a class's entry table up to its terminating entry, then moves to the
 * base class's map through pfnGetBaseMap until none is left. FindMessageEntry matches plain and
 * registered window messages, while FindCommandEntry matches WM_COMMAND entries by code and
 * inclusive id range. OnCmdMsg uses the command search to run a handler or only report one. Begin
 * and End calls nest on a shared counter: the first saves the previous cursor and the last puts it
 * back.
 */
#include "framework/CmdTarget.h"

#include <windows.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root map holds only the terminator (null pfn) and has no base, so every chain search
    // ends here.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg)
{
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e) {
            // A registered message is read at dispatch time; while its variable is still 0 it
            // never matches.
            if (e->pnRegMessage) {
                if (*e->pnRegMessage != 0 && *e->pnRegMessage == nMsg)
                    return e;
            } else if (e->nMessage == nMsg && nMsg != WM_COMMAND && nMsg != WM_NOTIFY) {
                return e;
            }
        }
    }
    return nullptr;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindCommandEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID)
{
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e) {
            // The id range is inclusive: an entry for 100 to 105 matches nID 103.
            if (!e->pnRegMessage && e->nMessage == nMsg && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* e = FindCommandEntry(GetMessageMap(), WM_COMMAND, UINT(nCode), nID);
    if (!e)
        return FALSE;
    // With pHandlerInfo the handler is not run; the caller only learns that one exists.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    AFX_MSGCALL call = {WM_COMMAND, 0, 0, nID, UINT(nCode), pExtra};
    if (UINT(nCode) == CN_UPDATE_COMMAND_UI) {
        // An update handler that says nothing leaves the item as routed so far.
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->m_bContinueRouting = FALSE;
        e->pfn(this, call);
        return !pCmdUI->m_bContinueRouting;
    }
    return e->pfn(this, call) != 0;
}

namespace {
int g_nWaitCursorCount = 0;
HCURSOR g_hcurWaitCursorRestore = nullptr;
} // namespace

void CCmdTarget::BeginWaitCursor()
{
    // Only the outermost call saves the cursor it replaced; nested calls just set the wait cursor
    // again.
    if (g_nWaitCursorCount++ == 0)
        g_hcurWaitCursorRestore = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    else
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor()
{
    // An End with the count already 0 does nothing; the last End restores the saved cursor, or the
    // arrow when none was saved.
    if (g_nWaitCursorCount > 0 && --g_nWaitCursorCount == 0)
        ::SetCursor(g_hcurWaitCursorRestore ? g_hcurWaitCursorRestore : ::LoadCursor(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor()
{
    if (g_nWaitCursorCount > 0)
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

CWaitCursor::CWaitCursor()
{
    // The counter is global, so a temporary target is enough.
    CCmdTarget().BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    CCmdTarget().EndWaitCursor();
}

void CWaitCursor::Restore()
{
    CCmdTarget().RestoreWaitCursor();
}

int AfxGetWaitCursorCount()
{
    return g_nWaitCursorCount;
}
