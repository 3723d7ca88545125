/*
 * Supplies the benchmark's clock as performance-counter ticks with conversions to and from
 * milliseconds, nearest-rank percentile, median and mean over copies of the values, and the
 * process's committed memory. MemorySampler starts polling that memory on its own thread as soon
 * as it is constructed and keeps the highest value until Stop or destruction joins the thread.
 */
#include "Measures.h"

#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numeric>

namespace bench {

namespace {

LONGLONG Frequency()
{
    // The frequency is fixed while the system runs, so it is queried once; the static local is
    // initialized once even when several threads call this first.
    static const LONGLONG s_frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return s_frequency;
}

} // namespace

LONGLONG Now()
{
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return t.QuadPart;
}

double TicksToMs(LONGLONG ticks)
{
    return double(ticks) * 1000.0 / double(Frequency());
}

LONGLONG MsToTicks(double ms)
{
    // The conversion truncates toward zero.
    return LONGLONG(ms * double(Frequency()) / 1000.0);
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: with 10 values p = 95 gives ceil(9.5) = 10, the largest value; p = 0 gives
    // rank 0, raised to 1, the smallest.
    size_t rank = size_t(std::ceil(p / 100.0 * double(values.size())));
    rank = std::min(std::max<size_t>(rank, 1), values.size());
    return values[rank - 1];
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An odd count takes the middle value; for 4 values the result is the mean of the 2nd and 3rd
    // in sorted order.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Mean(const std::vector<double>& values)
{
    if (values.empty())
        return 0;
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

SIZE_T PrivateBytes()
{
    // Wine leaves PrivateUsage 0; PagefileUsage is the same figure on Windows.
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    // A failed query reports 0 bytes.
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.PagefileUsage;
}

// The baseline is read before the thread starts, and the peak starts at it and only rises, so
// Peak() - Baseline() cannot go below zero. Only the sampling thread writes m_peak.
MemorySampler::MemorySampler() : m_baseline(PrivateBytes()), m_peak(m_baseline)
{
    m_thread = std::thread([this] {
        while (!m_bStop) {
            const SIZE_T now = PrivateBytes();
            if (now > m_peak)
                m_peak = now;
            ::Sleep(2);
        }
    });
}

MemorySampler::~MemorySampler()
{
    Stop();
}

// Safe to call more than once: after the first join the thread is no longer joinable, so the
// destructor's call does nothing more.
void MemorySampler::Stop()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::string Format(const char* pszFormat, ...)
{
    char text[1024];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(text, sizeof text, pszFormat, args);
    va_end(args);
    // vsnprintf truncates longer output to 1023 characters and always ends it with a null.
    return text;
}

} // namespace bench
