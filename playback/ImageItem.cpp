/*
 * Holds one file's decoded picture behind the item's own critical section: Load decodes the path,
 * Unload frees the picture, and TakeImage moves it out so the caller can draw without the lock.
 * Each method changes m_nState only while that lock is held.
 */
#include "playback/ImageItem.h"

#include "framework/Lock.h"

ImageItem::ImageItem() : m_nState(IMAGESTATE_NOT_LOADED)
{
    ::InitializeCriticalSection(&m_lock);
}

ImageItem::~ImageItem()
{
    Unload();
    ::DeleteCriticalSection(&m_lock);
}

HRESULT ImageItem::Load()
{
    CCriticalSectionLock guard(m_lock);
    if (m_nState == IMAGESTATE_LOADED)
        return 0;
    m_nState = IMAGESTATE_LOADING;
    HRESULT hr = m_image.Load(m_strPath);
    // A failed decode returns to NOT_LOADED, so a later Load tries again.
    m_nState = FAILED(hr) ? IMAGESTATE_NOT_LOADED : IMAGESTATE_LOADED;
    return hr;
}

void ImageItem::Unload()
{
    CCriticalSectionLock guard(m_lock);
    if (m_nState == IMAGESTATE_UNLOADED)
        return;
    m_nState = IMAGESTATE_UNLOADING;
    if (!m_image.IsNull())
        m_image.Destroy();
    m_nState = IMAGESTATE_UNLOADED;
}

bool ImageItem::HasImage()
{
    CCriticalSectionLock guard(m_lock);
    return !m_image.IsNull();
}

void ImageItem::TakeImage(ATL::CImage& image)
{
    CCriticalSectionLock guard(m_lock);
    image = std::move(m_image);
}
