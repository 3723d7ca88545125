// The benchmark's image sequences, written by make_sequences.py (JPEG, quality 90).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace bench {

struct Sequence
{
    std::string name; // "1080p", "4K"
    int width = 0;
    int height = 0;
    std::vector<std::string> files; // full paths, in display order
    ULONGLONG totalBytes = 0;

    // Bytes of one decoded frame as the image class holds it (24 bpp, rows padded to 4 bytes).
    ULONGLONG DecodedBytes() const { return ULONGLONG((width * 3 + 3) / 4 * 4) * ULONGLONG(height); }
};

// The sequence in root\name: frame00001.jpg onwards, as many as exist (at most nMaxFrames).
bool OpenSequence(const std::string& root, const char* pszName, int width, int height, int nMaxFrames,
                  Sequence& sequence);

} // namespace bench
