// The engine presenting a sequence into a real, visible view, and the drawing of single frames.
#pragma once

#include "harness/PlayerHost.h"
#include "playback/PlayHelper.h"

#include "Sequences.h"

#include <string>
#include <vector>

namespace bench {

struct PresentationResult
{
    int nFrames = 0;           // frames presented by the play thread
    double fps = 0;            // over the whole run, first to last presented frame
    double p50 = 0, p95 = 0, p99 = 0; // interval between presented frames (ms), after the first second
    int nIntervals = 0;        // intervals after the first second
    int nLate = 0;             // of those, the ones longer than the period plus 10 ms
    double waitMs = 0;         // per frame: waiting for a load in progress
    double decodeMs = 0;       // per frame: the play thread's own decoding (and the title post)
    double drawMs = 0;         // per frame: drawing into the view
    double unloadMs = 0;       // per frame: freeing the image after drawing
    int nDecodedHere = 0;      // frames the play thread decoded itself
    int nMinBuffered = 0;      // least buffered count at the start of a pass, after the first second
    int nZeroBuffered = 0;     // passes after the first second that found the buffer empty
    SIZE_T peakBytes = 0;      // peak private memory above what the process held before playing
};

class TimingLog : public IPlayTimingSink
{
public:
    TimingLog();
    ~TimingLog();
    TimingLog(const TimingLog&) = delete;
    TimingLog& operator=(const TimingLog&) = delete;
    void OnFrameDrawn(const PlayFrameTiming& timing) override;
    std::vector<PlayFrameTiming> Take();

private:
    CRITICAL_SECTION m_cs;
    std::vector<PlayFrameTiming> m_records;
};

// A visible top-level window whose client area is the view the player draws into (the test
// harness's player host), and the timing log the player reports its drawings to.
class BenchHost : public vela_test::PlayerHost
{
public:
    BenchHost(int clientWidth, int clientHeight);
    ~BenchHost();
    BenchHost(const BenchHost&) = delete;
    BenchHost& operator=(const BenchHost&) = delete;

    // Empties the player and appends the sequence, sorted as the load commands do.
    void Load(const Sequence& sequence);
    // Shows the first frame and plays the whole sequence to its end.
    PresentationResult Present(int nRate, int nMode);
    // Milliseconds that drawing one decoded frame into the view takes, one value per repetition.
    std::vector<double> DrawTimes(int nMode, const std::string& file, int nRepeats);

    TimingLog log;
};

} // namespace bench
