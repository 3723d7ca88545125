// Playback runs with the five loader threads and the play thread.
#include <gtest/gtest.h>

#include "harness/PlayerHost.h"
#include "WaitProbes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <random>
#include <string>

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

ImageItem* Item(PlayerHost& host, int index)
{
    return host.player.m_images.GetAt(host.player.m_images.FindIndex(index));
}

std::vector<ImageItem*> Items(const CPlayHelper& p)
{
    std::vector<ImageItem*> items;
    for (POSITION pos = p.m_images.GetHeadPosition(); pos;)
        items.push_back(p.m_images.GetNext(pos));
    return items;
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

    {
        // The play thread takes frame 7 and waits at its lock: the pause comes before it is counted.
        HeldItem seventh(Item(host, 6));
        host.PlayAt(1);
        ASSERT_TRUE(PumpUntil([&] { return host.player.m_pCurrent.load() == Item(host, 6); }));
        host.player.Pause(strError);
    }
    ASSERT_TRUE(PumpUntil([&] { return host.player.m_nCurrentFrame == 7; }));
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
    EXPECT_TRUE(PumpUntil([&] { return host.player.m_nBuffered >= 30; }));
    PumpFor(300);
    // Each of the five loaders may pass the limit test at once: at most four more.
    EXPECT_LE(loaded(), 30 + 4);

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
    BOOL clearResult = TRUE;
    CString clearError;

protected:
    LRESULT OnStopNow(WPARAM, LPARAM)
    {
        CString strError;
        m_player.Stop(strError);
        // Every worker of the run has ended when the inner stop returns (a slot may already be empty).
        auto ended = [](HANDLE hThread) {
            DWORD dwCode = 0;
            return !hThread || (::GetExitCodeThread(hThread, &dwCode) && dwCode != STILL_ACTIVE);
        };
        workersGoneAfterInnerStop = ended(m_player.m_hPlayThread);
        for (HANDLE hThread : m_player.m_hLoaderThreads)
            workersGoneAfterInnerStop = workersGoneAfterInnerStop && ended(hThread);
        if (m_bClear) {
            // The outer stop is still waiting: the items are not deleted under it.
            clearResult = m_player.ClearImages(strError);
            clearError = strError;
        }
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
        // The play thread takes the second frame and waits at its lock until the stop's wait
        // has dispatched the nested stop.
        HeldItem second(Item(host, 1));
        host.PlayAt(10);
        ASSERT_TRUE(PumpUntil([&] { return host.player.m_pCurrent.load() == Item(host, 1); }));

        NestedStopper stopper(host.player, bClear);
        stopper.PostMessage(WM_APP + 1);
        PostedActions release;
        release.Post([&] { second.Release(); });
        ::PostQuitMessage(7);
        ASSERT_TRUE(host.player.Stop(strError));
        EXPECT_TRUE(stopper.ran);
        EXPECT_EQ(1, release.Ran());
        // The inner stop returned only after the play thread had ended.
        EXPECT_TRUE(stopper.workersGoneAfterInnerStop);
        EXPECT_TRUE(HasNoWorkers(host.player));
        EXPECT_EQ(30, host.player.m_images.GetCount());
        if (bClear) {
            EXPECT_FALSE(stopper.clearResult);
            EXPECT_FALSE(stopper.clearError.IsEmpty());
            // Once the wait is over, clearing works.
            EXPECT_TRUE(host.player.ClearImages(strError));
            EXPECT_EQ(0, host.player.m_images.GetCount());
        }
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
    HeldItem second(Item(host, 1));
    host.PlayAt(10);
    ASSERT_TRUE(PumpUntil([&] { return host.player.m_pCurrent.load() == Item(host, 1); }));

    Replayer replayer;
    replayer.player = &host.player;
    replayer.CreateEx(0, AfxDefaultWndClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
    replayer.PostMessage(WM_APP + 2);
    PostedActions release;
    release.Post([&] { second.Release(); });
    host.player.Stop(strError);
    EXPECT_EQ(1, release.Ran());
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
    {
        // The play thread takes frame 2 and waits at its lock: the pause comes before frame 3.
        HeldItem second(Item(host, 1));
        host.PlayAt(1);
        ASSERT_TRUE(PumpUntil([&] { return host.player.m_pCurrent.load() == Item(host, 1); }));
        host.player.Pause(strError);
    }
    ASSERT_TRUE(PumpUntil([&] { return host.player.m_nCurrentFrame == 2; }));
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

namespace {

// The play thread has ended its run and waits at the lock of an item the test holds: stopped,
// and its thread still there. What the run posted before it stopped may have arrived after the
// last look at the queue: it is handled too, so that the caller starts from a quiet queue.
bool WaitForHeldRunEnd(PlayerHost& host)
{
    if (!PumpUntil(
            [&] {
                return host.player.GetState() == PLAYSTATE_STOPPED && host.player.m_hPlayThread &&
                       ::WaitForSingleObject(host.player.m_hPlayThread, 0) == WAIT_TIMEOUT;
            },
            30000))
        return false;
    PumpPending();
    return true;
}

} // namespace

TEST(Playback, OperationsDispatchedWhilePlayReapsTheLastRunNeverRunIntoIt)
{
    TempFolder folder;
    auto paths = MakeFrames(folder, 4);
    struct Case
    {
        const char* name;
        std::function<BOOL(CPlayHelper&, CString&)> nested;
        BOOL nestedResult;
        BOOL playResult;          // of the Play whose wait dispatched the operation
        int currentAfterNested;   // 1-based item and number once the nested operation returned
        bool bNewRun;             // the outer Play started a run
    };
    // Until its end is released, the ended run stands on its last frame.
    const Case cases[] = {
        {"clear", [](CPlayHelper& p, CString& e) { return p.ClearImages(e); }, FALSE, TRUE, 4, true},
        {"play", [](CPlayHelper& p, CString& e) { return p.Play(p.m_hVideoWnd, e); }, FALSE, TRUE, 4, true},
        // A stop waits for the end of the run, which shows the first frame again; Play then starts nothing.
        {"stop", [](CPlayHelper& p, CString& e) { return p.Stop(e); }, TRUE, FALSE, 1, false},
        // Navigation waits for the first frame of the ended run, then moves from there.
        {"step forward", [](CPlayHelper& p, CString& e) { return p.StepForward(1, e); }, TRUE, TRUE, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerHost host(100, 100, false);
        host.AppendAndShowFirst(paths);
        const std::vector<ImageItem*> items = Items(host.player);
        CString strError;
        BOOL nestedResult = -1;
        ImageItem* pCurrentAfterNested = nullptr;
        LONGLONG nFrameAfterNested = 0;
        BOOL playResult;
        {
            // The run ends and then waits at the first frame, which it shows again.
            HeldItem first(items[0]);
            ASSERT_TRUE(host.PlayAt(30));
            ASSERT_TRUE(WaitForHeldRunEnd(host));
            host.ClearPosts();
            PostedActions actions;
            actions.Post([&] {
                CString strNested;
                nestedResult = c.nested(host.player, strNested);
                pCurrentAfterNested = host.player.m_pCurrent;
                nFrameAfterNested = host.player.m_nCurrentFrame;
            });
            actions.Post([&] { first.Release(); });
            playResult = host.player.Play(host.view->m_hWnd, strError);
            EXPECT_EQ(2, actions.Ran());
        }
        EXPECT_EQ(c.nestedResult, nestedResult);
        EXPECT_EQ(c.playResult, playResult);
        EXPECT_EQ(c.playResult, strError.IsEmpty());
        EXPECT_EQ(items, Items(host.player));
        EXPECT_EQ(items[size_t(c.currentAfterNested - 1)], pCurrentAfterNested);
        EXPECT_EQ(c.currentAfterNested, nFrameAfterNested);
        if (!c.bNewRun) {
            EXPECT_EQ(PLAYSTATE_STOPPED, host.player.GetState());
            EXPECT_TRUE(HasNoWorkers(host.player));
            PumpFor(0);
            EXPECT_EQ(std::vector<std::string>{paths[0]}, host.Texts(PLAYERMSG_TITLE));
        } else {
            ASSERT_TRUE(WaitForNaturalEnd(host, 4));
            // The ended run showed the first frame again, the step (if any) the second; the one new
            // run presented the frames after it and then the first again.
            EXPECT_EQ((std::vector<std::string>{paths[0], paths[1], paths[2], paths[3], paths[0]}),
                      host.Texts(PLAYERMSG_TITLE));
            for (const std::string& line : host.Texts(PLAYERMSG_LOG))
                EXPECT_EQ(std::string::npos, line.find("失败")) << line;
        }
        host.player.Stop(strError);
    }
}

TEST(Playback, NavigationAsARunEndsKeepsTheCurrentItemAndItsNumberTogether)
{
    TempFolder folder;
    auto paths = MakeFrames(folder, 5);
    enum Move { Forward, Backward, Last, First };
    struct Case
    {
        const char* name;
        Move move;
        int count;
        int expected;  // 1-based item and number after the move
    };
    // The run ends on the first frame again: every move starts there.
    const Case cases[] = {
        {"forward 1", Forward, 1, 2},
        {"forward 3", Forward, 3, 4},
        {"last", Last, 0, 5},
        {"backward 1", Backward, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerHost host(100, 100, false);
        host.AppendAndShowFirst(paths);
        CString strError;
        PostedActions actions;
        {
            HeldItem first(Item(host, 0));
            host.PlayAt(30);
            ASSERT_TRUE(WaitForHeldRunEnd(host));
            // Released only by a wait that dispatches: the move must wait for the end of the run.
            actions.Post([&] { first.Release(); });
            switch (c.move) {
            case Forward: host.player.StepForward(c.count, strError); break;
            case Backward: host.player.StepBackward(c.count, strError); break;
            case Last: host.player.ShowLast(strError); break;
            case First: host.player.ShowFirst(strError); break;
            }
            EXPECT_EQ(1, actions.Ran());
        }
        ASSERT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(host.player.m_hPlayThread, 0) == WAIT_OBJECT_0; }));
        PumpFor(0);
        EXPECT_EQ(Item(host, c.expected - 1), host.player.m_pCurrent.load());
        EXPECT_EQ(c.expected, host.player.m_nCurrentFrame);
        auto logs = host.Texts(PLAYERMSG_LOG);
        ASSERT_FALSE(logs.empty());
        EXPECT_EQ("共 5 帧，第 " + std::to_string(c.expected) + " 帧.", logs.back());
        EXPECT_EQ(paths[size_t(c.expected - 1)], host.Texts(PLAYERMSG_TITLE).back());
    }
}

TEST(Playback, ClearingFirstStopsEveryWorkerThatHasASlot)
{
    TempFolder folder;
    auto paths = MakeFrames(folder, 4);
    PlayerHost host(100, 100, false);
    host.AppendAndShowFirst(paths);
    CString strError;
    // As when only one loader of a run could be started: a worker that, like a loader, runs
    // until the player is stopped sits in the fourth loader slot; the other slots are empty.
    host.player.m_nState = PLAYSTATE_PAUSED;
    CPlayHelper* pPlayer = &host.player;
    HANDLE hWorker = ::CreateThread(
        nullptr, 0,
        [](void* pParam) -> DWORD {
            auto* p = static_cast<CPlayHelper*>(pParam);
            while (p->m_nState != PLAYSTATE_STOPPED)
                ::Sleep(10);
            return 0;
        },
        pPlayer, 0, nullptr);
    ASSERT_NE(nullptr, hWorker);
    HANDLE hCopy = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), hWorker, ::GetCurrentProcess(), &hCopy, 0, FALSE, DUPLICATE_SAME_ACCESS);
    host.player.m_hLoaderThreads[3] = hWorker;

    EXPECT_TRUE(host.player.ClearImages(strError));
    EXPECT_EQ(PLAYSTATE_STOPPED, host.player.GetState());
    EXPECT_TRUE(HasNoWorkers(host.player));
    EXPECT_FALSE(host.player.HasImages());
    // The worker had ended before the items went.
    DWORD dwCode = 0;
    EXPECT_TRUE(::GetExitCodeThread(hCopy, &dwCode) && dwCode != STILL_ACTIVE);

    host.player.Stop(strError);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hCopy, 10000));
    ::CloseHandle(hCopy);
}

namespace {

// Makes the countdown-th nothrow allocation of one thread fail (the list's nodes are allocated so).
DWORD g_dwFailingThread = 0;
int g_nNothrowCountdown = 0;

} // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_nNothrowCountdown > 0 && ::GetCurrentThreadId() == g_dwFailingThread && --g_nNothrowCountdown == 0)
        return nullptr;
    return std::malloc(size ? size : 1);
}

TEST(Playback, AnAppendThatFailsHalfwayLeavesEveryItemWithOneOwner)
{
    TempFolder folder;
    auto paths = MakeFrames(folder, 3);
    PlayerHost host(100, 100, false);
    host.AppendAndShowFirst(paths);
    const std::vector<ImageItem*> held = Items(host.player);
    POSITION posCursor = host.player.m_posCursor;

    CList<ImageItem*, ImageItem* const&> batch;
    std::vector<ImageItem*> batchItems;
    for (int i = 0; i < 5; ++i) {
        batchItems.push_back(new ImageItem);
        batchItems.back()->m_strPath = folder.File("z" + std::to_string(i) + ".bmp").c_str();
        batch.AddTail(batchItems.back());
    }
    bool bThrew = false;
    g_dwFailingThread = ::GetCurrentThreadId();
    g_nNothrowCountdown = 3;  // the third item's node
    try {
        host.player.AppendImages(batch);
    } catch (CMemoryException* e) {
        e->Delete();
        bThrew = true;
    }
    g_nNothrowCountdown = 0;
    EXPECT_TRUE(bThrew);

    // The player holds what it held; the batch, which the caller frees, still holds its own.
    EXPECT_EQ(held, Items(host.player));
    std::vector<ImageItem*> inBatch;
    for (POSITION pos = batch.GetHeadPosition(); pos;)
        inBatch.push_back(batch.GetNext(pos));
    EXPECT_EQ(batchItems, inBatch);
    EXPECT_EQ(posCursor, host.player.m_posCursor);
    // Freed as the frame's batch guard frees them; nothing that the player holds.
    auto listed = Items(host.player);
    for (ImageItem* pItem : inBatch)
        if (std::find(listed.begin(), listed.end(), pItem) == listed.end())
            delete pItem;
}
