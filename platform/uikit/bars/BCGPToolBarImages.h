// CBCGPToolBarImages: a strip of equally sized images side by side, loaded from a PNG
// resource (with alpha) or a bitmap resource (with an optional transparent colour), kept
// as one 32-bit premultiplied bitmap and drawn alpha-blended.
#pragma once

#include "framework/Framework.h"

class CBCGPToolBarImages : public CObject
{
public:
    CBCGPToolBarImages() = default;
    ~CBCGPToolBarImages() override;
    CBCGPToolBarImages(const CBCGPToolBarImages&) = delete;
    CBCGPToolBarImages& operator=(const CBCGPToolBarImages&) = delete;

    // The size of one image; bUpdateCount recounts the images of a loaded strip.
    void SetImageSize(SIZE sizeImage, BOOL bUpdateCount = FALSE);
    CSize GetImageSize() const { return m_sizeImage; }
    int GetCount() const { return m_nCount; }
    BOOL IsValid() const { return m_hbmImages != nullptr; }

    // Pixels of this colour become transparent in bitmaps (-1: none). Applies to a loaded
    // bitmap at once.
    COLORREF SetTransparentColor(COLORREF clrTransparent);

    // Loads the strip from resource uiResID of the module (this program when null): a
    // resource of type "PNG" first, else a bitmap. Replaces what was loaded.
    BOOL Load(UINT uiResID, HINSTANCE hinstRes = nullptr);
    void Clear();

    // Draws image iImage with its top-left corner at x, y, blended by its own alpha and
    // alphaSrc.
    BOOL Draw(CDC* pDC, int x, int y, int iImage, BYTE alphaSrc = 255) const;

    // Resamples every image by dblScale (1.0 changes nothing) with a smooth filter.
    BOOL SmoothResize(double dblScale);

    // A new icon of image nIndex, owned by the caller; nullptr when there is none.
    HICON ExtractIcon(int nIndex) const;

private:
    BOOL TakeBits(int cx, int cy, const void* pPremultipliedTopDown);
    void ApplyTransparentColor();
    void Recount();

    HBITMAP m_hbmImages = nullptr;  // 32-bit premultiplied top-down DIB section
    DWORD* m_pBits = nullptr;
    CSize m_sizeBitmap;
    CSize m_sizeImage = CSize(16, 16);
    int m_nCount = 0;
    COLORREF m_clrTransparent = CLR_INVALID;
    bool m_bFromBitmap = false;
};
