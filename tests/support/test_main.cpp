// Test entry point.
// - A crash ends the process with exit code 3 and names the running test, instead of an exit
//   status Wine may report as success.
// - A watchdog ends a test that runs longer than VELA_TEST_WATCHDOG_SECONDS (90 by default)
//   with exit code 4, after naming it and dumping this process's windows and the main thread's
//   stack as module+offset (for an .exe, `x86_64-w64-mingw32-addr2line -e <exe>` with
//   0x140000000 + offset gives the line).
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "imaging/AtlImage.h"

namespace {

// --- Output that does not take the C runtime's locks (a hung thread may hold them)

void Print(const char* format, ...)
{
    // Output longer than 1023 characters is cut off. The text goes straight to the standard error
    // handle through WriteFile, not through stdio.
    char text[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0)
        return;
    // vsnprintf returns the length it needed, so a cut message is written as 1023 bytes without
    // the null; for example, n = 1500 gives size 1023.
    DWORD size = n < static_cast<int>(sizeof text) ? static_cast<DWORD>(n) : sizeof text - 1;
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text, size, &written, nullptr);
}

// Names the running test, or "?" between tests, and ends the process with code 3 at once, so no
// error box or later handler runs.
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    Print("\nCRASH: exception 0x%08lx at %p in %s.%s\n",
          info->ExceptionRecord->ExceptionCode, info->ExceptionRecord->ExceptionAddress,
          test ? test->test_suite_name() : "?", test ? test->name() : "?");
    ::TerminateProcess(::GetCurrentProcess(), 3);
    // Never reached after TerminateProcess; the filter's signature needs a return value.
    return EXCEPTION_EXECUTE_HANDLER;
}

// --- Watchdog

struct RunningTest {
    // Guards name and started, which the listener writes on the test thread and the watchdog reads
    // on its own thread.
    CRITICAL_SECTION lock;
    char name[512];
    ULONGLONG started;   // 0: no test running
};

RunningTest g_running;
// A real duplicated handle to the main thread. The pseudo handle from GetCurrentThread would mean
// the watchdog's own thread if used there.
HANDLE g_mainThread;

// Each test's start records its name and start time, and its end clears the time, so the watchdog
// does not count the gaps between tests.
class RunningTestListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        ::EnterCriticalSection(&g_running.lock);
        std::snprintf(g_running.name, sizeof g_running.name, "%s.%s", test.test_suite_name(), test.name());
        // GetTickCount64 does not wrap, so the watchdog's subtraction stays correct on long runs.
        g_running.started = ::GetTickCount64();
        ::LeaveCriticalSection(&g_running.lock);
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ::EnterCriticalSection(&g_running.lock);
        g_running.started = 0;
        ::LeaveCriticalSection(&g_running.lock);
    }
};

// EnumWindows callback. It prints only the top-level windows of this process, indented by depth
// times two spaces, and returns TRUE to keep enumerating.
BOOL CALLBACK PrintWindowOfThisProcess(HWND hwnd, LPARAM depth)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != ::GetCurrentProcessId())
        return TRUE;
    char className[128] = "", title[128] = "";
    ::GetClassNameA(hwnd, className, sizeof className);
    ::GetWindowTextA(hwnd, title, sizeof title);
    Print("  %*swindow %p class \"%s\" text \"%s\"%s%s\n", static_cast<int>(depth) * 2, "", (void*)hwnd,
          className, title, ::IsWindowVisible(hwnd) ? " visible" : "",
          ::IsWindowEnabled(hwnd) ? "" : " disabled");
    return TRUE;
}

void PrintAddress(DWORD64 address)
{
    HMODULE module = nullptr;
    char path[MAX_PATH] = "?";
    // Finds the module holding the address without adding a reference. It prints the file name
    // after the last backslash and the offset from the module base; an address in no module is
    // printed raw.
    if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCSTR>(address), &module)) {
        ::GetModuleFileNameA(module, path, sizeof path);
        const char* base = std::strrchr(path, '\\');
        Print("    %s+0x%llx\n", base ? base + 1 : path,
              static_cast<unsigned long long>(address - reinterpret_cast<DWORD64>(module)));
    } else {
        Print("    0x%llx\n", static_cast<unsigned long long>(address));
    }
}

// Walks the suspended main thread's stack through the unwind tables.
void PrintMainThreadStack()
{
    // The main thread must be suspended for its context to hold still; if suspending fails, the
    // function returns without resuming.
    if (!g_mainThread || ::SuspendThread(g_mainThread) == static_cast<DWORD>(-1))
        return;
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_FULL;
    if (::GetThreadContext(g_mainThread, &context)) {
        Print("main thread stack:\n");
        // At most 48 frames are printed, and a zero Rip ends the walk early.
        for (int frame = 0; frame < 48 && context.Rip; ++frame) {
            PrintAddress(context.Rip);
            DWORD64 imageBase = 0;
            // A frame with unwind data is stepped by RtlVirtualUnwind, which rewrites context to
            // the caller's Rip and Rsp.
            PRUNTIME_FUNCTION function = ::RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
            if (!function) {
                // A leaf function: the return address is on top of the stack.
                context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
                // Moves Rsp past the return address just read, as the return would.
                context.Rsp += 8;
                continue;
            }
            PVOID handlerData = nullptr;
            DWORD64 establisher = 0;
            ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context,
                               &handlerData, &establisher, nullptr);
        }
    }
    ::ResumeThread(g_mainThread);
}

// Checks once a second. The name and start time are read together under the lock, so the report
// names the test that was timed.
DWORD WINAPI Watchdog(LPVOID)
{
    ULONGLONG limitMs = 90 * 1000;
    // Zero, negative or non-numeric values keep the 90 s default; for example, "30" gives 30000
    // ms.
    if (const char* text = std::getenv("VELA_TEST_WATCHDOG_SECONDS"))
        if (int seconds = std::atoi(text); seconds > 0)
            limitMs = static_cast<ULONGLONG>(seconds) * 1000;
    for (;;) {
        ::Sleep(1000);
        char name[512];
        ULONGLONG started;
        ::EnterCriticalSection(&g_running.lock);
        started = g_running.started;
        std::memcpy(name, g_running.name, sizeof name);
        ::LeaveCriticalSection(&g_running.lock);
        // Skips when no test is running or the limit is not yet reached. Otherwise it reports the
        // windows and the stack and ends the process with code 4.
        if (started == 0 || ::GetTickCount64() - started < limitMs)
            continue;
        Print("\nHANG: %s has run for more than %llu s; ended by the test watchdog.\n", name,
              static_cast<unsigned long long>(limitMs / 1000));
        Print("windows of this process:\n");
        ::EnumWindows(PrintWindowOfThisProcess, 0);
        PrintMainThreadStack();
        ::TerminateProcess(::GetCurrentProcess(), 4);
    }
}

// Must run on the main thread before the tests, because it duplicates the calling thread's handle.
// The lock is set up here, before the watchdog thread can touch it.
void StartWatchdog()
{
    ::InitializeCriticalSection(&g_running.lock);
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &g_mainThread,
                      THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, 0);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunningTestListener);
    // Closing the handle leaves the thread running; it is never joined and ends with the process.
    if (HANDLE thread = ::CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr))
        ::CloseHandle(thread);
}

} // namespace

int main(int argc, char** argv)
{
    ::SetUnhandledExceptionFilter(OnUnhandledException);
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // GDI+ is started once for the whole run, before any test runs.
    ATL::CImage::StartGdiplus();
    ::testing::InitGoogleTest(&argc, argv);
    // Started after InitGoogleTest, so the listener is in place before the first test begins.
    StartWatchdog();
    return RUN_ALL_TESTS();
}
