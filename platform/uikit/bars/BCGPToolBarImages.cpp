/*
 * Holds a strip of equal-width images as one 32-bit premultiplied top-down DIB section and reaches
 * its pixels through m_pBits. Load fills it from a PNG resource through GDI+, or from a bitmap
 * resource through GetDIBits; both paths end in the same pixel layout. The old DIB is released
 * only once the new one is ready, through TakeBits or the bitmap branch of Load. Recount derives
 * the image count from the bitmap width. Draw, SmoothResize and ExtractIcon all find image i at x
 * offset i times the image width. The transparent colour only affects strips loaded from a bitmap,
 * whose pixels start fully opaque.
 */
#include "uikit/bars/BCGPToolBarImages.h"

#include "imaging/GdiplusApi.h"

#include <shlwapi.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace Gp = Gdiplus::DllExports;

// Serves GpBitmap handles too, since GDI+ disposes every image kind through GdipDisposeImage.
struct GpImageDeleter
{
    void operator()(Gdiplus::GpImage* p) const noexcept { Gp::GdipDisposeImage(p); }
};
using GpBitmapPtr = std::unique_ptr<Gdiplus::GpBitmap, GpImageDeleter>;

struct GpGraphicsDeleter
{
    void operator()(Gdiplus::GpGraphics* p) const noexcept { Gp::GdipDeleteGraphics(p); }
};
using GpGraphicsPtr = std::unique_ptr<Gdiplus::GpGraphics, GpGraphicsDeleter>;

struct ComRelease
{
    void operator()(IUnknown* p) const noexcept { p->Release(); }
};

// Copies a GDI+ bitmap's pixels as 32-bit premultiplied rows, top row first.
bool ReadPremultiplied(Gdiplus::GpBitmap* pBitmap, UINT cx, UINT cy, std::vector<DWORD>& pixels)
{
    // The vector is sized first because ImageLockModeUserInputBuf makes GDI+ write the converted
    // pixels straight into the caller's buffer described by data.
    pixels.assign(size_t(cx) * cy, 0);
    Gdiplus::GpRect rect(0, 0, INT(cx), INT(cy));
    Gdiplus::BitmapData data = {};
    data.Width = cx;
    data.Height = cy;
    // Rows are packed with no padding: 4 bytes per pixel, so a 160-pixel row takes 640 bytes.
    data.Stride = INT(cx * 4);
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = pixels.data();
    // Succeeds only when both the lock, which does the copy, and the unlock succeed.
    return Gp::GdipBitmapLockBits(pBitmap, &rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                  PixelFormat32bppPARGB, &data) == Gdiplus::Ok &&
           Gp::GdipBitmapUnlockBits(pBitmap, &data) == Gdiplus::Ok;
}

// On failure the handle is null and *ppBits is set to null as well.
HBITMAP CreateDib32(int cx, int cy, DWORD** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the DIB top-down, so row 0 is the top row, matching
    // ReadPremultiplied and the indexing in ExtractIcon.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    *ppBits = static_cast<DWORD*>(pBits);
    return hbm;
}

} // namespace

CBCGPToolBarImages::~CBCGPToolBarImages()
{
    Clear();
}

void CBCGPToolBarImages::Clear()
{
    // Clear also resets m_bFromBitmap, so callers that keep that flag must save it first, as
    // SmoothResize does.
    if (m_hbmImages)
        ::DeleteObject(m_hbmImages);
    m_hbmImages = nullptr;
    m_pBits = nullptr;
    m_sizeBitmap = CSize();
    m_nCount = 0;
    m_bFromBitmap = false;
}

void CBCGPToolBarImages::SetImageSize(SIZE sizeImage, BOOL bUpdateCount)
{
    m_sizeImage = sizeImage;
    if (bUpdateCount)
        Recount();
}

void CBCGPToolBarImages::Recount()
{
    // Any leftover width is ignored: a 170-pixel strip of 16-pixel images gives 170 / 16 = 10
    // images. A zero image width gives 0 rather than dividing by zero.
    m_nCount = (m_hbmImages && m_sizeImage.cx > 0) ? m_sizeBitmap.cx / m_sizeImage.cx : 0;
}

COLORREF CBCGPToolBarImages::SetTransparentColor(COLORREF clrTransparent)
{
    COLORREF clrOld = m_clrTransparent;
    m_clrTransparent = clrTransparent;
    // PNG strips carry their own alpha, so the colour key is applied only to strips that came from
    // a bitmap.
    if (m_bFromBitmap)
        ApplyTransparentColor();
    return clrOld;
}

void CBCGPToolBarImages::ApplyTransparentColor()
{
    if (!m_pBits || m_clrTransparent == CLR_INVALID)
        return;
    ::GdiFlush();
    // A COLORREF stores red in its low byte, while the DIB stores blue there. The key therefore
    // swaps the channels and sets alpha to 0xFF, because Load made every bitmap pixel opaque. For
    // example, RGB(255, 0, 255) becomes 0xFFFF00FF.
    DWORD key = 0xFF000000 | (DWORD(GetRValue(m_clrTransparent)) << 16) | (DWORD(GetGValue(m_clrTransparent)) << 8) |
                GetBValue(m_clrTransparent);
    // Pixels that match the key become 0, which is fully transparent in premultiplied form; other
    // pixels are left as they are.
    size_t n = size_t(m_sizeBitmap.cx) * m_sizeBitmap.cy;
    for (size_t i = 0; i < n; ++i) {
        if (m_pBits[i] == key)
            m_pBits[i] = 0;
    }
}

BOOL CBCGPToolBarImages::TakeBits(int cx, int cy, const void* pPremultipliedTopDown)
{
    DWORD* pBits = nullptr;
    // The new DIB is built and filled before Clear runs, so a failed allocation leaves the current
    // strip intact.
    HBITMAP hbm = CreateDib32(cx, cy, &pBits);
    if (!hbm)
        return FALSE;
    std::memcpy(pBits, pPremultipliedTopDown, size_t(cx) * cy * 4);
    Clear();
    m_hbmImages = hbm;
    m_pBits = pBits;
    m_sizeBitmap = CSize(cx, cy);
    Recount();
    return TRUE;
}

BOOL CBCGPToolBarImages::Load(UINT uiResID, HINSTANCE hinstRes)
{
    // A null module means the executable's own resources.
    HMODULE hModule = hinstRes ? hinstRes : ::GetModuleHandleA(nullptr);

    // A "PNG" resource takes precedence. If it exists but cannot be decoded, Load returns FALSE
    // without trying a bitmap of the same id.
    if (HRSRC hInfo = ::FindResourceA(hModule, MAKEINTRESOURCEA(uiResID), "PNG")) {
        HGLOBAL hData = ::LoadResource(hModule, hInfo);
        const BYTE* pData = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
        DWORD cbData = ::SizeofResource(hModule, hInfo);
        // An empty or unlockable resource fails here and leaves the loaded strip unchanged.
        if (!pData || !cbData)
            return FALSE;
        std::unique_ptr<IStream, ComRelease> stream(::SHCreateMemStream(pData, cbData));
        if (!stream)
            return FALSE;
        Gdiplus::GpBitmap* pRaw = nullptr;
        if (Gp::GdipCreateBitmapFromStream(stream.get(), &pRaw) != Gdiplus::Ok)
            return FALSE;
        GpBitmapPtr bitmap(pRaw);
        UINT cx = 0, cy = 0;
        Gp::GdipGetImageWidth(bitmap.get(), &cx);
        Gp::GdipGetImageHeight(bitmap.get(), &cy);
        std::vector<DWORD> pixels;
        // A zero dimension would give an empty DIB, so it is treated as a failure.
        if (!cx || !cy || !ReadPremultiplied(bitmap.get(), cx, cy, pixels))
            return FALSE;
        return TakeBits(int(cx), int(cy), pixels.data());
    }

    // LR_CREATEDIBSECTION keeps the resource in its stored format, and GetDIBits below converts it
    // to 32 bits.
    HBITMAP hbmSource = static_cast<HBITMAP>(
        ::LoadImageA(hModule, MAKEINTRESOURCEA(uiResID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hbmSource)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectA(hbmSource, sizeof bm, &bm);
    int cx = bm.bmWidth;
    // The height is made positive because the copy is always requested top-down.
    int cy = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    DWORD* pBits = nullptr;
    HBITMAP hbm = CreateDib32(cx, cy, &pBits);
    BOOL bOk = FALSE;
    if (hbm) {
        // GDI converts any depth into the 32-bit rows; the fourth byte is then set opaque.
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        HDC hDC = ::GetDC(nullptr);
        // GetDIBits returns the number of rows copied; anything short of the full height counts as
        // a failure.
        bOk = ::GetDIBits(hDC, hbmSource, 0, UINT(cy), pBits, &bmi, DIB_RGB_COLORS) == cy;
        ::ReleaseDC(nullptr, hDC);
        if (bOk) {
            for (size_t i = 0, n = size_t(cx) * cy; i < n; ++i)
                pBits[i] |= 0xFF000000;
            Clear();
            m_hbmImages = hbm;
            m_pBits = pBits;
            m_sizeBitmap = CSize(cx, cy);
            m_bFromBitmap = true;
            Recount();
            // Runs only after m_pBits and m_sizeBitmap are set, because it walks the whole pixel
            // array.
            ApplyTransparentColor();
        } else {
            ::DeleteObject(hbm);
        }
    }
    ::DeleteObject(hbmSource);
    return bOk;
}

BOOL CBCGPToolBarImages::Draw(CDC* pDC, int x, int y, int iImage, BYTE alphaSrc) const
{
    // An out-of-range index, a missing DC or no loaded bitmap draws nothing and returns FALSE.
    if (!pDC || !m_hbmImages || iImage < 0 || iImage >= m_nCount)
        return FALSE;
    HDC hMem = ::CreateCompatibleDC(pDC->GetSafeHdc());
    if (!hMem)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(hMem, m_hbmImages);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alphaSrc, AC_SRC_ALPHA};
    // The height is clamped to the bitmap so a strip shorter than the image size is not read past
    // its bottom.
    int cy = m_sizeImage.cy < m_sizeBitmap.cy ? m_sizeImage.cy : m_sizeBitmap.cy;
    // The source x is the image's offset in the strip; image 3 of 16-pixel images starts at x =
    // 48. AC_SRC_ALPHA blends by per-pixel alpha, which must be premultiplied, and alphaSrc scales
    // the whole image on top of that.
    BOOL bOk = ::AlphaBlend(pDC->GetSafeHdc(), x, y, m_sizeImage.cx, cy, hMem, iImage * m_sizeImage.cx, 0,
                            m_sizeImage.cx, cy, blend);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    return bOk;
}

BOOL CBCGPToolBarImages::SmoothResize(double dblScale)
{
    if (!m_hbmImages || dblScale <= 0.0)
        return FALSE;
    if (dblScale == 1.0)
        return TRUE;
    // The new size is rounded: 16 x 15 at a scale of 1.5 gives 24 x 23 (22.5 rounds away from
    // zero).
    CSize sizeNew(int(std::lround(m_sizeImage.cx * dblScale)), int(std::lround(m_sizeImage.cy * dblScale)));
    if (sizeNew.cx <= 0 || sizeNew.cy <= 0 || m_nCount <= 0)
        return FALSE;
    ::GdiFlush();

    Gdiplus::GpBitmap* pRaw = nullptr;
    // This bitmap wraps m_pBits without copying, so the DIB must stay alive until source is
    // released. GdiFlush above makes pending GDI writes reach those bits first.
    if (Gp::GdipCreateBitmapFromScan0(m_sizeBitmap.cx, m_sizeBitmap.cy, m_sizeBitmap.cx * 4, PixelFormat32bppPARGB,
                                      reinterpret_cast<BYTE*>(m_pBits), &pRaw) != Gdiplus::Ok)
        return FALSE;
    GpBitmapPtr source(pRaw);
    // The target keeps the strip layout, so 10 images of 24 pixels need a 240-pixel-wide bitmap.
    int cxNew = sizeNew.cx * m_nCount;
    if (Gp::GdipCreateBitmapFromScan0(cxNew, sizeNew.cy, 0, PixelFormat32bppPARGB, nullptr, &pRaw) != Gdiplus::Ok)
        return FALSE;
    GpBitmapPtr target(pRaw);
    Gdiplus::GpGraphics* pRawGraphics = nullptr;
    if (Gp::GdipGetImageGraphicsContext(target.get(), &pRawGraphics) != Gdiplus::Ok)
        return FALSE;
    {
        GpGraphicsPtr graphics(pRawGraphics);
        Gp::GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
        Gp::GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHighQuality);
        // SourceCopy writes each resampled pixel, including its alpha, into the empty target
        // instead of blending over it.
        Gp::GdipSetCompositingMode(graphics.get(), Gdiplus::CompositingModeSourceCopy);
        Gdiplus::GpImageAttributes* pAttributes = nullptr;
        Gp::GdipCreateImageAttributes(&pAttributes);
        // Mirrored edges keep neighbouring images from bleeding into each other.
        if (pAttributes)
            Gp::GdipSetImageAttributesWrapMode(pAttributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
        for (int i = 0; i < m_nCount; ++i) {
            // Each image is scaled separately from its own cell into its new cell, so the filter
            // never mixes pixels of two images.
            Gp::GdipDrawImageRectRectI(graphics.get(), source.get(), i * sizeNew.cx, 0, sizeNew.cx, sizeNew.cy,
                                       i * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy, Gdiplus::UnitPixel,
                                       pAttributes, nullptr, nullptr);
        }
        if (pAttributes)
            Gp::GdipDisposeImageAttributes(pAttributes);
    }
    std::vector<DWORD> pixels;
    if (!ReadPremultiplied(target.get(), UINT(cxNew), UINT(sizeNew.cy), pixels))
        return FALSE;
    // TakeBits calls Clear, which resets m_bFromBitmap, so the flag is saved here and restored
    // afterwards.
    bool bFromBitmap = m_bFromBitmap;
    // The wrapper over the old bits is dropped before TakeBits deletes the DIB that owns them.
    source.reset();
    if (!TakeBits(cxNew, sizeNew.cy, pixels.data()))
        return FALSE;
    // The image size is updated only after the new bits are in place, and Recount then recounts
    // with it, giving the same image count as before.
    m_bFromBitmap = bFromBitmap;
    m_sizeImage = sizeNew;
    Recount();
    return TRUE;
}

HICON CBCGPToolBarImages::ExtractIcon(int nIndex) const
{
    if (!m_hbmImages || nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    ::GdiFlush();
    int cx = m_sizeImage.cx;
    // The same clamped height as Draw, so the icon matches what Draw shows.
    int cy = m_sizeImage.cy < m_sizeBitmap.cy ? m_sizeImage.cy : m_sizeBitmap.cy;
    DWORD* pBits = nullptr;
    HBITMAP hbmColor = CreateDib32(cx, cy, &pBits);
    if (!hbmColor)
        return nullptr;
    // Icons take straight alpha.
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            DWORD p = m_pBits[size_t(y) * m_sizeBitmap.cx + size_t(nIndex) * cx + x];
            // The DIB holds premultiplied pixels, and each channel is divided by alpha to restore
            // the straight colour. For example, alpha 128 with a stored red of 64 gives 64 * 255 /
            // 128 = 127.
            DWORD a = p >> 24;
            if (a == 0) {
                pBits[y * cx + x] = 0;
                continue;
            }
            // A channel can never exceed its alpha in premultiplied data, so each result stays
            // within 0 to 255.
            DWORD r = ((p >> 16) & 0xFF) * 255 / a, g = ((p >> 8) & 0xFF) * 255 / a, b = (p & 0xFF) * 255 / a;
            pBits[y * cx + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Rows of a monochrome bitmap are padded to 16-bit words: a 20-pixel row takes (20 + 15) / 16
    // * 2 = 4 bytes. The mask is all zero, so the colour bitmap's alpha alone decides what shows.
    std::vector<BYTE> mask(size_t((cx + 15) / 16) * 2 * size_t(cy), 0);
    HBITMAP hbmMask = ::CreateBitmap(cx, cy, 1, 1, mask.data());
    ICONINFO ii = {};
    ii.fIcon = TRUE;
    ii.hbmColor = hbmColor;
    ii.hbmMask = hbmMask;
    // CreateIconIndirect copies both bitmaps, which is why they are deleted right after the icon
    // is made.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
    return hIcon;
}
