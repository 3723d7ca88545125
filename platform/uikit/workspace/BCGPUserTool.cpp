/*
 * Launches a user tool through the shell, with the main window as owner when one exists.
 */
#include "uikit/workspace/BCGPUserTool.h"

#include "uikit/core/BCGPShellExecute.h"

IMPLEMENT_DYNCREATE(CBCGPUserTool, CObject)

BOOL CBCGPUserTool::Invoke()
{
    if (m_strCommand.IsEmpty())
        return FALSE;
    HWND hOwner = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
    HINSTANCE hResult = BCGPShellExecute(hOwner, "open", m_strCommand,
                                         m_strArguments.IsEmpty() ? nullptr : m_strArguments.GetString(),
                                         m_strInitialDirectory.IsEmpty() ? nullptr : m_strInitialDirectory.GetString(),
                                         SW_SHOWNORMAL);
    // Only results above 32 count as success, following the ShellExecute convention that values up
    // to 32 are error codes.
    return reinterpret_cast<INT_PTR>(hResult) > 32;
}
