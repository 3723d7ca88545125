/*
 * Recognises an image format from the signature in the file's first 64 bytes and fills ImageHeader
 * with what that format declares. PNG and GIF sizes come straight from those bytes, and BMP sizes
 * from its info header, along with a check of the file length against the pixel data that size
 * needs. TIFF needs a second read, of the first directory at the offset its header gives. Every
 * read seeks to an absolute offset, so ReadImageHeader rewinds the file once it is done.
 */
#include "imaging/ImageHeader.h"

#include <cstring>
#include <vector>

namespace ATL {

namespace {

// A short read at the end of the file still returns true with a smaller cbRead, so callers compare
// cbRead themselves.
bool ReadAt(HANDLE hFile, uint64_t nOffset, void* pBuffer, DWORD cbWanted, DWORD& cbRead) noexcept
{
    LARGE_INTEGER position;
    position.QuadPart = LONGLONG(nOffset);
    cbRead = 0;
    return ::SetFilePointerEx(hFile, position, nullptr, FILE_BEGIN)
           && ::ReadFile(hFile, pBuffer, cbWanted, &cbRead, nullptr);
}

// These read without bounds checks: each caller first makes sure the bytes lie inside what was
// read.
uint32_t Little16(const BYTE* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Little32(const BYTE* p) { return Little16(p) | Little16(p + 2) << 16; }
uint32_t Big16(const BYTE* p) { return uint32_t(p[0]) << 8 | uint32_t(p[1]); }
uint32_t Big32(const BYTE* p) { return Big16(p) << 16 | Big16(p + 2); }

void ReadBmp(const BYTE* p, DWORD cb, uint64_t nFileSize, ImageHeader& header)
{
    // 26 bytes reach the info-header size at offset 14 and the 12-byte core header's bit count at
    // offset 24.
    if (cb < 26)
        return;
    const uint32_t cbInfo = Little32(p + 14);
    uint64_t nBPP = 0;
    uint32_t nCompression = 0;
    if (cbInfo == 12) {
        header.nWidth = Little16(p + 18);
        header.nHeight = Little16(p + 20);
        nBPP = Little16(p + 24);
    } else if (cbInfo >= 40 && cb >= 34) {
        const int32_t nWidth = int32_t(Little32(p + 18));
        const int32_t nHeight = int32_t(Little32(p + 22));
        // A negative width is no image; a negative height is a top-down one.
        header.nWidth = nWidth > 0 ? uint64_t(nWidth) : 0;
        header.nHeight = nHeight < 0 ? uint64_t(-int64_t(nHeight)) : uint64_t(nHeight);
        nBPP = Little16(p + 28);
        nCompression = Little32(p + 30);
    } else {
        return;
    }
    header.bSizeKnown = true;
    const bool bUncompressed = nCompression == BI_RGB || nCompression == BI_BITFIELDS;
    if (bUncompressed && nBPP > 0 && nBPP <= 32 && IsImageSizeAllowed(header.nWidth, header.nHeight)) {
        // Rows are padded to whole 32-bit words: width 3 at 24 bpp is 72 bits, so (72 + 31) / 32 *
        // 4 = 12 bytes. IsImageSizeAllowed keeps the product from overflowing.
        const uint64_t nStride = (header.nWidth * nBPP + 31) / 32 * 4;
        header.bTooShort = nFileSize < Little32(p + 10) + nStride * header.nHeight;
    }
}

void ReadTiff(HANDLE hFile, const BYTE* p, ImageHeader& header)
{
    // 'I' means little-endian and 'M' big-endian. The first directory's offset sits at byte 4, and
    // the directory holds a 2-byte count followed by 12-byte entries.
    const bool bLittle = p[0] == 'I';
    const auto read16 = [bLittle](const BYTE* q) { return bLittle ? Little16(q) : Big16(q); };
    const auto read32 = [bLittle](const BYTE* q) { return bLittle ? Little32(q) : Big32(q); };
    const uint64_t nDirectory = read32(p + 4);
    BYTE count[2];
    DWORD cbRead = 0;
    if (!ReadAt(hFile, nDirectory, count, 2, cbRead) || cbRead != 2)
        return;
    const DWORD nEntries = read16(count);
    std::vector<BYTE> entries(size_t(nEntries) * 12);
    // A zero count reads nothing. If the vector allocation throws, the caller's catch leaves the
    // size unknown.
    if (entries.empty() || !ReadAt(hFile, nDirectory + 2, entries.data(), DWORD(entries.size()), cbRead)
        || cbRead != entries.size())
        return;
    bool bWidth = false, bHeight = false;
    for (DWORD i = 0; i < nEntries; ++i) {
        const BYTE* q = entries.data() + size_t(i) * 12;
        const uint32_t nTag = read16(q), nType = read16(q + 2);
        // Only SHORT (3) and LONG (4) values are taken, read from the entry's value field. A
        // repeated tag overwrites the earlier one.
        if (nType != 3 && nType != 4)
            continue;
        const uint64_t nValue = nType == 3 ? read16(q + 8) : read32(q + 8);
        if (nTag == 256) {
            header.nWidth = nValue;
            bWidth = true;
        } else if (nTag == 257) {
            header.nHeight = nValue;
            bHeight = true;
        }
    }
    header.bSizeKnown = bWidth && bHeight;
}

} // namespace

bool ReadImageHeader(HANDLE hFile, ImageHeader& header) noexcept
{
    header = ImageHeader();
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(hFile, &size))
        return false;
    // Zeroed, so that bytes past a short read compare as zero.
    BYTE p[64] = {};
    DWORD cb = 0;
    if (!ReadAt(hFile, 0, p, DWORD(sizeof p), cb))
        return false;
    try {
        static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        if (cb >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) {
            header.type = ImageHeader::Jpeg;
        } else if (cb >= 24 && std::memcmp(p, kPng, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0) {
            header.type = ImageHeader::Png;
            header.nWidth = Big32(p + 16);
            header.nHeight = Big32(p + 20);
            header.bSizeKnown = true;
        } else if (cb >= 10 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0)) {
            header.type = ImageHeader::Gif;
            header.nWidth = Little16(p + 6);
            header.nHeight = Little16(p + 8);
            // An empty logical screen takes the size of the first image.
            header.bSizeKnown = header.nWidth > 0 && header.nHeight > 0;
        } else if (cb >= 2 && p[0] == 'B' && p[1] == 'M') {
            header.type = ImageHeader::Bmp;
            ReadBmp(p, cb, uint64_t(size.QuadPart), header);
        } else if (cb >= 8 && (std::memcmp(p, "II*\0", 4) == 0 || std::memcmp(p, "MM\0*", 4) == 0)) {
            header.type = ImageHeader::Tiff;
            ReadTiff(hFile, p, header);
        }
    } catch (...) {
        header.bSizeKnown = false;
    }
    // The result reflects only this rewind, even if the format or its size was not recognised.
    LARGE_INTEGER start = {};
    return ::SetFilePointerEx(hFile, start, nullptr, FILE_BEGIN) != FALSE;
}

} // namespace ATL
