/*
 * Handles toolbars whose control ids come from one reserved range for the whole process. Two file
 * statics hold the range, a frame's user toolbars are found by scanning the global toolbar list,
 * and free ids are picked from the range in rising order. CreateUserToolBar makes, titles and
 * docks a bar that owns itself through m_bDeleteWithWindow, and PostNcDestroy deletes it. Callers
 * must therefore not delete such a bar themselves or use it after DeleteUserToolBar.
 */
#include "uikit/bars/BCGPUserToolBar.h"

#include "uikit/frame/BCGPFrameStateStore.h"
#include "uikit/frame/BCGPFrameWnd.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CBCGPUserToolBar, CBCGPToolBar)

namespace {

// A first id of 0 means no range is set; IsUserToolbarID and GetFreeID test for that first.
UINT g_uiFirstID = 0;
UINT g_uiLastID = 0;

// As the program's own toolbars are made.
const DWORD kUserToolBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

} // namespace

void CBCGPUserToolBar::SetIDRange(UINT uiFirst, UINT uiLast)
{
    // A zero first id or a reversed range clears both values: (300, 200) leaves 0 and 0.
    const bool bValid = uiFirst != 0 && uiLast >= uiFirst;
    g_uiFirstID = bValid ? uiFirst : 0;
    g_uiLastID = bValid ? uiLast : 0;
}

UINT CBCGPUserToolBar::GetFirstID()
{
    return g_uiFirstID;
}

UINT CBCGPUserToolBar::GetLastID()
{
    return g_uiLastID;
}

BOOL CBCGPUserToolBar::IsUserToolbarID(UINT nID)
{
    return g_uiFirstID != 0 && nID >= g_uiFirstID && nID <= g_uiLastID;
}

std::vector<CBCGPUserToolBar*> CBCGPUserToolBar::GetFrameToolbars(CWnd* pFrame)
{
    std::vector<CBCGPUserToolBar*> toolbars;
    for (POSITION pos = GetAllToolbars().GetHeadPosition(); pos;) {
        CBCGPUserToolBar* pToolBar = DYNAMIC_DOWNCAST(CBCGPUserToolBar, GetAllToolbars().GetNext(pos));
        if (pToolBar && pToolBar->BelongsTo(pFrame))
            toolbars.push_back(pToolBar);
    }
    // Sorted by control id, so callers get the same order whatever the order of the global list.
    std::sort(toolbars.begin(), toolbars.end(), [](CBCGPUserToolBar* a, CBCGPUserToolBar* b) {
        return a->GetDlgCtrlID() < b->GetDlgCtrlID();
    });
    return toolbars;
}

CBCGPUserToolBar* CBCGPUserToolBar::FindFrameToolbar(CWnd* pFrame, UINT nID)
{
    for (CBCGPUserToolBar* pToolBar : GetFrameToolbars(pFrame)) {
        if (UINT(pToolBar->GetDlgCtrlID()) == nID)
            return pToolBar;
    }
    return nullptr;
}

UINT CBCGPUserToolBar::GetFreeID(CWnd* pFrame)
{
    if (!g_uiFirstID || !pFrame || !pFrame->m_hWnd)
        return 0;
    // The nID != 0 test ends the loop if ++nID wraps around when g_uiLastID is the largest UINT.
    // With a range of 500 to 502 where a child window already uses 500, the result is 501.
    for (UINT nID = g_uiFirstID; nID <= g_uiLastID && nID != 0; ++nID) {
        // Any window of the frame with the id takes it: the docking layout is saved by id.
        if (!::GetDlgItem(pFrame->m_hWnd, int(nID)) && !FindFrameToolbar(pFrame, nID))
            return nID;
    }
    return 0;
}

CBCGPUserToolBar* CBCGPUserToolBar::CreateUserToolBar(CFrameWnd* pFrame, UINT nID, LPCSTR lpszName)
{
    // Uses the same test as GetFreeID: the id must be reserved and unused by any child window or
    // user toolbar of the frame.
    if (!pFrame || !pFrame->m_hWnd || !IsUserToolbarID(nID) || ::GetDlgItem(pFrame->m_hWnd, int(nID)) ||
        FindFrameToolbar(pFrame, nID))
        return nullptr;
    std::unique_ptr<CBCGPUserToolBar> pToolBar(new CBCGPUserToolBar);
    // If creation fails, the unique_ptr deletes the object, because no window owns it yet.
    if (!pToolBar->CreateEx(pFrame, TBSTYLE_FLAT, kUserToolBarStyle, CRect(1, 1, 1, 1), nID))
        return nullptr;
    // From here on the window owns the object.
    pToolBar->m_bDeleteWithWindow = true;
    CBCGPUserToolBar* pNew = pToolBar.release();
    pNew->SetWindowText(lpszName ? lpszName : "");
    pNew->EnableDocking(CBRS_ALIGN_ANY);
    // Copies the customise entry from the first other toolbar of the frame that has one; if no
    // such bar exists, the new bar gets none.
    for (POSITION pos = GetAllToolbars().GetHeadPosition(); pos;) {
        CBCGPToolBar* pOther = GetAllToolbars().GetNext(pos);
        if (pOther != pNew && pOther->IsCustomizeButton() && pOther->BelongsTo(pFrame)) {
            pNew->EnableCustomizeButton(TRUE, pOther->GetCustomizeCommand(), pOther->GetCustomizeText());
            break;
        }
    }
    // Only kit frames dock the bar; in a plain CFrameWnd it stays where CreateEx put it.
    if (CBCGPFrameWnd* pKitFrame = DYNAMIC_DOWNCAST(CBCGPFrameWnd, pFrame))
        pKitFrame->DockControlBar(pNew);
    pNew->AdjustLayout();
    return pNew;
}

void CBCGPUserToolBar::DeleteUserToolBar()
{
    // The frame, kit frame and id are read before DestroyWindow, because that call deletes this
    // object.
    CWnd* pFrame = GetFrame();
    CBCGPFrameWnd* pKitFrame = DYNAMIC_DOWNCAST(CBCGPFrameWnd, pFrame);
    const UINT nID = UINT(GetDlgCtrlID());
    CBCGPFrameStateStore* pStore = BCGPGetFrameStateStore();
    // The state store drops the id only for a workspace frame of the kit.
    if (pKitFrame && pStore && CBCGPFrameStateStore::IsWorkspaceFrame(pKitFrame))
        pStore->ForgetBarState(pKitFrame, nID);
    DestroyWindow();  // deletes this object
    // Uses only the local pointer; no member is touched once the object is gone.
    if (pKitFrame)
        pKitFrame->RecalcLayout();
}

void CBCGPUserToolBar::PostNcDestroy()
{
    // Only bars made by CreateUserToolBar delete themselves; any other bar stays owned by whoever
    // made it.
    if (m_bDeleteWithWindow)
        delete this;
}
