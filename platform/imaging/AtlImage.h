// ATL::CImage: a device-independent bitmap decoded and drawn through GDI+ and GDI.
#pragma once

#include <windows.h>

#include "framework/String.h"
#include "imaging/SimpleArray.h"

namespace ATL {

class CImage
{
public:
    // Values for GetImporterFilterString's dwExclude.
    enum : DWORD
    {
        excludeGIF = 0x01,
        excludeBMP = 0x02,
        excludeEMF = 0x04,
        excludeWMF = 0x08,
        excludeJPEG = 0x10,
        excludePNG = 0x20,
        excludeTIFF = 0x40,
        excludeIcon = 0x80,
        excludeOther = 0x80000000,
        excludeDefaultLoad = 0,
        excludeDefaultSave = excludeIcon | excludeEMF | excludeWMF,
        excludeValid = 0x800000ff
    };
    enum DIBOrientation { DIBOR_DEFAULT, DIBOR_TOPDOWN, DIBOR_BOTTOMUP };
    static const DWORD createAlphaChannel = 0x01;

    CImage() noexcept;
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
    // Moving hands the bitmap and its flags over; the source is left empty.
    CImage(CImage&& other) noexcept;
    CImage& operator=(CImage&& other) noexcept;

    // Starts GDI+ once for the process; call before any thread decodes.
    static bool StartGdiplus();

    // "Description|*.ext;*.ext|" entries: first one covering every format GDI+ decodes
    // (named pszAllFilesDescription), then one per format, each part ended by chSeparator.
    static HRESULT GetImporterFilterString(CString& strImporters, CSimpleArray<GUID>& aguidFileTypes,
                                           LPCSTR pszAllFilesDescription = nullptr,
                                           DWORD dwExclude = excludeDefaultLoad, char chSeparator = '|');

    // Decodes any format GDI+ reads into a bottom-up DIB section: 32 bpp premultiplied, with the
    // alpha flag, for images with alpha (and metafiles, drawn onto a transparent image), else
    // 24 bpp. JPEG files (known by their content) are decoded by libjpeg-turbo, CMYK ones converted.
    // A frame of more than 2^28 pixels, or a file far too short for its frame, fails like a corrupt
    // file (E_FAIL). The file is released before it returns. Safe on different images from several threads.
    HRESULT Load(LPCSTR pszFileName) noexcept;
    BOOL Create(int nWidth, int nHeight, int nBPP, DWORD dwFlags = 0) noexcept;
    void Attach(HBITMAP hBitmap, DIBOrientation eOrientation = DIBOR_DEFAULT) noexcept;
    HBITMAP Detach() noexcept;
    void Destroy() noexcept;

    bool IsNull() const noexcept { return m_hBitmap == nullptr; }
    operator HBITMAP() const noexcept { return m_hBitmap; }
    int GetWidth() const noexcept { return m_nWidth; }
    int GetHeight() const noexcept { return m_nHeight; }
    int GetBPP() const noexcept { return m_nBPP; }
    int GetPitch() const noexcept { return m_nPitch; }
    void* GetBits() noexcept;
    const void* GetBits() const noexcept;
    bool IsDIBSection() const noexcept { return m_bIsDIBSection; }

    // For images of 8 bits per pixel or fewer a colour-table index, otherwise an RGB value; -1: none.
    LONG GetTransparentColor() const noexcept { return m_iTransparentColor; }
    LONG SetTransparentColor(LONG iTransparentColor) noexcept;
    void SetHasAlphaChannel(bool bHasAlpha) noexcept { m_bHasAlphaChannel = bHasAlpha; }
    bool HasAlphaChannel() const noexcept { return m_bHasAlphaChannel; }

    // Memory DC with the bitmap selected; nests, released by ReleaseDC. Each image has its own,
    // so different images can be drawn from different threads at once (one image, one thread).
    HDC GetDC() const noexcept;
    void ReleaseDC() const noexcept;

    // General drawing: a transparent copy when a transparent colour is set, otherwise
    // alpha blending when the image has an alpha channel, otherwise a plain copy.
    BOOL Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
              int xSrc, int ySrc, int nSrcWidth, int nSrcHeight) const noexcept;
    BOOL Draw(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc) const noexcept;
    BOOL Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight) const noexcept;
    BOOL Draw(HDC hDestDC, const RECT& rectDest) const noexcept;
    BOOL Draw(HDC hDestDC, int xDest, int yDest) const noexcept;
    BOOL Draw(HDC hDestDC, const POINT& pointDest) const noexcept;

    BOOL StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                    DWORD dwROP = SRCCOPY) const noexcept;
    BOOL StretchBlt(HDC hDestDC, const RECT& rectDest, DWORD dwROP = SRCCOPY) const noexcept;
    BOOL StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                    int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwROP = SRCCOPY) const noexcept;
    BOOL BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP = SRCCOPY) const noexcept;
    BOOL BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                int xSrc, int ySrc, DWORD dwROP = SRCCOPY) const noexcept;

private:
    // Takes over a bottom-up DIB section made by Load.
    template <class Dib>
    void AdoptDib(Dib& dib, int nBPP, bool bAlpha) noexcept;
    void UpdateBitmapInfo(DIBOrientation eOrientation) noexcept;
    void TakeOver(CImage& other) noexcept;
    void ResetMembers() noexcept;
    COLORREF GetTransparentRGB(HDC hImageDC) const noexcept;

    HBITMAP m_hBitmap = nullptr;
    void* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nPitch = 0;
    int m_nBPP = 0;
    bool m_bIsDIBSection = false;
    bool m_bHasAlphaChannel = false;
    LONG m_iTransparentColor = -1;
    mutable HDC m_hDC = nullptr;
    mutable int m_nDCRefCount = 0;
    mutable HBITMAP m_hOldBitmap = nullptr;
};

} // namespace ATL
