/*
 * Keeps the strips in load order, so each strip's images occupy a consecutive index range after
 * those of earlier strips. Draw finds the strip whose range holds the global index and passes on
 * the local index.
 */
#include "uikit/bars/BCGPToolBarImageSet.h"

int CBCGPToolBarImageSet::FindStrip(UINT uiResID) const
{
    for (const Strip& strip : m_strips) {
        if (strip.uiResID == uiResID)
            return strip.nFirst;
    }
    return -1;
}

int CBCGPToolBarImageSet::AddStrip(UINT uiResID, CSize sizeImage, COLORREF clrTransparent)
{
    // Loading the same resource again returns its existing first index and does not add its images
    // twice.
    int nFirst = FindStrip(uiResID);
    if (nFirst >= 0)
        return nFirst;
    std::unique_ptr<CBCGPToolBarImages> images(new CBCGPToolBarImages);
    images->SetImageSize(sizeImage);
    images->SetTransparentColor(clrTransparent);
    if (!images->Load(uiResID))
        return -1;
    // For example, strips of 10 and 6 images start at 0 and 10, and global index 12 is image 2 of
    // the second strip.
    nFirst = m_nCount;
    m_nCount += images->GetCount();
    // Only the first strip sets the reported image size; later strips keep their own size for
    // drawing.
    if (m_strips.empty())
        m_sizeImage = sizeImage;
    m_strips.push_back(Strip{uiResID, nFirst, std::move(images)});
    return nFirst;
}

BOOL CBCGPToolBarImageSet::Draw(CDC* pDC, int x, int y, int iImage, BYTE alphaSrc) const
{
    for (const Strip& strip : m_strips) {
        int iLocal = iImage - strip.nFirst;
        if (iLocal >= 0 && iLocal < strip.images->GetCount())
            return strip.images->Draw(pDC, x, y, iLocal, alphaSrc);
    }
    return FALSE;
}
