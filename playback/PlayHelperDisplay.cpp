// Drawing one item into the view, and moving to another frame.
#include "playback/PlayHelper.h"

#include <comdef.h>

#include <vector>

namespace {

// The view's device context for one drawing, handed back on every way out.
class ViewDC
{
public:
    // A null DC from GetDC is raised as a memory exception, which DrawItem turns into code -6; the
    // destructor releases the DC on every way out, a throw from drawing included.
    explicit ViewDC(CScrollView* pView) : m_pView(pView), m_pDC(pView->GetDC())
    {
        if (!m_pDC)
            AfxThrowMemoryException();
    }
    ~ViewDC() { m_pView->ReleaseDC(m_pDC); }
    ViewDC(const ViewDC&) = delete;
    ViewDC& operator=(const ViewDC&) = delete;
    CDC* operator->() const { return m_pDC; }
    CDC* Get() const { return m_pDC; }

private:
    CScrollView* m_pView;
    CDC* m_pDC;
};

// Copies the message into a 260-byte buffer, so longer texts are cut, then deletes the exception,
// so DrawItem's catch blocks need not delete it themselves.
CString ExceptionText(CException* e)
{
    char text[260] = {};
    e->GetErrorMessage(text, sizeof text);
    e->Delete();
    return CString(text);
}

LONGLONG PerformanceNow()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

} // namespace

// Holds an item's lock, taken through LockItem.
class CPlayHelper::ItemGuard
{
public:
    // LockItem enters the lock exactly once, by a plain enter or by the TryEnter that ends its
    // wait, which matches the single Leave in the destructor.
    ItemGuard(CPlayHelper& player, ImageItem* pItem) : m_pItem(pItem) { player.LockItem(pItem); }
    ~ItemGuard() { ::LeaveCriticalSection(&m_pItem->m_lock); }
    ItemGuard(const ItemGuard&) = delete;
    ItemGuard& operator=(const ItemGuard&) = delete;

private:
    ImageItem* m_pItem;
};

void CPlayHelper::LockItem(ImageItem* pItem)
{
    // The play thread is a worker started by Play, so blocking here stops no message dispatching.
    if (OnPlayThread()) {
        ::EnterCriticalSection(&pItem->m_lock);
        return;
    }
    // The lock is held for a whole decode: the UI thread keeps dispatching meanwhile.
    if (!::TryEnterCriticalSection(&pItem->m_lock))
        WaitDispatching([pItem](HANDLE*) { return ::TryEnterCriticalSection(&pItem->m_lock) ? -1 : 0; });
}

int CPlayHelper::ShowImage(ImageItem* pItem, CString& strError)
{
    // The sink is read once. With none, DrawItem records no timing; otherwise the sink gets the
    // timing with the result filled in, on this thread.
    IPlayTimingSink* pSink = m_pTimingSink;
    if (!pSink)
        return DrawItem(pItem, strError, nullptr);
    PlayFrameTiming timing;
    timing.nResult = DrawItem(pItem, strError, &timing);
    pSink->OnFrameDrawn(timing);
    return timing.nResult;
}

// Codes: -1 no item, -2 no video window or view or a failed decode, -6, -8 and -10 for MFC memory,
// file and other exceptions, -12 anything else; 0 when drawn or when there was nothing to draw.
int CPlayHelper::DrawItem(ImageItem* pItem, CString& strError, PlayFrameTiming* pTiming)
{
    strError.Empty();
    if (!pItem) {
        strError = "图片对象不能为空";
        return -1;
    }
    if (!::IsWindow(m_hVideoWnd) || !m_pView || !m_pView->m_hWnd) {
        strError = "视频窗口尚未创建";
        return -2;
    }

    try {
        // The title is posted first, so the path is announced even when decoding or drawing then
        // fails.
        Post(PLAYERMSG_TITLE, "%s", pItem->m_strPath.GetString());

        int nResult = 0;
        bool bLoaded = false;
        // Drawn without any lock held: the image is moved out of the item first.
        ATL::CImage image;
        {
            // Item locks nest on one thread: Load and TakeImage take this one again at once.
            ItemGuard lock(*this, pItem);
            // Decodes here only when the item is neither marked LOADING nor holding an image; an
            // image a loader decoded earlier is used as it is.
            if (pItem->m_nState != IMAGESTATE_LOADING && !pItem->HasImage()) {
                if (pTiming)
                    pTiming->bDecoded = true;
                HRESULT hr = pItem->Load();
                if (FAILED(hr)) {
                    strError.Format("加载图片失败:\n%x - %s", unsigned(hr), _com_error(hr).ErrorMessage());
                    nResult = -2;
                } else {
                    bLoaded = true;
                }
            }
            // Runs even after a failed decode; the moved-out image is then null and drawing is
            // skipped.
            pItem->TakeImage(image);
        }
        // A decode done here adds one to the buffered count, like a loader's decode, so the
        // decrease after drawing balances it.
        if (bLoaded)
            AddBuffered(1);
        if (pTiming)
            pTiming->tDrawStart = PerformanceNow();
        // Nothing to draw: returns 0 or -2 without unloading the item or lowering the buffered
        // count.
        if (image.IsNull()) {
            if (pTiming)
                pTiming->tEnd = PerformanceNow();
            return nResult;
        }
        {
            // Unloaded after drawing, also when drawing throws.
            struct UnloadAfterDrawing
            {
                CPlayHelper& player;
                ImageItem* pItem;
                // The image was already moved out, so Unload only marks the item UNLOADED; the
                // lock is taken through LockItem again because this may run on the UI thread.
                ~UnloadAfterDrawing()
                {
                    ItemGuard lock(player, pItem);
                    pItem->Unload();
                }
            } unload{*this, pItem};
            DrawImage(image);
            if (pTiming)
                pTiming->tDrawEnd = PerformanceNow();
        }
        // Skipped when DrawImage throws; AddBuffered ignores a decrease once the count is 0, so
        // the count never goes below 0.
        AddBuffered(-1);
        if (pTiming)
            pTiming->tEnd = PerformanceNow();
        return nResult;
    } catch (CMemoryException* e) {
        strError = ExceptionText(e);
        return -6;
    } catch (CFileException* e) {
        strError = ExceptionText(e);
        return -8;
    } catch (CException* e) {
        strError = ExceptionText(e);
        return -10;
    } catch (...) {
        strError = "未知异常";
        return -12;
    }
}

int CPlayHelper::DrawImage(ATL::CImage& image)
{
    CRect rcWindow;
    ::GetWindowRect(m_hVideoWnd, &rcWindow);
    // Sizes come from the video window's rectangle, while the pixels go to the scroll view's DC,
    // prepared for its scroll position.
    const int W = rcWindow.Width();
    const int H = rcWindow.Height();
    const int w = image.GetWidth();
    const int h = image.GetHeight();

    ViewDC dc(m_pView);
    m_pView->OnPrepareDC(dc.Get());

    // The mode is read once; any value but the two stretching modes draws at original size.
    switch (m_nDisplayMode) {
    case DISPLAYMODE_FIT_WINDOW: {
        m_pView->SetScrollSizes(MM_TEXT, CSize(W, H));
        int cx, cy;
        // Keeps the aspect ratio: if the image scaled to the full width is shorter than H, the
        // width limits it, else the height. Example: W=800, H=600 and a 400x400 image give 800,
        // not below 600, so cx=600, cy=600.
        if (W * h / w < H) {
            cx = W;
            cy = W * h / w;
        } else {
            cx = H * w / h;
            cy = H;
        }
        // The brush origin is reset after choosing HALFTONE, which that stretching mode requires.
        dc->SetStretchBltMode(HALFTONE);
        dc->SetBrushOrg(0, 0);
        image.Draw(dc->GetSafeHdc(), 0, 0, cx, cy);
        break;
    }
    case DISPLAYMODE_FILL_WINDOW:
        m_pView->SetScrollSizes(MM_TEXT, CSize(W, H));
        dc->SetStretchBltMode(HALFTONE);
        dc->SetBrushOrg(0, 0);
        // Fills the whole window and ignores the aspect ratio.
        image.StretchBlt(dc->GetSafeHdc(), 0, 0, W, H, SRCCOPY);
        break;
    default:
        // The scroll range matches the image, so a picture larger than the view can be scrolled.
        m_pView->SetScrollSizes(MM_TEXT, CSize(w, h));
        image.Draw(dc->GetSafeHdc(), 0, 0);
        break;
    }
    return 0;
}

// Copies the list under m_csList, then locks each item outside it, since m_csList must not be held
// while an item lock is taken; items appended meanwhile are not unloaded.
void CPlayHelper::UnloadAll()
{
    std::vector<ImageItem*> items;
    {
        CCriticalSectionLock guard(m_csList);
        items.reserve(size_t(m_images.GetCount()));
        for (POSITION pos = m_images.GetHeadPosition(); pos;)
            items.push_back(m_images.GetNext(pos));
    }
    for (ImageItem* pItem : items) {
        ItemGuard lock(*this, pItem);
        if (!pItem->m_image.IsNull())
            pItem->Unload();
    }
}

BOOL CPlayHelper::Navigate(Nav nav, int nCount, CString& strError)
{
    strError.Empty();
    ImageItem* pNew = nullptr;
    LONGLONG nMoved = 0;
    std::vector<ImageItem*> passed;
    // The play thread may be presenting a frame it took before the pause or the end of its run
    // (at the end, the first frame again): wait for it, so that the current item and its
    // number stay one pair.
    if (!OnPlayThread() && m_bPresenting)
        WaitDispatching([this](HANDLE*) { return m_bPresenting ? 0 : -1; });
    {
        CCriticalSectionLock guard(m_csList);
        if (m_images.IsEmpty())
            return TRUE;
        POSITION pos = nullptr;
        if (nav == Nav::First) {
            pos = m_images.GetHeadPosition();
        } else if (nav == Nav::Last) {
            pos = m_images.GetTailPosition();
        } else {
            // Stepping with no item on screen or a count below 1 changes nothing and returns TRUE.
            if (!m_pCurrent || nCount < 1)
                return TRUE;
            // The item on screen sits just before the navigation cursor, or last without one.
            pos = m_posCursor;
            if (pos)
                m_images.GetPrev(pos);
            else
                pos = m_images.GetTailPosition();
            POSITION tail = m_images.GetTailPosition();
            // Example: items A, B, C, D with B on screen and the cursor at C; Forward 2 moves pos
            // to C, then D, with nMoved 2, and passed holds only C, since the tail is never added.
            for (; nMoved < nCount; ++nMoved) {
                POSITION next = pos;
                if (nav == Nav::Forward)
                    m_images.GetNext(next);
                else
                    m_images.GetPrev(next);
                // Stops at either end, so nMoved may be below nCount and the number moves only by
                // the steps taken.
                if (!next)
                    break;
                pos = next;
                if (nav == Nav::Forward && pos != tail)
                    passed.push_back(m_images.GetAt(pos));
            }
        }
        POSITION after = pos;
        // GetNext yields the item at pos and moves after past it, so the cursor ends just past the
        // new current item, as PresentNext expects; at the tail it becomes null.
        pNew = m_images.GetNext(after);
        m_pCurrent = pNew;
        m_posCursor = after;
        // The number moves with the item, whether or not it can be drawn: a later step counts
        // from the item on screen.
        switch (nav) {
        case Nav::First: m_nCurrentFrame = 1; break;
        case Nav::Last: m_nCurrentFrame = m_nTotalFrames.load(); break;
        case Nav::Forward: m_nCurrentFrame += nMoved; break;
        case Nav::Backward: m_nCurrentFrame -= nMoved; break;
        }
    }

    // A forward step unloads only passed items that are fully loaded and lowers the count once for
    // each; every other move unloads the whole list and resets the count to 0.
    if (nav == Nav::Forward) {
        for (ImageItem* pItem : passed) {
            if (pItem->m_nState != IMAGESTATE_LOADED)
                continue;
            {
                ItemGuard lock(*this, pItem);
                pItem->Unload();
            }
            AddBuffered(-1);
        }
    } else {
        UnloadAll();
        SetBuffered(0);
    }

    // A failed drawing is reported by a warning post, yet Navigate still returns TRUE with
    // strError set.
    int nCode = ShowImage(pNew, strError);
    if (nCode >= 0) {
        Post(PLAYERMSG_LOG, "共 %lld 帧，第 %lld 帧.", m_nTotalFrames.load(), m_nCurrentFrame.load());
    } else {
        Post(PLAYERMSG_WARNING, "显示 %s 失败：%s.", pNew->m_strPath.GetString(), strError.GetString());
    }

    CCriticalSectionLock guard(m_csList);
    // Loaders go on decoding from just after the item now shown.
    m_posLoad = m_posCursor;
    return TRUE;
}

BOOL CPlayHelper::ShowFirst(CString& strError)
{
    return Navigate(Nav::First, 0, strError);
}

BOOL CPlayHelper::ShowLast(CString& strError)
{
    return Navigate(Nav::Last, 0, strError);
}

BOOL CPlayHelper::StepForward(int nCount, CString& strError)
{
    return Navigate(Nav::Forward, nCount, strError);
}

BOOL CPlayHelper::StepBackward(int nCount, CString& strError)
{
    return Navigate(Nav::Backward, nCount, strError);
}
