// Decoding rates: the engine's five loaders, the image class on one thread, and the platform's
// decoders alone.
#pragma once

#include "Sequences.h"

#include <string>
#include <vector>

namespace bench {

// Frames per second that the engine's five loader threads decode through the whole sequence.
// No play thread runs: a consumer frees each frame as soon as it is decoded, so the buffer
// limit never holds the loaders back for long.
double LoaderFramesPerSecond(const Sequence& sequence);

// Milliseconds per frame, one value per file.
std::vector<double> ImageClassTimes(const std::vector<std::string>& files);
std::vector<double> GdiplusTimes(const std::vector<std::string>& files); // load and LockBits into our buffer
std::vector<double> WicTimes(const std::vector<std::string>& files);     // CopyPixels into our buffer

// Reads every file once, so that all decoders find them in the file cache.
void WarmFileCache(const std::vector<std::string>& files);

} // namespace bench
