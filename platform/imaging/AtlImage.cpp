// ATL::CImage over GDI+ and GDI; the area-averaging shrink that Draw uses is in AtlImageShrink.cpp.
//
// Index of this file:
// --- GDI+ and DIB section helpers
// --- Lifetime
// --- Loading
// --- Creating, attaching and the bits
// --- Transparency and the image's device context
// --- Drawing
#include "imaging/AtlImage.h"

#include "imaging/AtlImageShrink.h"
#include "imaging/GdiplusApi.h"
#include "imaging/ImageHeader.h"
#include "imaging/JpegDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace ATL {

// --- GDI+ and DIB section helpers

namespace {

namespace Gp = Gdiplus::DllExports;

// Disposes a GDI+ flat-API image when its owning pointer goes; unique_ptr never calls a deleter on
// a null pointer, so this and the deleters below need no null check.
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
    // Takes the image's shared DC at construction; a null handle means the image has no bitmap or
    // the DC could not be made, so callers test Get before drawing.
    explicit ImageDCScope(const CImage& image) noexcept : m_image(image), m_hDC(image.GetDC()) {}
    ~ImageDCScope()
    {
        // Releasing only after a successful GetDC keeps the image's reference count balanced; an
        // unconditional ReleaseDC would drop a count owned by another holder.
        if (m_hDC)
            m_image.ReleaseDC();
    }
    // A copy would release the same DC twice.
    ImageDCScope(const ImageDCScope&) = delete;
    ImageDCScope& operator=(const ImageDCScope&) = delete;
    HDC Get() const noexcept { return m_hDC; }

private:
    // Held by reference, so the image must outlive the scope.
    const CImage& m_image;
    HDC m_hDC;
};

// Win32 calls may fail without setting a last error, and HRESULT_FROM_WIN32(ERROR_SUCCESS) is
// S_OK, so the fallback code keeps a failure from reading as success.
HRESULT HResultFromLastError(DWORD dwFallback) noexcept
{
    const DWORD dwError = ::GetLastError();
    return HRESULT_FROM_WIN32(dwError != ERROR_SUCCESS ? dwError : dwFallback);
}

// Code page 936 text (the ANSI code page) to UTF-16; refuses byte sequences that are not valid text.
HRESULT WidenPath(LPCSTR pszPath, std::wstring& strWide)
{
    // With length -1 the count includes the terminating null: "a.png" gives 6.
    const int nChars = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pszPath, -1, nullptr, 0);
    if (nChars <= 0)
        return HResultFromLastError(ERROR_NO_UNICODE_TRANSLATION);
    strWide.resize(size_t(nChars));
    if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pszPath, -1, &strWide[0], nChars) != nChars)
        return HResultFromLastError(ERROR_NO_UNICODE_TRANSLATION);
    // The second call wrote the null into the string's own buffer; resizing to nChars - 1 drops
    // it, leaving 5 characters for "a.png".
    strWide.resize(size_t(nChars - 1));
    return S_OK;
}

// Converts wide text to the ANSI code page for the filter string; null or empty input gives an
// empty string.
std::string NarrowText(const WCHAR* pszWide)
{
    std::string strNarrow;
    if (!pszWide || !*pszWide)
        return strNarrow;
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, pszWide, -1, nullptr, 0, nullptr, nullptr);
    // A count of 1 is the terminator alone, so there is nothing to convert.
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
    // Only opening matters: on success the handle is closed at once and the failure is put down to
    // the content as E_FAIL; otherwise the open error, such as file not found, is returned.
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return HResultFromLastError(ERROR_OPEN_FAILED);
    ::CloseHandle(hFile);
    return E_FAIL;
}

// Reports whether an indexed image's palette carries transparency: either GDI+ flags it, or some
// entry's alpha byte, the top byte of its ARGB value, is below 0xFF.
bool PaletteHasAlpha(Gdiplus::GpImage* pBitmap)
{
    INT cbPalette = 0;
    // A size below the ColorPalette header means there is no palette to read, so the image counts
    // as opaque.
    if (Gp::GdipGetImagePaletteSize(pBitmap, &cbPalette) != Gdiplus::Ok || cbPalette < INT(sizeof(Gdiplus::ColorPalette)))
        return false;
    // The reported size covers the header and its trailing entries, so the palette is read into a
    // byte buffer of exactly that size.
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

// DIB rows are padded to whole 32-bit words: width 3 at 24 bpp is 72 bits, (72 + 31) / 32 = 3
// words, 12 bytes. The 64-bit product keeps width times depth from overflowing int.
int DibPitch(int nWidth, int nBPP) noexcept
{
    return int(((int64_t(nWidth) * nBPP + 31) / 32) * 4);
}

// A bottom-up DIB section: the usual layout, and the one GetObject reports faithfully under Wine.
struct DibSection
{
    // Owns the bitmap until AdoptDib releases it to a CImage; a failed load frees it with the
    // local.
    BitmapPtr hBitmap;
    BYTE* pTopRow = nullptr; // the last row in memory
    int nWidth = 0;
    int nHeight = 0;
    // Always positive here; CImage stores its negation.
    int nPitch = 0; // bytes from one row to the next in memory
};

HRESULT CreateBottomUpDib(int nWidth, int nHeight, int nBPP, DibSection& dib) noexcept
{
    const int nPitch = DibPitch(nWidth, nBPP);
    // Pitch times height must fit a 32-bit int; larger frames are refused as out of memory before
    // GDI allocates anything.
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
    // The null pBits test also rejects a handle without usable bits.
    if (!dib.hBitmap || !pBits)
        return E_OUTOFMEMORY;
    // Height 2 with pitch 12 puts the top row at the base plus 12, the start of the second row in
    // memory.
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
    // Converts the whole frame to the requested format in one pass: 24-bpp RGB or 32-bpp
    // premultiplied ARGB, as Load picks.
    Gdiplus::GpRect rect(0, 0, dib.nWidth, dib.nHeight);
    Gdiplus::BitmapData data = {};
    data.Width = UINT(dib.nWidth);
    data.Height = UINT(dib.nHeight);
    data.Stride = -dib.nPitch;
    data.PixelFormat = format;
    // With ImageLockModeUserInputBuf GDI+ fills the caller's buffer at Scan0 rather than its own;
    // starting at the top row and stepping back by the pitch puts image row y at pTopRow minus y
    // times the pitch.
    data.Scan0 = dib.pTopRow;
    if (Gp::GdipBitmapLockBits(pSource, &rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, format,
                               &data) != Gdiplus::Ok)
        return E_FAIL;
    // Unlocking ends the lock; the pixels already sit in the DIB section.
    Gp::GdipBitmapUnlockBits(pSource, &data);
    return S_OK;
}

// libjpeg-turbo decodes straight into a 24-bpp DIB section. S_FALSE: a JPEG left to GDI+.
HRESULT LoadJpeg(HANDLE hFile, DibSection& dib) noexcept
{
    // The decoder reads through the caller's handle; Load still owns it and closes it afterwards.
    CJpegDecoder decoder(hFile);
    HRESULT hr = decoder.ReadHeader();
    // Width and height are taken whatever ReadHeader returned, because the S_FALSE case below
    // tests them: a non-positive size there lets the JPEG go on to GDI+.
    const int nWidth = decoder.GetWidth(), nHeight = decoder.GetHeight();
    const bool bAllowed = IsImageSizeAllowed(uint64_t(nWidth), uint64_t(nHeight));
    // GDI+ gets a JPEG it may decode only if its frame header, when read, passed the size check.
    if (hr == S_FALSE)
        return nWidth > 0 && nHeight > 0 && !bAllowed ? E_FAIL : S_FALSE;
    // Any other failure of the header read is returned as is.
    if (FAILED(hr))
        return hr;
    // A header read in full with a frame over the limit fails like a corrupt file.
    if (!bAllowed)
        return E_FAIL;
    hr = CreateBottomUpDib(nWidth, nHeight, 24, dib);
    if (FAILED(hr))
        return hr;
    // A negative stride from the top row gives the decoder the same top-down order CopyPixels
    // uses; its result becomes Load's result.
    return decoder.Decode(dib.pTopRow, -ptrdiff_t(dib.nPitch));
}

// Draws a metafile onto the (transparent) 32-bpp DIB section through a GDI+ bitmap over its bits.
HRESULT RenderMetafile(Gdiplus::GpImage* pMetafile, const DibSection& dib) noexcept
{
    // The GDI+ bitmap only wraps the DIB section's bits with the same negative stride, so drawing
    // on it writes straight into the DIB, in the premultiplied format CopyPixels also uses.
    Gdiplus::GpBitmap* pRawTarget = nullptr;
    if (Gp::GdipCreateBitmapFromScan0(dib.nWidth, dib.nHeight, -dib.nPitch, PixelFormat32bppPARGB, dib.pTopRow,
                                      &pRawTarget) != Gdiplus::Ok)
        return E_FAIL;
    GpImagePtr pTarget(pRawTarget);
    Gdiplus::GpGraphics* pRawGraphics = nullptr;
    if (Gp::GdipGetImageGraphicsContext(pRawTarget, &pRawGraphics) != Gdiplus::Ok)
        return E_FAIL;
    // Declared after pTarget, so it is destroyed first: the graphics context goes before the
    // bitmap it draws on, and the DIB section itself stays with the caller.
    GpGraphicsPtr pGraphics(pRawGraphics);
    // The metafile is stretched over the whole frame, the size Load already checked.
    if (Gp::GdipDrawImageRectI(pRawGraphics, pMetafile, 0, 0, dib.nWidth, dib.nHeight) != Gdiplus::Ok)
        return E_FAIL;
    return S_OK;
}

// Maps a decoder's format GUID to its exclude bit; any format not listed falls under excludeOther,
// so that one bit drops every unlisted decoder.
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

} // namespace

// --- Lifetime

CImage::CImage() noexcept = default;

// Destroy deletes the DC and the bitmap, so an attached bitmap is deleted too unless Detach was
// called first.
CImage::~CImage()
{
    Destroy();
}

CImage::CImage(CImage&& other) noexcept
{
    // The member initialisers have set the fields empty; TakeOver overwrites all of them.
    TakeOver(other);
}

CImage& CImage::operator=(CImage&& other) noexcept
{
    // Without the self test, Destroy would delete the bitmap TakeOver is about to copy.
    if (this != &other) {
        Destroy();
        TakeOver(other);
    }
    return *this;
}

// Copies every field, including the open DC and its reference count, so a DC handed out by the
// source stays valid and is released through this image; resetting the source keeps its destructor
// from deleting anything.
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

// The empty state: no bitmap, no DC, and -1 for no transparent colour.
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

// --- Loading

bool CImage::StartGdiplus()
{
    // GDI+ stays up until the process ends: images may be decoded until the last moment, and
    // shutting it down from a static destructor races with threads that are still running.
    static const bool s_bStarted = [] {
        // The lambda runs once per process; a function-local static is initialised thread-safely,
        // so concurrent first calls wait for one startup. A failed startup is cached as well, and
        // later calls return false without retrying.
        Gdiplus::GdiplusStartupInput input;
        // The token would only be needed for GdiplusShutdown, which is never called.
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return s_bStarted;
}

HRESULT CImage::GetImporterFilterString(CString& strImporters, CSimpleArray<GUID>& aguidFileTypes,
                                        LPCSTR pszAllFilesDescription, DWORD dwExclude, char chSeparator)
{
    // Both outputs are cleared before any check, so a failed GDI+ startup leaves them empty.
    strImporters.Empty();
    aguidFileTypes.RemoveAll();
    if (!StartGdiplus())
        return E_FAIL;
    try {
        UINT nDecoders = 0;
        UINT cbDecoders = 0;
        if (Gdiplus::GetImageDecodersSize(&nDecoders, &cbDecoders) != Gdiplus::Ok)
            return E_FAIL;
        // The byte count covers the codec records and the strings they point to, all kept in this
        // one buffer while the loop reads them.
        std::vector<BYTE> buffer(cbDecoders);
        auto* pDecoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
        // With no decoders the fetch is skipped; the result is then only the all-files entry, if
        // requested, with no extensions.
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
            // Lists are joined with ';' but an empty one adds no separator: decoders with "*.A"
            // and "*.B" give "*.A;*.B".
            if (!strAllExtensions.empty() && !strExtensions.empty())
                strAllExtensions += ';';
            strAllExtensions += strExtensions;
            strEntries += NarrowText(codec.FormatDescription);
            strEntries += chSeparator;
            strEntries += strExtensions;
            strEntries += chSeparator;
            // GUIDs are collected in entry order so the array matches the string.
            formats.push_back(codec.FormatID);
        }

        std::string strResult;
        // With "All" and decoders X (*.A) and Y (*.B) the result is "All|*.A;*.B|X|*.A|Y|*.B|" and
        // the array holds GUID_NULL, X's GUID and Y's GUID: GUID_NULL stands for the all-files
        // entry so index n matches entry n.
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
        // An allocation failure anywhere in the block leaves both outputs empty.
        strImporters.Empty();
        aguidFileTypes.RemoveAll();
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

template <class Dib>
void CImage::AdoptDib(Dib& dib, int nBPP, bool bAlpha) noexcept
{
    // The DIB's owner gives up the handle; from here Destroy deletes it.
    m_hBitmap = dib.hBitmap.release();
    m_pBits = dib.pTopRow;
    m_nWidth = dib.nWidth;
    m_nHeight = dib.nHeight;
    // Top row plus negative pitch, the same form UpdateBitmapInfo sets for a bottom-up DIB
    // section.
    m_nPitch = -dib.nPitch;
    m_nBPP = nBPP;
    m_bIsDIBSection = true;
    m_bHasAlphaChannel = bAlpha;
}

HRESULT CImage::Load(LPCSTR pszFileName) noexcept
{
    // Destroying first leaves the image empty on every failure path below.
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
        // Closes the handle on every return below.
        HandlePtr file(hFile);
        ImageHeader header;
        if (!ReadImageHeader(hFile, header))
            return HResultFromLastError(ERROR_READ_FAULT);
        // A size taken from the header is checked before any decoding; a header without a size
        // passes here and is checked once GDI+ has opened the file.
        if ((header.bSizeKnown && !IsImageSizeAllowed(header.nWidth, header.nHeight)) || header.bTooShort)
            return E_FAIL;
        if (header.type == ImageHeader::Jpeg) {
            DibSection dib;
            hr = LoadJpeg(hFile, dib);
            // S_FALSE falls through to GDI+; success or any failure ends the load here.
            if (hr != S_FALSE) {
                if (FAILED(hr))
                    return hr;
                AdoptDib(dib, 24, false);
                return S_OK;
            }
        }
        // This handle is closed before GDI+ opens the file again by its path.
        file.reset();

        if (!StartGdiplus())
            return E_FAIL;

        Gdiplus::GpImage* pRawImage = nullptr;
        // A null image reported with Ok also counts as a failure.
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
        // Checks the size GDI+ reports, which also covers files whose header gave none.
        if (!IsImageSizeAllowed(nWidth, nHeight))
            return E_FAIL;

        // Metafiles are drawn onto a transparent bitmap.
        const bool bMetafile = type == Gdiplus::ImageTypeMetafile;
        // Image types other than bitmap and metafile are refused.
        if (!bMetafile && type != Gdiplus::ImageTypeBitmap)
            return E_FAIL;
        // An 8-bit indexed image with one palette entry of alpha 0x80 takes the 32-bpp
        // premultiplied path; a 24-bit RGB source stays at 24 bpp.
        const bool bAlpha = bMetafile || Gdiplus::IsAlphaPixelFormat(sourceFormat)
                            || (Gdiplus::IsIndexedPixelFormat(sourceFormat) && PaletteHasAlpha(pSource.get()));
        const int nBPP = bAlpha ? 32 : 24;
        DibSection dib;
        hr = CreateBottomUpDib(int(nWidth), int(nHeight), nBPP, dib);
        if (FAILED(hr))
            return hr;
        // Metafiles are rendered and bitmaps converted, both straight into the new DIB.
        hr = bMetafile ? RenderMetafile(pSource.get(), dib)
                       : CopyPixels(static_cast<Gdiplus::GpBitmap*>(pSource.get()),
                                    bAlpha ? PixelFormat32bppPARGB : PixelFormat24bppRGB, dib);
        if (FAILED(hr))
            return hr;
        // Disposing the GDI+ image releases its file before the function returns.
        pSource.reset();
        AdoptDib(dib, nBPP, bAlpha);
        return S_OK;
    } catch (const std::bad_alloc&) {
        // The local DIB frees its own bitmap; Destroy clears the members.
        Destroy();
        return E_OUTOFMEMORY;
    }
}

// --- Creating, attaching and the bits

BOOL CImage::Create(int nWidth, int nHeight, int nBPP, DWORD dwFlags) noexcept
{
    Destroy();
    // Width must be positive; height may be negative, asking for a top-down DIB, but never zero.
    if (nWidth <= 0 || nHeight == 0)
        return FALSE;
    if (nBPP != 1 && nBPP != 4 && nBPP != 8 && nBPP != 16 && nBPP != 24 && nBPP != 32)
        return FALSE;
    // The alpha flag is accepted only with 32 bpp.
    if ((dwFlags & createAlphaChannel) && nBPP != 32)
        return FALSE;

    // Room for the header plus 256 colour entries, the most an 8-bpp table holds.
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
            // At 1 bpp the two entries are 0 and 255; at 4 bpp i * 255 / 15 steps by 17, so entry
            // 3 is 51.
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
    // The sign of the requested height sets the orientation, so GetBits and GetPitch describe the
    // top row either way.
    UpdateBitmapInfo(nHeight < 0 ? DIBOR_TOPDOWN : DIBOR_BOTTOMUP);
    m_bHasAlphaChannel = (dwFlags & createAlphaChannel) != 0;
    return TRUE;
}

// Takes ownership, so Destroy later deletes the bitmap; a null handle leaves the image empty.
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
    // The bitmap is selected back out and the DC deleted whatever the reference count, so the
    // returned bitmap is free to use or delete; ResetMembers then zeroes the count.
    if (m_hDC) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
    }
    ResetMembers();
    return hBitmap;
}

void CImage::Destroy() noexcept
{
    // Detach runs first because GDI does not delete a bitmap still selected into a DC.
    HBITMAP hBitmap = Detach();
    if (hBitmap)
        ::DeleteObject(hBitmap);
}

void CImage::UpdateBitmapInfo(DIBOrientation eOrientation) noexcept
{
    DIBSECTION section = {};
    // GetObject fills the whole DIBSECTION only for a DIB section; any other bitmap reports just a
    // BITMAP, so the returned size tells them apart.
    if (::GetObjectW(m_hBitmap, sizeof(section), &section) == int(sizeof(section))) {
        m_bIsDIBSection = true;
        m_nWidth = section.dsBm.bmWidth;
        // Height is kept positive; row order is carried by the sign of the pitch instead.
        m_nHeight = std::abs(section.dsBm.bmHeight);
        m_nBPP = section.dsBm.bmBitsPixel;
        const int nPitch = DibPitch(m_nWidth, m_nBPP);
        // Wine reports every DIB section with a positive height: a top-down one attached with
        // DIBOR_DEFAULT passes for bottom-up there, so callers who know better say so.
        const bool bBottomUp = eOrientation == DIBOR_DEFAULT ? section.dsBmih.biHeight > 0
                                                             : eOrientation == DIBOR_BOTTOMUP;
        // GetBits designates the top row whatever the order in memory.
        if (bBottomUp) {
            // Height 4, pitch 12: m_pBits is bmBits plus 36 and m_nPitch is -12, so row y starts
            // at m_pBits plus y times m_nPitch.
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
    // A device-dependent bitmap has no reachable bits: pitch 0 and null bits.
    m_bIsDIBSection = false;
    m_nWidth = bitmap.bmWidth;
    m_nHeight = bitmap.bmHeight;
    m_nBPP = bitmap.bmBitsPixel;
    m_nPitch = 0;
    m_pBits = nullptr;
}

// Points at the top row; rows are walked by GetPitch, negative for bottom-up images. Null for
// bitmaps that are not DIB sections.
void* CImage::GetBits() noexcept
{
    return m_pBits;
}

const void* CImage::GetBits() const noexcept
{
    return m_pBits;
}

// --- Transparency and the image's device context

LONG CImage::SetTransparentColor(LONG iTransparentColor) noexcept
{
    const LONG iOld = m_iTransparentColor;
    // Any negative value collapses to -1, meaning none; the previous value is returned.
    m_iTransparentColor = iTransparentColor < 0 ? -1 : iTransparentColor;
    return iOld;
}

// Above 8 bpp the value already is a colour and only its low 24 bits are kept; otherwise it
// indexes the colour table of the bitmap in hImageDC, and an index outside the table gives
// CLR_INVALID. Index 3 of Create's 4-bpp ramp gives RGB(51, 51, 51).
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
    // A bitmap can be selected into only one DC at a time, so every caller shares one DC made on
    // the first request and counted after that.
    if (m_nDCRefCount == 0) {
        // A null argument makes a memory DC compatible with the screen.
        HDC hDC = ::CreateCompatibleDC(nullptr);
        if (!hDC)
            return nullptr;
        HGDIOBJ hOld = ::SelectObject(hDC, m_hBitmap);
        // SelectObject reports failure as null or HGDI_ERROR; the fresh DC is deleted so no handle
        // is kept.
        if (!hOld || hOld == HGDI_ERROR) {
            ::DeleteDC(hDC);
            return nullptr;
        }
        m_hDC = hDC;
        // Kept so it can be selected back before the DC is deleted.
        m_hOldBitmap = static_cast<HBITMAP>(hOld);
    }
    ++m_nDCRefCount;
    return m_hDC;
}

void CImage::ReleaseDC() const noexcept
{
    // A release at count 0 is ignored; only the last release deselects the bitmap and deletes the
    // DC.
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
    // The DC is held for the whole call, including the area-average path, which reads the bits
    // directly.
    ImageDCScope dc(*this);
    HDC hSrcDC = dc.Get();
    if (!hSrcDC)
        return FALSE;
    // A transparent colour takes precedence over the alpha flag.
    if (m_iTransparentColor >= 0) {
        return ::TransparentBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrcDC, xSrc, ySrc, nSrcWidth,
                                nSrcHeight, UINT(GetTransparentRGB(hSrcDC)));
    }
    // The alpha flag counts only at 32 bpp; other depths fall through to plain copying.
    if (m_bHasAlphaChannel && m_nBPP == 32) {
        // Constant alpha 255 leaves only per-pixel alpha; AC_SRC_ALPHA expects premultiplied
        // pixels, the format Load writes.
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return ::AlphaBlend(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrcDC, xSrc, ySrc, nSrcWidth,
                            nSrcHeight, blend);
    }
    // Equal sizes need no scaling and go straight to BitBlt.
    if (nDestWidth == nSrcWidth && nDestHeight == nSrcHeight)
        return ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrcDC, xSrc, ySrc, SRCCOPY);
    // The area-average path takes the top row and signed pitch, so it reads the bits correctly
    // whatever their order in memory.
    if (IsAreaAverageShrink(hDestDC, m_nBPP, m_pBits, m_nWidth, m_nHeight, nDestWidth, nDestHeight, xSrc, ySrc,
                            nSrcWidth, nSrcHeight))
        return ShrinkByAreaAverage(hDestDC, xDest, yDest, nDestWidth, nDestHeight, static_cast<const BYTE*>(m_pBits),
                                   m_nPitch, m_nBPP, xSrc, ySrc, nSrcWidth, nSrcHeight);
    // Any remaining case is scaled by GDI with the destination DC's current stretch mode.
    return ::StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, hSrcDC, xSrc, ySrc, nSrcWidth, nSrcHeight,
                        SRCCOPY);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc) const noexcept
{
    // Rectangles become origin plus width and height; right below left gives a negative width,
    // passed on unchanged.
    return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left, rectDest.bottom - rectDest.top,
                rectSrc.left, rectSrc.top, rectSrc.right - rectSrc.left, rectSrc.bottom - rectSrc.top);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight) const noexcept
{
    // The whole image is the source, scaled into the destination.
    return Draw(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest) const noexcept
{
    return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left, rectDest.bottom - rectDest.top,
                0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest) const noexcept
{
    // At natural size, so with no transparency or alpha the BitBlt branch copies it.
    return Draw(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, const POINT& pointDest) const noexcept
{
    return Draw(hDestDC, pointDest.x, pointDest.y);
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        DWORD dwROP) const noexcept
{
    // The whole image is the source.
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
    // Unlike Draw, transparency and alpha are ignored: the raster operation is applied as given.
    if (!hDestDC || !m_hBitmap)
        return FALSE;
    // Area averaging is tried only for a plain copy, and before the DC is taken, so that path
    // creates no DC.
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

// The whole image from its origin.
BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP) const noexcept
{
    return BitBlt(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, dwROP);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                    DWORD dwROP) const noexcept
{
    if (!hDestDC)
        return FALSE;
    // No bitmap check is needed: GetDC returns null for an empty image and the call fails.
    ImageDCScope dc(*this);
    if (!dc.Get())
        return FALSE;
    return ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, dc.Get(), xSrc, ySrc, dwROP);
}

} // namespace ATL
