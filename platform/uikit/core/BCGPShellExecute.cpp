/*
 * Routes the kit's shell calls through one file-local function pointer: a procedure set there gets
 * every call, otherwise ShellExecuteA runs. Setting the pointer returns the previous one, so a
 * test can restore it.
 */
#include "uikit/core/BCGPShellExecute.h"

#include <shellapi.h>

namespace {
BCGP_SHELLEXECUTEPROC g_pfnShellExecute = nullptr;
} // namespace

BCGP_SHELLEXECUTEPROC BCGPSetShellExecuteProc(BCGP_SHELLEXECUTEPROC pfn)
{
    BCGP_SHELLEXECUTEPROC old = g_pfnShellExecute;
    g_pfnShellExecute = pfn;
    return old;
}

HINSTANCE BCGPShellExecute(HWND hWnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                           INT nShowCmd)
{
    if (g_pfnShellExecute)
        return g_pfnShellExecute(hWnd, lpOperation, lpFile, lpParameters, lpDirectory, nShowCmd);
    return ::ShellExecuteA(hWnd, lpOperation, lpFile, lpParameters, lpDirectory, nShowCmd);
}
