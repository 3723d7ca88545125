// Clocks, statistics and memory sampling for the benchmark.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// QueryPerformanceCounter ticks and milliseconds.
LONGLONG Now();
double TicksToMs(LONGLONG ticks);
LONGLONG MsToTicks(double ms);

// Nearest-rank percentile (p in 0..100) of the values; 0 for none.
double Percentile(std::vector<double> values, double p);
double Median(std::vector<double> values);
double Mean(const std::vector<double>& values);

// The process's private memory in bytes (what its DIB sections and heaps commit).
SIZE_T PrivateBytes();

// Samples the private memory every 2 ms on a thread of its own and keeps the peak.
class MemorySampler
{
public:
    MemorySampler();
    ~MemorySampler();
    MemorySampler(const MemorySampler&) = delete;
    MemorySampler& operator=(const MemorySampler&) = delete;

    SIZE_T Baseline() const { return m_baseline; }
    SIZE_T Peak() const { return m_peak; }
    void Stop();

private:
    SIZE_T m_baseline;
    std::atomic<SIZE_T> m_peak;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// printf into a std::string.
std::string Format(const char* pszFormat, ...);

} // namespace bench
