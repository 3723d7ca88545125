// Image files generated at run time for tests.
#pragma once

#include <windows.h>

#include <string>

namespace vela_test {

// A fresh folder under the system temp folder, removed with its files on destruction.
class TempFolder
{
public:
    explicit TempFolder(const char* pszTag = "vela");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Full path (code page 936) of a file in the folder.
    std::string File(const std::string& name) const { return m_path + "\\" + name; }

private:
    std::string m_path;
};

enum class ImageFormat { Bmp, Png, Jpeg };

// Writes a width x height image filled with colour (alpha from the top byte of argb for PNG).
// With bGradient the colour is darkened towards the bottom right.
bool WriteImage(const std::string& path, ImageFormat format, int width, int height, DWORD argb,
                bool bGradient = false);
// Writes bytes that no decoder reads.
bool WriteCorruptFile(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);

} // namespace vela_test
