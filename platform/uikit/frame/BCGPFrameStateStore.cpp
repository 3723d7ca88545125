/*
 * Holds the one frame state store the kit's frames consult, set and read through two free
 * functions, and decides whose state counts as the workspace's.
 */
#include "uikit/frame/BCGPFrameStateStore.h"

namespace {

CBCGPFrameStateStore* g_pFrameStateStore = nullptr;

} // namespace

BOOL CBCGPFrameStateStore::IsWorkspaceFrame(const CFrameWnd* pFrame)
{
    CWinApp* pApp = AfxGetApp();
    return pFrame && pApp && (pApp->m_pMainWnd == nullptr || pApp->m_pMainWnd == pFrame);
}

CBCGPFrameStateStore* BCGPGetFrameStateStore()
{
    return g_pFrameStateStore;
}

void BCGPSetFrameStateStore(CBCGPFrameStateStore* pStore)
{
    g_pFrameStateStore = pStore;
}
