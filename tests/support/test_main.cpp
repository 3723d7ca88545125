// Test entry point: a crash ends the process with exit code 3 and names the running test,
// instead of an exit status Wine may report as success.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>

#include "imaging/AtlImage.h"

namespace {

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "\nCRASH: exception 0x%08lx at %p in %s.%s\n",
                 info->ExceptionRecord->ExceptionCode, info->ExceptionRecord->ExceptionAddress,
                 test ? test->test_suite_name() : "?", test ? test->name() : "?");
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

int main(int argc, char** argv)
{
    ::SetUnhandledExceptionFilter(OnUnhandledException);
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ATL::CImage::StartGdiplus();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
