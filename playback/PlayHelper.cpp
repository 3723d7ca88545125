// The player record, its list operations and its notifications.
#include "playback/PlayHelper.h"

#include <cstdarg>
#include <cstring>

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
    if (m_hPlayThread || m_hLoaderThreads[0] || m_hLoaderThreads[1] || m_hLoaderThreads[2] ||
        m_hLoaderThreads[3] || m_hLoaderThreads[4]) {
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
    for (POSITION pos = batch.GetHeadPosition(); pos;) {
        POSITION added = m_images.AddTail(batch.GetNext(pos));
        if (!posFirstNew)
            posFirstNew = added;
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

BOOL CPlayHelper::ClearImages(CString&)
{
    // Items must not go while a worker may still use them.
    if (m_hPlayThread || m_hLoaderThreads[0]) {
        CString strIgnored;
        Stop(strIgnored);
    }
    {
        CCriticalSectionLock guard(m_csList);
        for (POSITION pos = m_images.GetHeadPosition(); pos;)
            delete m_images.GetNext(pos);
        m_images.RemoveAll();
        m_pCurrent = nullptr;
        m_posCursor = nullptr;
        m_posLoad = nullptr;
    }
    if (m_pView && m_pView->m_hWnd)
        m_pView->SetScrollSizes(MM_TEXT, CSize(100, 100));
    return TRUE;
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
