/*
 * Fills a Sequence with the consecutively numbered frame files that exist under root, stopping at
 * the first missing one, and sums their sizes.
 */
#include "Sequences.h"

#include <cstdio>

namespace bench {

bool OpenSequence(const std::string& root, const char* pszName, int width, int height, int nMaxFrames,
                  Sequence& sequence)
{
    sequence = Sequence();
    sequence.name = pszName;
    sequence.width = width;
    sequence.height = height;
    for (int i = 0; i < nMaxFrames; ++i) {
        char name[64];
        // Numbering starts at 1 with five digits: i = 0 for "4K" gives "\4K\frame00001.jpg".
        std::snprintf(name, sizeof name, "\\%s\\frame%05d.jpg", pszName, i + 1);
        const std::string path = root + name;
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
            break;
        sequence.files.push_back(path);
        sequence.totalBytes += (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return !sequence.files.empty();
}

} // namespace bench
