// What an image file declares about itself, read from its first bytes before anything is decoded.
#pragma once

#include <windows.h>

#include <cstdint>

namespace ATL {

// The largest frame the image class decodes: 16384 x 16384, 1 GiB at 32 bits.
const uint64_t kMaxImagePixels = uint64_t(1) << 28;

// Whether a declared frame is non-empty and within kMaxImagePixels; no product can overflow.
inline bool IsImageSizeAllowed(uint64_t nWidth, uint64_t nHeight) noexcept
{
    return nWidth > 0 && nHeight > 0 && nWidth <= kMaxImagePixels && nHeight <= kMaxImagePixels
           && nWidth * nHeight <= kMaxImagePixels;
}

struct ImageHeader
{
    enum Type { Other, Jpeg, Png, Gif, Bmp, Tiff };
    Type type = Other;
    bool bSizeKnown = false; // nWidth and nHeight come from the file (never for JPEG: see CJpegDecoder)
    uint64_t nWidth = 0;
    uint64_t nHeight = 0;
    bool bTooShort = false; // holds less pixel data than its size needs (uncompressed BMP)
};

// Recognises the format by content and reads the frame size PNG, GIF, BMP and TIFF declare.
// The file position is left at the start. False only when the file cannot be read.
bool ReadImageHeader(HANDLE hFile, ImageHeader& header) noexcept;

} // namespace ATL
