// One image file of the sequence, with its decoded image and its own lock.
#pragma once

#include "framework/Framework.h"
#include "imaging/AtlImage.h"

#include <atomic>

enum ImageState
{
    IMAGESTATE_NOT_LOADED = 0,
    IMAGESTATE_LOADING = 1,
    IMAGESTATE_LOADED = 2,
    IMAGESTATE_UNLOADING = 3,
    IMAGESTATE_UNLOADED = 4
};

class ImageItem
{
public:
    ImageItem();
    ~ImageItem();
    ImageItem(const ImageItem&) = delete;
    ImageItem& operator=(const ImageItem&) = delete;

    // Decodes m_strPath into m_image; 0 at once when already loaded. Returns the decoder's HRESULT.
    HRESULT Load();
    // Frees the image; the state becomes IMAGESTATE_UNLOADED.
    void Unload();

    // Whether a decoded image is held (taken under the lock).
    bool HasImage();
    // Moves the decoded image out under the lock, so it can be drawn without holding it.
    // The state is left as it is; the caller unloads the item after drawing.
    void TakeImage(ATL::CImage& image);

    std::atomic<int> m_nState;  // an ImageState; changed only under m_lock
    CString m_strPath;
    ATL::CImage m_image;
    CRITICAL_SECTION m_lock;
};

// Orders items by path: case-insensitive, in the user's locale.
struct ImageItemPathLess
{
    BOOL operator()(const ImageItem* a, const ImageItem* b) const
    {
        return ::lstrcmpiA(a->m_strPath, b->m_strPath) < 0;
    }
};
