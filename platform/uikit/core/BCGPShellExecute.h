// The shell's open verb as the kit uses it (link buttons, user tools), with a test seam.
#pragma once

#include <windows.h>

typedef HINSTANCE (*BCGP_SHELLEXECUTEPROC)(HWND hWnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                                           LPCSTR lpDirectory, INT nShowCmd);
// Test seam: a procedure set here is called instead of the shell; nullptr restores the shell.
// Returns the procedure set before.
BCGP_SHELLEXECUTEPROC BCGPSetShellExecuteProc(BCGP_SHELLEXECUTEPROC pfn);
// ShellExecuteA, or the procedure set above. A result above 32 means success.
HINSTANCE BCGPShellExecute(HWND hWnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                           INT nShowCmd);
