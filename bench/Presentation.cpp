/*
 * TimingLog gathers the PlayFrameTiming records that the player reports, under a critical section,
 * and Take hands them out and empties the log. Each measurement empties the log first so earlier
 * drawings are not counted. BenchHost drives the player in its window. Present shows the first
 * frame, plays the sequence to its end while sampling memory, then reduces the records to a
 * PresentationResult. DrawTimes draws one file repeatedly and keeps each drawing's duration.
 */
#include "Presentation.h"

#include "Measures.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace bench {

using vela_test::PumpFor;
using vela_test::PumpUntil;

// --- TimingLog

TimingLog::TimingLog()
{
    ::InitializeCriticalSection(&m_cs);
}

TimingLog::~TimingLog()
{
    ::DeleteCriticalSection(&m_cs);
}

// The player may report from a thread other than the one that calls Take, so both take the same
// lock.
void TimingLog::OnFrameDrawn(const PlayFrameTiming& timing)
{
    CCriticalSectionLock guard(m_cs);
    m_records.push_back(timing);
}

std::vector<PlayFrameTiming> TimingLog::Take()
{
    CCriticalSectionLock guard(m_cs);
    std::vector<PlayFrameTiming> records;
    // Swapping leaves the log empty and returns what it held.
    records.swap(m_records);
    return records;
}

// --- BenchHost

namespace {

// With VELA_BENCH_DUMP set to a file name, every run's frames are appended to it (ms since Play).
void DumpRecords(int nRate, int nMode, LONGLONG tPlay, const std::vector<PlayFrameTiming>& records)
{
    char path[MAX_PATH];
    // With the variable unset nothing is written.
    if (!::GetEnvironmentVariableA("VELA_BENCH_DUMP", path, sizeof path))
        return;
    FILE* f = std::fopen(path, "a");
    if (!f)
        return;
    std::fprintf(f, "# rate %d mode %d\n# pass wait_end draw_start draw_end end buffered decoded\n", nRate, nMode);
    // One line per frame in milliseconds since Play; a frame that was not drawn has no draw end
    // and is written as 0.
    for (const PlayFrameTiming& t : records)
        std::fprintf(f, "%.2f %.2f %.2f %.2f %.2f %d %d\n", TicksToMs(t.tPassStart - tPlay),
                     TicksToMs(t.tWaitEnd - tPlay), TicksToMs(t.tDrawStart - tPlay),
                     t.tDrawEnd ? TicksToMs(t.tDrawEnd - tPlay) : 0.0, TicksToMs(t.tEnd - tPlay), t.nBuffered,
                     t.bDecoded ? 1 : 0);
    std::fclose(f);
}

} // namespace

BenchHost::BenchHost(int clientWidth, int clientHeight) : PlayerHost(clientWidth, clientHeight, true)
{
}

BenchHost::~BenchHost()
{
    // The log is destroyed before the base class's members, so the player must not keep a pointer
    // to it after this.
    player.SetTimingSink(nullptr);
}

void BenchHost::Load(const Sequence& sequence)
{
    CString strError;
    player.Stop(strError);
    player.ClearImages(strError);
    Append(sequence.files);
}

PresentationResult BenchHost::Present(int nRate, int nMode)
{
    CString strError;
    player.m_nDisplayMode = nMode;
    player.m_nFrameRate = unsigned(nRate);
    // The first frame is shown and the window is given 300 ms before timing starts; the record of
    // that drawing is then discarded by Take.
    player.ShowFirst(strError);
    PumpFor(300);
    log.Take();

    PresentationResult result;
    // The period is truncated: 24 frames per second give 41 ms.
    const int nPeriod = int(1000.0 / nRate);
    // Three times the sequence's nominal length plus 60 s: 300 frames at 30 frames per second give
    // 30000 + 60000 = 90000 ms.
    const DWORD nTimeout = DWORD(player.m_nTotalFrames * 3000 / nRate + 60000);
    player.SetTimingSink(&log);
    // Constructed just before Play, so its baseline is the memory held before playing.
    MemorySampler memory;
    const LONGLONG tPlay = Now();
    player.Play(view->m_hWnd, strError);
    const bool bEnded = PumpUntil([&] { return player.GetState() == PLAYSTATE_STOPPED; }, nTimeout);
    player.Stop(strError); // waits for the play thread, which shows the first frame again
    memory.Stop();
    player.SetTimingSink(nullptr);
    if (!bEnded)
        std::fprintf(stderr, "  the run did not end within %lu ms\n", nTimeout);
    result.peakBytes = memory.Peak() - memory.Baseline();

    std::vector<PlayFrameTiming> records;
    for (const PlayFrameTiming& t : log.Take())
        if (t.tPassStart != 0)
            records.push_back(t);
    DumpRecords(nRate, nMode, tPlay, records);
    result.nFrames = int(records.size());
    if (records.size() < 2)
        return result;

    // The first second after Play is treated as warm-up: intervals and buffer counts only consider
    // frames after it.
    const LONGLONG tSettled = tPlay + MsToTicks(1000);
    // A frame's presentation time is its draw end, or the end of its pass when it was not drawn.
    auto presented = [](const PlayFrameTiming& t) { return t.tDrawEnd ? t.tDrawEnd : t.tEnd; };
    std::vector<double> intervals, waits, decodes, draws, unloads;
    result.nMinBuffered = INT_MAX;
    for (size_t i = 0; i < records.size(); ++i) {
        const PlayFrameTiming& t = records[i];
        waits.push_back(TicksToMs(t.tWaitEnd - t.tPassStart));
        // Decoding is timed from the end of the wait to the start of drawing; draw and unload
        // times exist only for drawn frames.
        decodes.push_back(TicksToMs(t.tDrawStart - t.tWaitEnd));
        if (t.tDrawEnd) {
            draws.push_back(TicksToMs(t.tDrawEnd - t.tDrawStart));
            unloads.push_back(TicksToMs(t.tEnd - t.tDrawEnd));
        }
        if (t.bDecoded)
            ++result.nDecodedHere;
        if (t.tPassStart >= tSettled) {
            result.nMinBuffered = std::min(result.nMinBuffered, t.nBuffered);
            if (t.nBuffered <= 0)
                ++result.nZeroBuffered;
        }
        // An interval counts when the earlier of its two frames was presented after warm-up; at 24
        // frames per second, one above 41 + 10 = 51 ms is late.
        if (i > 0 && presented(records[i - 1]) >= tSettled) {
            const double interval = TicksToMs(presented(t) - presented(records[i - 1]));
            intervals.push_back(interval);
            if (interval > nPeriod + 10)
                ++result.nLate;
        }
    }
    // With no pass after warm-up the minimum would stay INT_MAX and is reported as 0.
    if (result.nMinBuffered == INT_MAX)
        result.nMinBuffered = 0;
    // The rate spans the whole run: 301 presented frames over 10000 ms give 300 * 1000 / 10000 =
    // 30 frames per second.
    result.fps = double(records.size() - 1) * 1000.0 /
                 TicksToMs(presented(records.back()) - presented(records.front()));
    result.nIntervals = int(intervals.size());
    result.p50 = Percentile(intervals, 50);
    result.p95 = Percentile(intervals, 95);
    result.p99 = Percentile(intervals, 99);
    result.waitMs = Mean(waits);
    result.decodeMs = Mean(decodes);
    result.drawMs = Mean(draws);
    result.unloadMs = Mean(unloads);
    return result;
}

// Loads the file into a local item and draws it nRepeats + 1 times, reading each drawing's record
// straight after ShowImage returns; the first drawing is dropped, so at most nRepeats values come
// back. A failed load ends the loop early. Pumping 20 ms between drawings lets the window handle
// its pending messages.
std::vector<double> BenchHost::DrawTimes(int nMode, const std::string& file, int nRepeats)
{
    CString strError;
    player.m_nDisplayMode = nMode;
    ImageItem item;
    item.m_strPath = file.c_str();
    std::vector<double> times;
    player.SetTimingSink(&log);
    for (int i = 0; i <= nRepeats; ++i) {
        if (FAILED(item.Load()))
            break;
        log.Take();
        player.ShowImage(&item, strError);
        const std::vector<PlayFrameTiming> records = log.Take();
        // The first drawing in a mode can change the scroll bars: left out.
        if (i > 0 && !records.empty() && records.back().tDrawEnd)
            times.push_back(TicksToMs(records.back().tDrawEnd - records.back().tDrawStart));
        PumpFor(20);
    }
    player.SetTimingSink(nullptr);
    return times;
}

} // namespace bench
