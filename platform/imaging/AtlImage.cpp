#include "imaging/AtlImage.h"

#include "imaging/GdiplusApi.h"
#include "imaging/ImageHeader.h"
#include "imaging/JpegDecoder.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace ATL {

namespace {

namespace Gp = Gdiplus::DllExports;

struct GpImageDeleter
{
    void operator()(Gdiplus::GpImage* pImage) const noexcept { Gp::GdipDisposeImage(pImage); }
};
using GpImagePtr = std::unique_ptr<Gdiplus::GpImage, GpImageDeleter>;

struct GpGraphicsDeleter
{
    void operator()(Gdiplus::GpGraphics* pGraphics) const noexcept { Gp::GdipDeleteGraphics(pGraphics); }
};
using GpGraphicsPtr = std::unique_ptr<Gdiplus::GpGraphics, GpGraphicsDeleter>;

struct GdiObjectDeleter
{
    void operator()(HBITMAP hBitmap) const noexcept { ::DeleteObject(hBitmap); }
};
using BitmapPtr = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

struct HandleCloser
{
    void operator()(HANDLE hHandle) const noexcept { ::CloseHandle(hHandle); }
};
using HandlePtr = std::unique_ptr<void, HandleCloser>;

// Holds the image's memory DC for one drawing.
class ImageDCScope
{
public:
    explicit ImageDCScope(const CImage& image) noexcept : m_image(image), m_hDC(image.GetDC()) {}
    ~ImageDCScope()
    {
        if (m_hDC)
            m_image.ReleaseDC();
    }
    ImageDCScope(const ImageDCScope&) = delete;
    ImageDCScope& operator=(const ImageDCScope&) = delete;
    HDC Get() const noexcept { return m_hDC; }

private:
    const CImage& m_image;
    HDC m_hDC;
};

HRESULT HResultFromLastError(DWORD dwFallback) noexcept
{
    const DWORD dwError = ::GetLastError();
    return HRESULT_FROM_WIN32(dwError != ERROR_SUCCESS ? dwError : dwFallback);
}

// Code page 936 text (the ANSI code page) to UTF-16; refuses byte sequences that are not valid text.
HRESULT WidenPath(LPCSTR pszPath, std::wstring& strWide)
{
    const int nChars = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pszPath, -1, nullptr, 0);
    if (nChars <= 0)
        return HResultFromLastError(ERROR_NO_UNICODE_TRANSLATION);
    strWide.resize(size_t(nChars));
    if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pszPath, -1, &strWide[0], nChars) != nChars)
        return HResultFromLastError(ERROR_NO_UNICODE_TRANSLATION);
    strWide.resize(size_t(nChars - 1));
    return S_OK;
}

std::string NarrowText(const WCHAR* pszWide)
{
    std::string strNarrow;
    if (!pszWide || !*pszWide)
        return strNarrow;
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, pszWide, -1, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 1)
        return strNarrow;
    strNarrow.resize(size_t(nBytes));
    ::WideCharToMultiByte(CP_ACP, 0, pszWide, -1, &strNarrow[0], nBytes, nullptr, nullptr);
    strNarrow.resize(size_t(nBytes - 1));
    return strNarrow;
}

// GDI+ says GenericError both for a file it cannot open and for content it cannot decode:
// opening the file ourselves tells the two apart.
HRESULT ExplainDecodeFailure(const std::wstring& strPath) noexcept
{
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return HResultFromLastError(ERROR_OPEN_FAILED);
    ::CloseHandle(hFile);
    return E_FAIL;
}

bool PaletteHasAlpha(Gdiplus::GpImage* pBitmap)
{
    INT cbPalette = 0;
    if (Gp::GdipGetImagePaletteSize(pBitmap, &cbPalette) != Gdiplus::Ok || cbPalette < INT(sizeof(Gdiplus::ColorPalette)))
        return false;
    std::vector<BYTE> buffer(static_cast<size_t>(cbPalette));
    auto* pPalette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    if (Gp::GdipGetImagePalette(pBitmap, pPalette, cbPalette) != Gdiplus::Ok)
        return false;
    if (pPalette->Flags & Gdiplus::PaletteFlagsHasAlpha)
        return true;
    for (UINT i = 0; i < pPalette->Count; ++i)
        if ((pPalette->Entries[i] >> 24) != 0xFF)
            return true;
    return false;
}

int DibPitch(int nWidth, int nBPP) noexcept
{
    return int(((int64_t(nWidth) * nBPP + 31) / 32) * 4);
}

// A bottom-up DIB section: the usual layout, and the one GetObject reports faithfully under Wine.
struct DibSection
{
    BitmapPtr hBitmap;
    BYTE* pTopRow = nullptr; // the last row in memory
    int nWidth = 0;
    int nHeight = 0;
    int nPitch = 0; // bytes from one row to the next in memory
};

HRESULT CreateBottomUpDib(int nWidth, int nHeight, int nBPP, DibSection& dib) noexcept
{
    const int nPitch = DibPitch(nWidth, nBPP);
    if (int64_t(nPitch) * nHeight > INT32_MAX)
        return E_OUTOFMEMORY;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(nBPP);
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    dib.hBitmap.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0));
    if (!dib.hBitmap || !pBits)
        return E_OUTOFMEMORY;
    dib.pTopRow = static_cast<BYTE*>(pBits) + ptrdiff_t(nHeight - 1) * nPitch;
    dib.nWidth = nWidth;
    dib.nHeight = nHeight;
    dib.nPitch = nPitch;
    return S_OK;
}

// GDI+ converts the pixels straight into the DIB section, the only copy made; the negative
// stride turns its top-down rows into the bottom-up layout.
HRESULT CopyPixels(Gdiplus::GpBitmap* pSource, Gdiplus::PixelFormat format, const DibSection& dib) noexcept
{
    Gdiplus::GpRect rect(0, 0, dib.nWidth, dib.nHeight);
    Gdiplus::BitmapData data = {};
    data.Width = UINT(dib.nWidth);
    data.Height = UINT(dib.nHeight);
    data.Stride = -dib.nPitch;
    data.PixelFormat = format;
    data.Scan0 = dib.pTopRow;
    if (Gp::GdipBitmapLockBits(pSource, &rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, format,
                               &data) != Gdiplus::Ok)
        return E_FAIL;
    Gp::GdipBitmapUnlockBits(pSource, &data);
    return S_OK;
}

// libjpeg-turbo decodes straight into a 24-bpp DIB section. S_FALSE: a JPEG left to GDI+.
HRESULT LoadJpeg(HANDLE hFile, DibSection& dib) noexcept
{
    CJpegDecoder decoder(hFile);
    HRESULT hr = decoder.ReadHeader();
    const int nWidth = decoder.GetWidth(), nHeight = decoder.GetHeight();
    const bool bAllowed = IsImageSizeAllowed(uint64_t(nWidth), uint64_t(nHeight));
    // GDI+ gets a JPEG it may decode only if its frame header, when read, passed the size check.
    if (hr == S_FALSE)
        return nWidth > 0 && nHeight > 0 && !bAllowed ? E_FAIL : S_FALSE;
    if (FAILED(hr))
        return hr;
    if (!bAllowed)
        return E_FAIL;
    hr = CreateBottomUpDib(nWidth, nHeight, 24, dib);
    if (FAILED(hr))
        return hr;
    return decoder.Decode(dib.pTopRow, -ptrdiff_t(dib.nPitch));
}

// Draws a metafile onto the (transparent) 32-bpp DIB section through a GDI+ bitmap over its bits.
HRESULT RenderMetafile(Gdiplus::GpImage* pMetafile, const DibSection& dib) noexcept
{
    Gdiplus::GpBitmap* pRawTarget = nullptr;
    if (Gp::GdipCreateBitmapFromScan0(dib.nWidth, dib.nHeight, -dib.nPitch, PixelFormat32bppPARGB, dib.pTopRow,
                                      &pRawTarget) != Gdiplus::Ok)
        return E_FAIL;
    GpImagePtr pTarget(pRawTarget);
    Gdiplus::GpGraphics* pRawGraphics = nullptr;
    if (Gp::GdipGetImageGraphicsContext(pRawTarget, &pRawGraphics) != Gdiplus::Ok)
        return E_FAIL;
    GpGraphicsPtr pGraphics(pRawGraphics);
    if (Gp::GdipDrawImageRectI(pRawGraphics, pMetafile, 0, 0, dib.nWidth, dib.nHeight) != Gdiplus::Ok)
        return E_FAIL;
    return S_OK;
}

DWORD ExcludeFlagOf(const GUID& guidFormat) noexcept
{
    if (guidFormat == Gdiplus::ImageFormatGIF)
        return CImage::excludeGIF;
    if (guidFormat == Gdiplus::ImageFormatBMP)
        return CImage::excludeBMP;
    if (guidFormat == Gdiplus::ImageFormatEMF)
        return CImage::excludeEMF;
    if (guidFormat == Gdiplus::ImageFormatWMF)
        return CImage::excludeWMF;
    if (guidFormat == Gdiplus::ImageFormatJPEG)
        return CImage::excludeJPEG;
    if (guidFormat == Gdiplus::ImageFormatPNG)
        return CImage::excludePNG;
    if (guidFormat == Gdiplus::ImageFormatTIFF)
        return CImage::excludeTIFF;
    if (guidFormat == Gdiplus::ImageFormatIcon)
        return CImage::excludeIcon;
    return CImage::excludeOther;
}

// --- Area-averaging shrink
//
// What HALFTONE asks of a shrink: every destination pixel the mean colour of the source area it
// covers, source pixels on its border weighted by the part they share with it. Wine's HALFTONE
// picks pixels when it shrinks, and takes 15 to 50 ms for a 4K frame.

// Weights of the source pixels that each destination pixel covers along one axis; a destination
// pixel's weights add up to exactly 1 << nBits.
struct AxisTaps
{
    std::vector<int> first;    // per destination pixel: its first source pixel
    std::vector<int> count;    // per destination pixel: how many source pixels it covers
    std::vector<int> start;    // per destination pixel: index of its first weight
    std::vector<int> weights;
};

void ComputeTaps(int nSrc, int nDest, int nBits, AxisTaps& taps)
{
    taps.first.resize(size_t(nDest));
    taps.count.resize(size_t(nDest));
    taps.start.resize(size_t(nDest));
    taps.weights.clear();
    // Source pixel i spans [i*nDest, (i+1)*nDest), destination pixel d spans [d*nSrc, (d+1)*nSrc).
    for (int d = 0; d < nDest; ++d) {
        const int64_t lo = int64_t(d) * nSrc, hi = lo + nSrc;
        const int i0 = int(lo / nDest), i1 = int((hi - 1) / nDest);
        taps.first[size_t(d)] = i0;
        taps.count[size_t(d)] = i1 - i0 + 1;
        taps.start[size_t(d)] = int(taps.weights.size());
        // Rounding the running sum keeps the total exact.
        int64_t covered = 0, previous = 0;
        for (int i = i0; i <= i1; ++i) {
            covered += std::min(hi, int64_t(i + 1) * nDest) - std::max(lo, int64_t(i) * nDest);
            const int64_t rounded = ((covered << nBits) + nSrc / 2) / nSrc;
            taps.weights.push_back(int(rounded - previous));
            previous = rounded;
        }
    }
}

const int kRowWeightBits = 14;    // row weights: 16-bit multipliers of 8-bit samples
const int kRowShift = 7;          // rows blend into samples times 128, which fit 16 bits signed
const int kColumnWeightBits = 15; // column weights: 16-bit multipliers of those samples
const int kColumnShift = kRowShift + kColumnWeightBits - 16; // products keep their upper 16 bits

// out[x] = 128 x the weighted sum of rows[t][x], for nBytes samples.
void BlendRows(const BYTE* const* rows, const int* weights, int nTaps, int nBytes, int16_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi32(1 << (kRowWeightBits - kRowShift - 1));
    int x = 0;
    for (; x + 16 <= nBytes; x += 16) {
        __m128i sum0 = zero, sum1 = zero, sum2 = zero, sum3 = zero;
        // Two rows at a time: interleaved samples times a pair of weights (pmaddwd).
        for (int t = 0; t < nTaps; t += 2) {
            const bool bPair = t + 1 < nTaps;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t] + x));
            const __m128i b = bPair ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t + 1] + x)) : zero;
            const __m128i w = _mm_set1_epi32(weights[t] | (bPair ? weights[t + 1] << 16 : 0));
            const __m128i lo = _mm_unpacklo_epi8(a, b), hi = _mm_unpackhi_epi8(a, b);
            sum0 = _mm_add_epi32(sum0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w));
            sum1 = _mm_add_epi32(sum1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w));
            sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w));
            sum3 = _mm_add_epi32(sum3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w));
        }
        const int shift = kRowWeightBits - kRowShift;
        sum0 = _mm_srai_epi32(_mm_add_epi32(sum0, round), shift);
        sum1 = _mm_srai_epi32(_mm_add_epi32(sum1, round), shift);
        sum2 = _mm_srai_epi32(_mm_add_epi32(sum2, round), shift);
        sum3 = _mm_srai_epi32(_mm_add_epi32(sum3, round), shift);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packs_epi32(sum0, sum1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 8), _mm_packs_epi32(sum2, sum3));
    }
    for (; x < nBytes; ++x) {
        int sum = 0;
        for (int t = 0; t < nTaps; ++t)
            sum += weights[t] * rows[t][x];
        out[x] = int16_t((sum + (1 << (kRowWeightBits - kRowShift - 1))) >> (kRowWeightBits - kRowShift));
    }
}

// The columns' weights laid out for BlendColumns: up to four source pixels per destination pixel,
// each weight repeated for every channel of its pixel.
struct ColumnPlan
{
    int nChannels = 3;
    bool bVector = false; // every destination pixel covers at most four source pixels
    struct Lanes
    {
        alignas(16) uint16_t weight[16];
    };
    std::vector<int> offset;   // per destination pixel: its first sample in the blended row
    std::vector<Lanes> lanes; // per destination pixel, in the vector form
};

void PlanColumns(const AxisTaps& taps, int nChannels, int dxFirst, int nCount, ColumnPlan& plan)
{
    plan.nChannels = nChannels;
    plan.bVector = true;
    for (int i = 0; i < nCount; ++i)
        plan.bVector = plan.bVector && taps.count[size_t(dxFirst + i)] <= 4;
    plan.offset.resize(size_t(nCount));
    plan.lanes.clear();
    for (int i = 0; i < nCount; ++i) {
        const size_t d = size_t(dxFirst + i);
        plan.offset[size_t(i)] = taps.first[d] * nChannels;
        if (!plan.bVector)
            continue;
        ColumnPlan::Lanes lanes = {};
        for (int t = 0; t < taps.count[d]; ++t)
            for (int c = 0; c < nChannels; ++c)
                lanes.weight[t * nChannels + c] = uint16_t(taps.weights[size_t(taps.start[d] + t)]);
        plan.lanes.push_back(lanes);
    }
}

// One destination row of 32-bit BGRX pixels from a blended row; the row needs 16 samples of
// slack after its end. Each product keeps its upper 16 bits, as pmulhuw does.
void BlendColumns(const int16_t* row, const AxisTaps& taps, const ColumnPlan& plan, int dxFirst, int nCount,
                  DWORD* out)
{
    const int nChannels = plan.nChannels;
    const int16_t kRound = 1 << (kColumnShift - 1);
    if (plan.bVector) {
        const __m128i round = _mm_set1_epi16(kRound);
        for (int i = 0; i < nCount; ++i) {
            const int16_t* p = row + plan.offset[size_t(i)];
            const uint16_t* w = plan.lanes[size_t(i)].weight;
            const __m128i v0 = _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                               _mm_load_si128(reinterpret_cast<const __m128i*>(w)));
            const __m128i v1 = _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)),
                                               _mm_load_si128(reinterpret_cast<const __m128i*>(w + 8)));
            __m128i sum;
            if (nChannels == 3) {
                // Pixels at lanes 0, 3, 6 (running into v1) and 9.
                sum = _mm_add_epi16(_mm_add_epi16(v0, _mm_srli_si128(v0, 6)),
                                    _mm_add_epi16(_mm_add_epi16(_mm_srli_si128(v0, 12), _mm_slli_si128(v1, 4)),
                                                  _mm_srli_si128(v1, 2)));
            } else {
                sum = _mm_add_epi16(_mm_add_epi16(v0, _mm_srli_si128(v0, 8)),
                                    _mm_add_epi16(v1, _mm_srli_si128(v1, 8)));
            }
            sum = _mm_srli_epi16(_mm_add_epi16(sum, round), kColumnShift);
            out[i] = DWORD(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum))) & 0x00FFFFFF;
        }
        return;
    }
    for (int i = 0; i < nCount; ++i) {
        const size_t d = size_t(dxFirst + i);
        const int16_t* p = row + plan.offset[size_t(i)];
        const int* w = taps.weights.data() + taps.start[d];
        uint32_t sum[3] = {uint32_t(kRound), uint32_t(kRound), uint32_t(kRound)};
        for (int t = 0; t < taps.count[d]; ++t, p += nChannels)
            for (int c = 0; c < 3; ++c)
                sum[c] += (uint32_t(uint16_t(p[c])) * uint32_t(w[t])) >> 16;
        out[i] = (sum[0] >> kColumnShift) | (sum[1] >> kColumnShift) << 8 | (sum[2] >> kColumnShift) << 16;
    }
}

// Whether a plain copy from this image to the DC is a shrink that ShrinkByAreaAverage draws as
// HALFTONE would: device units equal logical ones, left to right, and no axis grows.
bool IsAreaAverageShrink(HDC hDestDC, int nBPP, const void* pBits, int nImageWidth, int nImageHeight, int nDestWidth,
                         int nDestHeight, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight) noexcept
{
    if (!pBits || (nBPP != 24 && nBPP != 32))
        return false;
    if (nDestWidth <= 0 || nDestHeight <= 0 || nDestWidth > nSrcWidth || nDestHeight > nSrcHeight
        || (nDestWidth == nSrcWidth && nDestHeight == nSrcHeight))
        return false;
    if (xSrc < 0 || ySrc < 0 || nSrcWidth > nImageWidth - xSrc || nSrcHeight > nImageHeight - ySrc)
        return false;
    return ::GetStretchBltMode(hDestDC) == HALFTONE && ::GetMapMode(hDestDC) == MM_TEXT
           && ::GetGraphicsMode(hDestDC) == GM_COMPATIBLE && (::GetLayout(hDestDC) & LAYOUT_RTL) == 0;
}

// Draws the source rectangle of a 24 or 32 bpp image shrunk by area averaging, only the part
// inside the DC's clip box. pTopRow is the image's top row, nPitch the step to the next row.
BOOL ShrinkByAreaAverage(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, const BYTE* pTopRow,
                         int nPitch, int nBPP, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight) noexcept
{
    try {
        // The bits are read directly: drawing still queued on the image must land first.
        ::GdiFlush();
        int dxFirst = 0, dxEnd = nDestWidth, dyFirst = 0, dyEnd = nDestHeight;
        RECT clip;
        const int nClip = ::GetClipBox(hDestDC, &clip);
        if (nClip == NULLREGION)
            return TRUE;
        if (nClip != ERROR) {
            dxFirst = std::max(dxFirst, int(clip.left) - xDest);
            dxEnd = std::min(dxEnd, int(clip.right) - xDest);
            dyFirst = std::max(dyFirst, int(clip.top) - yDest);
            dyEnd = std::min(dyEnd, int(clip.bottom) - yDest);
            if (dxFirst >= dxEnd || dyFirst >= dyEnd)
                return TRUE;
        }
        const int nCols = dxEnd - dxFirst, nRows = dyEnd - dyFirst;

        AxisTaps columns, rows;
        ComputeTaps(nSrcWidth, nDestWidth, kColumnWeightBits, columns);
        ComputeTaps(nSrcHeight, nDestHeight, kRowWeightBits, rows);
        const int nChannels = nBPP / 8;
        // Only the source columns that the visible destination columns read.
        const int sxFirst = columns.first[size_t(dxFirst)];
        const int sxEnd = columns.first[size_t(dxEnd - 1)] + columns.count[size_t(dxEnd - 1)];
        for (int& first : columns.first)
            first -= sxFirst;
        const int nBytes = (sxEnd - sxFirst) * nChannels;
        ColumnPlan plan;
        PlanColumns(columns, nChannels, dxFirst, nCols, plan);

        thread_local std::vector<int16_t> s_blended;
        thread_local std::vector<DWORD> s_pixels;
        s_blended.resize(size_t(nBytes) + 16);
        s_pixels.resize(size_t(nCols) * size_t(nRows));
        std::vector<const BYTE*> rowPointers;
        for (int dy = dyFirst; dy < dyEnd; ++dy) {
            const size_t d = size_t(dy);
            rowPointers.clear();
            for (int t = 0; t < rows.count[d]; ++t)
                rowPointers.push_back(pTopRow + ptrdiff_t(ySrc + rows.first[d] + t) * nPitch
                                      + ptrdiff_t(xSrc + sxFirst) * nChannels);
            BlendRows(rowPointers.data(), rows.weights.data() + rows.start[d], rows.count[d], nBytes,
                      s_blended.data());
            BlendColumns(s_blended.data(), columns, plan, dxFirst, nCols,
                         s_pixels.data() + size_t(dy - dyFirst) * size_t(nCols));
        }

        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = nCols;
        info.bmiHeader.biHeight = -nRows;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        return ::SetDIBitsToDevice(hDestDC, xDest + dxFirst, yDest + dyFirst, DWORD(nCols), DWORD(nRows), 0, 0, 0,
                                   UINT(nRows), s_pixels.data(), &info, DIB_RGB_COLORS) != 0;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

} // namespace

CImage::CImage() noexcept = default;

CImage::~CImage()
{
    Destroy();
}

CImage::CImage(CImage&& other) noexcept
{
    TakeOver(other);
}

CImage& CImage::operator=(CImage&& other) noexcept
{
    if (this != &other) {
        Destroy();
        TakeOver(other);
    }
    return *this;
}

void CImage::TakeOver(CImage& other) noexcept
{
    m_hBitmap = other.m_hBitmap;
    m_pBits = other.m_pBits;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nPitch = other.m_nPitch;
    m_nBPP = other.m_nBPP;
    m_bIsDIBSection = other.m_bIsDIBSection;
    m_bHasAlphaChannel = other.m_bHasAlphaChannel;
    m_iTransparentColor = other.m_iTransparentColor;
    m_hDC = other.m_hDC;
    m_nDCRefCount = other.m_nDCRefCount;
    m_hOldBitmap = other.m_hOldBitmap;
    other.ResetMembers();
}

void CImage::ResetMembers() noexcept
{
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nPitch = 0;
    m_nBPP = 0;
    m_bIsDIBSection = false;
    m_bHasAlphaChannel = false;
    m_iTransparentColor = -1;
    m_hDC = nullptr;
    m_nDCRefCount = 0;
    m_hOldBitmap = nullptr;
}

bool CImage::StartGdiplus()
{
    // GDI+ stays up until the process ends: images may be decoded until the last moment, and
    // shutting it down from a static destructor races with threads that are still running.
    static const bool s_bStarted = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return s_bStarted;
}

HRESULT CImage::GetImporterFilterString(CString& strImporters, CSimpleArray<GUID>& aguidFileTypes,
                                        LPCSTR pszAllFilesDescription, DWORD dwExclude, char chSeparator)
{
    strImporters.Empty();
    aguidFileTypes.RemoveAll();
    if (!StartGdiplus())
        return E_FAIL;
    try {
        UINT nDecoders = 0;
        UINT cbDecoders = 0;
        if (Gdiplus::GetImageDecodersSize(&nDecoders, &cbDecoders) != Gdiplus::Ok)
            return E_FAIL;
        std::vector<BYTE> buffer(cbDecoders);
        auto* pDecoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
        if (nDecoders > 0 && Gdiplus::GetImageDecoders(nDecoders, cbDecoders, pDecoders) != Gdiplus::Ok)
            return E_FAIL;

        std::string strAllExtensions;
        std::string strEntries;
        std::vector<GUID> formats;
        for (UINT i = 0; i < nDecoders; ++i) {
            const Gdiplus::ImageCodecInfo& codec = pDecoders[i];
            if (dwExclude & ExcludeFlagOf(codec.FormatID))
                continue;
            const std::string strExtensions = NarrowText(codec.FilenameExtension);
            if (!strAllExtensions.empty() && !strExtensions.empty())
                strAllExtensions += ';';
            strAllExtensions += strExtensions;
            strEntries += NarrowText(codec.FormatDescription);
            strEntries += chSeparator;
            strEntries += strExtensions;
            strEntries += chSeparator;
            formats.push_back(codec.FormatID);
        }

        std::string strResult;
        if (pszAllFilesDescription) {
            strResult = pszAllFilesDescription;
            strResult += chSeparator;
            strResult += strAllExtensions;
            strResult += chSeparator;
            if (!aguidFileTypes.Add(GUID_NULL))
                return E_OUTOFMEMORY;
        }
        strResult += strEntries;
        for (const GUID& guid : formats)
            if (!aguidFileTypes.Add(guid))
                return E_OUTOFMEMORY;
        strImporters = CString(strResult);
    } catch (const std::bad_alloc&) {
        strImporters.Empty();
        aguidFileTypes.RemoveAll();
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

template <class Dib>
void CImage::AdoptDib(Dib& dib, int nBPP, bool bAlpha) noexcept
{
    m_hBitmap = dib.hBitmap.release();
    m_pBits = dib.pTopRow;
    m_nWidth = dib.nWidth;
    m_nHeight = dib.nHeight;
    m_nPitch = -dib.nPitch;
    m_nBPP = nBPP;
    m_bIsDIBSection = true;
    m_bHasAlphaChannel = bAlpha;
}

HRESULT CImage::Load(LPCSTR pszFileName) noexcept
{
    Destroy();
    if (!pszFileName)
        return E_POINTER;
    try {
        std::wstring strPath;
        HRESULT hr = WidenPath(pszFileName, strPath);
        if (FAILED(hr))
            return hr;

        // Every declared size is checked before anything is decoded: GDI+ decodes the whole
        // frame as soon as it opens a file.
        const HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return HResultFromLastError(ERROR_OPEN_FAILED);
        HandlePtr file(hFile);
        ImageHeader header;
        if (!ReadImageHeader(hFile, header))
            return HResultFromLastError(ERROR_READ_FAULT);
        if ((header.bSizeKnown && !IsImageSizeAllowed(header.nWidth, header.nHeight)) || header.bTooShort)
            return E_FAIL;
        if (header.type == ImageHeader::Jpeg) {
            DibSection dib;
            hr = LoadJpeg(hFile, dib);
            if (hr != S_FALSE) {
                if (FAILED(hr))
                    return hr;
                AdoptDib(dib, 24, false);
                return S_OK;
            }
        }
        file.reset();

        if (!StartGdiplus())
            return E_FAIL;

        Gdiplus::GpImage* pRawImage = nullptr;
        if (Gp::GdipLoadImageFromFile(strPath.c_str(), &pRawImage) != Gdiplus::Ok || !pRawImage)
            return ExplainDecodeFailure(strPath);
        // The decoder keeps the file open as long as the GDI+ image lives: it dies with this scope.
        GpImagePtr pSource(pRawImage);

        Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
        UINT nWidth = 0;
        UINT nHeight = 0;
        Gdiplus::PixelFormat sourceFormat = 0;
        if (Gp::GdipGetImageType(pSource.get(), &type) != Gdiplus::Ok
            || Gp::GdipGetImageWidth(pSource.get(), &nWidth) != Gdiplus::Ok
            || Gp::GdipGetImageHeight(pSource.get(), &nHeight) != Gdiplus::Ok
            || Gp::GdipGetImagePixelFormat(pSource.get(), &sourceFormat) != Gdiplus::Ok)
            return E_FAIL;
        if (!IsImageSizeAllowed(nWidth, nHeight))
            return E_FAIL;

        // Metafiles are drawn onto a transparent bitmap.
        const bool bMetafile = type == Gdiplus::ImageTypeMetafile;
        if (!bMetafile && type != Gdiplus::ImageTypeBitmap)
            return E_FAIL;
        const bool bAlpha = bMetafile || Gdiplus::IsAlphaPixelFormat(sourceFormat)
                            || (Gdiplus::IsIndexedPixelFormat(sourceFormat) && PaletteHasAlpha(pSource.get()));
        const int nBPP = bAlpha ? 32 : 24;
        DibSection dib;
        hr = CreateBottomUpDib(int(nWidth), int(nHeight), nBPP, dib);
        if (FAILED(hr))
            return hr;
        hr = bMetafile ? RenderMetafile(pSource.get(), dib)
                       : CopyPixels(static_cast<Gdiplus::GpBitmap*>(pSource.get()),
                                    bAlpha ? PixelFormat32bppPARGB : PixelFormat24bppRGB, dib);
        if (FAILED(hr))
            return hr;
        pSource.reset();
        AdoptDib(dib, nBPP, bAlpha);
        return S_OK;
    } catch (const std::bad_alloc&) {
        Destroy();
        return E_OUTOFMEMORY;
    }
}

BOOL CImage::Create(int nWidth, int nHeight, int nBPP, DWORD dwFlags) noexcept
{
    Destroy();
    if (nWidth <= 0 || nHeight == 0)
        return FALSE;
    if (nBPP != 1 && nBPP != 4 && nBPP != 8 && nBPP != 16 && nBPP != 24 && nBPP != 32)
        return FALSE;
    if ((dwFlags & createAlphaChannel) && nBPP != 32)
        return FALSE;

    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info = {};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = nWidth;
    info.header.biHeight = nHeight; // positive: bottom-up, negative: top-down
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(nBPP);
    info.header.biCompression = BI_RGB;
    if (nBPP <= 8) {
        // A grey ramp from black to white.
        const int nColors = 1 << nBPP;
        info.header.biClrUsed = DWORD(nColors);
        for (int i = 0; i < nColors; ++i) {
            const BYTE level = BYTE(i * 255 / (nColors - 1));
            info.colors[i] = RGBQUAD{level, level, level, 0};
        }
    }
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pBits,
                                         nullptr, 0);
    if (!hBitmap)
        return FALSE;
    m_hBitmap = hBitmap;
    UpdateBitmapInfo(nHeight < 0 ? DIBOR_TOPDOWN : DIBOR_BOTTOMUP);
    m_bHasAlphaChannel = (dwFlags & createAlphaChannel) != 0;
    return TRUE;
}

void CImage::Attach(HBITMAP hBitmap, DIBOrientation eOrientation) noexcept
{
    Destroy();
    if (!hBitmap)
        return;
    m_hBitmap = hBitmap;
    UpdateBitmapInfo(eOrientation);
}

HBITMAP CImage::Detach() noexcept
{
    HBITMAP hBitmap = m_hBitmap;
    if (m_hDC) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
    }
    ResetMembers();
    return hBitmap;
}

void CImage::Destroy() noexcept
{
    HBITMAP hBitmap = Detach();
    if (hBitmap)
        ::DeleteObject(hBitmap);
}

void CImage::UpdateBitmapInfo(DIBOrientation eOrientation) noexcept
{
    DIBSECTION section = {};
    if (::GetObjectW(m_hBitmap, sizeof(section), &section) == int(sizeof(section))) {
        m_bIsDIBSection = true;
        m_nWidth = section.dsBm.bmWidth;
        m_nHeight = std::abs(section.dsBm.bmHeight);
        m_nBPP = section.dsBm.bmBitsPixel;
        const int nPitch = DibPitch(m_nWidth, m_nBPP);
        // Wine reports every DIB section with a positive height: a top-down one attached with
        // DIBOR_DEFAULT passes for bottom-up there, so callers who know better say so.
        const bool bBottomUp = eOrientation == DIBOR_DEFAULT ? section.dsBmih.biHeight > 0
                                                             : eOrientation == DIBOR_BOTTOMUP;
        // GetBits designates the top row whatever the order in memory.
        if (bBottomUp) {
            m_pBits = static_cast<BYTE*>(section.dsBm.bmBits) + ptrdiff_t(m_nHeight - 1) * nPitch;
            m_nPitch = -nPitch;
        } else {
            m_pBits = section.dsBm.bmBits;
            m_nPitch = nPitch;
        }
        return;
    }
    BITMAP bitmap = {};
    ::GetObjectW(m_hBitmap, sizeof(bitmap), &bitmap);
    m_bIsDIBSection = false;
    m_nWidth = bitmap.bmWidth;
    m_nHeight = bitmap.bmHeight;
    m_nBPP = bitmap.bmBitsPixel;
    m_nPitch = 0;
    m_pBits = nullptr;
}

void* CImage::GetBits() noexcept
{
    return m_pBits;
}

const void* CImage::GetBits() const noexcept
{
    return m_pBits;
}

LONG CImage::SetTransparentColor(LONG iTransparentColor) noexcept
{
    const LONG iOld = m_iTransparentColor;
    m_iTransparentColor = iTransparentColor < 0 ? -1 : iTransparentColor;
    return iOld;
}

COLORREF CImage::GetTransparentRGB(HDC hImageDC) const noexcept
{
    if (m_nBPP > 8)
        return COLORREF(m_iTransparentColor) & 0x00FFFFFF;
    RGBQUAD color = {};
    if (::GetDIBColorTable(hImageDC, UINT(m_iTransparentColor), 1, &color) != 1)
        return CLR_INVALID;
    return RGB(color.rgbRed, color.rgbGreen, color.rgbBlue);
}

HDC CImage::GetDC() const noexcept
{
    if (!m_hBitmap)
        return nullptr;
    if (m_nDCRefCount == 0) {
        HDC hDC = ::CreateCompatibleDC(nullptr);
        if (!hDC)
            return nullptr;
        HGDIOBJ hOld = ::SelectObject(hDC, m_hBitmap);
        if (!hOld || hOld == HGDI_ERROR) {
            ::DeleteDC(hDC);
            return nullptr;
        }
        m_hDC = hDC;
        m_hOldBitmap = static_cast<HBITMAP>(hOld);
    }
    ++m_nDCRefCount;
    return m_hDC;
}

void CImage::ReleaseDC() const noexcept
{
    if (m_nDCRefCount <= 0 || --m_nDCRefCount > 0)
        return;
    ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_hOldBitmap = nullptr;
}

// --- Drawing

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight) const noexcept
{
    if (!hDestDC)
        return FALSE;
    ImageDCScope dc(*this);
    HDC hSrcDC = dc.Get();
    if (!hSrcDC)
        return FALSE;
    if (m_iTransparentColor >= 0) {
        return ::TransparentBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrcDC, xSrc, ySrc, nSrcWidth,
                                nSrcHeight, UINT(GetTransparentRGB(hSrcDC)));
    }
    if (m_bHasAlphaChannel && m_nBPP == 32) {
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return ::AlphaBlend(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrcDC, xSrc, ySrc, nSrcWidth,
                            nSrcHeight, blend);
    }
    if (nDestWidth == nSrcWidth && nDestHeight == nSrcHeight)
        return ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrcDC, xSrc, ySrc, SRCCOPY);
    if (IsAreaAverageShrink(hDestDC, m_nBPP, m_pBits, m_nWidth, m_nHeight, nDestWidth, nDestHeight, xSrc, ySrc,
                            nSrcWidth, nSrcHeight))
        return ShrinkByAreaAverage(hDestDC, xDest, yDest, nDestWidth, nDestHeight, static_cast<const BYTE*>(m_pBits),
                                   m_nPitch, m_nBPP, xSrc, ySrc, nSrcWidth, nSrcHeight);
    return ::StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrcDC, xSrc, ySrc, nSrcWidth, nSrcHeight,
                        SRCCOPY);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc) const noexcept
{
    return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left, rectDest.bottom - rectDest.top,
                rectSrc.left, rectSrc.top, rectSrc.right - rectSrc.left, rectSrc.bottom - rectSrc.top);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight) const noexcept
{
    return Draw(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest) const noexcept
{
    return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left, rectDest.bottom - rectDest.top,
                0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest) const noexcept
{
    return Draw(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, const POINT& pointDest) const noexcept
{
    return Draw(hDestDC, pointDest.x, pointDest.y);
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        DWORD dwROP) const noexcept
{
    return StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth, m_nHeight, dwROP);
}

BOOL CImage::StretchBlt(HDC hDestDC, const RECT& rectDest, DWORD dwROP) const noexcept
{
    return StretchBlt(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                      rectDest.bottom - rectDest.top, 0, 0, m_nWidth, m_nHeight, dwROP);
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, DWORD dwROP) const noexcept
{
    if (!hDestDC || !m_hBitmap)
        return FALSE;
    if (dwROP == SRCCOPY && IsAreaAverageShrink(hDestDC, m_nBPP, m_pBits, m_nWidth, m_nHeight, nDestWidth,
                                                nDestHeight, xSrc, ySrc, nSrcWidth, nSrcHeight))
        return ShrinkByAreaAverage(hDestDC, xDest, yDest, nDestWidth, nDestHeight, static_cast<const BYTE*>(m_pBits),
                                   m_nPitch, m_nBPP, xSrc, ySrc, nSrcWidth, nSrcHeight);
    ImageDCScope dc(*this);
    if (!dc.Get())
        return FALSE;
    return ::StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, dc.Get(), xSrc, ySrc, nSrcWidth, nSrcHeight,
                        dwROP);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP) const noexcept
{
    return BitBlt(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, dwROP);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                    DWORD dwROP) const noexcept
{
    if (!hDestDC)
        return FALSE;
    ImageDCScope dc(*this);
    if (!dc.Get())
        return FALSE;
    return ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, dc.Get(), xSrc, ySrc, dwROP);
}

} // namespace ATL
