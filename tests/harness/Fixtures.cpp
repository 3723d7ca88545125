/*
 * Makes files for the tests to work on. A temporary folder gets a name unique by process, call and
 * time, and is deleted with everything in it when the object goes. Images are drawn pixel by pixel
 * in a solid or shaded colour and saved through GDI+, with the encoder found by its MIME type and
 * the path converted to wide characters. Plain files of raw bytes can also be written.
 */
#include "harness/Fixtures.h"

#include <objidl.h>
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>

#include <cstdio>
#include <vector>

namespace vela_test {

namespace {

std::wstring Wide(const std::string& s)
{
    // With -1 as the length, the count includes the terminating null. The string gets at least one
    // character so &w[0] is valid when n is 0, and the resize drops leftover nulls; the text is
    // read in the system ANSI code page.
    int n = ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(size_t(std::max(n, 1)), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, &w[0], n);
    w.resize(wcslen(w.c_str()));
    return w;
}

bool EncoderClsid(const wchar_t* mime, CLSID* clsid)
{
    UINT count = 0, size = 0;
    // size is the byte count of the whole block, codec records plus the strings they point to,
    // which is why a byte buffer is cast to the record array.
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i) {
        // MIME types must match exactly.
        if (wcscmp(codecs[i].MimeType, mime) == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA fd;
    // Removal is depth first: subfolders are emptied and removed before the folder itself is
    // removed last.
    HANDLE h = ::FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string full = path + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                ::DeleteFileA(full.c_str());
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    ::RemoveDirectoryA(path.c_str());
}

} // namespace

TempFolder::TempFolder(const char* pszTag)
{
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    static LONG counter = 0;
    char name[MAX_PATH];
    // GetTempPathA ends in a backslash, so the tag follows it directly. The interlocked counter
    // keeps apart two folders made in the same process within the same tick.
    std::snprintf(name, sizeof name, "%s%s-%lu-%ld-%lu", base, pszTag, ::GetCurrentProcessId(),
                  ::InterlockedIncrement(&counter), ::GetTickCount());
    m_path = name;
    ::CreateDirectoryA(m_path.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
}

bool WriteImage(const std::string& path, ImageFormat format, int width, int height, DWORD argb, bool bGradient)
{
    // PNG is the only format written with an alpha channel; the others use 24-bit pixels.
    Gdiplus::PixelFormat pf = format == ImageFormat::Png ? PixelFormat32bppARGB : PixelFormat24bppRGB;
    Gdiplus::Bitmap bitmap(width, height, pf);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            DWORD c = argb;
            if (bGradient) {
                // The shade falls from 255 at the top-left toward about half at the far corner.
                // For example, on a 4x4 image pixel (3,3) gives f = 255 - 6*128/8 = 159, so a red
                // channel of 200 becomes 124; alpha is kept.
                int f = 255 - (x + y) * 128 / std::max(1, width + height);
                BYTE r = BYTE(((c >> 16) & 0xFF) * f / 255), g = BYTE(((c >> 8) & 0xFF) * f / 255),
                     b = BYTE((c & 0xFF) * f / 255);
                c = (c & 0xFF000000) | (DWORD(r) << 16) | (DWORD(g) << 8) | b;
            }
            bitmap.SetPixel(x, y, Gdiplus::Color(c));
        }
    }
    // Any format other than Bmp and Png is saved as JPEG.
    const wchar_t* mime = format == ImageFormat::Bmp ? L"image/bmp"
                          : format == ImageFormat::Png ? L"image/png"
                                                       : L"image/jpeg";
    CLSID clsid;
    if (!EncoderClsid(mime, &clsid))
        return false;
    Gdiplus::EncoderParameters params = {};
    Gdiplus::EncoderParameters* pParams = nullptr;
    ULONG quality = 95;
    // Only JPEG gets an encoder parameter, quality 95; the others pass null.
    if (format == ImageFormat::Jpeg) {
        params.Count = 1;
        params.Parameter[0].Guid = Gdiplus::EncoderQuality;
        params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
        params.Parameter[0].NumberOfValues = 1;
        params.Parameter[0].Value = &quality;
        pParams = &params;
    }
    return bitmap.Save(Wide(path).c_str(), &clsid, pParams) == Gdiplus::Ok;
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS replaces an existing file, so afterwards the file holds only these bytes.
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = ::WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
    // Success needs every byte written, not just a successful call.
    return ok && written == bytes.size();
}

bool WriteCorruptFile(const std::string& path)
{
    return WriteBytes(path, std::string("\xFF\xD8\xFF\xE0 this is not really an image", 34));
}

} // namespace vela_test
