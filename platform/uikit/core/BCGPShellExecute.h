// The shell's open verb as the kit uses it (link buttons, user tools), with a seam for
// tests: a procedure set here is called instead of the shell.
#pragma once

#include <windows.h>

typedef HINSTANCE (*BCGP_SHELLEXECUTEPROC)(HWND hWnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                                           LPCSTR lpDirectory, INT nShowCmd);
// Returns the procedure set before; nullptr restores the shell.
BCGP_SHELLEXECUTEPROC BCGPSetShellExecuteProc(BCGP_SHELLEXECUTEPROC pfn);
// ShellExecuteA, or the procedure set above. A result above 32 means success.
HINSTANCE BCGPShellExecute(HWND hWnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                           INT nShowCmd);
