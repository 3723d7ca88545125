/*
 * Owns a list of user tools, each bound to a distinct command in the range m_uiCmdFirst to
 * m_uiCmdLast, and saves them to and restores them from the application profile. Tools are made
 * through the runtime class given at construction and placed on the lowest free command. The
 * manager deletes them on removal and destruction. LoadState empties the list before refilling it,
 * so tools missing from the saved data are gone after a load.
 */
#include "uikit/workspace/BCGPUserToolsManager.h"

#include "framework/ScopedRegKey.h"

#include <cstdio>

// A reversed range collapses to the single command uiCmdFirst: first 100 and last 90 give just
// 100, and GetMaxTools gives 1. A null or unrelated tool class falls back to CBCGPUserTool, so
// CreateTool always creates from a class derived from it.
CBCGPUserToolsManager::CBCGPUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                             CRuntimeClass* pToolRTC, UINT uArgMenuID, UINT uInitDirMenuID)
    : m_uiCmdToolsDummy(uiCmdToolsDummy),
      m_uiCmdFirst(uiCmdFirst),
      m_uiCmdLast(uiCmdLast < uiCmdFirst ? uiCmdFirst : uiCmdLast),
      m_pToolRTC(pToolRTC && pToolRTC->IsDerivedFrom(RUNTIME_CLASS(CBCGPUserTool)) ? pToolRTC
                                                                                  : RUNTIME_CLASS(CBCGPUserTool)),
      m_uiArgumentsMenuID(uArgMenuID),
      m_uiInitialDirMenuID(uInitDirMenuID)
{
}

CBCGPUserToolsManager::~CBCGPUserToolsManager()
{
    RemoveAllTools();
}

CBCGPUserTool* CBCGPUserToolsManager::CreateTool(UINT uiCmdId)
{
    // For a class without dynamic creation CreateObject gives null; the downcast then yields null
    // too, and the delete of null does nothing.
    CObject* pObject = m_pToolRTC->CreateObject();
    CBCGPUserTool* pTool = DYNAMIC_DOWNCAST(CBCGPUserTool, pObject);
    if (!pTool) {
        delete pObject;
        return nullptr;
    }
    // Only the manager sets m_uiCmdId, as a friend, and CreateNewTool passes only ids no listed
    // tool has, so ids stay unique.
    pTool->m_uiCmdId = uiCmdId;
    m_lstUserTools.AddTail(pTool);
    return pTool;
}

CBCGPUserTool* CBCGPUserToolsManager::CreateNewTool()
{
    // Takes the lowest free command: with tools on 100 and 102, the next tool gets 101. Each step
    // scans the whole list.
    for (UINT uiCmd = m_uiCmdFirst; uiCmd <= m_uiCmdLast; ++uiCmd) {
        if (!FindTool(uiCmd))
            return CreateTool(uiCmd);
    }
    return nullptr;
}

BOOL CBCGPUserToolsManager::RemoveTool(CBCGPUserTool* pTool)
{
    // A pointer not in this list gives FALSE and is not deleted.
    POSITION pos = m_lstUserTools.Find(pTool);
    if (!pos)
        return FALSE;
    m_lstUserTools.RemoveAt(pos);
    delete pTool;
    return TRUE;
}

void CBCGPUserToolsManager::RemoveAllTools()
{
    // Deletes each tool as it is unlinked; the destructor relies on this to free them all.
    while (!m_lstUserTools.IsEmpty())
        delete m_lstUserTools.RemoveHead();
}

CBCGPUserTool* CBCGPUserToolsManager::FindTool(UINT uiCmdId) const
{
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos;) {
        CBCGPUserTool* pTool = m_lstUserTools.GetNext(pos);
        if (pTool->GetCommandId() == uiCmdId)
            return pTool;
    }
    return nullptr;
}

BOOL CBCGPUserToolsManager::InvokeTool(UINT uiCmdId)
{
    CBCGPUserTool* pTool = FindTool(uiCmdId);
    return pTool ? pTool->Invoke() : FALSE;
}

BOOL CBCGPUserToolsManager::LoadState(LPCSTR lpszSection)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszSection)
        return FALSE;
    // -1 as default marks a missing count. A count above the range is refused, not trimmed: with
    // 10 commands, a saved 11 gives FALSE and the current tools stay.
    int nCount = int(pApp->GetProfileInt(lpszSection, "ToolsCount", -1));
    if (nCount < 0 || nCount > GetMaxTools())
        return FALSE;  // nothing saved, or not ours
    // Tools are cleared only once the count is accepted, then renumbered from the first command in
    // saved order: Tool0 gets m_uiCmdFirst, Tool1 the next.
    RemoveAllTools();
    for (int i = 0; i < nCount; ++i) {
        char section[512];
        std::snprintf(section, sizeof section, "%s\\Tool%d", lpszSection, i);
        CBCGPUserTool* pTool = CreateNewTool();
        // The count check leaves enough commands, so this stops only when the tool class cannot
        // create a tool; tools read so far are kept.
        if (!pTool)
            break;
        // Missing values read as empty strings; a tool whose command is empty returns FALSE when
        // invoked.
        pTool->m_strLabel = pApp->GetProfileString(section, "Label", "");
        pTool->m_strCommand = pApp->GetProfileString(section, "Command", "");
        pTool->m_strArguments = pApp->GetProfileString(section, "Arguments", "");
        pTool->m_strInitialDirectory = pApp->GetProfileString(section, "InitialDirectory", "");
    }
    return TRUE;
}

BOOL CBCGPUserToolsManager::SaveState(LPCSTR lpszSection)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszSection)
        return FALSE;
    // Tools of an earlier, longer list go with their keys.
    if (CScopedRegKey key{pApp->GetSectionKey(lpszSection)}) {
        // Shrinking from 5 tools to 3 deletes Tool3 and Tool4, and every index up to GetMaxTools.
        for (int i = int(m_lstUserTools.GetCount()); i <= GetMaxTools(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Tool%d", i);
            ::RegDeleteTreeA(key, name);
        }
    }
    // If the count cannot be written, FALSE returns before any tool is written; failed writes of
    // the per-tool values are not reported.
    if (!pApp->WriteProfileInt(lpszSection, "ToolsCount", int(m_lstUserTools.GetCount())))
        return FALSE;
    int i = 0;
    // Indices follow list order, the same order LoadState recreates tools in.
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos; ++i) {
        CBCGPUserTool* pTool = m_lstUserTools.GetNext(pos);
        char section[512];
        std::snprintf(section, sizeof section, "%s\\Tool%d", lpszSection, i);
        pApp->WriteProfileString(section, "Label", pTool->m_strLabel);
        pApp->WriteProfileString(section, "Command", pTool->m_strCommand);
        pApp->WriteProfileString(section, "Arguments", pTool->m_strArguments);
        pApp->WriteProfileString(section, "InitialDirectory", pTool->m_strInitialDirectory);
    }
    return TRUE;
}
