// CBCGPToolBarImageSet: the images of every loaded toolbar resource under one index
// space, so that a button keeps its image when it moves to another toolbar. Each
// resource's strip is loaded once; its images follow those of the strips loaded before.
#pragma once

#include "uikit/bars/BCGPToolBarImages.h"

#include <memory>
#include <vector>

class CBCGPToolBarImageSet
{
public:
    CBCGPToolBarImageSet() = default;
    CBCGPToolBarImageSet(const CBCGPToolBarImageSet&) = delete;
    CBCGPToolBarImageSet& operator=(const CBCGPToolBarImageSet&) = delete;

    // Loads bitmap uiResID as a strip of sizeImage images with the given transparent
    // colour (once per resource id) and returns the index of its first image; -1 when it
    // cannot be loaded.
    int AddStrip(UINT uiResID, CSize sizeImage, COLORREF clrTransparent);
    // Index of the first image of a strip loaded before, or -1.
    int FindStrip(UINT uiResID) const;

    int GetCount() const { return m_nCount; }
    CSize GetImageSize() const { return m_sizeImage; }
    BOOL Draw(CDC* pDC, int x, int y, int iImage, BYTE alphaSrc = 255) const;

private:
    struct Strip
    {
        UINT uiResID;
        int nFirst;
        std::unique_ptr<CBCGPToolBarImages> images;
    };
    std::vector<Strip> m_strips;
    int m_nCount = 0;
    CSize m_sizeImage = CSize(16, 15);
};
