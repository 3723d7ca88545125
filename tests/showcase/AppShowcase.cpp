// The program itself (the built VelaPlayer.exe, driven from outside) playing a folder of
// photos for screenshots. VELA_SHOWCASE_MS sets how long it plays before the pause; it stays
// up three times as long after it.
#include <gtest/gtest.h>

#include "app/ChildApp.h"
#include "harness/Fixtures.h"
#include "resource.h"

#include <cstdio>
#include <cstdlib>

using namespace vela_test;

TEST(Showcase, PlayAFolderOfPhotos)
{
    TempFolder folder;
    for (int i = 1; i <= 24; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo%02d.jpg", i);
        WriteImage(folder.File(name), ImageFormat::Jpeg, 640, 400,
                   0xFF000000 | (DWORD(40 + i * 8) << 16) | (DWORD(200 - i * 5) << 8) | 90, true);
    }
    ChildApp app;
    ASSERT_TRUE(app.Launch());
    ASSERT_TRUE(app.WaitForFrame());
    ::MoveWindow(app.Frame(), 0, 0, 1200, 800, TRUE);
    app.SetRate("10");
    ASSERT_TRUE(app.OpenFolder(folder.Path()));
    app.PostCommand(ID_VIEW_FIT_WINDOW);
    app.PostCommand(ID_PLAY);
    const char* ms = std::getenv("VELA_SHOWCASE_MS");
    ::Sleep(ms ? DWORD(std::atoi(ms)) : 1500);
    app.PostCommand(ID_PAUSE);
    ::Sleep(ms ? DWORD(std::atoi(ms)) * 3 : 4000);
    ::PostMessageA(app.Frame(), WM_CLOSE, 0, 0);
    app.WaitForExit();
}
