// Playback runs with the five loader threads and the play thread.
#include <gtest/gtest.h>

#include "PlayerHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

using namespace vela_test;

namespace {

std::vector<std::string> MakeFrames(TempFolder& folder, int count, const char* prefix = "f")
{
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%03d.bmp", prefix, i);
        std::string path = folder.File(name);
        WriteImage(path, ImageFormat::Bmp, 16, 12, 0xFF000000 | DWORD(i * 7919 & 0xFFFFFF));
        paths.push_back(path);
    }
    return paths;
}

bool HasNoWorkers(const CPlayHelper& p)
{
    if (p.m_hPlayThread)
        return false;
    for (HANDLE h : p.m_hLoaderThreads)
        if (h)
            return false;
    return true;
}

// Waits until the play thread has ended its run by itself (its last post is the progress of frame 1).
bool WaitForNaturalEnd(PlayerHost& host, LONGLONG total)
{
    std::string last = "共 " + std::to_string(total) + " 帧，第 1 帧.";
    return PumpUntil(
        [&] {
            auto logs = host.Texts(PLAYERMSG_LOG);
            return host.player.GetState() == PLAYSTATE_STOPPED && !logs.empty() && logs.back() == last &&
                   ::WaitForSingleObject(host.player.m_hPlayThread, 0) == WAIT_OBJECT_0;
        },
        30000);
}

} // namespace

TEST(Playback, ARunPresentsEveryFrameThenShowsTheFirstAgain)
{
    TempFolder folder;
    auto paths = MakeFrames(folder, 40);
    PlayerHost host(200, 150);
    host.AppendAndShowFirst(paths);
    CString strError;
    PumpFor(10);
    host.ClearPosts();

    ASSERT_TRUE(host.PlayAt(30));
    EXPECT_EQ(PLAYSTATE_PLAYING, host.player.GetState());
    ASSERT_TRUE(WaitForNaturalEnd(host, 40));

    std::vector<std::string> expectedTitles(paths.begin() + 1, paths.end());
    expectedTitles.push_back(paths.front());
    EXPECT_EQ(expectedTitles, host.Texts(PLAYERMSG_TITLE));
    EXPECT_TRUE(host.Texts(PLAYERMSG_WARNING).empty());

    auto logs = host.Texts(PLAYERMSG_LOG);
    ASSERT_GE(logs.size(), 3u);
    EXPECT_EQ("播放完毕！", logs[logs.size() - 2]);
    // 40 frames at 30 per second take more than a second: at least one statistics line.
    int statistics = 0;
    for (size_t i = 0; i + 2 < logs.size(); ++i) {
        // "共 %lld 帧，第 %lld 帧, 帧率:%u，缓冲：%d"
        const std::string& line = logs[i];
        ASSERT_EQ(0u, line.find("共 40 帧，第 ")) << line;
        size_t rate = line.find(" 帧, 帧率:");
        size_t buffered = line.find("，缓冲：");
        ASSERT_NE(std::string::npos, rate) << line;
        ASSERT_NE(std::string::npos, buffered) << line;
        EXPECT_GT(std::atoi(line.c_str() + rate + std::strlen(" 帧, 帧率:")), 0) << line;
        EXPECT_GE(std::atoi(line.c_str() + buffered + std::strlen("，缓冲：")), 0) << line;
        ++statistics;
    }
    EXPECT_GE(statistics, 1);

    EXPECT_EQ(PLAYSTATE_STOPPED, host.player.GetState());
    EXPECT_EQ(1, host.player.m_nCurrentFrame);
    EXPECT_EQ(host.player.m_images.GetHead(), host.player.m_pCurrent.load());
    for (POSITION pos = host.player.m_images.GetHeadPosition(); pos;)
        EXPECT_TRUE(host.player.m_images.GetNext(pos)->m_image.IsNull());

    // Playing again reaps the finished run first.
    host.ClearPosts();
    ASSERT_TRUE(host.player.Play(host.view->m_hWnd, strError));
    ASSERT_TRUE(WaitForNaturalEnd(host, 40));
    EXPECT_EQ(expectedTitles, host.Texts(PLAYERMSG_TITLE));
    host.player.Stop(strError);
    EXPECT_TRUE(HasNoWorkers(host.player));
}

TEST(Playback, AFileThatCannotBeDecodedIsOneLogLineAndPlayGoesOn)
{
    TempFolder folder;
    auto paths = MakeFrames(folder, 5);
    ASSERT_TRUE(WriteCorruptFile(paths[2]));
    PlayerHost host(100, 100, false);
    host.AppendAndShowFirst(paths);
    host.PlayAt(30);
    ASSERT_TRUE(WaitForNaturalEnd(host, 5));

    EXPECT_TRUE(host.Texts(PLAYERMSG_WARNING).empty());
    int failures = 0;
    for (const std::string& line : host.Texts(PLAYERMSG_LOG)) {
        if (line.find("失败") != std::string::npos) {
            ++failures;
            EXPECT_EQ(0u, line.find("显示 " + paths[2] + " 失败：加载图片失败:\n")) << line;
        }
    }
    EXPECT_EQ(1, failures);
    EXPECT_EQ("播放完毕！", host.Texts(PLAYERMSG_LOG).rbegin()[1]);
}

TEST(Playback, PauseStepBackThreeFromSevenThenResumeGoesOnWithFive)
{
    TempFolder folder;
    auto paths = MakeFrames(folder, 10);
    PlayerHost host(100, 100, false);
    host.AppendAndShowFirst(paths);
    CString strError;
    host.player.StepForward(5, strError);
    ASSERT_EQ(6, host.player.m_nCurrentFrame);

    // One frame a second leaves time to pause right after frame 7 appears.
    host.PlayAt(1);
    ASSERT_TRUE(PumpUntil([&] { return host.player.m_nCurrentFrame == 7; }));
    host.player.Pause(strError);
    EXPECT_EQ(PLAYSTATE_PAUSED, host.player.GetState());
    // The workers stay while paused.
    EXPECT_NE(nullptr, host.player.m_hPlayThread);
    PumpFor(1200);
    EXPECT_EQ(7, host.player.m_nCurrentFrame);

    host.player.StepBackward(3, strError);
    EXPECT_EQ(4, host.player.m_nCurrentFrame);
    PumpFor(10);
    host.ClearPosts();
    EXPECT_TRUE(host.PlayAt(30));  // resumes
    EXPECT_EQ(PLAYSTATE_PLAYING, host.player.GetState());
    ASSERT_TRUE(PumpUntil([&] { return !host.Texts(PLAYERMSG_TITLE).empty(); }));
    EXPECT_EQ(paths[4], host.Texts(PLAYERMSG_TITLE)[0]);
    ASSERT_TRUE(WaitForNaturalEnd(host, 10));
    std::vector<std::string> expected(paths.begin() + 4, paths.end());
    expected.push_back(paths[0]);
    EXPECT_EQ(expected, host.Texts(PLAYERMSG_TITLE));
}

TEST(Playback, LoadersDecodeAheadUpToTheLimitAndStopFreesEverything)
{
    TempFolder folder;
    auto paths = MakeFrames(folder, 60);
    PlayerHost host(100, 100, false);
    host.AppendAndShowFirst(paths);
    CString strError;
    host.PlayAt(1);
    auto loaded = [&] {
        int n = 0;
        for (POSITION pos = host.player.m_images.GetHeadPosition(); pos;)
            n += host.player.m_images.GetNext(pos)->m_nState == IMAGESTATE_LOADED;
        return n;
    };
    ASSERT_TRUE(PumpUntil([&] { return loaded() >= 30; }));
    PumpFor(300);
    // Each of the five loaders may pass the limit test at once: at most four more.
    EXPECT_LE(loaded(), 30 + 4);
    EXPECT_GE(host.player.m_nBuffered, 30);

    host.player.Stop(strError);
    EXPECT_TRUE(HasNoWorkers(host.player));
    EXPECT_EQ(0, host.player.m_nBuffered);
    for (POSITION pos = host.player.m_images.GetHeadPosition(); pos;)
        EXPECT_TRUE(host.player.m_images.GetNext(pos)->m_image.IsNull());
}

TEST(Playback, StopAndPlayAgainNeverLeaveTwoRuns)
{
    TempFolder folder;
    // Three frames at 30 per second end by themselves in about 100 ms, so some stops race the end.
    auto paths = MakeFrames(folder, 3);
    PlayerHost host(100, 100, false);
    host.AppendAndShowFirst(paths);
    CString strError;
    host.player.m_nFrameRate = 30;
    std::mt19937 random(12345);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(host.player.Play(host.view->m_hWnd, strError));
        ASSERT_NE(nullptr, host.player.m_hPlayThread);
        PumpFor(random() % 150);
        ASSERT_TRUE(host.player.Stop(strError));
        EXPECT_EQ(PLAYSTATE_STOPPED, host.player.GetState());
        EXPECT_TRUE(HasNoWorkers(host.player));
        EXPECT_EQ(0, host.player.m_nBuffered);
        host.player.ShowFirst(strError);
    }
    PumpFor(20);
    EXPECT_TRUE(host.Texts(PLAYERMSG_WARNING).empty());
    EXPECT_EQ(0u, host.player.GetPendingTextCount());
}

namespace {

// Handles a posted message by stopping (and optionally clearing) the player, as a command
// dispatched during another stop's wait would.
class NestedStopper : public CWnd
{
public:
    NestedStopper(CPlayHelper& player, bool bClear) : m_player(player), m_bClear(bClear)
    {
        CreateEx(0, AfxDefaultWndClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
    }
    bool ran = false;
    bool workersGoneAfterInnerStop = false;

protected:
    LRESULT OnStopNow(WPARAM, LPARAM)
    {
        CString strError;
        m_player.Stop(strError);
        DWORD dwCode = 0;
        workersGoneAfterInnerStop = m_player.m_hPlayThread && ::GetExitCodeThread(m_player.m_hPlayThread, &dwCode) &&
                                    dwCode != STILL_ACTIVE;
        if (m_bClear)
            m_player.ClearImages(strError);
        ran = true;
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    CPlayHelper& m_player;
    bool m_bClear;
};

BEGIN_MESSAGE_MAP(NestedStopper, CWnd)
    ON_MESSAGE(WM_APP + 1, &NestedStopper::OnStopNow)
END_MESSAGE_MAP()

} // namespace

TEST(Playback, AStopDispatchedDuringAnotherStopWaitsForTheSameRun)
{
    for (bool bClear : {false, true}) {
        SCOPED_TRACE(bClear ? "stop and clear" : "stop");
        TempFolder folder;
        auto paths = MakeFrames(folder, 30);
        PlayerHost host(100, 100, false);
        host.AppendAndShowFirst(paths);
        CString strError;
        host.PlayAt(10);
        PumpFor(150);

        NestedStopper stopper(host.player, bClear);
        stopper.PostMessage(WM_APP + 1);
        ::PostQuitMessage(7);
        ASSERT_TRUE(host.player.Stop(strError));
        EXPECT_TRUE(stopper.ran);
        // The inner stop returned only after the play thread had ended; the outer one closed the handles.
        EXPECT_TRUE(stopper.workersGoneAfterInnerStop);
        EXPECT_TRUE(HasNoWorkers(host.player));
        EXPECT_EQ(bClear ? 0 : 30, host.player.m_images.GetCount());
        // The quit request removed by the wait is posted again.
        MSG msg;
        ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(7u, msg.wParam);
        stopper.DestroyWindow();
    }
}

namespace {

// Handles a posted message by playing, as a play command dispatched during a stop's wait would.
class Replayer : public CWnd
{
public:
    CPlayHelper* player = nullptr;
    BOOL result = TRUE;
    CString error;

protected:
    LRESULT OnReplay(WPARAM, LPARAM)
    {
        result = player->Play(player->m_hVideoWnd, error);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Replayer, CWnd)
    ON_MESSAGE(WM_APP + 2, &Replayer::OnReplay)
END_MESSAGE_MAP()

} // namespace

TEST(Playback, PlayIsRefusedWhileAStopWaits)
{
    TempFolder folder;
    auto paths = MakeFrames(folder, 30);
    PlayerHost host(100, 100, false);
    host.AppendAndShowFirst(paths);
    CString strError;
    host.PlayAt(10);
    PumpFor(100);

    Replayer replayer;
    replayer.player = &host.player;
    replayer.CreateEx(0, AfxDefaultWndClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
    replayer.PostMessage(WM_APP + 2);
    host.player.Stop(strError);
    EXPECT_FALSE(replayer.result);
    EXPECT_FALSE(replayer.error.IsEmpty());
    EXPECT_EQ(PLAYSTATE_STOPPED, host.player.GetState());
    EXPECT_TRUE(HasNoWorkers(host.player));
    replayer.DestroyWindow();
}

TEST(Playback, AnAppendWhilePausedOnTheLastFramePlaysTheNewItems)
{
    TempFolder folder;
    auto first = MakeFrames(folder, 3, "a");
    auto second = MakeFrames(folder, 3, "b");
    PlayerHost host(100, 100, false);
    host.AppendAndShowFirst(first);
    CString strError;
    host.PlayAt(1);
    ASSERT_TRUE(PumpUntil([&] { return host.player.m_nCurrentFrame == 2; }));
    host.player.Pause(strError);
    host.player.StepForward(1, strError);
    ASSERT_EQ(3, host.player.m_nCurrentFrame);
    ASSERT_EQ(nullptr, host.player.m_posCursor);

    host.Append(second);
    EXPECT_EQ(6, host.player.m_nTotalFrames);
    POSITION firstNew = host.player.m_images.FindIndex(3);
    EXPECT_EQ(firstNew, host.player.m_posCursor);
    PumpFor(10);
    host.ClearPosts();
    host.PlayAt(30);
    ASSERT_TRUE(WaitForNaturalEnd(host, 6));
    std::vector<std::string> expected(second);
    expected.push_back(first[0]);
    EXPECT_EQ(expected, host.Texts(PLAYERMSG_TITLE));
}
