// CJpegDecoder: one JPEG file decoded by libjpeg-turbo into 24-bit BGR rows that the caller owns.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

namespace ATL {

class CJpegDecoder
{
public:
    // Reads hFile from its current position; the handle stays the caller's.
    explicit CJpegDecoder(HANDLE hFile) noexcept;
    ~CJpegDecoder();
    CJpegDecoder(const CJpegDecoder&) = delete;
    CJpegDecoder& operator=(const CJpegDecoder&) = delete;

    // S_OK: the frame can be decoded here; S_FALSE: a JPEG that libjpeg-turbo does not decode
    // (12-bit, lossless, unusual colour spaces), GetWidth/GetHeight give its frame size when known;
    // E_FAIL: corrupt, or far too small for the frame it declares; E_OUTOFMEMORY.
    HRESULT ReadHeader() noexcept;
    int GetWidth() const noexcept;
    int GetHeight() const noexcept;

    // After ReadHeader gave S_OK: writes row y of the frame at pTopRow + y * nPitch, three bytes
    // (blue, green, red) a pixel; CMYK and YCCK frames are converted. S_OK or E_FAIL.
    HRESULT Decode(BYTE* pTopRow, ptrdiff_t nPitch) noexcept;

    struct Context;

private:
    std::unique_ptr<Context> m_pContext;
};

} // namespace ATL
