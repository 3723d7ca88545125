// ATL::CImage decoding JPEG through libjpeg-turbo: fixtures are compressed in-process by
// libjpeg-turbo's own encoder, and GDI+'s decode of the same file is the reference.
#include <gtest/gtest.h>

#include "imaging/AtlImage.h"
#include "imaging/GdiplusApi.h"
#include "harness/Fixtures.h"

#include <stdio.h>

#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using ATL::CImage;
using vela_test::TempFolder;

namespace {

// Converts an ANSI path for the GDI+ calls, which take wide strings. The first call returns the
// length including the terminator because the input length is -1. On failure nChars is 0, so the
// buffer gets one character and the resize leaves an empty string.
std::wstring Widen(const std::string& text)
{
    const int nChars = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(size_t(nChars > 0 ? nChars : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], nChars);
    // Drops the terminator that MultiByteToWideChar wrote into the last slot.
    wide.resize(wide.size() - 1);
    return wide;
}

// Creates or truncates the file and writes all bytes in one call. It returns true only if every
// byte was written.
bool WriteFileBytes(const std::string& strPath, const std::vector<BYTE>& bytes)
{
    HANDLE hFile = ::CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD cbWritten = 0;
    // An empty vector skips WriteFile, so bOk is true and cbWritten stays 0, which equals the
    // size: an empty file counts as written.
    const BOOL bOk = bytes.empty() || ::WriteFile(hFile, bytes.data(), DWORD(bytes.size()), &cbWritten, nullptr);
    ::CloseHandle(hFile);
    return bOk && cbWritten == bytes.size();
}

// --- Fixtures compressed by libjpeg-turbo

enum class Kind { Colour, Grey, AdobeCmyk, AdobeYcck };

// Describes one fixture for CompressJpeg. Expected recomputes the same pixels from it, so one spec
// drives both the encoded file and the reference colours.
struct JpegSpec
{
    int nWidth;
    int nHeight;
    Kind kind;
    bool bProgressive;
    int nRestartInterval; // in MCUs; 0: none
};

// Smooth ramps that differ per channel: swapped channels, flipped rows or a wrong row pitch
// move every pixel far from them.
void SourceRgb(int x, int y, int nWidth, int nHeight, BYTE rgb[3])
{
    // Tiny images get gentle ramps: subsampled chroma cannot follow a steep one.
    rgb[0] = BYTE(30 + x * 200 / std::max(nWidth - 1, 40));
    // Green rises with y from 20 to 235 over the full height. For a 3-row image the divisor is
    // clamped to 40, so row 2 gets only 20 + 2*215/40 = 30.
    rgb[1] = BYTE(20 + y * 215 / std::max(nHeight - 1, 40));
    // Blue falls along the diagonal from 220 to 60 at the far corner. The divisor is clamped to 80
    // for small images. Example: 64x48 gives (63+47)*160/110 = 160, so the bottom-right pixel is
    // 60.
    rgb[2] = BYTE(220 - (x + y) * 160 / std::max(nWidth + nHeight - 2, 80));
}

// Adobe files store 255 minus each ink: cyan, magenta and yellow from the ramps, a little black.
void SourceCmyk(int x, int y, int nWidth, int nHeight, BYTE cmyk[4])
{
    BYTE rgb[3];
    SourceRgb(x, y, nWidth, nHeight, rgb);
    // Each stored channel equals the RGB ramp value, so the stored CMY bytes are 255 minus the
    // inks.
    cmyk[0] = rgb[0];
    cmyk[1] = rgb[1];
    cmyk[2] = rgb[2];
    // Stored black falls from 255 at x = 0 (no black ink) to 195 at the right edge when the width
    // reaches 41 or more.
    cmyk[3] = BYTE(255 - x * 60 / std::max(nWidth - 1, 40));
}

// The colour a pixel should come out as.
COLORREF Expected(const JpegSpec& spec, int x, int y)
{
    // With inverted Adobe values, 255 minus the ink times 255 minus the black reduces to stored
    // ink times stored black / 255. Example: stored cyan 230 with stored black 195 gives red
    // 230*195/255 = 175.
    if (spec.kind == Kind::AdobeCmyk || spec.kind == Kind::AdobeYcck) {
        BYTE cmyk[4];
        SourceCmyk(x, y, spec.nWidth, spec.nHeight, cmyk);
        return RGB(cmyk[0] * cmyk[3] / 255, cmyk[1] * cmyk[3] / 255, cmyk[2] * cmyk[3] / 255);
    }
    BYTE rgb[3];
    SourceRgb(x, y, spec.nWidth, spec.nHeight, rgb);
    // Grey fixtures are encoded from the green ramp alone, so all three channels should equal it.
    if (spec.kind == Kind::Grey)
        return RGB(rgb[1], rgb[1], rgb[1]);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

std::vector<BYTE> CompressJpeg(const JpegSpec& spec)
{
    // Uses the standard libjpeg error manager, whose error_exit ends the process. An encoder error
    // here stops the whole test binary rather than returning.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* pOutput = nullptr;
    unsigned long cbOutput = 0;
    // libjpeg allocates the output buffer with malloc and fills pOutput and cbOutput. The buffer
    // must be released with free, as is done after the copy below.
    jpeg_mem_dest(&cinfo, &pOutput, &cbOutput);
    cinfo.image_width = JDIMENSION(spec.nWidth);
    cinfo.image_height = JDIMENSION(spec.nHeight);
    const bool bCmyk = spec.kind == Kind::AdobeCmyk || spec.kind == Kind::AdobeYcck;
    cinfo.input_components = spec.kind == Kind::Grey ? 1 : bCmyk ? 4 : 3;
    // Must be set before jpeg_set_defaults, which chooses the output colour space and sampling
    // from in_color_space.
    cinfo.in_color_space = spec.kind == Kind::Grey ? JCS_GRAYSCALE : bCmyk ? JCS_CMYK : JCS_RGB;
    // CMYK input defaults to a CMYK JPEG. The YCCK case overrides that afterwards, since
    // jpeg_set_defaults would undo an earlier override.
    jpeg_set_defaults(&cinfo);
    // Both CMYK and YCCK colour spaces write the Adobe marker.
    if (spec.kind == Kind::AdobeYcck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    // Passing TRUE forces baseline-compatible quantisation tables with 8-bit entries.
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (spec.bProgressive)
        jpeg_simple_progression(&cinfo);
    // Assigned after jpeg_set_defaults, which resets it. A value of 1 puts a restart marker after
    // every MCU.
    cinfo.restart_interval = unsigned(spec.nRestartInterval);
    jpeg_start_compress(&cinfo, TRUE);
    // One scanline buffer, reused for every row, holding nWidth pixels of input_components samples
    // each.
    std::vector<JSAMPLE> row(size_t(spec.nWidth) * size_t(cinfo.input_components));
    // jpeg_write_scanlines advances next_scanline by one row per call, which ends the loop after
    // the last row.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < spec.nWidth; ++x) {
            JSAMPLE* p = &row[size_t(x) * size_t(cinfo.input_components)];
            if (bCmyk) {
                // Four samples written straight into the row buffer, as SourceCmyk fills exactly
                // four bytes.
                SourceCmyk(x, y, spec.nWidth, spec.nHeight, p);
            } else {
                BYTE rgb[3];
                SourceRgb(x, y, spec.nWidth, spec.nHeight, rgb);
                if (spec.kind == Kind::Grey)
                    p[0] = rgb[1];
                else
                    std::memcpy(p, rgb, 3);
            }
        }
        JSAMPROW pRow = row.data();
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    // cbOutput is final only after jpeg_finish_compress. The bytes are copied before the malloc'd
    // buffer is freed.
    std::vector<BYTE> bytes(pOutput, pOutput + cbOutput);
    jpeg_destroy_compress(&cinfo);
    std::free(pOutput);
    return bytes;
}

// --- Reading pixels

COLORREF PixelOf(const CImage& image, int x, int y)
{
    // Assumes a 24bpp DIB in BGR order. With a bottom-up image GetPitch is negative, so adding y *
    // pitch from GetBits walks from the top row downwards.
    const BYTE* p = static_cast<const BYTE*>(image.GetBits()) + ptrdiff_t(y) * image.GetPitch() + x * 3;
    return RGB(p[2], p[1], p[0]);
}

// GDI+'s decode of the file, top row first.
std::vector<COLORREF> DecodeWithGdiplus(const std::string& strPath, int& nWidth, int& nHeight)
{
    std::vector<COLORREF> pixels;
    // The constructor takes a wide path. A load failure shows only in GetLastStatus, and then the
    // width and height are left as the caller set them.
    Gdiplus::Bitmap bitmap(Widen(strPath).c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return pixels;
    nWidth = int(bitmap.GetWidth());
    nHeight = int(bitmap.GetHeight());
    Gdiplus::Rect rect(0, 0, nWidth, nHeight);
    Gdiplus::BitmapData data = {};
    // Asking for PixelFormat24bppRGB makes GDI+ convert to 3-byte BGR pixels, whatever the file
    // held. That lets the loop read them the same way PixelOf does.
    if (bitmap.LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB, &data) != Gdiplus::Ok)
        return pixels;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const BYTE* p = static_cast<const BYTE*>(data.Scan0) + ptrdiff_t(y) * data.Stride + x * 3;
            // Pixels are stored row-major, top row first, so pixel (x, y) is at y * width + x.
            pixels.push_back(RGB(p[2], p[1], p[0]));
        }
    bitmap.UnlockBits(&data);
    return pixels;
}

struct Difference
{
    double dMean = 0; // mean absolute difference per channel
    int nMax = 0;
};

// The iteration size comes from the CImage, so the reference function must answer for every
// coordinate inside it.
Difference Compare(const CImage& image, const std::function<COLORREF(int x, int y)>& reference)
{
    Difference d;
    int64_t nSum = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Each channel is compared separately, so a swapped red and blue shows as large deltas
            // even when brightness matches.
            const COLORREF a = PixelOf(image, x, y), b = reference(x, y);
            const int deltas[] = {std::abs(int(GetRValue(a)) - GetRValue(b)),
                                  std::abs(int(GetGValue(a)) - GetGValue(b)),
                                  std::abs(int(GetBValue(a)) - GetBValue(b))};
            for (int delta : deltas) {
                nSum += delta;
                d.nMax = std::max(d.nMax, delta);
            }
        }
    // The mean is taken over every channel of every pixel. A 64x48 image divides by 9216.
    d.dMean = double(nSum) / (3.0 * image.GetWidth() * image.GetHeight());
    return d;
}

// Wine's GDI+ decodes with a different libjpeg (up to about 25 levels apart on sharp detail); a
// swapped channel, a flipped image or a wrong row pitch is off by far more on every ramp.
const double kMeanTolerance = 4.0;
// The largest single-channel difference allowed anywhere in the image.
const int kMaxTolerance = 40;

// --- Decoding agrees with GDI+ and with the source

struct DecodeCase
{
    const char* pszName;
    JpegSpec spec;
    // When false, only the source comparison runs.
    bool bCompareWithGdiplus; // Wine's GDI+ shows Adobe CMYK files nearly black
};

// Gives gtest a readable name for the parameter in failure output, in place of a byte dump.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class JpegDecoding : public ::testing::TestWithParam<DecodeCase>
{
};

// Each case writes its fixture to a temporary folder, loads it through CImage, checks the DIB
// layout, then compares pixels with the source ramps and, when enabled, with GDI+.
TEST_P(JpegDecoding, MatchesTheSourceAndGdiplusInSizeOrientationAndColour)
{
    const DecodeCase& c = GetParam();
    TempFolder folder("vela-jpeg");
    const std::string strPath = folder.File("case.jpg");
    ASSERT_TRUE(WriteFileBytes(strPath, CompressJpeg(c.spec)));

    CImage image;
    ASSERT_EQ(S_OK, image.Load(strPath.c_str()));
    EXPECT_TRUE(image.IsDIBSection());
    ASSERT_EQ(c.spec.nWidth, image.GetWidth());
    ASSERT_EQ(c.spec.nHeight, image.GetHeight());
    EXPECT_EQ(24, image.GetBPP());
    EXPECT_FALSE(image.HasAlphaChannel());
    // Bottom-up rows, each padded to four bytes.
    EXPECT_EQ(-((c.spec.nWidth * 3 + 3) / 4 * 4), image.GetPitch());

    // The lambda captures the spec by reference, so Expected rebuilds the same ramps that were
    // compressed.
    const Difference source = Compare(image, [&](int x, int y) { return Expected(c.spec, x, y); });
    EXPECT_LE(source.dMean, kMeanTolerance) << "against the source; largest " << source.nMax;
    EXPECT_LE(source.nMax, kMaxTolerance) << "against the source; mean " << source.dMean;

    if (c.bCompareWithGdiplus) {
        int nWidth = 0, nHeight = 0;
        const std::vector<COLORREF> reference = DecodeWithGdiplus(strPath, nWidth, nHeight);
        // Checked first because the lookup below indexes reference by the GDI+ width. A size
        // mismatch would read outside the vector.
        ASSERT_EQ(c.spec.nWidth, nWidth);
        ASSERT_EQ(c.spec.nHeight, nHeight);
        const Difference gdiplus = Compare(image, [&](int x, int y) { return reference[size_t(y * nWidth + x)]; });
        EXPECT_LE(gdiplus.dMean, kMeanTolerance) << "against GDI+; largest " << gdiplus.nMax;
        EXPECT_LE(gdiplus.nMax, kMaxTolerance) << "against GDI+; mean " << gdiplus.dMean;
    }
}

// The fourth spec field is progressive and the fifth is the restart interval in MCUs. The name
// generator uses pszName as the test suffix, so each name must stay a plain identifier.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegDecoding,
    ::testing::Values(DecodeCase{"Colour", {64, 48, Kind::Colour, false, 0}, true},
                      DecodeCase{"OddWidthsNeedRowPadding", {33, 17, Kind::Colour, false, 0}, true},
                      DecodeCase{"NarrowOddSize", {5, 3, Kind::Colour, false, 0}, true},
                      DecodeCase{"OnePixel", {1, 1, Kind::Colour, false, 0}, true},
                      DecodeCase{"Grey", {41, 23, Kind::Grey, false, 0}, true},
                      DecodeCase{"Progressive", {97, 61, Kind::Colour, true, 0}, true},
                      DecodeCase{"RestartMarkers", {90, 50, Kind::Colour, false, 1}, true},
                      DecodeCase{"AdobeCmyk", {37, 29, Kind::AdobeCmyk, false, 0}, false},
                      DecodeCase{"AdobeYcck", {37, 29, Kind::AdobeYcck, false, 0}, false}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.pszName; });

// --- Declared sizes

// Writes new width and height into a JPEG's frame header.
void SetJpegFrameSize(std::vector<BYTE>& bytes, int nWidth, int nHeight)
{
    // Starts after the two-byte start-of-image marker. Requiring i + 9 < size keeps the writes at
    // i + 5 to i + 8 in range.
    for (size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            // In a baseline (C0) or progressive (C2) frame header, the marker is followed by a
            // 2-byte length and a 1-byte precision, then big-endian height and width. Only the
            // first such header found is changed.
            bytes[i + 5] = BYTE(nHeight >> 8);
            bytes[i + 6] = BYTE(nHeight);
            bytes[i + 7] = BYTE(nWidth >> 8);
            bytes[i + 8] = BYTE(nWidth);
            return;
        }
    ADD_FAILURE() << "no frame header";
}

// Writes n big-endian at i with no bounds check, so the caller must supply at least i + 4 bytes.
void PutBig32(std::vector<BYTE>& bytes, size_t i, uint32_t n)
{
    for (int k = 0; k < 4; ++k)
        bytes[i + size_t(k)] = BYTE(n >> (24 - 8 * k));
}

// The little-endian counterpart, with the same bounds precondition.
void PutLittle32(std::vector<BYTE>& bytes, size_t i, uint32_t n)
{
    for (int k = 0; k < 4; ++k)
        bytes[i + size_t(k)] = BYTE(n >> (8 * k));
}

// A small file made by GDI+'s encoder of the given type.
std::vector<BYTE> EncodeWithGdiplus(const TempFolder& folder, const wchar_t* pszMimeType)
{
    UINT nCodecs = 0, cbCodecs = 0;
    // The first call reports how many encoders exist and how many bytes their descriptions need.
    // The second call fills a buffer of that size.
    Gdiplus::GetImageEncodersSize(&nCodecs, &cbCodecs);
    std::vector<BYTE> codecs(cbCodecs);
    auto* pCodecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(codecs.data());
    Gdiplus::GetImageEncoders(nCodecs, cbCodecs, pCodecs);
    const std::string strPath = folder.File("encoded.tmp");
    // A 4x4 24bpp bitmap, so the saved file is only a few dozen to a few hundred bytes.
    Gdiplus::Bitmap bitmap(4, 4, PixelFormat24bppRGB);
    for (UINT i = 0; i < nCodecs; ++i) {
        // Every encoder whose MIME type matches, ignoring case, saves over the same path. If none
        // matches, no file is written and the read below returns an empty vector.
        if (::lstrcmpiW(pCodecs[i].MimeType, pszMimeType) == 0) {
            EXPECT_EQ(Gdiplus::Ok, bitmap.Save(Widen(strPath).c_str(), &pCodecs[i].Clsid, nullptr));
        }
    }
    std::vector<BYTE> bytes;
    HANDLE hFile = ::CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return bytes;
    // The buffer is sized from the file, then trimmed to what ReadFile actually delivered.
    bytes.resize(::GetFileSize(hFile, nullptr));
    DWORD cbRead = 0;
    ::ReadFile(hFile, bytes.data(), DWORD(bytes.size()), &cbRead, nullptr);
    ::CloseHandle(hFile);
    bytes.resize(cbRead);
    return bytes;
}

// Sets the width and height entries of a little-endian TIFF's first directory.
std::vector<BYTE> SetTiffSize(std::vector<BYTE> bytes, uint32_t nWidth, uint32_t nHeight)
{
    // Little-endian readers over the vector, with no bounds checks. They rely on the file having
    // been written by GDI+'s encoder.
    const auto get16 = [&](size_t i) { return uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8; };
    const auto get32 = [&](size_t i) { return get16(i) | get16(i + 2) << 16; };
    if (bytes.size() < 8 || bytes[0] != 'I') {
        ADD_FAILURE() << "not a little-endian TIFF";
        return bytes;
    }
    // Bytes 4 to 7 of a TIFF header hold the offset of the first image directory. The directory
    // starts with a 2-byte entry count, followed by 12-byte entries.
    const size_t nDirectory = get32(4);
    int nSet = 0;
    for (uint32_t i = 0; i < get16(nDirectory); ++i) {
        const size_t entry = nDirectory + 2 + i * 12;
        const uint32_t nTag = get16(entry);
        // Tag 256 is ImageWidth and 257 is ImageLength. Every other entry is left unchanged.
        if (nTag != 256 && nTag != 257)
            continue;
        // Written as a LONG, whatever type the encoder chose.
        bytes[entry + 2] = 4;
        bytes[entry + 3] = 0;
        // A single LONG fits in the entry's 4-byte value field at offset 8, so the size is stored
        // inline. This replaces whatever short value was there.
        PutLittle32(bytes, entry + 8, nTag == 256 ? nWidth : nHeight);
        ++nSet;
    }
    // Both size tags must have been found, otherwise the fixture would not declare the intended
    // size.
    EXPECT_EQ(2, nSet);
    return bytes;
}

struct DeclaredSizeCase
{
    const char* pszName;
    // Builds the fixture bytes. Some cases need the folder because GDI+ encodes through a file.
    std::function<std::vector<BYTE>(const TempFolder&)> make;
};

void PrintTo(const DeclaredSizeCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class DeclaredSizes : public ::testing::TestWithParam<DeclaredSizeCase>
{
};

// Each would otherwise crash the decoder, take gigabytes, or come out as a huge grey frame.
TEST_P(DeclaredSizes, FailLikeACorruptFileAndTheNextFileStillLoads)
{
    // The case writes the oversized file and a small good JPEG side by side. Loading good, then
    // bad, then good checks that a rejected file frees the previous image and leaves the loader
    // usable.
    TempFolder folder("vela-size");
    const std::vector<BYTE> bytes = GetParam().make(folder);
    ASSERT_FALSE(bytes.empty());
    const std::string strPath = folder.File("declared.img");
    ASSERT_TRUE(WriteFileBytes(strPath, bytes));
    const std::string strGood = folder.File("good.jpg");
    ASSERT_TRUE(WriteFileBytes(strGood, CompressJpeg({16, 8, Kind::Colour, false, 0})));

    CImage image;
    ASSERT_EQ(S_OK, image.Load(strGood.c_str()));
    // Must report E_FAIL, the result expected for a corrupt file, rather than succeeding with a
    // partial or grey image.
    EXPECT_EQ(E_FAIL, image.Load(strPath.c_str()));
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(0, image.GetWidth());
    ASSERT_EQ(S_OK, image.Load(strGood.c_str()));
    EXPECT_EQ(16, image.GetWidth());
}

std::vector<BYTE> SmallJpegDeclaring(int nWidth, int nHeight)
{
    // A real 16x16 stream whose frame header is then rewritten, so the entropy data covers far
    // less than the declared size.
    std::vector<BYTE> bytes = CompressJpeg({16, 16, Kind::Colour, false, 0});
    SetJpegFrameSize(bytes, nWidth, nHeight);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeclaredSizes,
    ::testing::Values(
        DeclaredSizeCase{"Jpeg60000Square", [](const TempFolder&) { return SmallJpegDeclaring(60000, 60000); }},
        DeclaredSizeCase{"JpegJustOverTheLimit", [](const TempFolder&) { return SmallJpegDeclaring(16385, 16384); }},
        // Within the limit, but a few hundred bytes cannot hold 16384 x 16384 pixels.
        DeclaredSizeCase{"JpegFarTooShortForItsFrame",
                         [](const TempFolder&) { return SmallJpegDeclaring(16384, 16384); }},
        DeclaredSizeCase{"ProgressiveJpegFarTooShortForItsFrame",
                         [](const TempFolder&) {
                             std::vector<BYTE> bytes = CompressJpeg({16, 16, Kind::Colour, true, 0});
                             // 12000 x 9000 is 108 million pixels, declared over the coefficients
                             // of a 16x16 progressive file.
                             SetJpegFrameSize(bytes, 12000, 9000);
                             return bytes;
                         }},
        DeclaredSizeCase{"Png20000Square",
                         [](const TempFolder& folder) {
                             std::vector<BYTE> bytes = EncodeWithGdiplus(folder, L"image/png");
                             // A PNG's IHDR width sits at byte 16 and height at byte 20,
                             // big-endian, after the 8-byte signature and the chunk's length and
                             // type.
                             PutBig32(bytes, 16, 20000);
                             PutBig32(bytes, 20, 20000);
                             return bytes;
                         }},
        DeclaredSizeCase{"PngWidthOverflowingIntegers",
                         [](const TempFolder& folder) {
                             std::vector<BYTE> bytes = EncodeWithGdiplus(folder, L"image/png");
                             // 0x80000001 is above INT_MAX, so any signed 32-bit reading of the
                             // width turns negative.
                             PutBig32(bytes, 16, 0x80000001u);
                             PutBig32(bytes, 20, 2);
                             return bytes;
                         }},
        DeclaredSizeCase{"Bmp30000Square",
                         [](const TempFolder& folder) {
                             std::vector<BYTE> bytes = EncodeWithGdiplus(folder, L"image/bmp");
                             // In a BMP the info header starts at byte 14, so biWidth is at 18 and
                             // biHeight at 22, little-endian. At 24bpp, 30000 x 30000 needs 2.7
                             // GB.
                             PutLittle32(bytes, 18, 30000);
                             PutLittle32(bytes, 22, 30000);
                             return bytes;
                         }},
        DeclaredSizeCase{"BmpFarTooShortForItsFrame",
                         [](const TempFolder& folder) {
                             std::vector<BYTE> bytes = EncodeWithGdiplus(folder, L"image/bmp");
                             // 8000 x 8000 at 3 bytes is 192 MB of pixels claimed by a file
                             // holding only 4x4.
                             PutLittle32(bytes, 18, 8000);
                             PutLittle32(bytes, 22, 8000);
                             return bytes;
                         }},
        DeclaredSizeCase{"Tiff20000Square",
                         [](const TempFolder& folder) {
                             return SetTiffSize(EncodeWithGdiplus(folder, L"image/tiff"), 20000, 20000);
                         }},
        DeclaredSizeCase{"GifLogicalScreenOfFourGigapixels",
                         [](const TempFolder&) {
                             // GIF89a, screen 65535 x 65535, no colour table, one 1x1 image.
                             return std::vector<BYTE>{'G',  'I',  'F',  '8',  '9',  'a',  0xFF, 0xFF, 0xFF, 0xFF,
                                                      0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                                                      0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
                         }}),
    [](const ::testing::TestParamInfo<DeclaredSizeCase>& info) { return info.param.pszName; });

// --- Damaged files

struct DamageCase
{
    // Names the case. The generator below turns it into the test suffix.
    const char* pszName;
    std::function<std::vector<BYTE>()> make;
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class DamagedJpegs : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedJpegs, FailCleanlyAndTheNextFileStillLoads)
{
    // A failed load must leave the CImage empty with no bits. The good file loaded afterwards must
    // still match its source, so a decoder left in a broken state is caught.
    TempFolder folder("vela-damaged");
    const std::string strBad = folder.File("bad.jpg");
    ASSERT_TRUE(WriteFileBytes(strBad, GetParam().make()));
    const JpegSpec good = {33, 17, Kind::Colour, false, 0};
    const std::string strGood = folder.File("good.jpg");
    ASSERT_TRUE(WriteFileBytes(strGood, CompressJpeg(good)));

    CImage image;
    ASSERT_EQ(S_OK, image.Load(strGood.c_str()));
    EXPECT_EQ(E_FAIL, image.Load(strBad.c_str()));
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(nullptr, image.GetBits());
    ASSERT_EQ(S_OK, image.Load(strGood.c_str()));
    const Difference d = Compare(image, [&](int x, int y) { return Expected(good, x, y); });
    EXPECT_LE(d.dMean, kMeanTolerance);
}

// Keeps the first nKeep bytes. Every caller passes a size no larger than the input.
std::vector<BYTE> Cut(std::vector<BYTE> bytes, size_t nKeep)
{
    bytes.resize(nKeep);
    return bytes;
}

// A fixed seed and a linear congruential step make the noise identical on every run. Bits 16 to 23
// of the state are used, as the low bits of this recurrence repeat with short periods. A prefix
// counts toward nBytes.
std::vector<BYTE> Noise(size_t nBytes, std::vector<BYTE> bytes = {})
{
    unsigned seed = 4242;
    while (bytes.size() < nBytes) {
        seed = seed * 1103515245 + 12345;
        bytes.push_back(BYTE(seed >> 16));
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedJpegs,
    ::testing::Values(
        DamageCase{"CutInHalf",
                   [] {
                       const std::vector<BYTE> bytes = CompressJpeg({200, 150, Kind::Colour, false, 0});
                       // Keeps the headers and the first half of the scan, with no end-of-image
                       // marker.
                       return Cut(bytes, bytes.size() / 2);
                   }},
        DamageCase{"ProgressiveCutShort",
                   [] {
                       const std::vector<BYTE> bytes = CompressJpeg({200, 150, Kind::Colour, true, 0});
                       // Two thirds of a progressive file stops partway through its scans, so
                       // later refinement passes are missing.
                       return Cut(bytes, bytes.size() * 2 / 3);
                   }},
        // The entropy data ends at a marker long before the frame it declares is complete.
        DamageCase{"CutShortThenEnded",
                   [] {
                       std::vector<BYTE> bytes = CompressJpeg({200, 150, Kind::Colour, false, 0});
                       bytes = Cut(bytes, bytes.size() / 2);
                       bytes.insert(bytes.end(), {0xFF, 0xD9});
                       return bytes;
                   }},
        DamageCase{"FrameTallerThanItsData",
                   [] {
                       std::vector<BYTE> bytes = CompressJpeg({64, 64, Kind::Colour, false, 0});
                       // The stream holds 64 rows of coefficients but the header now declares 256.
                       SetJpegFrameSize(bytes, 64, 256);
                       return bytes;
                   }},
        DamageCase{"ProgressiveCutShortThenEnded",
                   [] {
                       std::vector<BYTE> bytes = CompressJpeg({200, 150, Kind::Colour, true, 0});
                       // Only a third of the progressive data remains before the appended
                       // end-of-image marker.
                       bytes = Cut(bytes, bytes.size() / 3);
                       bytes.insert(bytes.end(), {0xFF, 0xD9});
                       return bytes;
                   }},
        DamageCase{"CutWithinTheHeaders", [] { return Cut(CompressJpeg({64, 64, Kind::Colour, false, 0}), 100); }},
        DamageCase{"StartOfImageOnly", [] { return std::vector<BYTE>{0xFF, 0xD8, 0xFF}; }},
        DamageCase{"GarbageAfterTheStartOfImage", [] { return Noise(3000, {0xFF, 0xD8, 0xFF}); }},
        DamageCase{"Garbage", [] { return Noise(3000); }},
        DamageCase{"Empty", [] { return std::vector<BYTE>(); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.pszName; });

TEST(JpegWarnings, AHarmlessWarningStillShowsTheImage)
{
    // Stray bytes between two header segments: libjpeg warns and skips them, as GDI+ does.
    const JpegSpec spec = {48, 32, Kind::Colour, false, 0};
    std::vector<BYTE> bytes = CompressJpeg(spec);
    // A default libjpeg stream begins FF D8 FF E0: start of image, then the APP0 JFIF segment.
    ASSERT_EQ(0xE0, bytes[3]); // the JFIF segment follows the start of image
    // The segment length is big-endian, counts its own two bytes and starts at offset 4. A 16-byte
    // JFIF segment therefore ends at offset 20.
    const size_t nAfterJfif = 4 + (size_t(bytes[4]) << 8 | bytes[5]);
    // Three bytes that do not begin with 0xFF sit where the next marker should be.
    bytes.insert(bytes.begin() + ptrdiff_t(nAfterJfif), {0x00, 0x11, 0x22});
    TempFolder folder("vela-warning");
    const std::string strPath = folder.File("stray.jpg");
    ASSERT_TRUE(WriteFileBytes(strPath, bytes));

    CImage image;
    ASSERT_EQ(S_OK, image.Load(strPath.c_str()));
    const Difference d = Compare(image, [&](int x, int y) { return Expected(spec, x, y); });
    EXPECT_LE(d.dMean, kMeanTolerance);
}

TEST(JpegWarnings, AFewBitsMissingFromTheLastRowStillShowTheImage)
{
    const JpegSpec spec = {48, 32, Kind::Colour, false, 0};
    std::vector<BYTE> bytes = CompressJpeg(spec);
    // The stream must end with the end-of-image marker, so the last two bytes are FF D9 and the
    // two before them are scan data.
    ASSERT_EQ(0xD9, bytes.back());
    // The last two bytes of entropy-coded data go; the end-of-image marker stays.
    bytes.erase(bytes.end() - 4, bytes.end() - 2);
    TempFolder folder("vela-warning");
    const std::string strPath = folder.File("short.jpg");
    ASSERT_TRUE(WriteFileBytes(strPath, bytes));

    CImage image;
    // Loading must still succeed, with the full declared size, although the final MCUs lack their
    // last bits.
    ASSERT_EQ(S_OK, image.Load(strPath.c_str()));
    EXPECT_EQ(48, image.GetWidth());
    EXPECT_EQ(32, image.GetHeight());
}

TEST(JpegThreads, FiveThreadsDecodingOneFileGetIdenticalPixels)
{
    TempFolder folder("vela-threads");
    const std::string strPath = folder.File("shared.jpg");
    // Odd dimensions, progressive scans and restart markers every 4 MCUs make each decode exercise
    // several paths of the decoder.
    ASSERT_TRUE(WriteFileBytes(strPath, CompressJpeg({801, 603, Kind::Colour, true, 4})));
    CImage reference;
    ASSERT_EQ(S_OK, reference.Load(strPath.c_str()));

    const int nThreads = 5, nRounds = 4;
    // One counter per thread, so no two threads write the same element and no lock is needed. The
    // reference image is only read.
    std::vector<int> mismatches(nThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < nThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < nRounds; ++round) {
                CImage image;
                // A failed load or a size change counts as one mismatch for that round and skips
                // the pixel check.
                if (image.Load(strPath.c_str()) != S_OK || image.GetWidth() != reference.GetWidth()
                    || image.GetHeight() != reference.GetHeight()) {
                    ++mismatches[size_t(t)];
                    continue;
                }
                for (int y = 0; y < image.GetHeight(); ++y) {
                    const BYTE* a = static_cast<const BYTE*>(image.GetBits()) + ptrdiff_t(y) * image.GetPitch();
                    const BYTE* b = static_cast<const BYTE*>(reference.GetBits()) + ptrdiff_t(y) * reference.GetPitch();
                    // Compares only the width * 3 pixel bytes of each row, not the padding bytes.
                    // The first differing row counts once and ends that round's check.
                    if (std::memcmp(a, b, size_t(image.GetWidth()) * 3) != 0) {
                        ++mismatches[size_t(t)];
                        break;
                    }
                }
            }
        });
    // All threads are joined before the counters are read, so every write to mismatches has
    // finished.
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < nThreads; ++t)
        EXPECT_EQ(0, mismatches[size_t(t)]) << "thread " << t;
}

} // namespace
