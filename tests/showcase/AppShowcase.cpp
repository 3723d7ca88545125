// Not a test: puts the real main window through a run for screenshots
// (run with --gtest_also_run_disabled_tests --gtest_filter=Showcase.*).
#include <gtest/gtest.h>

#include "AppHost.h"
#include "resource.h"
#include "harness/ScopedSeam.h"

#include <cstdio>
#include <cstdlib>

using namespace vela_test;

TEST(Showcase, DISABLED_PlayAFolderOfPhotos)
{
    ASSERT_NE(nullptr, StartApp());
    ResetPlayer("10", "1");
    Frame()->MoveWindow(0, 0, 1200, 800);
    TempFolder folder;
    for (int i = 1; i <= 24; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo%02d.jpg", i);
        WriteImage(folder.File(name), ImageFormat::Jpeg, 640, 400,
                   0xFF000000 | (DWORD(40 + i * 8) << 16) | (DWORD(200 - i * 5) << 8) | 90, true);
    }
    wchar_t w[MAX_PATH * 2];
    ::MultiByteToWideChar(CP_ACP, 0, folder.Path().c_str(), -1, w, MAX_PATH * 2);
    std::wstring chosen = w;
    {
        ScopedSeam browse(&AfxSetBrowseForFolderSeam, [chosen](const BROWSEINFOA&) { return chosen; });
        SendCommand(ID_OPEN_FOLDER);
    }
    SendCommand(ID_VIEW_FIT_WINDOW);
    SendCommand(ID_PLAY);
    const char* ms = std::getenv("VELA_SHOWCASE_MS");
    PumpFor(ms ? DWORD(std::atoi(ms)) : 1500);
    SendCommand(ID_PAUSE);
    IdleUpdate();
    PumpFor(ms ? DWORD(std::atoi(ms)) * 3 : 4000);
    ResetPlayer();
}
