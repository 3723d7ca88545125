// ATL::CImage over real GDI+ and GDI: fixtures are encoded at run time into a temporary folder.
#include <gtest/gtest.h>

#include "imaging/AtlImage.h"
#include "imaging/GdiplusApi.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using ATL::CImage;

namespace {

// Magenta fills keyed.bmp outside its black block and is passed as the key colour; grey and blue
// are canvas backgrounds.
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kBlue = RGB(0, 0, 255);

// Converts narrow text in the ANSI code page to UTF-16 with two calls: one for the length, one to
// convert.
std::wstring Widen(const std::string& text)
{
    // Passing -1 makes the count include the terminating null, so "ab" gives 3.
    const int nChars = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    // A failed conversion returns 0; one character keeps &wide[0] valid, and the resize below then
    // leaves an empty string.
    std::wstring wide(size_t(nChars > 0 ? nChars : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], nChars);
    // Drops the null that the conversion wrote at the end.
    wide.resize(wide.size() - 1);
    return wide;
}

// Finds the GDI+ encoder whose MIME type matches, ignoring case; if there is none, it records a
// non-fatal test failure and returns CLSID_NULL.
CLSID EncoderFor(const wchar_t* pszMimeType)
{
    UINT nCodecs = 0;
    UINT cbCodecs = 0;
    Gdiplus::GetImageEncodersSize(&nCodecs, &cbCodecs);
    // Sized in bytes, not entries: GDI+ stores the strings that each ImageCodecInfo points at in
    // the same block, after the array.
    std::vector<BYTE> buffer(cbCodecs);
    auto* pCodecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(nCodecs, cbCodecs, pCodecs);
    for (UINT i = 0; i < nCodecs; ++i)
        if (::lstrcmpiW(pCodecs[i].MimeType, pszMimeType) == 0)
            return pCodecs[i].Clsid;
    ADD_FAILURE() << "no GDI+ encoder for the requested type";
    return CLSID_NULL;
}

using PixelFunction = std::function<Gdiplus::ARGB(int x, int y)>;

// Sets each pixel from the callback with SetPixel and saves the bitmap with the encoder for the
// MIME type. An ASSERT here returns only from this helper, so a failed step leaves its file
// missing and the tests that load it fail instead.
void Encode(const std::wstring& strPath, const wchar_t* pszMimeType, int nWidth, int nHeight,
            Gdiplus::PixelFormat format, const PixelFunction& pixel)
{
    Gdiplus::Bitmap bitmap(nWidth, nHeight, format);
    ASSERT_EQ(Gdiplus::Ok, bitmap.GetLastStatus());
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(pixel(x, y)));
    const CLSID clsid = EncoderFor(pszMimeType);
    ASSERT_EQ(Gdiplus::Ok, bitmap.Save(strPath.c_str(), &clsid, nullptr));
}

// Wine's GIF encoder writes only 8-bpp indexed bitmaps.
void EncodeIndexed(const std::wstring& strPath, const wchar_t* pszMimeType, int nWidth, int nHeight,
                   const std::vector<Gdiplus::ARGB>& palette, const std::function<BYTE(int x, int y)>& index)
{
    Gdiplus::Bitmap bitmap(nWidth, nHeight, PixelFormat8bppIndexed);
    ASSERT_EQ(Gdiplus::Ok, bitmap.GetLastStatus());
    // ColorPalette ends in an Entries array, so the block is sized for the header plus one ARGB
    // per palette colour; the vector starts zeroed, which leaves Flags at 0.
    std::vector<BYTE> buffer(sizeof(Gdiplus::ColorPalette) + palette.size() * sizeof(Gdiplus::ARGB));
    auto* pPalette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    pPalette->Count = UINT(palette.size());
    for (size_t i = 0; i < palette.size(); ++i) {
        pPalette->Entries[i] = palette[i];
        // Any entry that is not fully opaque marks the palette as carrying alpha; the quadrant
        // colours are all opaque, so the flag stays clear for both indexed fixtures.
        if ((palette[i] >> 24) != 0xFF)
            pPalette->Flags |= Gdiplus::PaletteFlagsHasAlpha;
    }
    ASSERT_EQ(Gdiplus::Ok, bitmap.SetPalette(pPalette));
    Gdiplus::Rect rect(0, 0, nWidth, nHeight);
    Gdiplus::BitmapData data = {};
    // Index bytes go in through LockBits, one byte per pixel.
    ASSERT_EQ(Gdiplus::Ok, bitmap.LockBits(&rect, Gdiplus::ImageLockModeWrite, PixelFormat8bppIndexed, &data));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            static_cast<BYTE*>(data.Scan0)[y * data.Stride + x] = index(x, y);
    bitmap.UnlockBits(&data);
    const CLSID clsid = EncoderFor(pszMimeType);
    ASSERT_EQ(Gdiplus::Ok, bitmap.Save(strPath.c_str(), &clsid, nullptr));
}

// Reads a whole file and returns an empty vector if the file can't be opened; the result is cut to
// the bytes actually read.
std::vector<char> ReadAll(const std::wstring& strPath)
{
    std::vector<char> bytes;
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(::GetFileSize(hFile, nullptr));
    DWORD cbRead = 0;
    if (!bytes.empty())
        ::ReadFile(hFile, bytes.data(), DWORD(bytes.size()), &cbRead, nullptr);
    ::CloseHandle(hFile);
    bytes.resize(cbRead);
    return bytes;
}

// CREATE_ALWAYS replaces any earlier file, and an empty vector leaves a zero-length file, which is
// how empty.png is made. The final ASSERT checks that every byte was written.
void WriteAll(const std::wstring& strPath, const std::vector<char>& bytes)
{
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD cbWritten = 0;
    if (!bytes.empty())
        ::WriteFile(hFile, bytes.data(), DWORD(bytes.size()), &cbWritten, nullptr);
    ::CloseHandle(hFile);
    ASSERT_EQ(bytes.size(), size_t(cbWritten));
}

// Written unchanged to clear.gif by Create.
const std::vector<char> kClearGif = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x08, 0x00, 0x06, 0x00, char(0x81), 0x00, 0x00, char(0xff), 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, char(0xf9), 0x04, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x06, 0x00, 0x00, 0x08, 0x17, 0x00, 0x01, 0x08,
    0x04, 0x10, char(0xa0), 0x60, char(0x80), char(0x81), 0x04, 0x0d, 0x22, 0x34, 0x78, 0x70, 0x20, char(0xc3),
    char(0x85), 0x0a, 0x1d, 0x1a, 0x0c, 0x08, 0x00, 0x3b};

// Written unchanged to clear.png by Create.
const std::vector<char> kClearPng = {
    char(0x89), 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x00, 0x00, char(0xc4), char(0xcb), 0x4d,
    char(0xb8), 0x00, 0x00, 0x00, 0x06, 0x50, 0x4c, 0x54, 0x45, char(0xff), 0x00, 0x00, 0x00, 0x00, 0x00, 0x41,
    char(0xa3), 0x12, 0x03, 0x00, 0x00, 0x00, 0x02, 0x74, 0x52, 0x4e, 0x53, char(0xff), 0x00, char(0xe5),
    char(0xb7), 0x30, 0x4a, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, char(0x9c), 0x63, char(0xe0),
    0x67, char(0x80), 0x43, 0x00, 0x02, 0x28, 0x00, 0x5b, 0x00, 0x0b, 0x20, 0x33, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4e, 0x44, char(0xae), 0x42, 0x60, char(0x82)};

// The fixture images.
//   quad.bmp     8x6, 24 bpp: quadrants red (top left), green, blue (bottom left), white.
//   keyed.bmp    8x6, 24 bpp: magenta with a black block at x 2..5, y 2..3.
//   edge.bmp     2x2, 24 bpp: left column black, right column white.
//   alpha.png    6x2 RGBA: columns 0-1 opaque red, 2-3 green at alpha 128, 4-5 fully transparent white.
//   photo.jpg    64x48: uniform orange RGB(200, 100, 50).
//   large.jpg    640x480: a colour gradient.
//   indexed.gif  8x6: quadrants as quad.bmp, palette-based; palette.png: the same as a palette PNG.
//   clear.gif, clear.png  8x6 palette images: left half red, right half a transparent palette entry
//                (byte copies: Wine's encoders write no transparency).
//   图片 测试.png  8x6 RGB, named in Chinese.
//   shapes.emf   about 50x40: a red band on the left, a blue band on the right, nothing between.
//   random.jpg   random bytes; truncated.jpg: the first part of large.jpg; empty.png: no bytes.
class ImageFiles
{
public:
    // Makes the fixture folder and writes every fixture into it; Path, Wide and CopyOf rely on it
    // having run, which the global environment below arranges.
    static void Create()
    {
        char szTemp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, szTemp);
        char szName[64] = {};
        // The process id in the name keeps concurrent runs apart; the trailing backslash lets Path
        // append a file name directly.
        std::snprintf(szName, sizeof szName, "vela-image-tests-%lu\\", ::GetCurrentProcessId());
        s_strFolder = std::string(szTemp) + szName;
        ::CreateDirectoryW(Widen(s_strFolder).c_str(), nullptr);

        // The top half is y < 3 and the left half x < 4, so (0,0) is red, (7,0) green, (0,5) blue
        // and (7,5) white.
        const auto quad = [](int x, int y) -> Gdiplus::ARGB {
            if (y < 3)
                return x < 4 ? 0xFFFF0000 : 0xFF00FF00;
            return x < 4 ? 0xFF0000FF : 0xFFFFFFFF;
        };
        Encode(Wide("quad.bmp"), L"image/bmp", 8, 6, PixelFormat24bppRGB, quad);
        Encode(Wide("keyed.bmp"), L"image/bmp", 8, 6, PixelFormat24bppRGB, [](int x, int y) -> Gdiplus::ARGB {
            return (x >= 2 && x < 6 && y >= 2 && y < 4) ? 0xFF000000 : 0xFFFF00FF;
        });
        Encode(Wide("edge.bmp"), L"image/bmp", 2, 2, PixelFormat24bppRGB,
               [](int x, int) -> Gdiplus::ARGB { return x ? 0xFFFFFFFF : 0xFF000000; });
        // 0x8000FF00 is green at alpha 128; 0x00FFFFFF is white at alpha 0.
        Encode(Wide("alpha.png"), L"image/png", 6, 2, PixelFormat32bppARGB, [](int x, int) -> Gdiplus::ARGB {
            if (x < 2)
                return 0xFFFF0000;
            return x < 4 ? 0x8000FF00 : 0x00FFFFFF;
        });
        // The bytes 0xC8, 0x64 and 0x32 are 200, 100 and 50.
        Encode(Wide("photo.jpg"), L"image/jpeg", 64, 48, PixelFormat24bppRGB,
               [](int, int) -> Gdiplus::ARGB { return 0xFFC86432; });
        Encode(Wide("large.jpg"), L"image/jpeg", 640, 480, PixelFormat24bppRGB, [](int x, int y) -> Gdiplus::ARGB {
            // Red follows x from 0 to 255 across 640 columns and green follows y across 480 rows,
            // with blue fixed; pixel (639, 479) is 0xFFFFFF40.
            return 0xFF000000 | Gdiplus::ARGB(x * 255 / 639) << 16 | Gdiplus::ARGB(y * 255 / 479) << 8 | 0x40;
        });
        const std::vector<Gdiplus::ARGB> quadColours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
        // The index is 2 for the bottom half plus 1 for the right half, matching the order of
        // quadColours; (7,5) gives 3, which is white.
        const auto quadIndex = [](int x, int y) -> BYTE { return BYTE((y < 3 ? 0 : 2) + (x < 4 ? 0 : 1)); };
        EncodeIndexed(Wide("indexed.gif"), L"image/gif", 8, 6, quadColours, quadIndex);
        EncodeIndexed(Wide("palette.png"), L"image/png", 8, 6, quadColours, quadIndex);
        // A null reference DC and a null frame rectangle make GDI use the screen and size the
        // picture from what is drawn.
        HDC hMetaDC = ::CreateEnhMetaFileW(nullptr, Wide("shapes.emf").c_str(), nullptr, nullptr);
        ASSERT_NE(nullptr, hMetaDC);
        // Red fills x 0..20 and blue fills x 30..50, so x 20..30 stays empty.
        const std::pair<RECT, COLORREF> bands[] = {{{0, 0, 20, 40}, RGB(255, 0, 0)}, {{30, 0, 50, 40}, kBlue}};
        for (const auto& band : bands) {
            HBRUSH hBrush = ::CreateSolidBrush(band.second);
            ::FillRect(hMetaDC, &band.first, hBrush);
            ::DeleteObject(hBrush);
        }
        ::DeleteEnhMetaFile(::CloseEnhMetaFile(hMetaDC));
        WriteAll(Wide("clear.gif"), kClearGif);
        WriteAll(Wide("clear.png"), kClearPng);
        // Appended as a wide literal, so the name skips the narrow-to-wide conversion that Wide
        // would apply; tests reach the file through the narrow Path.
        Encode(std::wstring(Widen(s_strFolder)) + L"图片 测试.png", L"image/png", 8, 6, PixelFormat24bppRGB, quad);

        std::vector<char> noise(4096);
        // A fixed seed makes random.jpg the same on every run; each byte is bits 16 to 23 of the
        // next linear congruential state.
        unsigned seed = 12345;
        for (char& byte : noise) {
            seed = seed * 1103515245 + 12345;
            byte = char(seed >> 16);
        }
        WriteAll(Wide("random.jpg"), noise);
        std::vector<char> jpeg = ReadAll(Wide("large.jpg"));
        // Guards the cut below against leaving too few bytes.
        ASSERT_GT(jpeg.size(), 1000u);
        // The first third starts like the JPEG it came from but ends early.
        jpeg.resize(jpeg.size() / 3);
        WriteAll(Wide("truncated.jpg"), jpeg);
        WriteAll(Wide("empty.png"), {});
    }

    // Deletes what FindFirstFileW lists in the folder, then the folder itself; RemoveDirectoryW
    // succeeds only once the folder is empty.
    static void Remove()
    {
        WIN32_FIND_DATAW found;
        const std::wstring strFolder = Widen(s_strFolder);
        HANDLE hFind = ::FindFirstFileW((strFolder + L"*").c_str(), &found);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                ::DeleteFileW((strFolder + found.cFileName).c_str());
            } while (::FindNextFileW(hFind, &found));
            ::FindClose(hFind);
        }
        ::RemoveDirectoryW(strFolder.c_str());
    }

    // Narrow (code page 936) and wide paths of a file in the folder.
    static std::string Path(const std::string& strName) { return s_strFolder + strName; }
    // Both paths come from the same narrow name: Wide converts it through the ANSI code page.
    static std::wstring Wide(const std::string& strName) { return Widen(Path(strName)); }

    // A private copy, for tests that delete or rename the file they load.
    static std::string CopyOf(const std::string& strName, const std::string& strCopy)
    {
        ::CopyFileW(Wide(strName).c_str(), Wide(strCopy).c_str(), FALSE);
        // CopyFileW with FALSE overwrites a copy left by an earlier pass.
        return Path(strCopy);
    }

private:
    // Set once by Create; until then, Path yields bare file names.
    static std::string s_strFolder;
};

std::string ImageFiles::s_strFolder;

// gtest runs SetUp once before the first test and TearDown once after the last, so every test sees
// the fixtures.
class ImageEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ImageFiles::Create(); }
    void TearDown() override { ImageFiles::Remove(); }
};

// Registered during static initialisation, before the tests run; gtest takes ownership of the
// environment.
const ::testing::Environment* const g_pImageEnvironment =
    ::testing::AddGlobalTestEnvironment(new ImageEnvironment);

// A 32-bpp top-down DIB selected into a memory DC, filled with one colour.
class Canvas
{
public:
    // The negative height makes row y start at m_pPixels + y * width; 32-bpp rows need no padding.
    Canvas(int nWidth, int nHeight, COLORREF background) : m_nWidth(nWidth)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = nWidth;
        info.bmiHeader.biHeight = -nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pPixels = static_cast<DWORD*>(pBits);
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        // A 32-bpp DIB pixel is 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are
        // swapped: kBlue, 0x00FF0000 as a COLORREF, is stored as 0x000000FF.
        const DWORD fill = DWORD(GetRValue(background)) << 16 | DWORD(GetGValue(background)) << 8 | GetBValue(background);
        for (int i = 0; i < nWidth * nHeight; ++i)
            m_pPixels[i] = fill;
    }
    // The old bitmap goes back into the DC first, so the DIB section is no longer selected when it
    // is deleted.
    ~Canvas()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteDC(m_hDC);
        ::DeleteObject(m_hBitmap);
    }
    // A copy would free the same handles twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC DC() const { return m_hDC; }
    // GdiFlush makes pending GDI drawing reach the bits before they are read; the pixel is then
    // turned back into a COLORREF.
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const DWORD pixel = m_pPixels[y * m_nWidth + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    int m_nWidth;
    HBITMAP m_hBitmap = nullptr;
    DWORD* m_pPixels = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

::testing::AssertionResult ColourNear(COLORREF actual, COLORREF expected, int nTolerance)
{
    // Fails if any one channel differs by more than the tolerance, so 0 demands an exact match;
    // the message shows both colours.
    const int deltas[] = {int(GetRValue(actual)) - GetRValue(expected), int(GetGValue(actual)) - GetGValue(expected),
                          int(GetBValue(actual)) - GetBValue(expected)};
    for (int delta : deltas)
        if (std::abs(delta) > nTolerance) {
            char text[96];
            std::snprintf(text, sizeof text, "RGB(%d,%d,%d), expected RGB(%d,%d,%d) +-%d", GetRValue(actual),
                          GetGValue(actual), GetBValue(actual), GetRValue(expected), GetGValue(expected),
                          GetBValue(expected), nTolerance);
            return ::testing::AssertionFailure() << text;
        }
    return ::testing::AssertionSuccess();
}

// GetObjectType returns 0 for a handle that is no longer a GDI object, which the ownership tests
// use to see that a bitmap was freed.
bool IsGdiObject(HGDIOBJ hObject)
{
    return ::GetObjectType(hObject) != 0;
}

// --- Loading

struct LoadCase
{
    const char* pszName;
    const char* pszFile;
    int nWidth;
    int nHeight;
    // The depth CImage reports after loading, not the file's own depth: palette images come back
    // as 24 or 32 bpp.
    int nBPP;
    bool bAlpha;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ImageLoads : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(ImageLoads, DecodesIntoADibSection)
{
    const LoadCase& c = GetParam();
    CImage image;
    ASSERT_EQ(S_OK, image.Load(ImageFiles::Path(c.pszFile).c_str()));
    EXPECT_FALSE(image.IsNull());
    EXPECT_TRUE(image.IsDIBSection());
    EXPECT_EQ(c.nWidth, image.GetWidth());
    EXPECT_EQ(c.nHeight, image.GetHeight());
    EXPECT_EQ(c.nBPP, image.GetBPP());
    EXPECT_EQ(c.bAlpha, image.HasAlphaChannel());
    // Loading sets no transparent colour; -1 means none.
    EXPECT_EQ(-1, image.GetTransparentColor());
    EXPECT_NE(nullptr, image.GetBits());
    // Rows hold at least width * bpp / 8 bytes and are padded to a multiple of 4: 8 pixels at 24
    // bpp need 24 bytes, and 64 pixels need 192.
    EXPECT_GE(std::abs(image.GetPitch()), c.nWidth * c.nBPP / 8);
    EXPECT_EQ(0, std::abs(image.GetPitch()) % 4);
}

// The names double as test names through the last lambda. indexed.gif and palette.png have no
// transparent entry and load at 24 bpp; clear.gif and clear.png have one and load as 32-bpp ARGB.
INSTANTIATE_TEST_SUITE_P(Formats, ImageLoads,
                         ::testing::Values(LoadCase{"Bmp24", "quad.bmp", 8, 6, 24, false},
                                           LoadCase{"PngWithAlpha", "alpha.png", 6, 2, 32, true},
                                           LoadCase{"Jpeg", "photo.jpg", 64, 48, 24, false},
                                           LoadCase{"LargeJpeg", "large.jpg", 640, 480, 24, false},
                                           LoadCase{"Gif", "indexed.gif", 8, 6, 24, false},
                                           LoadCase{"GifWithTransparency", "clear.gif", 8, 6, 32, true},
                                           LoadCase{"PalettePng", "palette.png", 8, 6, 24, false},
                                           // GDI+ gives a palette PNG with transparency as 32-bpp ARGB.
                                           LoadCase{"PalettePngWithTransparency", "clear.png", 8, 6, 32, true},
                                           LoadCase{"ChineseName", "图片 测试.png", 8, 6, 24,
                                                    false}),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.pszName; });

// S_OK can never be a failure code, so it marks the cases where only FAILED(hr) is checked.
const HRESULT kAnyFailure = S_OK;

struct FailureCase
{
    const char* pszName;
    const char* pszFile; // in the fixture folder; nullptr: an empty path
    HRESULT hrExpected;  // kAnyFailure: only the sign is checked
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ImageLoadFailures : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(ImageLoadFailures, FailWithAnErrorCodeAndLeaveTheImageEmpty)
{
    const FailureCase& c = GetParam();
    CImage image;
    // A good image is loaded first, so each case also shows that a failed Load drops what the
    // image held before.
    ASSERT_EQ(S_OK, image.Load(ImageFiles::Path("quad.bmp").c_str()));
    // nullptr turns into an empty string, not a null pointer; the null name has its own test
    // below.
    const std::string strPath = c.pszFile ? ImageFiles::Path(c.pszFile) : std::string();
    const HRESULT hr = image.Load(strPath.c_str());
    EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
    if (c.hrExpected != kAnyFailure) {
        EXPECT_EQ(c.hrExpected, hr) << std::hex << hr;
    }
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(nullptr, static_cast<HBITMAP>(image));
    EXPECT_EQ(0, image.GetWidth());
    EXPECT_EQ(0, image.GetHeight());
    EXPECT_EQ(nullptr, image.GetBits());
    EXPECT_FALSE(image.HasAlphaChannel());
}

// "Folder" appends an empty name, giving the fixture folder's own path with its trailing
// backslash; the codes of the other named cases are checked exactly.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageLoadFailures,
    ::testing::Values(
        FailureCase{"MissingFile", "missing.png", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        FailureCase{"MissingFolder", "no-such-folder\\a.png", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        FailureCase{"RandomBytes", "random.jpg", E_FAIL},
        FailureCase{"TruncatedJpeg", "truncated.jpg", E_FAIL},
        FailureCase{"EmptyFile", "empty.png", E_FAIL},
        FailureCase{"Folder", "", kAnyFailure},
        FailureCase{"EmptyPath", nullptr, kAnyFailure},
        // A lead byte of code page 936 with no trail byte is not text.
        FailureCase{"InvalidText", "bad\x81", HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION)}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.pszName; });

TEST(ImageLoad, NullNameFailsCleanly)
{
    CImage image;
    // Only the sign of the result is checked.
    EXPECT_TRUE(FAILED(image.Load(nullptr)));
    EXPECT_TRUE(image.IsNull());
}

TEST(ImageLoad, KeepsPixelsInTopDownRowOrder)
{
    CImage image;
    ASSERT_EQ(S_OK, image.Load(ImageFiles::Path("quad.bmp").c_str()));
    const auto* pTop = static_cast<const BYTE*>(image.GetBits());
    // GetBits points at the top row and the pitch is signed, so this works for either row order:
    // quad.bmp loads bottom-up with pitch -24, which puts the bottom row 120 bytes before the top.
    const BYTE* pBottom = pTop + ptrdiff_t(image.GetHeight() - 1) * image.GetPitch();
    // DIB pixels store blue, green and red in that byte order.
    const auto bgr = [](const BYTE* p) { return RGB(p[2], p[1], p[0]); };
    EXPECT_EQ(RGB(255, 0, 0), bgr(pTop));
    EXPECT_EQ(RGB(0, 255, 0), bgr(pTop + 7 * 3));
    EXPECT_EQ(RGB(0, 0, 255), bgr(pBottom));
    EXPECT_EQ(RGB(255, 255, 255), bgr(pBottom + 7 * 3));
}

TEST(ImageLoad, StoresAlphaImagesPremultiplied)
{
    CImage image;
    ASSERT_EQ(S_OK, image.Load(ImageFiles::Path("alpha.png").c_str()));
    const auto* pRow = static_cast<const BYTE*>(image.GetBits());
    // The bytes are blue, green, red, alpha. Premultiplied, green at alpha 128 keeps 255 * 128 /
    // 255 = 128, and fully transparent white becomes all zeros.
    const BYTE opaque[4] = {0, 0, 255, 255};
    const BYTE half[4] = {0, 128, 0, 128};
    const BYTE clear[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(opaque[i], pRow[0 * 4 + i]) << "byte " << i;
        // Allows one step of rounding in the premultiplication.
        EXPECT_NEAR(half[i], pRow[2 * 4 + i], 1) << "byte " << i;
        EXPECT_EQ(clear[i], pRow[4 * 4 + i]) << "byte " << i;
    }
}

TEST(ImageLoad, ReleasesTheFileAtOnce)
{
    // random.jpg fails to load, so a failed load is covered too.
    const char* names[] = {"quad.bmp", "alpha.png", "large.jpg", "indexed.gif", "clear.gif", "shapes.emf", "random.jpg"};
    for (const char* pszName : names) {
        SCOPED_TRACE(pszName);
        // Each name gets its own copy, so renaming and deleting it leaves the shared fixture in
        // place.
        const std::string strCopy = ImageFiles::CopyOf(pszName, std::string("held-") + pszName);
        const std::string strRenamed = ImageFiles::Path(std::string("renamed-") + pszName);
        CImage image;
        // The result is not checked: the point is only that the file is free afterwards.
        image.Load(strCopy.c_str());
        // MoveFileA and DeleteFileA fail while the file is still open without delete sharing, so
        // success shows that Load let it go.
        EXPECT_TRUE(::MoveFileA(strCopy.c_str(), strRenamed.c_str())) << ::GetLastError();
        EXPECT_TRUE(::DeleteFileA(strRenamed.c_str())) << ::GetLastError();
    }
}

TEST(ImageLoad, WorksFromManyThreadsAtOnce)
{
    struct Expected
    {
        std::string strPath;
        int nWidth;
        int nHeight;
    };
    const std::vector<Expected> files = {{ImageFiles::Path("quad.bmp"), 8, 6},
                                         {ImageFiles::Path("alpha.png"), 6, 2},
                                         {ImageFiles::Path("large.jpg"), 640, 480},
                                         {ImageFiles::Path("photo.jpg"), 64, 48},
                                         {ImageFiles::Path("indexed.gif"), 8, 6},
                                         {ImageFiles::Path("clear.gif"), 8, 6},
                                         {ImageFiles::Path("图片 测试.png"), 8, 6}};
    const int nThreads = 8;
    const int nRounds = 6;
    std::atomic<int> nGood{0};
    std::vector<std::string> failures(nThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < nThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < nRounds; ++round) {
                // Offsets each thread's walk through the seven files by its index, so threads load
                // different files at once; 8 threads by 6 rounds make 48 loads.
                const Expected& file = files[size_t(t + round) % files.size()];
                CImage image;
                const HRESULT hr = image.Load(file.strPath.c_str());
                if (hr != S_OK || image.GetWidth() != file.nWidth || image.GetHeight() != file.nHeight) {
                    // Each thread writes only its own slot, so no lock is needed.
                    failures[size_t(t)] += file.strPath + " ";
                    continue;
                }
                // Each thread also draws its own image into its own DC.
                Canvas canvas(file.nWidth, file.nHeight, kGrey);
                // None of these files has a grey top-left pixel, so grey there means Draw painted
                // nothing.
                if (!image.Draw(canvas.DC(), 0, 0) || canvas.At(0, 0) == kGrey) {
                    failures[size_t(t)] += "draw:" + file.strPath + " ";
                    continue;
                }
                ++nGood;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < nThreads; ++t)
        EXPECT_EQ("", failures[size_t(t)]) << "thread " << t;
    // Every round must have both loaded and drawn.
    EXPECT_EQ(nThreads * nRounds, nGood.load());
}

// --- Ownership

TEST(ImageOwnership, DestroyFreesTheBitmapAndEmptiesTheImage)
{
    CImage image;
    ASSERT_EQ(S_OK, image.Load(ImageFiles::Path("alpha.png").c_str()));
    // A transparent colour and a taken DC are set up so that Destroy is seen to reset both.
    image.SetTransparentColor(RGB(1, 2, 3));
    HBITMAP hBitmap = image;
    ASSERT_NE(nullptr, image.GetDC()); // a DC still taken is let go as well
    image.Destroy();
    // The bitmap handle is freed, not just forgotten.
    EXPECT_FALSE(IsGdiObject(hBitmap));
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(0, image.GetWidth());
    EXPECT_EQ(0, image.GetHeight());
    EXPECT_EQ(0, image.GetBPP());
    EXPECT_EQ(0, image.GetPitch());
    EXPECT_EQ(nullptr, image.GetBits());
    EXPECT_FALSE(image.HasAlphaChannel());
    EXPECT_EQ(-1, image.GetTransparentColor());
    // Destroy on an empty image leaves it empty.
    image.Destroy();
    EXPECT_TRUE(image.IsNull());
}

TEST(ImageOwnership, MovingHandsOverBitmapAndFlags)
{
    CImage source;
    ASSERT_EQ(S_OK, source.Load(ImageFiles::Path("alpha.png").c_str()));
    source.SetTransparentColor(RGB(10, 20, 30));
    HBITMAP hBitmap = source;
    const void* pBits = source.GetBits();

    CImage moved(std::move(source));
    // The source keeps nothing: the bitmap, bits, alpha flag and transparent colour all move.
    EXPECT_TRUE(source.IsNull());
    EXPECT_EQ(0, source.GetWidth());
    EXPECT_EQ(nullptr, source.GetBits());
    EXPECT_FALSE(source.HasAlphaChannel());
    EXPECT_EQ(-1, source.GetTransparentColor());
    EXPECT_EQ(hBitmap, static_cast<HBITMAP>(moved));
    EXPECT_EQ(pBits, moved.GetBits());
    EXPECT_EQ(6, moved.GetWidth());
    EXPECT_EQ(2, moved.GetHeight());
    EXPECT_EQ(32, moved.GetBPP());
    EXPECT_TRUE(moved.HasAlphaChannel());
    EXPECT_EQ(LONG(RGB(10, 20, 30)), moved.GetTransparentColor());

    CImage target;
    ASSERT_EQ(S_OK, target.Load(ImageFiles::Path("quad.bmp").c_str()));
    HBITMAP hReplaced = target;
    target = std::move(moved);
    // Move assignment frees the bitmap the target held.
    EXPECT_FALSE(IsGdiObject(hReplaced));
    EXPECT_TRUE(moved.IsNull());
    EXPECT_EQ(hBitmap, static_cast<HBITMAP>(target));
    EXPECT_TRUE(target.HasAlphaChannel());
    EXPECT_EQ(LONG(RGB(10, 20, 30)), target.GetTransparentColor());

    // The moved image draws from its new owner.
    target.SetTransparentColor(-1);
    // With no key colour, Draw goes by alpha: column 0 is opaque red and column 5 is fully
    // transparent, so the blue canvas shows through.
    Canvas canvas(6, 2, kBlue);
    ASSERT_TRUE(target.Draw(canvas.DC(), 0, 0));
    EXPECT_TRUE(ColourNear(canvas.At(0, 0), RGB(255, 0, 0), 0));
    EXPECT_TRUE(ColourNear(canvas.At(5, 0), kBlue, 0));
}

TEST(ImageOwnership, DcNestsAndReleasesTheBitmap)
{
    CImage image;
    ASSERT_EQ(S_OK, image.Load(ImageFiles::Path("quad.bmp").c_str()));
    HDC hFirst = image.GetDC();
    ASSERT_NE(nullptr, hFirst);
    // A second GetDC hands back the same DC.
    EXPECT_EQ(hFirst, image.GetDC());
    EXPECT_EQ(static_cast<HGDIOBJ>(static_cast<HBITMAP>(image)), ::GetCurrentObject(hFirst, OBJ_BITMAP));
    image.ReleaseDC();
    // One release of two leaves the bitmap selected.
    EXPECT_EQ(static_cast<HGDIOBJ>(static_cast<HBITMAP>(image)), ::GetCurrentObject(hFirst, OBJ_BITMAP));
    EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(hFirst, 0, 0));
    // The second release matches the first GetDC.
    image.ReleaseDC();

    // Released: the bitmap can go into another DC.
    HDC hOther = ::CreateCompatibleDC(nullptr);
    // A bitmap can be selected into only one DC at a time, so this succeeds only if the image let
    // its DC go.
    HGDIOBJ hOld = ::SelectObject(hOther, image);
    EXPECT_NE(nullptr, hOld);
    // (0,5) is in the blue bottom-left quadrant.
    EXPECT_EQ(RGB(0, 0, 255), ::GetPixel(hOther, 0, 5));
    ::SelectObject(hOther, hOld);
    ::DeleteDC(hOther);
}

struct CreateCase
{
    const char* pszName;
    int nHeight;
    int nBPP;
    DWORD dwFlags;
    // Signed: negative when the rows are stored bottom-up.
    int nPitch;
    bool bAlpha;
};

void PrintTo(const CreateCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ImageCreation : public ::testing::TestWithParam<CreateCase>
{
};

TEST_P(ImageCreation, GetBitsDesignatesTheTopRow)
{
    const CreateCase& c = GetParam();
    CImage image;
    // A negative height asks for a top-down image; GetHeight still reports it as positive.
    ASSERT_TRUE(image.Create(5, c.nHeight, c.nBPP, c.dwFlags));
    EXPECT_TRUE(image.IsDIBSection());
    EXPECT_EQ(5, image.GetWidth());
    EXPECT_EQ(std::abs(c.nHeight), image.GetHeight());
    EXPECT_EQ(c.nBPP, image.GetBPP());
    EXPECT_EQ(c.nPitch, image.GetPitch());
    EXPECT_EQ(c.bAlpha, image.HasAlphaChannel());
    // A white first pixel at GetBits shows at the top-left corner.
    auto* pTop = static_cast<BYTE*>(image.GetBits());
    for (int i = 0; i < c.nBPP / 8; ++i)
        pTop[i] = 0xFF;
    ::GdiFlush();
    // The GdiFlush above makes the direct write visible before GDI reads it back here.
    HDC hDC = image.GetDC();
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(hDC, 0, 0));
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(hDC, 0, std::abs(c.nHeight) - 1));
    image.ReleaseDC();
}

// Width 5: at 32 bpp a row takes 20 bytes; at 24 bpp, 15 bytes round up to 16. Bottom-up layouts
// report the pitch as negative.
INSTANTIATE_TEST_SUITE_P(Layouts, ImageCreation,
                         ::testing::Values(CreateCase{"BottomUp32Alpha", 3, 32, CImage::createAlphaChannel, -20, true},
                                           CreateCase{"TopDown24", -3, 24, 0, 16, false},
                                           CreateCase{"BottomUp24", 3, 24, 0, -16, false}),
                         [](const ::testing::TestParamInfo<CreateCase>& info) { return info.param.pszName; });

TEST(ImageOwnership, CreateRefusesAlphaBelow32Bits)
{
    CImage image;
    // 24 bpp with createAlphaChannel is refused and leaves the image empty.
    EXPECT_FALSE(image.Create(4, 4, 24, CImage::createAlphaChannel));
    EXPECT_TRUE(image.IsNull());
}

TEST(ImageOwnership, DetachAndAttachKeepTheBitmap)
{
    CImage image;
    ASSERT_EQ(S_OK, image.Load(ImageFiles::Path("quad.bmp").c_str()));
    // Detach gives up the bitmap without freeing it.
    HBITMAP hBitmap = image.Detach();
    EXPECT_TRUE(image.IsNull());
    ASSERT_TRUE(IsGdiObject(hBitmap));

    image.Attach(hBitmap);
    EXPECT_EQ(hBitmap, static_cast<HBITMAP>(image));
    EXPECT_EQ(8, image.GetWidth());
    EXPECT_EQ(6, image.GetHeight());
    EXPECT_EQ(24, image.GetBPP());
    EXPECT_EQ(-24, image.GetPitch()); // bottom-up as decoded
    Canvas canvas(8, 6, kGrey);
    ASSERT_TRUE(image.Draw(canvas.DC(), 0, 0));
    // Drawing works from the attached handle: the top-left pixel is red.
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(0, 0));

    HDC hScreen = ::GetDC(nullptr);
    // A device-compatible bitmap, not a DIB section, so the image has no bits to point at.
    HBITMAP hDevice = ::CreateCompatibleBitmap(hScreen, 7, 3);
    ::ReleaseDC(nullptr, hScreen);
    image.Attach(hDevice);
    // Attaching over a held bitmap frees the earlier one.
    EXPECT_FALSE(IsGdiObject(hBitmap));
    EXPECT_FALSE(image.IsDIBSection());
    EXPECT_EQ(7, image.GetWidth());
    EXPECT_EQ(3, image.GetHeight());
    EXPECT_EQ(nullptr, image.GetBits());
}

// --- Drawing

enum class DrawCall { Draw, StretchBlt };

struct Probe
{
    int x;
    int y;
    COLORREF colour;
    // Per-channel tolerance passed to ColourNear.
    int nTolerance;
};

struct DrawCase
{
    const char* pszName;
    const char* pszFile;
    // -1 means no key colour.
    LONG iTransparentColor;
    DrawCall call;
    int nDestWidth; // 0: natural size
    int nDestHeight;
    COLORREF background;
    std::vector<Probe> probes;
};

void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ImageDrawing : public ::testing::TestWithParam<DrawCase>
{
};

TEST_P(ImageDrawing, PaintsTheExpectedPixels)
{
    const DrawCase& c = GetParam();
    CImage image;
    ASSERT_EQ(S_OK, image.Load(ImageFiles::Path(c.pszFile).c_str()));
    image.SetTransparentColor(c.iTransparentColor);
    const int nWidth = c.nDestWidth ? c.nDestWidth : image.GetWidth();
    const int nHeight = c.nDestHeight ? c.nDestHeight : image.GetHeight();
    // Four spare pixels to the right and below, so the checks after the probes look outside the
    // drawn rectangle.
    Canvas canvas(nWidth + 4, nHeight + 4, c.background);
    ::SetStretchBltMode(canvas.DC(), HALFTONE);
    ::SetBrushOrgEx(canvas.DC(), 0, 0, nullptr);
    const BOOL bDrawn = c.call == DrawCall::Draw ? image.Draw(canvas.DC(), 0, 0, nWidth, nHeight)
                                                 : image.StretchBlt(canvas.DC(), 0, 0, nWidth, nHeight);
    ASSERT_TRUE(bDrawn);
    // The caller's stretch mode must still be in place afterwards.
    EXPECT_EQ(HALFTONE, ::GetStretchBltMode(canvas.DC()));
    for (const Probe& probe : c.probes)
        EXPECT_TRUE(ColourNear(canvas.At(probe.x, probe.y), probe.colour, probe.nTolerance))
            << "at " << probe.x << "," << probe.y;
    // Nothing outside the target rectangle is touched.
    EXPECT_EQ(c.background, canvas.At(nWidth + 2, nHeight + 2));
    // (nWidth, 0) is the first column to the right of the target.
    EXPECT_EQ(c.background, canvas.At(nWidth, 0));
}

// Green at alpha 128 over blue: green is 255 * 128 / 255 = 128 and blue is 255 * 127 / 255 = 127.
const COLORREF kHalfGreenOverBlue = RGB(0, 128, 127);

INSTANTIATE_TEST_SUITE_P(
    Paths, ImageDrawing,
    ::testing::Values(
        DrawCase{"PlainCopy", "quad.bmp", -1, DrawCall::Draw, 0, 0, kGrey,
                 {{0, 0, RGB(255, 0, 0), 0}, {7, 0, RGB(0, 255, 0), 0},
                  {0, 5, RGB(0, 0, 255), 0}, {7, 5, RGB(255, 255, 255), 0}}},
        DrawCase{"PlainCopyStretched", "quad.bmp", -1, DrawCall::Draw, 16, 12, kGrey,
                 {{2, 2, RGB(255, 0, 0), 8}, {13, 2, RGB(0, 255, 0), 8},
                  {2, 9, RGB(0, 0, 255), 8}, {13, 9, RGB(255, 255, 255), 8}}},
        // Wine's HALFTONE interpolates when enlarging: grey between the black and the white
        // column, where COLORONCOLOR repeats pure pixels.
        DrawCase{"PlainCopyKeepsHalftone", "edge.bmp", -1, DrawCall::Draw, 12, 2, kBlue,
                 {{0, 0, RGB(0, 0, 0), 0}, {3, 1, kGrey, 100}, {11, 0, RGB(255, 255, 255), 0}}},
        DrawCase{"PlainJpeg", "photo.jpg", -1, DrawCall::Draw, 0, 0, kBlue,
                 {{0, 0, RGB(200, 100, 50), 12}, {63, 47, RGB(200, 100, 50), 12}}},
        DrawCase{"TransparentColour", "keyed.bmp", LONG(kMagenta), DrawCall::Draw, 0, 0, kGrey,
                 {{0, 0, kGrey, 0}, {7, 5, kGrey, 0}, {2, 2, RGB(0, 0, 0), 0}, {5, 3, RGB(0, 0, 0), 0}}},
        DrawCase{"TransparentColourStretched", "keyed.bmp", LONG(kMagenta), DrawCall::Draw, 16, 12, kGrey,
                 {{0, 0, kGrey, 0}, {15, 11, kGrey, 0}, {6, 5, RGB(0, 0, 0), 0}, {9, 6, RGB(0, 0, 0), 0}}},
        DrawCase{"AlphaBlend", "alpha.png", -1, DrawCall::Draw, 0, 0, kBlue,
                 {{0, 0, RGB(255, 0, 0), 0}, {2, 1, kHalfGreenOverBlue, 3}, {5, 0, kBlue, 0}}},
        DrawCase{"AlphaBlendStretched", "alpha.png", -1, DrawCall::Draw, 12, 4, kBlue,
                 {{1, 1, RGB(255, 0, 0), 8}, {5, 2, kHalfGreenOverBlue, 8}, {10, 2, kBlue, 8}}},
        DrawCase{"TransparentGif", "clear.gif", -1, DrawCall::Draw, 0, 0, kBlue,
                 {{0, 0, RGB(255, 0, 0), 0}, {3, 5, RGB(255, 0, 0), 0}, {4, 0, kBlue, 0}, {7, 5, kBlue, 0}}},
        // A metafile is drawn onto a transparent image.
        DrawCase{"Metafile", "shapes.emf", -1, DrawCall::Draw, 0, 0, kGrey,
                 {{4, 20, RGB(255, 0, 0), 0}, {24, 20, kGrey, 0}, {44, 20, kBlue, 0}}},
        DrawCase{"TransparentPalettePng", "clear.png", -1, DrawCall::Draw, 0, 0, kBlue,
                 {{0, 0, RGB(255, 0, 0), 0}, {3, 5, RGB(255, 0, 0), 0}, {4, 0, kBlue, 0}, {7, 5, kBlue, 0}}},
        // StretchBlt is always a plain copy: no key colour, no blending.
        DrawCase{"StretchBltIgnoresTransparentColour", "keyed.bmp", LONG(kMagenta), DrawCall::StretchBlt, 16, 12,
                 kGrey, {{0, 0, kMagenta, 0}, {8, 6, RGB(0, 0, 0), 8}}},
        DrawCase{"StretchBltIgnoresAlpha", "alpha.png", -1, DrawCall::StretchBlt, 0, 0, kBlue,
                 {{0, 0, RGB(255, 0, 0), 0}, {5, 0, RGB(0, 0, 0), 0}}}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.pszName; });

TEST(ImageDrawingParts, DrawsASourceRectangleAtAPoint)
{
    CImage image;
    ASSERT_EQ(S_OK, image.Load(ImageFiles::Path("quad.bmp").c_str()));
    Canvas canvas(12, 12, kGrey);
    // The bottom-right quadrant, at (5,5).
    const RECT dest = {5, 5, 9, 8};
    const RECT source = {4, 3, 8, 6};
    ASSERT_TRUE(image.Draw(canvas.DC(), dest, source));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(8, 7));
    // Just above and left of the destination rectangle, then just past it.
    EXPECT_EQ(kGrey, canvas.At(4, 4));
    EXPECT_EQ(kGrey, canvas.At(9, 8));

    // A 2x2 block from source (6,0), inside the green top-right quadrant.
    ASSERT_TRUE(image.BitBlt(canvas.DC(), 0, 0, 2, 2, 6, 0));
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(0, 0));
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(1, 1));
    EXPECT_EQ(kGrey, canvas.At(2, 2));
}

TEST(ImageDrawingParts, AnEmptyImageDrawsNothing)
{
    CImage image;
    Canvas canvas(4, 4, kGrey);
    // Each call returns FALSE and leaves the canvas grey.
    EXPECT_FALSE(image.Draw(canvas.DC(), 0, 0));
    EXPECT_FALSE(image.StretchBlt(canvas.DC(), 0, 0, 4, 4));
    EXPECT_FALSE(image.BitBlt(canvas.DC(), 0, 0));
    EXPECT_EQ(kGrey, canvas.At(0, 0));
}

// --- Shrinking with halftone quality

using PixelColour = std::function<COLORREF(int x, int y)>;

// An image made in memory: nHeight below 0 makes a top-down DIB section.
void Paint(CImage& image, int nWidth, int nHeight, int nBPP, const PixelColour& colour)
{
    // Create takes a negative height as top-down; GetHeight is positive either way, and the signed
    // pitch steps down from the top row in both layouts.
    ASSERT_TRUE(image.Create(nWidth, nHeight, nBPP));
    for (int y = 0; y < image.GetHeight(); ++y) {
        BYTE* pRow = static_cast<BYTE*>(image.GetBits()) + ptrdiff_t(y) * image.GetPitch();
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF c = colour(x, y);
            // Bytes per pixel; at 32 bpp the fourth byte keeps whatever Create left there.
            BYTE* p = pRow + x * (nBPP / 8);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    ::GdiFlush();
}

// A different colour in every pixel.
COLORREF Varied(int x, int y)
{
    // For example, (1,0) gives RGB(37, 5, 40).
    return RGB((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y * 7 + 40) % 256);
}

struct ShrinkCase
{
    const char* pszName;
    int nHeight; // of the source; below 0 top-down
    int nBPP;
    DrawCall call;
};

void PrintTo(const ShrinkCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ImageShrink : public ::testing::TestWithParam<ShrinkCase>
{
};

TEST_P(ImageShrink, EachPixelIsTheMeanOfTheBlockItCovers)
{
    const ShrinkCase& c = GetParam();
    CImage image;
    // An 8 x 6 source into 4 x 3, so each destination pixel covers one 2 x 2 source block.
    Paint(image, 8, c.nHeight, c.nBPP, Varied);
    Canvas canvas(6, 5, kBlue);
    ::SetStretchBltMode(canvas.DC(), HALFTONE);
    const BOOL bDrawn = c.call == DrawCall::Draw ? image.Draw(canvas.DC(), 0, 0, 4, 3)
                                                 : image.StretchBlt(canvas.DC(), 0, 0, 4, 3);
    ASSERT_TRUE(bDrawn);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            int sum[3] = {};
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    // Destination (0,0) covers (0,0), (1,0), (0,1) and (1,1), whose red values 0,
                    // 37, 11 and 48 sum to 96, giving (96 + 2) / 4 = 24.
                    const COLORREF s = Varied(2 * x + i, 2 * y + j);
                    sum[0] += GetRValue(s);
                    sum[1] += GetGValue(s);
                    sum[2] += GetBValue(s);
                }
            }
            // The mean, halves rounded up.
            const COLORREF expected = RGB((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4);
            EXPECT_TRUE(ColourNear(canvas.At(x, y), expected, 0)) << "at " << x << "," << y;
        }
    }
    // Columns from 4 and rows from 3 lie outside the 4 x 3 target.
    EXPECT_EQ(kBlue, canvas.At(4, 0));
    EXPECT_EQ(kBlue, canvas.At(0, 3));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ImageShrink,
                         ::testing::Values(ShrinkCase{"BottomUp24Draw", 6, 24, DrawCall::Draw},
                                           ShrinkCase{"BottomUp24StretchBlt", 6, 24, DrawCall::StretchBlt},
                                           ShrinkCase{"TopDown24Draw", -6, 24, DrawCall::Draw},
                                           ShrinkCase{"BottomUp32Draw", 6, 32, DrawCall::Draw}),
                         [](const ::testing::TestParamInfo<ShrinkCase>& info) { return info.param.pszName; });

TEST(ImageShrinkWeights, ABorderPixelCountsByTheShareItCovers)
{
    // Three columns into two: each destination pixel covers one source pixel and half the middle one.
    CImage image;
    // The colours are (0,0,255), (90,0,165) and (180,0,75); each destination pixel weighs 1.5
    // source pixels.
    Paint(image, 3, 1, 24, [](int x, int) { return RGB(x * 90, 0, 255 - x * 90); });
    Canvas canvas(3, 1, kGrey);
    ::SetStretchBltMode(canvas.DC(), HALFTONE);
    ASSERT_TRUE(image.Draw(canvas.DC(), 0, 0, 2, 1));
    EXPECT_TRUE(ColourNear(canvas.At(0, 0), RGB(30, 0, 225), 1)); // (0 + 90 / 2) / 1.5
    EXPECT_TRUE(ColourNear(canvas.At(1, 0), RGB(150, 0, 105), 1)); // (90 / 2 + 180) / 1.5
    EXPECT_EQ(kGrey, canvas.At(2, 0));
}

TEST(ImageShrinkWeights, ManyPixelsToOneAreAveragedAsWell)
{
    // Five source pixels to each destination pixel.
    CImage image;
    // Five pixels each: the red means are 250 / 5 = 50 and 875 / 5 = 175; blue has two 200s in the
    // first five and three in the last five, giving 80 and 120.
    Paint(image, 10, 1, 24, [](int x, int) { return RGB(x * 25, 250 - x * 20, x % 2 ? 200 : 0); });
    Canvas canvas(3, 1, kGrey);
    ::SetStretchBltMode(canvas.DC(), HALFTONE);
    ASSERT_TRUE(image.Draw(canvas.DC(), 0, 0, 2, 1));
    EXPECT_TRUE(ColourNear(canvas.At(0, 0), RGB(50, 210, 80), 1));  // pixels 0 to 4
    EXPECT_TRUE(ColourNear(canvas.At(1, 0), RGB(175, 110, 120), 1)); // pixels 5 to 9
    EXPECT_EQ(kGrey, canvas.At(2, 0));
}

TEST(ImageShrinkWeights, AnEvenColourStaysExactAtAnyScale)
{
    CImage image;
    // 97 x 61 into 29 x 17 gives ratios that aren't whole, so blocks straddle source pixels; with
    // one colour, any weighting that sums to one must give that colour back exactly.
    Paint(image, 97, 61, 24, [](int, int) { return RGB(201, 99, 3); });
    Canvas canvas(40, 40, kBlue);
    ::SetStretchBltMode(canvas.DC(), HALFTONE);
    ASSERT_TRUE(image.Draw(canvas.DC(), 0, 0, 29, 17));
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 29; ++x)
            ASSERT_EQ(RGB(201, 99, 3), canvas.At(x, y)) << "at " << x << "," << y;
    EXPECT_EQ(kBlue, canvas.At(29, 0));
    EXPECT_EQ(kBlue, canvas.At(0, 17));
}

TEST(ImageShrinkWeights, ASourceRectangleLandsAtTheOriginOfTheDc)
{
    // The bottom-right 4x4 of an 8x6 image, halved, drawn at (3,2) with the origin moved by (-2,-1).
    CImage image;
    Paint(image, 8, 6, 24, Varied);
    Canvas canvas(8, 8, kGrey);
    ::SetStretchBltMode(canvas.DC(), HALFTONE);
    ::SetViewportOrgEx(canvas.DC(), -2, -1, nullptr);
    const RECT dest = {3, 2, 5, 4};
    const RECT source = {4, 2, 8, 6};
    // The 4 x 4 source shrinks to 2 x 2, so device (1,1) averages source (4,2)-(5,3) and device
    // (2,2) averages (6,4)-(7,5).
    ASSERT_TRUE(image.Draw(canvas.DC(), dest, source));
    auto mean = [](int x, int y) {
        int r = 0, g = 0, b = 0;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const COLORREF s = Varied(x + i, y + j);
                r += GetRValue(s);
                g += GetGValue(s);
                b += GetBValue(s);
            }
        return RGB((r + 2) / 4, (g + 2) / 4, (b + 2) / 4);
    };
    EXPECT_EQ(mean(4, 2), canvas.At(1, 1));
    EXPECT_EQ(mean(6, 4), canvas.At(2, 2));
    // Left of, right of and below the 2 x 2 result.
    EXPECT_EQ(kGrey, canvas.At(0, 1));
    EXPECT_EQ(kGrey, canvas.At(3, 1));
    EXPECT_EQ(kGrey, canvas.At(1, 3));
}

TEST(ImageShrinkWeights, OtherStretchModesPickPixelsInstead)
{
    // A black and white checkerboard halved: HALFTONE gives the mean grey, COLORONCOLOR one of the two.
    CImage image;
    // Each 2 x 2 block holds two black and two white pixels: (0 + 0 + 255 + 255 + 2) / 4 = 128.
    Paint(image, 4, 4, 24, [](int x, int y) { return (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    Canvas halftone(2, 2, kBlue), picked(2, 2, kBlue);
    ::SetStretchBltMode(halftone.DC(), HALFTONE);
    ::SetStretchBltMode(picked.DC(), COLORONCOLOR);
    ASSERT_TRUE(image.Draw(halftone.DC(), 0, 0, 2, 2));
    ASSERT_TRUE(image.Draw(picked.DC(), 0, 0, 2, 2));
    EXPECT_EQ(RGB(128, 128, 128), halftone.At(1, 1));
    const COLORREF c = picked.At(1, 1);
    EXPECT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255));
}

// --- File dialog filter

std::vector<std::string> SplitFilter(const std::string& strFilter, char chSeparator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Each part runs up to the next separator; start ends just past the last one.
    for (size_t end; (end = strFilter.find(chSeparator, start)) != std::string::npos; start = end + 1)
        parts.push_back(strFilter.substr(start, end - start));
    // "a|b|" gives a and b, with start at 4, the length; text after the last separator would leave
    // start short.
    EXPECT_EQ(strFilter.size(), start) << "the last part must end with the separator";
    return parts;
}

TEST(ImageImporterFilter, StartsWithAnEntryCoveringEveryFormat)
{
    CString strFilter;
    ATL::CSimpleArray<GUID> formats;
    // The description becomes the first entry; excludeDefaultLoad is passed as the exclusion flag.
    ASSERT_EQ(S_OK, CImage::GetImporterFilterString(strFilter, formats, "所有图片文件", CImage::excludeDefaultLoad, '|'));
    const std::string text = strFilter.Str();
    EXPECT_EQ(0u, text.find("所有图片文件|")) << text;

    const std::vector<std::string> parts = SplitFilter(text, '|');
    // Parts come in pairs of description and pattern, with one format GUID per pair.
    ASSERT_EQ(0u, parts.size() % 2) << text;
    ASSERT_GE(parts.size(), 2u * 6);
    ASSERT_EQ(int(parts.size() / 2), formats.GetSize());
    // GUID_NULL at index 0 belongs to the entry for every format.
    EXPECT_EQ(0, formats.Find(GUID_NULL));
    std::string strEveryExtension;
    // The first entry's pattern must be every later pattern joined with ';'.
    for (size_t i = 2; i < parts.size(); i += 2) {
        EXPECT_FALSE(parts[i].empty());
        EXPECT_EQ(0u, parts[i + 1].find("*.")) << parts[i + 1];
        strEveryExtension += (i > 2 ? ";" : "") + parts[i + 1];
    }
    EXPECT_EQ(strEveryExtension, parts[1]);
    for (const char* pszPattern : {"*.JPG", "*.PNG", "*.BMP", "*.GIF"})
        EXPECT_NE(std::string::npos, parts[1].find(pszPattern)) << pszPattern;
    // Above 0: each of these formats appears after the combined entry.
    for (const GUID* pFormat : {&Gdiplus::ImageFormatJPEG, &Gdiplus::ImageFormatPNG, &Gdiplus::ImageFormatBMP})
        EXPECT_GT(formats.Find(*pFormat), 0);
}

TEST(ImageImporterFilter, LeavesOutExcludedFormats)
{
    CString strFilter;
    ATL::CSimpleArray<GUID> formats;
    // No description for the combined entry, and ';' as the separator.
    ASSERT_EQ(S_OK, CImage::GetImporterFilterString(strFilter, formats, nullptr,
                                                    CImage::excludeJPEG | CImage::excludeGIF, ';'));
    const std::string text = strFilter.Str();
    EXPECT_EQ(std::string::npos, text.find("*.JPG")) << text;
    EXPECT_EQ(std::string::npos, text.find("*.GIF")) << text;
    EXPECT_NE(std::string::npos, text.find("*.PNG")) << text;
    EXPECT_EQ(-1, formats.Find(GUID_NULL)); // no "all" entry without its description
    EXPECT_EQ(-1, formats.Find(Gdiplus::ImageFormatJPEG));
    EXPECT_EQ(-1, formats.Find(Gdiplus::ImageFormatGIF));
    EXPECT_GE(formats.Find(Gdiplus::ImageFormatPNG), 0);
}

} // namespace
