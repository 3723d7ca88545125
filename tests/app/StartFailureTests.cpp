// A start whose document template cannot be allocated. It runs in a fresh copy of this test
// program, whose application has not started yet, with the allocation refused.
#include <gtest/gtest.h>

#include "AppHost.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

using namespace vela_test;

namespace {

// The size of the one nothrow allocation to refuse; 0 refuses none.
std::atomic<size_t> g_refusedSize{0};

const char kMarkVariable[] = "VELA_TEST_START_FAILURE_MARK";

} // namespace

// The nothrow allocation of this program, with one size that can be refused.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    if (n != 0 && n == g_refusedSize.load())
        return nullptr;
    return std::malloc(n ? n : 1);
}

// Run only by the test below, in its own process.
TEST(StartFailure, DISABLED_TemplateAllocationRefused)
{
    char mark[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetEnvironmentVariableA(kMarkVariable, mark, sizeof mark));
    g_refusedSize = sizeof(CSingleDocTemplate);
    BOOL bStarted = AfxGetApp()->InitInstance();
    g_refusedSize = 0;
    EXPECT_FALSE(bStarted);
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    std::ofstream(mark) << (bStarted ? "started" : "refused");
}

TEST(StartFailure, ATemplateThatCannotBeAllocatedEndsTheStartWithoutAWindow)
{
    TempFolder folder("vela-start");
    const std::string mark = folder.File("mark.txt");
    char self[MAX_PATH * 2] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    std::string cmd = std::string("\"") + self +
                      "\" --gtest_also_run_disabled_tests --gtest_filter=StartFailure.DISABLED_TemplateAllocationRefused";
    ::SetEnvironmentVariableA(kMarkVariable, mark.c_str());
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    BOOL bLaunched = ::CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    ::SetEnvironmentVariableA(kMarkVariable, nullptr);
    ASSERT_TRUE(bLaunched);
    DWORD code = 99;
    if (::WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(pi.hProcess, &code);
    else
        ::TerminateProcess(pi.hProcess, 99);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    std::string result;
    std::ifstream(mark) >> result;
    EXPECT_EQ("refused", result);
    EXPECT_EQ(0u, code);
    ClearVelaRegistry();
}
