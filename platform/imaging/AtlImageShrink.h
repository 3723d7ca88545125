// Inside the image class: drawing shrunk by area averaging, what HALFTONE asks of a shrink:
// every destination pixel the mean colour of the source area it covers, source pixels on its
// border weighted by the part they share with it. Wine's HALFTONE picks pixels when it
// shrinks, and takes 15 to 50 ms for a 4K frame.
#pragma once

#include <windows.h>

namespace ATL {

// Whether a plain copy from this image to the DC is a shrink that ShrinkByAreaAverage draws as
// HALFTONE would: device units equal logical ones, left to right, and no axis grows.
bool IsAreaAverageShrink(HDC hDestDC, int nBPP, const void* pBits, int nImageWidth, int nImageHeight, int nDestWidth,
                         int nDestHeight, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight) noexcept;

// Draws the source rectangle of a 24 or 32 bpp image shrunk by area averaging, only the part
// inside the DC's clip box. pTopRow is the image's top row, nPitch the step to the next row.
BOOL ShrinkByAreaAverage(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, const BYTE* pTopRow,
                         int nPitch, int nBPP, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight) noexcept;

} // namespace ATL
