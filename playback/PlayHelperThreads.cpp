// Playback control and the worker threads of a run.
#include "playback/PlayHelper.h"

#include <process.h>

namespace {

LONGLONG PerformanceNow()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

} // namespace

// Order: a paused run resumes, a playing one is left alone, then the refusals; a new run starts
// only after the old workers are reaped.
BOOL CPlayHelper::Play(HWND hVideoWnd, CString& strError)
{
    strError.Empty();
    if (m_nState == PLAYSTATE_PAUSED)
        return Resume(strError);
    if (m_nState == PLAYSTATE_PLAYING)
        return TRUE;
    // Reached from a message that a wait dispatches: the waiting code's run is not over.
    if (IsWaiting()) {
        strError = "正在停止播放，请稍后再试。";
        return FALSE;
    }
    if (!HasImages()) {
        strError = "请首先加载图像！";
        return FALSE;
    }
    // A run that ended by itself leaves its threads to be reaped: never two runs at once.
    unsigned nStops = m_nStopCalls;
    // Reaps the threads of a run that ended by itself; if m_nStopCalls changed during this
    // dispatching wait, a dispatched message called Stop, and Play refuses rather than start over
    // it.
    WaitForWorkers();
    // What that wait dispatched may have changed the player.
    if (m_nStopCalls != nStops) {
        strError = "正在停止播放，请稍后再试。";
        return FALSE;
    }
    if (!HasImages()) {
        strError = "请首先加载图像！";
        return FALSE;
    }

    m_hVideoWnd = hVideoWnd;
    m_tFrameStart = ::GetTickCount();
    m_tLastReport = m_tFrameStart;
    m_nFramesSinceReport = 0;
    SetBuffered(0);
    m_nReserved = 0;
    // PLAYING is set before any worker starts, so no worker sees an old STOPPED and exits at once.
    m_nState = PLAYSTATE_PLAYING;

    // A thread that fails to start leaves its slot null, which HasWorkers and the waits skip.
    for (HANDLE& hThread : m_hLoaderThreads)
        hThread = reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &LoaderThreadProc, this, 0, nullptr));
    // Started suspended so that its id is known before it can stop the run itself.
    unsigned nThreadId = 0;
    m_hPlayThread = reinterpret_cast<HANDLE>(
        ::_beginthreadex(nullptr, 0, &PlayThreadProc, this, CREATE_SUSPENDED, &nThreadId));
    // If the play thread fails to start, its id stays 0 and OnPlayThread is false on every thread;
    // Play still returns TRUE.
    if (m_hPlayThread) {
        m_dwPlayThreadId = nThreadId;
        ::ResumeThread(m_hPlayThread);
    }
    return TRUE;
}

BOOL CPlayHelper::Pause(CString& strError)
{
    strError.Empty();
    int expected = PLAYSTATE_PLAYING;
    // Only PLAYING becomes PAUSED; pausing an idle, paused or stopped player changes nothing.
    m_nState.compare_exchange_strong(expected, PLAYSTATE_PAUSED);
    return TRUE;
}

BOOL CPlayHelper::Resume(CString& strError)
{
    strError.Empty();
    int expected = PLAYSTATE_PAUSED;
    // Only PAUSED becomes PLAYING; any other state is left as it is.
    m_nState.compare_exchange_strong(expected, PLAYSTATE_PLAYING);
    return TRUE;
}

BOOL CPlayHelper::Stop(CString& strError)
{
    strError.Empty();
    // Set first, so every worker loop sees STOPPED and ends.
    m_nState = PLAYSTATE_STOPPED;
    if (OnPlayThread()) {
        // The play thread ending its own run waits for the loaders; it draws nothing meanwhile
        // and the loaders never wait for another thread, so a plain wait is safe.
        HANDLE handles[kLoaderCount];
        // The play thread cannot wait for itself: it waits only for the loaders and leaves all
        // handles open for the UI thread's WaitForWorkers to close.
        DWORD n = 0;
        for (HANDLE hThread : m_hLoaderThreads)
            if (hThread)
                handles[n++] = hThread;
        if (n)
            ::WaitForMultipleObjects(n, handles, TRUE, INFINITE);
    } else {
        // Counted so that a Play waiting further out can tell that a Stop happened during its
        // dispatching.
        ++m_nStopCalls;
        WaitForWorkers();
    }
    // Done after the loaders have ended, so none can add to the count after it is reset to 0.
    UnloadAll();
    SetBuffered(0);
    return TRUE;
}

void CPlayHelper::WaitForWorkers()
{
    // The play thread's drawing may wait for this thread: keep dispatching while waiting.
    WaitDispatching([this](HANDLE* pHandles) {
        // Rebuilt each round from the threads still running, so it returns -1 once every worker
        // has ended or every slot is null.
        int n = 0;
        auto addRunning = [&](HANDLE hThread) {
            if (hThread && ::WaitForSingleObject(hThread, 0) == WAIT_TIMEOUT)
                pHandles[n++] = hThread;
        };
        addRunning(m_hPlayThread);
        for (HANDLE hThread : m_hLoaderThreads)
            addRunning(hThread);
        return n ? n : -1;
    });
    // Every worker has ended. A wait that this one's dispatching interrupted reads the slots
    // again before it waits again, so it never uses a handle closed here.
    if (m_hPlayThread)
        ::CloseHandle(m_hPlayThread);
    m_hPlayThread = nullptr;
    // With the id cleared, OnPlayThread is false until the next run.
    m_dwPlayThreadId = 0;
    for (HANDLE& hThread : m_hLoaderThreads) {
        if (hThread)
            ::CloseHandle(hThread);
        hThread = nullptr;
    }
}

unsigned __stdcall CPlayHelper::LoaderThreadProc(void* pParam)
{
    CPlayHelper* p = static_cast<CPlayHelper*>(pParam);
    try {
        {
            // The first loader to find the shared cursor null sets it to the head; all five then
            // take items from that one cursor under m_csList, each item going to one loader per
            // pass of the cursor.
            CCriticalSectionLock guard(p->m_csList);
            if (!p->m_posLoad)
                p->m_posLoad = p->m_images.GetHeadPosition();
        }
        bool bReachedEnd = false;
        // Loaders idle 10 ms while paused or while the buffered count has reached m_nBufferLimit
        // (30 by default), and leave only on STOPPED.
        while (p->m_nState != PLAYSTATE_STOPPED) {
            if (p->m_nState != PLAYSTATE_PLAYING) {
                ::Sleep(10);
                continue;
            }
            bool bFull;
            {
                CCriticalSectionLock guard(p->m_lock);
                bFull = p->m_nBuffered >= p->m_nBufferLimit;
            }
            if (bFull) {
                ::Sleep(10);
                continue;
            }
            ImageItem* pItem = nullptr;
            {
                CCriticalSectionLock guard(p->m_csList);
                if (p->m_posLoad) {
                    pItem = p->m_images.GetNext(p->m_posLoad);
                    // Taking the tail item makes the cursor null; bReachedEnd stays set for the
                    // rest of the run, so this loader sleeps 10 ms after every later pass.
                    if (!p->m_posLoad)
                        bReachedEnd = true;
                }
            }
            if (!pItem) {
                ::Sleep(10);
                continue;
            }
            // An item marked LOADING is skipped; a failed decode backs off 100 ms, a successful
            // one counts one more buffered item.
            if (pItem->m_nState != IMAGESTATE_LOADING) {
                if (FAILED(pItem->Load()))
                    ::Sleep(100);
                else
                    p->AddBuffered(1);
            }
            if (bReachedEnd)
                ::Sleep(10);
        }
    } catch (CException* e) {
        // Exceptions end the loader quietly; MFC exceptions are deleted first.
        e->Delete();
    } catch (...) {
    }
    return 0;
}

int CPlayHelper::PlayNextFrame(int& nFinished, CString& strError)
{
    // One pass with no timing; whether the frame was counted is dropped.
    bool bCounted = false;
    return PresentNext(nFinished, bCounted, strError, nullptr);
}

int CPlayHelper::PresentNext(int& nFinished, bool& bCounted, CString& strError, PlayFrameTiming* pTiming)
{
    nFinished = 0;
    bCounted = false;
    strError.Empty();
    ImageItem* pItem;
    {
        CCriticalSectionLock guard(m_csList);
        if (m_images.IsEmpty())
            return -1;
        // Playing: the item at the cursor becomes current and the cursor advances; nFinished is 1
        // when that item was the last or the cursor was already null. Paused: the current item is
        // redrawn without moving.
        bool bPlaying = m_nState == PLAYSTATE_PLAYING;
        // Only the play thread sets the flag, so Navigate on the UI thread waits until this frame
        // has been counted.
        if (bPlaying && OnPlayThread())
            m_bPresenting = true;
        if (bPlaying) {
            if (!m_posCursor) {
                nFinished = 1;
            } else {
                m_pCurrent = m_images.GetNext(m_posCursor);
                if (!m_posCursor)
                    nFinished = 1;
            }
        }
        pItem = m_pCurrent;
        // With no current item, or when stopped, nothing is drawn and 0 is returned.
        if (!pItem || m_nState == PLAYSTATE_STOPPED)
            return 0;
        // Counted only for a frame taken while playing, so a paused redraw leaves the number as it
        // is.
        bCounted = bPlaying;
    }
    // Waits in 10 ms steps while a loader decodes the item, for at most about 30 s (3001 sleeps),
    // then draws whatever the item holds.
    for (DWORD nWaited = 0; pItem->m_nState == IMAGESTATE_LOADING && nWaited <= 30000; nWaited += 10)
        ::Sleep(10);
    if (!pTiming)
        return ShowImage(pItem, strError);
    pTiming->tWaitEnd = PerformanceNow();
    return DrawItem(pItem, strError, pTiming);
}

unsigned __stdcall CPlayHelper::PlayThreadProc(void* pParam)
{
    CPlayHelper* p = static_cast<CPlayHelper*>(pParam);
    try {
        p->m_tFrameStart = ::GetTickCount();
        p->m_tLastReport = p->m_tFrameStart;
        while (p->m_nState != PLAYSTATE_STOPPED) {
            if (p->m_nState != PLAYSTATE_PLAYING) {
                ::Sleep(100);
                continue;
            }
            DWORD t0 = ::GetTickCount();
            p->m_tFrameStart = t0;
            IPlayTimingSink* pSink = p->m_pTimingSink;
            PlayFrameTiming timing;
            if (pSink) {
                timing.tPassStart = PerformanceNow();
                CCriticalSectionLock guard(p->m_lock);
                timing.nBuffered = p->m_nBuffered;
            }
            // The DWORD difference of two tick readings stays right when the tick counter wraps;
            // the log goes out at most once a second with the frames counted since the last one.
            if (DWORD(p->m_tFrameStart - p->m_tLastReport) >= 1000) {
                int nBuffered;
                {
                    CCriticalSectionLock guard(p->m_lock);
                    nBuffered = p->m_nBuffered;
                }
                p->Post(PLAYERMSG_LOG, "共 %lld 帧，第 %lld 帧, 帧率:%u，缓冲：%d", p->m_nTotalFrames.load(),
                        p->m_nCurrentFrame.load(), unsigned(p->m_nFramesSinceReport), nBuffered);
                p->m_tLastReport = p->m_tFrameStart;
                p->m_nFramesSinceReport = 0;
            }

            int nFinished = 0;
            bool bCounted = false;
            CString strError;
            timing.nResult = p->PresentNext(nFinished, bCounted, strError, pSink ? &timing : nullptr);
            if (timing.nResult < 0)
                p->Post(PLAYERMSG_LOG, "显示 %s 失败：%s.", p->CurrentPath().GetString(), strError.GetString());
            if (pSink && bCounted)
                pSink->OnFrameDrawn(timing);
            // A pass that found the player paused or stopped presented no new frame.
            if (bCounted) {
                // Example: after ShowFirst the number is 1 and the cursor is at the second item;
                // the next counted pass draws that item and raises the number to 2.
                ++p->m_nCurrentFrame;
                ++p->m_nFramesSinceReport;
            }
            if (nFinished) {
                p->Post(PLAYERMSG_LOG, "播放完毕！");
                // Stop here waits only for the loaders; ShowFirst then redraws the first item as
                // number 1 while m_bPresenting is still set, so UI navigation waits for it, and
                // the handles are left for the UI thread to reap.
                p->Stop(strError);
                p->ShowFirst(strError);
                break;
            }
            p->m_bPresenting = false;

            unsigned nRate = p->m_nFrameRate;
            // Example: 15 frames a second give int(66.67) = 66 ms, so a pass that took 20 ms
            // sleeps 46; a rate of 0 means one frame a second.
            int nPeriod = nRate ? int(1000.0 / nRate) : 1000;
            int nRest = nPeriod - int(::GetTickCount() - t0);
            if (nRest > 0)
                ::Sleep(DWORD(nRest));
        }
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // Cleared on every way out, exceptions included, so Navigate's wait on the flag can end.
    p->m_bPresenting = false;
    return 0;
}
