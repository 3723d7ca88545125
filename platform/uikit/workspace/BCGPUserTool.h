// CBCGPUserTool: a user-defined tool: a program or document opened through the shell by
// one of the commands that the user-tools manager hands out.
#pragma once

#include "framework/Framework.h"

class CBCGPUserTool : public CObject
{
    DECLARE_DYNCREATE(CBCGPUserTool)

public:
    CBCGPUserTool() = default;

    // Opens m_strCommand with m_strArguments in m_strInitialDirectory; FALSE when the
    // command is empty or the shell refuses it.
    virtual BOOL Invoke();
    UINT GetCommandId() const { return m_uiCmdId; }

    CString m_strLabel;
    CString m_strCommand;
    CString m_strArguments;
    CString m_strInitialDirectory;

protected:
    UINT m_uiCmdId = 0;

    friend class CBCGPUserToolsManager;
};
