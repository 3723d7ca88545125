// CBCGPUserToolsManager: the user-defined tools of the application, each on one command of
// a fixed range, kept with the saved workspace.
#pragma once

#include "uikit/workspace/BCGPUserTool.h"

class CBCGPUserToolsManager : public CObject
{
public:
    // uiCmdToolsDummy: the placeholder command a menu would hold for the tools' list;
    // uiCmdFirst..uiCmdLast: one command per tool; pToolRTC: the class of the tools
    // (CBCGPUserTool or derived); the two menu ids name the argument and initial-folder
    // menus of a tools dialog (0: none).
    CBCGPUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC,
                          UINT uArgMenuID = 0, UINT uInitDirMenuID = 0);
    ~CBCGPUserToolsManager() override;
    CBCGPUserToolsManager(const CBCGPUserToolsManager&) = delete;
    CBCGPUserToolsManager& operator=(const CBCGPUserToolsManager&) = delete;

    // A new tool on the first free command; nullptr when every command has a tool.
    CBCGPUserTool* CreateNewTool();
    BOOL RemoveTool(CBCGPUserTool* pTool);
    void RemoveAllTools();
    CBCGPUserTool* FindTool(UINT uiCmdId) const;
    BOOL IsUserToolCmd(UINT uiCmdId) const { return uiCmdId >= m_uiCmdFirst && uiCmdId <= m_uiCmdLast; }
    // Runs the tool of a command; FALSE when there is none or it cannot be opened.
    BOOL InvokeTool(UINT uiCmdId);

    const CList<CBCGPUserTool*>& GetUserTools() const { return m_lstUserTools; }
    int GetMaxTools() const { return int(m_uiCmdLast - m_uiCmdFirst + 1); }
    UINT GetToolsEntryCmd() const { return m_uiCmdToolsDummy; }
    UINT GetFirstCmd() const { return m_uiCmdFirst; }
    UINT GetLastCmd() const { return m_uiCmdLast; }
    UINT GetArgumentsMenuID() const { return m_uiArgumentsMenuID; }
    UINT GetInitialDirMenuID() const { return m_uiInitialDirMenuID; }

    // The tools in the application's profile, section lpszSection. Loading replaces the
    // tools held; saved values are read as outside input (at most GetMaxTools tools).
    BOOL LoadState(LPCSTR lpszSection);
    BOOL SaveState(LPCSTR lpszSection);

private:
    CBCGPUserTool* CreateTool(UINT uiCmdId);

    CList<CBCGPUserTool*> m_lstUserTools;
    const UINT m_uiCmdToolsDummy;
    const UINT m_uiCmdFirst;
    const UINT m_uiCmdLast;
    CRuntimeClass* m_pToolRTC;
    const UINT m_uiArgumentsMenuID;
    const UINT m_uiInitialDirMenuID;
};
