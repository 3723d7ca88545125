// The player record, its list operations and its notifications.
#include "playback/PlayHelper.h"

#include <cstdarg>
#include <cstring>
#include <vector>

CPlayHelper::CPlayHelper()
    : m_images(10),
      m_posCursor(nullptr),
      m_pCurrent(nullptr),
      m_pView(nullptr),
      m_hVideoWnd(nullptr),
      m_nState(PLAYSTATE_IDLE),
      m_nDisplayMode(DISPLAYMODE_ORIGINAL_SIZE),
      m_hNotifyWnd(nullptr),
      m_nReserved(0),
      m_tLastReport(0),
      m_tFrameStart(0),
      m_nTotalFrames(0),
      m_nCurrentFrame(0),
      m_nFramesSinceReport(0),
      m_nFrameRate(15),
      m_hPlayThread(nullptr),
      m_hLoaderThreads{},
      m_posLoad(nullptr),
      m_nBufferLimit(30),
      m_nBuffered(0)
{
    ::InitializeCriticalSection(&m_lock);
    ::InitializeCriticalSection(&m_csList);
    ::InitializeCriticalSection(&m_csPost);
}

CPlayHelper::~CPlayHelper()
{
    // The owner stops the player first; a run still going must not outlive the record.
    if (HasWorkers()) {
        m_nState = PLAYSTATE_STOPPED;
        WaitForWorkers();
    }
    for (char* text : m_posted)
        delete[] text;
    m_posted.clear();
    m_images.RemoveAll();
    ::DeleteCriticalSection(&m_csPost);
    ::DeleteCriticalSection(&m_csList);
    ::DeleteCriticalSection(&m_lock);
}

void CPlayHelper::AppendImages(CList<ImageItem*, ImageItem* const&>& batch)
{
    CCriticalSectionLock guard(m_csList);
    POSITION posFirstNew = nullptr;
    INT_PTR nAdded = 0;
    try {
        for (POSITION pos = batch.GetHeadPosition(); pos; ++nAdded) {
            POSITION added = m_images.AddTail(batch.GetAt(pos));
            batch.GetNext(pos);
            if (!posFirstNew)
                posFirstNew = added;
        }
    } catch (...) {
        // The caller's batch still owns every item: take back what was appended.
        while (nAdded-- > 0)
            m_images.RemoveTail();
        throw;
    }
    batch.RemoveAll();
    if (posFirstNew && m_pCurrent && !m_posCursor) {
        m_posCursor = posFirstNew;
        if (!m_posLoad)
            m_posLoad = posFirstNew;
    }
}

BOOL CPlayHelper::PrepareImages(CString&)
{
    return TRUE;
}

BOOL CPlayHelper::ClearImages(CString& strError)
{
    // Reached from a message that a wait dispatches: the waiting code may still use the items.
    if (IsWaiting()) {
        strError = "正在停止播放，请稍后再试。";
        return FALSE;
    }
    // No item goes while any worker of a run, running, paused or ended, is not yet reaped.
    if (HasWorkers()) {
        CString strIgnored;
        Stop(strIgnored);
    }
    std::vector<ImageItem*> items;
    {
        CCriticalSectionLock guard(m_csList);
        items.reserve(size_t(m_images.GetCount()));
        for (POSITION pos = m_images.GetHeadPosition(); pos;)
            items.push_back(m_images.GetNext(pos));
        m_images.RemoveAll();
        m_pCurrent = nullptr;
        m_posCursor = nullptr;
        m_posLoad = nullptr;
    }
    // Each item's destructor takes the item's lock: never under the list's guard.
    for (ImageItem* pItem : items)
        delete pItem;
    if (m_pView && m_pView->m_hWnd)
        m_pView->SetScrollSizes(MM_TEXT, CSize(100, 100));
    return TRUE;
}

bool CPlayHelper::HasWorkers() const
{
    if (m_hPlayThread)
        return true;
    for (HANDLE hThread : m_hLoaderThreads)
        if (hThread)
            return true;
    return false;
}

void CPlayHelper::WaitDispatching(const std::function<int(HANDLE* pHandles)>& collect)
{
    // Counted also when a dispatched message throws out of the wait.
    struct Depth
    {
        CPlayHelper& player;
        explicit Depth(CPlayHelper& p) : player(p) { ++player.m_nWaitDepth; }
        ~Depth()
        {
            if (--player.m_nWaitDepth > 0)
                return;
            std::vector<MSG> held;
            held.swap(player.m_heldMessages);
            for (const MSG& msg : held) {
                if (msg.message == WM_QUIT)
                    ::PostQuitMessage(int(msg.wParam));
                else
                    ::PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            }
        }
    } depth(*this);

    for (;;) {
        HANDLE handles[kLoaderCount + 1];
        int n = collect(handles);
        if (n < 0)
            break;
        // A wait wakes only for input that arrived since the queue was last looked at, which an
        // outer wait may have done: empty the queue before waiting, then look again.
        bool bDispatched = false;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            bDispatched = true;
            if (msg.message == WM_QUIT || msg.message == WM_CLOSE)
                m_heldMessages.push_back(msg);
            else
                ::DispatchMessageA(&msg);
        }
        if (bDispatched)
            continue;
        if (::MsgWaitForMultipleObjects(DWORD(n), handles, FALSE, n ? INFINITE : 10, QS_ALLINPUT) == WAIT_FAILED)
            break;
    }
}

void CPlayHelper::AddBuffered(int nDelta)
{
    CCriticalSectionLock guard(m_lock);
    if (nDelta > 0 || m_nBuffered > 0)
        m_nBuffered += nDelta;
}

void CPlayHelper::SetBuffered(int nValue)
{
    CCriticalSectionLock guard(m_lock);
    m_nBuffered = nValue;
}

CString CPlayHelper::CurrentPath() const
{
    CCriticalSectionLock guard(m_csList);
    ImageItem* pItem = m_pCurrent;
    return pItem ? pItem->m_strPath : CString();
}

void CPlayHelper::Post(PlayerMessageKind nKind, const char* pszFormat, ...)
{
    HWND hNotify = m_hNotifyWnd;
    if (!hNotify)
        return;
    CString text;
    va_list args;
    va_start(args, pszFormat);
    text.FormatV(pszFormat, args);
    va_end(args);

    char* copy = nullptr;
    {
        CCriticalSectionLock guard(m_csPost);
        char* buffer = (nKind == PLAYERMSG_TITLE) ? m_szFileName : m_szMessage;
        std::memset(buffer, 0, sizeof m_szMessage);
        size_t n = AfxCopyTextBounded(buffer, sizeof m_szMessage, text);
        copy = new char[n + 1];
        std::memcpy(copy, buffer, n + 1);
        m_posted.insert(copy);
    }
    if (!::PostMessageA(hNotify, WM_PLAYER_MESSAGE, WPARAM(nKind), reinterpret_cast<LPARAM>(copy))) {
        CCriticalSectionLock guard(m_csPost);
        m_posted.erase(copy);
        delete[] copy;
    }
}

std::unique_ptr<char[]> CPlayHelper::TakeMessageText(LPARAM lParam)
{
    char* text = reinterpret_cast<char*>(lParam);
    CCriticalSectionLock guard(m_csPost);
    auto it = m_posted.find(text);
    if (it == m_posted.end())
        return nullptr;
    m_posted.erase(it);
    return std::unique_ptr<char[]>(text);
}

size_t CPlayHelper::GetPendingTextCount()
{
    CCriticalSectionLock guard(m_csPost);
    return m_posted.size();
}
