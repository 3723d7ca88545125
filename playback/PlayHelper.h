// The player: holds the image sequence, navigates and draws it, and plays it with five
// loader threads decoding ahead and one play thread presenting frames.
#pragma once

#include "framework/Framework.h"
#include "imaging/AtlImage.h"
#include "playback/ImageItem.h"

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// Posted (never sent) to the notify window: wParam a PlayerMessageKind, lParam a text the
// receiver takes with CPlayHelper::TakeMessageText.
#define WM_PLAYER_MESSAGE (WM_USER + 100)

enum PlayerMessageKind
{
    PLAYERMSG_LOG = 0,
    PLAYERMSG_WARNING = 1,
    PLAYERMSG_ERROR = 2,
    PLAYERMSG_TITLE = 3
};

enum PlayState
{
    PLAYSTATE_IDLE = 0,
    PLAYSTATE_PLAYING = 1,
    PLAYSTATE_PAUSED = 2,
    PLAYSTATE_STOPPED = 3
};

enum DisplayMode
{
    DISPLAYMODE_ORIGINAL_SIZE = 0,
    DISPLAYMODE_FIT_WINDOW = 1,
    DISPLAYMODE_FILL_WINDOW = 2
};

// Moments of one drawing, in QueryPerformanceCounter ticks, for measuring tools.
struct PlayFrameTiming
{
    LONGLONG tPassStart = 0; // the play thread's pass began (0: drawn outside playback)
    LONGLONG tWaitEnd = 0;   // the play thread stopped waiting for a load in progress
    LONGLONG tDrawStart = 0; // the load step was over; drawing began
    LONGLONG tDrawEnd = 0;   // the image was drawn (0: nothing was drawn)
    LONGLONG tEnd = 0;       // the item was unloaded and the drawing returned
    int nBuffered = -1;      // the buffered count when the pass began
    int nResult = 0;         // the drawing's code
    bool bDecoded = false;   // the drawing decoded the item itself
};

// Receives the timing of every drawing while it is set; called on the drawing thread.
class IPlayTimingSink
{
public:
    virtual void OnFrameDrawn(const PlayFrameTiming& timing) = 0;

protected:
    ~IPlayTimingSink() = default;
};

class CPlayHelper
{
public:
    static const int kLoaderCount = 5;

    CPlayHelper();
    virtual ~CPlayHelper();
    CPlayHelper(const CPlayHelper&) = delete;
    CPlayHelper& operator=(const CPlayHelper&) = delete;

    int GetState() const { return m_nState; }
    BOOL HasImages() const { return !m_images.IsEmpty(); }
    // Whether this thread is inside one of the player's waits that dispatch messages (for the
    // run's threads, or for an item another thread is decoding). What such a wait dispatches
    // must not start, clear or destroy anything: Play and ClearImages refuse then.
    BOOL IsWaiting() const { return m_nWaitDepth > 0; }

    // --- The sequence
    // Appends a sorted batch at the tail under the player's guard. When the item on screen
    // was the last one, the navigation cursor (and a finished loader cursor) move to the
    // first new item, so that playing goes on into the new batch. All or nothing: on a throw
    // the list is as it was and the batch still owns every item.
    void AppendImages(CList<ImageItem*, ImageItem* const&>& batch);
    BOOL PrepareImages(CString& strError);
    BOOL ClearImages(CString& strError);

    // --- Drawing and navigation
    int ShowImage(ImageItem* pItem, CString& strError);
    BOOL ShowFirst(CString& strError);
    BOOL ShowLast(CString& strError);
    BOOL StepForward(int nCount, CString& strError);
    BOOL StepBackward(int nCount, CString& strError);

    // --- Playback
    BOOL Play(HWND hVideoWnd, CString& strError);
    BOOL Pause(CString& strError);
    BOOL Resume(CString& strError);
    BOOL Stop(CString& strError);
    int PlayNextFrame(int& nFinished, CString& strError);
    static unsigned __stdcall LoaderThreadProc(void* pParam);
    static unsigned __stdcall PlayThreadProc(void* pParam);

    // --- Notifications
    // Hands over a text that this player posted with WM_PLAYER_MESSAGE; nullptr for any
    // other value, which must then be ignored.
    std::unique_ptr<char[]> TakeMessageText(LPARAM lParam);
    // The texts posted and not yet taken.
    size_t GetPendingTextCount();

    // --- Measurement
    // Set only while no drawing runs; nullptr (the default) takes no timings at all.
    void SetTimingSink(IPlayTimingSink* pSink) { m_pTimingSink = pSink; }

    // Fields, in the player's documented order.
    CList<ImageItem*, ImageItem* const&> m_images;
    POSITION m_posCursor;
    std::atomic<ImageItem*> m_pCurrent;
    CScrollView* m_pView;
    HWND m_hVideoWnd;
    ATL::CImage m_image;
    std::atomic<int> m_nState;
    std::atomic<int> m_nDisplayMode;
    char m_szMessage[260];
    char m_szFileName[260];
    HWND m_hNotifyWnd;
    int m_nReserved;
    ULONGLONG m_tLastReport;
    ULONGLONG m_tFrameStart;
    std::atomic<LONGLONG> m_nTotalFrames;
    std::atomic<LONGLONG> m_nCurrentFrame;
    int m_nFramesSinceReport;
    std::atomic<unsigned int> m_nFrameRate;
    HANDLE m_hPlayThread;
    HANDLE m_hLoaderThreads[kLoaderCount];
    POSITION m_posLoad;
    int m_nBufferLimit;
    int m_nBuffered;
    CRITICAL_SECTION m_lock;

private:
    enum class Nav { First, Last, Forward, Backward };
    class ItemGuard;
    BOOL Navigate(Nav nav, int nCount, CString& strError);
    int PresentNext(int& nFinished, bool& bAdvanced, CString& strError, PlayFrameTiming* pTiming);
    int DrawItem(ImageItem* pItem, CString& strError, PlayFrameTiming* pTiming);
    int DrawImage(ATL::CImage& image);
    void UnloadAll();
    void AddBuffered(int nDelta);
    void SetBuffered(int nValue);
    bool OnPlayThread() const { return m_dwPlayThreadId != 0 && ::GetCurrentThreadId() == m_dwPlayThreadId; }
    // Whether a slot holds a worker of a run that was not yet reaped.
    bool HasWorkers() const;
    // The one wait of the UI thread: until collect returns -1, waits for one of the handles it
    // puts into its array (at most six; with none, 10 ms) or for input, and dispatches every
    // message waiting. Requests to close a window or to quit are held back and posted again
    // once the outermost wait is over, so that nothing the waiting code uses is destroyed.
    void WaitDispatching(const std::function<int(HANDLE* pHandles)>& collect);
    // Waits, dispatching, until every worker in the slots has ended; then closes the handles.
    void WaitForWorkers();
    // Takes an item's lock. Off the play thread, while another thread holds it (a loader
    // decoding the item), it waits dispatching instead of blocking the UI thread.
    void LockItem(ImageItem* pItem);
    // Formats into the buffer of the kind, cut to 259 bytes, and posts a copy.
    void Post(PlayerMessageKind nKind, const char* pszFormat, ...);
    CString CurrentPath() const;

    // Guards the list, both cursors and the current item (never held while taking an item's lock
    // or m_lock, nor while drawing or waiting).
    mutable CRITICAL_SECTION m_csList;
    // Guards the two compose buffers and the set of posted texts.
    CRITICAL_SECTION m_csPost;
    std::set<char*> m_posted;
    std::atomic<DWORD> m_dwPlayThreadId{0};
    // Set, under m_csList, when the play thread takes the next frame, and cleared once that frame
    // is counted (at the end of the sequence, once the first frame is shown again): navigation
    // on the UI thread waits for it, so that the current item and its number stay one pair.
    std::atomic<bool> m_bPresenting{false};
    // UI thread only.
    int m_nWaitDepth = 0;
    unsigned m_nStopCalls = 0;
    std::vector<MSG> m_heldMessages;
    std::atomic<IPlayTimingSink*> m_pTimingSink{nullptr};
};
