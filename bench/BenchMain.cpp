// vela_bench: measures the playback engine, the image class and the platform's decoders on
// sequences written by make_sequences.py, and prints one table. scripts/bench.sh runs it.
//
// usage: vela_bench --data FOLDER [--djpeg FILE] [--repeat N] [--frames N] [--folder FOLDER] [--only SECTIONS]
//   FOLDER   holds 1080p\frame00001.jpg ... and 4K\frame00001.jpg ...
//   FILE     djpeg timings, lines "SEQUENCE PROCESSES SECONDS FRAMES"
//   N        repetitions of every measurement (3); frames per sequence at most (300 and 150)
//   SECTIONS any of the letters p (presentation and memory), d (decoding), w (drawing)
#include "mainframe/ImageSources.h"
#include "Decoding.h"
#include "Measures.h"
#include "Presentation.h"
#include "Sequences.h"

#include "imaging/AtlImage.h"

#include <objbase.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace bench;

namespace {

// Client area of the benchmark window. main passes both values to BenchHost and PrintReport prints
// them, so the two stay in step.
const int kClientWidth = 1280;
const int kClientHeight = 720;
// Playback rates in frames per second. A rate's position here (0 or 1) is the first index of
// SequenceReport::runs, and the Targets checks judge only index 0, the 30 fps runs.
const int kRates[] = {30, 15};
// The display modes measured, in this order. Each value indexes kModeNames, SequenceReport::runs
// and drawMs directly, so the three constants must lie between 0 and 2.
const int kModes[] = {DISPLAYMODE_ORIGINAL_SIZE, DISPLAYMODE_FIT_WINDOW, DISPLAYMODE_FILL_WINDOW};
const char* const kModeNames[] = {"original", "fit", "fill"};

// Command-line settings filled by ParseOptions; anything not given keeps the default below.
struct Options
{
    std::string data;
    std::string djpeg;
    int nRepeat = 3;
    // 0 means no cap, and main then uses each plan's own frame count. A given --frames is raised
    // to at least 2.
    int nMaxFrames = 0;
    // Each letter selects a section: p presentation, d decoding, w drawing, f folder load. The
    // default runs all four, but the folder load also needs folder to be set.
    std::string sections = "pdwf";
    // Folder for the folder-load measurement; when empty, that measurement is skipped whatever
    // sections holds.
    std::string folder;
};

// Fixed description of one generated sequence: its subfolder name, frame size, the most frames to
// open, and how many of its files the single-decoder timings use.
struct SequencePlan
{
    const char* pszName;
    int width, height, nFrames, nDecodeFiles;
};
// 1080p opens up to 300 frames and decodes 60 files per repetition in the decoder timings; 4K
// opens up to 150 and decodes 30.
const SequencePlan kSequences[] = {{"1080p", 1920, 1080, 300, 60}, {"4K", 3840, 2160, 150, 30}};

// The result of one djpeg line from the --djpeg file; both fields stay 0 when that line is absent.
struct DjpegTiming
{
    double seconds = 0;
    int nFrames = 0;
    // Frames divided by seconds: 300 frames in 4.0 s give 75 fps. It is 0 when no time was read,
    // and the decoding table prints that as a dash.
    double Fps() const { return seconds > 0 ? nFrames / seconds : 0; }
};

// Everything measured for one sequence. The Measure functions fill it and only PrintReport reads
// it.
struct SequenceReport
{
    Sequence sequence;
    // [rate index][mode]: one result per repetition
    std::vector<PresentationResult> runs[2][3];
    // One engine frames-per-second figure per repetition.
    std::vector<double> loaderFps;
    // Milliseconds per decoded file for each decoder, with every repetition appended. With 3
    // repetitions of 60 files, each vector holds 180 values.
    std::vector<double> imageClassMs, gdiplusMs, wicMs;
    // djpeg with one process and with five, looked up in main by the keys NAME/1 and NAME/5.
    DjpegTiming djpeg1, djpeg5;
    // Draw times for each display mode, 5 per repetition.
    std::vector<double> drawMs[3];
};

// Milliseconds from the chosen folder to the moment the first frame would be requested:
// the search of the folder's "*.jpg" files, the sort of the batch and its append.
std::vector<double> g_folderMs;
// The search part alone, from the start until CollectFolderJpegs returns.
std::vector<double> g_folderSearchMs;
// The sort part alone, SortBatch only.
std::vector<double> g_folderSortMs;
// File count of the last repetition, taken from the batch before the player receives it.
size_t g_nFolderFiles = 0;

// Times the folder load nRepeat times, with a fresh player each time. Every repetition appends one
// figure to each of the three vectors above.
void MeasureFolderLoad(const std::string& folder, int nRepeat)
{
    for (int i = 0; i < nRepeat; ++i) {
        // Counter ticks become milliseconds as ticks * 1000 / frequency, so 2,500,000 ticks at
        // 10,000,000 per second give 250 ms.
        LARGE_INTEGER freq, t0, t1;
        ::QueryPerformanceFrequency(&freq);
        ::QueryPerformanceCounter(&t0);
        CList<ImageItem*, ImageItem* const&> batch;
        CString strError;
        // On failure the error is printed and the loop stops, keeping the figures of the
        // repetitions already done. If the first repetition fails, the vectors stay empty and the
        // report says the folder was not measured.
        if (!CollectFolderJpegs(folder.c_str(), batch, strError)) {
            std::fprintf(stderr, "%s\n", strError.GetString());
            return;
        }
        LARGE_INTEGER tSearched;
        ::QueryPerformanceCounter(&tSearched);
        SortBatch(batch);
        LARGE_INTEGER tSorted;
        ::QueryPerformanceCounter(&tSorted);
        g_folderSearchMs.push_back(double(tSearched.QuadPart - t0.QuadPart) * 1000.0 / double(freq.QuadPart));
        g_folderSortMs.push_back(double(tSorted.QuadPart - tSearched.QuadPart) * 1000.0 / double(freq.QuadPart));
        CPlayHelper player;
        // Counted before AppendImages, so the number is the batch as collected.
        g_nFolderFiles = size_t(batch.GetCount());
        player.AppendImages(batch);
        // Setting the total from the player's list is still inside the timed span, which ends at
        // t1 straight after.
        player.m_nTotalFrames = player.m_images.GetCount();
        ::QueryPerformanceCounter(&t1);
        g_folderMs.push_back(double(t1.QuadPart - t0.QuadPart) * 1000.0 / double(freq.QuadPart));
        // Cleanup runs after t1, so it is in none of the figures.
        player.ClearImages(strError);
    }
}

// Reads the arguments as flag and value pairs. It fails on an unknown flag, on a flag with no
// value after it, or when --data is missing. For example, "--data D --repeat 0" gives nRepeat 1,
// because the repeat count is clamped to at least 1.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every flag takes a value, so a lone last argument makes the whole parse fail.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value)
            return false;
        if (arg == "--data")
            options.data = value;
        else if (arg == "--djpeg")
            options.djpeg = value;
        else if (arg == "--repeat")
            options.nRepeat = std::max(1, std::atoi(value));
        else if (arg == "--frames")
            options.nMaxFrames = std::max(2, std::atoi(value));
        else if (arg == "--folder")
            options.folder = value;
        else if (arg == "--only")
            options.sections = value;
        else
            return false;
        // Skips the value just consumed.
        ++i;
    }
    return !options.data.empty();
}

// Reads "SEQUENCE PROCESSES SECONDS FRAMES" lines into a map keyed by "SEQUENCE/PROCESSES". For
// example, "4K 5 2.5 150" becomes key 4K/5 at 60 fps. An empty path or a file that cannot be
// opened gives an empty map. Reading stops at the first line that does not yield all four fields,
// and a repeated key keeps the later line.
std::map<std::string, DjpegTiming> ReadDjpeg(const std::string& path)
{
    std::map<std::string, DjpegTiming> timings;
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (!f)
        return timings;
    // %31s keeps a name within this 32-byte buffer, leaving room for the terminator.
    char name[32];
    int nProcesses = 0, nFrames = 0;
    double seconds = 0;
    while (std::fscanf(f, "%31s %d %lf %d", name, &nProcesses, &seconds, &nFrames) == 4)
        timings[std::string(name) + "/" + std::to_string(nProcesses)] = {seconds, nFrames};
    std::fclose(f);
    return timings;
}

// Builds the machine line of the report: processor name, logical processor count, installed memory
// in GiB, and whether the program runs under Wine or Windows.
std::string Machine()
{
    char cpu[256] = "unknown processor";
    // The buffer starts with a fallback name, and cb gives the registry read its size in bytes.
    DWORD cb = sizeof cpu;
    ::RegGetValueA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
                   RRF_RT_REG_SZ, nullptr, cpu, &cb);
    SYSTEM_INFO info;
    ::GetNativeSystemInfo(&info);
    MEMORYSTATUSEX memory = {};
    memory.dwLength = sizeof memory;
    ::GlobalMemoryStatusEx(&memory);
    // Total physical memory is divided by 1024^3, so 17,179,869,184 bytes print as 16 GiB.
    std::string text = Format("%s, %lu logical processors, %.0f GiB", cpu, info.dwNumberOfProcessors,
                              double(memory.ullTotalPhys) / (1024.0 * 1024 * 1024));
    using WineVersion = const char*(CDECL*)();
    // ntdll exports wine_get_version only under Wine. A found entry point therefore marks the Wine
    // case, and its result supplies the version text.
    auto pWineVersion = reinterpret_cast<WineVersion>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    text += pWineVersion ? Format(", Wine %s", pWineVersion()) : std::string(", Windows");
    return text;
}

// Takes one field from every run, converts it to double and returns the Median of those values.
// Each column of the presentation table uses it.
template <class F>
double MedianOf(const std::vector<PresentationResult>& runs, F field)
{
    std::vector<double> values;
    for (const PresentationResult& r : runs)
        values.push_back(double(field(r)));
    return Median(values);
}

// Turns milliseconds per frame into frames per second from their mean: a mean of 25 ms gives 40
// fps, and a mean of 0 or less gives 0.
double Fps(const std::vector<double>& msPerFrame)
{
    const double mean = Mean(msPerFrame);
    return mean > 0 ? 1000.0 / mean : 0;
}

// The wording for one check in the Targets list.
const char* Verdict(bool bMet)
{
    return bMet ? "met" : "NOT met";
}

// Loads the sequence into the host once, then presents every rate and mode pair once per
// repetition. Repetition r of every pair therefore runs before repetition r+1 of any pair. Each
// result is appended, and its main figures are echoed to stderr.
void MeasurePresentation(BenchHost& host, SequenceReport& report, int nRepeat)
{
    host.Load(report.sequence);
    for (int r = 0; r < nRepeat; ++r) {
        for (int ri = 0; ri < 2; ++ri) {
            for (int mode : kModes) {
                std::fprintf(stderr, "Presenting %s at %d fps, %s, run %d of %d ...\n", report.sequence.name.c_str(),
                             kRates[ri], kModeNames[mode], r + 1, nRepeat);
                // Results are stored at [rate index][mode], the layout PrintReport reads.
                report.runs[ri][mode].push_back(host.Present(kRates[ri], mode));
                const PresentationResult& p = report.runs[ri][mode].back();
                std::fprintf(stderr, "  %d frames, %.2f fps, p99 %.1f ms, late %d, min buffered %d, peak %.0f MB\n",
                             p.nFrames, p.fps, p.p99, p.nLate, p.nMinBuffered, double(p.peakBytes) / 1048576.0);
            }
        }
    }
}

// Times the engine's loaders and three single-threaded decoders once per repetition. The decoders
// run over the first nDecodeFiles files of the sequence, or all of them if there are fewer.
void MeasureDecoding(SequenceReport& report, const SequencePlan& plan, int nRepeat)
{
    const Sequence& sequence = report.sequence;
    std::vector<std::string> files(sequence.files.begin(),
                                   sequence.files.begin() + std::min<size_t>(sequence.files.size(),
                                                                             size_t(plan.nDecodeFiles)));
    // Given the whole sequence, not only the decoded subset, and run once before any timed
    // repetition.
    WarmFileCache(sequence.files);
    for (int r = 0; r < nRepeat; ++r) {
        std::fprintf(stderr, "Decoding %s, run %d of %d ...\n", sequence.name.c_str(), r + 1, nRepeat);
        report.loaderFps.push_back(LoaderFramesPerSecond(sequence));
        // Per-file times are appended, not averaged, so Fps later takes one mean over all
        // repetitions together.
        for (double ms : ImageClassTimes(files))
            report.imageClassMs.push_back(ms);
        for (double ms : GdiplusTimes(files))
            report.gdiplusMs.push_back(ms);
        for (double ms : WicTimes(files))
            report.wicMs.push_back(ms);
    }
}

// Times drawing the sequence's first file in each mode, 5 * nRepeat draws per mode (15 with the
// default of 3). Each call replaces that mode's vector.
void MeasureDrawing(BenchHost& host, SequenceReport& report, int nRepeat)
{
    std::fprintf(stderr, "Drawing %s ...\n", report.sequence.name.c_str());
    for (int mode : kModes)
        report.drawMs[mode] = host.DrawTimes(mode, report.sequence.files[0], 5 * nRepeat);
}

// Prints the report to stdout: header lines, five numbered sections and the target verdicts.
// Sections that were not measured keep their heading but get no rows. Sections 4 and 5 depend on
// their own data instead of the letters.
void PrintReport(const Options& options, const std::vector<SequenceReport>& reports)
{
    std::printf("Vela playback benchmark\n");
    std::printf("Machine: %s\n", Machine().c_str());
    std::printf("View: visible window, client area %dx%d. Repetitions: %d; figures are medians.\n", kClientWidth,
                kClientHeight, options.nRepeat);
    for (const SequenceReport& r : reports)
        std::printf("Sequence %s: %zu frames of %dx%d, JPEG quality 90, %.0f KB per file on average\n",
                    r.sequence.name.c_str(), r.sequence.files.size(), r.sequence.width, r.sequence.height,
                    double(r.sequence.totalBytes) / double(r.sequence.files.size()) / 1024.0);

    // Flags from --only. 'f' is not read here because section 4 depends only on whether g_folderMs
    // has values.
    const bool bPresent = options.sections.find('p') != std::string::npos;
    const bool bDecode = options.sections.find('d') != std::string::npos;
    const bool bDraw = options.sections.find('w') != std::string::npos;

    std::printf("\n1. Presentation (intervals between presented frames after the first second; time per frame:\n"
                "   wait for the item, decode on the play thread, draw; buffered count at the start of each pass)\n\n");
    std::printf("| sequence | fps set | mode | fps | p50 ms | p95 ms | p99 ms | late | wait ms | decode ms (frames) "
                "| draw ms | min buffered |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const SequenceReport& r : reports) {
        for (int ri = 0; ri < 2; ++ri) {
            for (int mode : kModes) {
                const auto& runs = r.runs[ri][mode];
                // Pairs that were never presented are left out of the table.
                if (runs.empty())
                    continue;
                // Across the runs, the least buffered count and the most late intervals are kept
                // as worst cases and shown next to the medians.
                int nWorstBuffered = INT_MAX, nWorstLate = 0;
                for (const PresentationResult& p : runs) {
                    nWorstBuffered = std::min(nWorstBuffered, p.nMinBuffered);
                    nWorstLate = std::max(nWorstLate, p.nLate);
                }
                std::printf("| %s | %d | %s | %.2f | %.1f | %.1f | %.1f | %.0f (max %d) | %.1f | %.1f (%.0f) | %.1f "
                            "| %d |\n",
                            r.sequence.name.c_str(), kRates[ri], kModeNames[mode],
                            MedianOf(runs, [](const PresentationResult& p) { return p.fps; }),
                            MedianOf(runs, [](const PresentationResult& p) { return p.p50; }),
                            MedianOf(runs, [](const PresentationResult& p) { return p.p95; }),
                            MedianOf(runs, [](const PresentationResult& p) { return p.p99; }),
                            MedianOf(runs, [](const PresentationResult& p) { return p.nLate; }), nWorstLate,
                            MedianOf(runs, [](const PresentationResult& p) { return p.waitMs; }),
                            MedianOf(runs, [](const PresentationResult& p) { return p.decodeMs; }),
                            MedianOf(runs, [](const PresentationResult& p) { return p.nDecodedHere; }),
                            MedianOf(runs, [](const PresentationResult& p) { return p.drawMs; }), nWorstBuffered);
            }
        }
    }
    std::printf("\n'late': intervals longer than the period (33 or 66 ms) plus 10 ms, median of the runs (and the\n"
                "largest); 'min buffered': the least over all runs; 'decode': mean over all frames, in brackets the\n"
                "frames that the play thread decoded itself.\n");

    std::printf("\n2. Decoding (frames per second; one thread unless stated; ms per frame in brackets)\n\n");
    std::printf("| decoder |");
    for (const SequenceReport& r : reports)
        std::printf(" %s |", r.sequence.name.c_str());
    std::printf("\n|---|");
    for (size_t i = 0; i < reports.size(); ++i)
        std::printf("---|");
    std::printf("\n");
    // Prints one decoder row. For each sequence it shows the fps from the given getter and, in
    // brackets, milliseconds per frame as 1000 / fps, so 40 fps prints "40.0 (25.0)". A figure of
    // 0 or less prints a dash.
    auto row = [&](const char* pszName, auto fps) {
        std::printf("| %s |", pszName);
        for (const SequenceReport& r : reports) {
            const double value = fps(r);
            if (value > 0)
                std::printf(" %.1f (%.1f) |", value, 1000.0 / value);
            else
                std::printf(" - |");
        }
        std::printf("\n");
    };
    if (bDecode) {
        row("engine, five loader threads (no play thread)", [](const SequenceReport& r) { return Median(r.loaderFps); });
        row("image class (CImage::Load: libjpeg-turbo into its DIB section)",
            [](const SequenceReport& r) { return Fps(r.imageClassMs); });
        row("GDI+ alone (load, LockBits into memory)", [](const SequenceReport& r) { return Fps(r.gdiplusMs); });
        row("WIC alone (CopyPixels into memory)", [](const SequenceReport& r) { return Fps(r.wicMs); });
        row("djpeg (libjpeg-turbo, native), one process", [](const SequenceReport& r) { return r.djpeg1.Fps(); });
        row("djpeg, five processes in parallel", [](const SequenceReport& r) { return r.djpeg5.Fps(); });
        std::printf("\n");
        for (const SequenceReport& r : reports) {
            // Ratios of time per frame or of throughput. Where a djpeg figure is missing, the
            // ratio prints 0 instead of dividing by zero.
            const double image = Mean(r.imageClassMs), gdiplus = Mean(r.gdiplusMs);
            // djpeg's milliseconds per frame from its fps, so 75 fps gives 13.33 ms.
            const double djpegMs = r.djpeg1.Fps() > 0 ? 1000.0 / r.djpeg1.Fps() : 0.0;
            std::printf("%s: image class / djpeg one process, time per frame: %.2f; five loaders / djpeg five "
                        "processes: %.2f; image class / GDI+ alone, time per frame: %.2f; five loaders / image class "
                        "one thread: %.2f\n",
                        r.sequence.name.c_str(), djpegMs > 0 ? image / djpegMs : 0.0,
                        r.djpeg5.Fps() > 0 ? Median(r.loaderFps) / r.djpeg5.Fps() : 0.0, image / gdiplus,
                        Median(r.loaderFps) / Fps(r.imageClassMs));
        }
    }

    // The heading states the sample count per mode, matching the 5 * nRepeat draws of
    // MeasureDrawing.
    std::printf("\n3. Drawing one decoded frame into the view (ms, median of %d)\n\n", 5 * options.nRepeat);
    std::printf("| mode |");
    for (const SequenceReport& r : reports)
        std::printf(" %s |", r.sequence.name.c_str());
    std::printf("\n|---|");
    for (size_t i = 0; i < reports.size(); ++i)
        std::printf("---|");
    std::printf("\n");
    if (bDraw) {
        for (int mode : kModes) {
            std::printf("| %s |", kModeNames[mode]);
            for (const SequenceReport& r : reports)
                std::printf(" %.1f |", Median(r.drawMs[mode]));
            std::printf("\n");
        }
    }

    // Empty when no --folder was given, when 'f' was not selected, or when the first collection
    // failed.
    if (g_folderMs.empty())
        std::printf("\n4. Loading a folder of 100,000 files: not measured (no --folder given)\n");
    else
        std::printf("\n4. Loading a folder of %zu files (search, sort, append; until the first frame is requested): "
                    "%.0f ms (search %.0f ms, sort %.0f ms)\n",
                    g_nFolderFiles, Median(g_folderMs), Median(g_folderSearchMs), Median(g_folderSortMs));

    std::printf("\n5. Peak memory during the 4K runs (private bytes above those held before playing)\n\n");
    // Section 5 and the 4K checks look for the sequence named "4K"; if none is found they are left
    // out.
    const SequenceReport* p4K = nullptr;
    for (const SequenceReport& r : reports)
        if (r.sequence.name == "4K")
            p4K = &r;
    double peakMost = 0, bound = 0;
    // The memory table is printed only when presentation ran and the 4K fit runs at 30 fps exist.
    if (p4K && bPresent && !p4K->runs[0][DISPLAYMODE_FIT_WINDOW].empty()) {
        const double frameMB = double(p4K->sequence.DecodedBytes()) / 1048576.0;
        // The bound is 35 decoded frames: 34 buffered and 1 being drawn. If DecodedBytes were
        // 33,177,600 bytes (31.6 MB), the bound would be about 1107 MB.
        bound = 35 * frameMB;
        std::printf("| mode | 30 fps MB | 15 fps MB | bound MB (34 buffered + 1 drawn, %.1f MB each) |\n", frameMB);
        std::printf("|---|---|---|---|\n");
        for (int mode : kModes) {
            // The largest peak per rate, in MB, over all runs of this mode.
            double peaks[2] = {};
            for (int ri = 0; ri < 2; ++ri)
                for (const PresentationResult& p : p4K->runs[ri][mode])
                    peaks[ri] = std::max(peaks[ri], double(p.peakBytes) / 1048576.0);
            // Percent above or below the bound, so a peak of 1150 MB against 1107 MB prints +4 %.
            std::printf("| %s | %.0f (%+.0f %%) | %.0f (%+.0f %%) | %.0f |\n", kModeNames[mode], peaks[0],
                        (peaks[0] / bound - 1) * 100, peaks[1], (peaks[1] / bound - 1) * 100, bound);
            // The largest peak over every mode and both rates, judged against the bound in the
            // Targets list.
            peakMost = std::max(peakMost, std::max(peaks[0], peaks[1]));
        }
        std::printf("(the largest peak of the runs)\n");
    }

    std::printf("\nTargets\n");
    for (const SequenceReport& r : reports) {
        // Without presentation there are no runs to judge, so no sequence gets a presentation
        // verdict.
        if (!bPresent)
            break;
        const bool b4K = r.sequence.name == "4K";
        for (int mode : kModes) {
            // Only the 30 fps runs (rate index 0) are judged.
            const auto& runs = r.runs[0][mode];
            if (runs.empty())
                continue;
            const double fps = MedianOf(runs, [](const PresentationResult& p) { return p.fps; });
            const double p99 = MedianOf(runs, [](const PresentationResult& p) { return p.p99; });
            // A median interval count of 0 means too few frames were timed, and the verdict line
            // says so instead of met or not met.
            const bool bTimed = MedianOf(runs, [](const PresentationResult& p) { return p.nIntervals; }) > 0;
            // 1080p is judged on at least 29.5 fps and a p99 of at most 43 ms. 4K adds a least
            // buffered count above 0 and allows a p99 of up to 50 ms.
            if (!b4K) {
                std::printf("- 1080p at 30 fps, %s: %.2f fps (>= 29.5), p99 %.1f ms (<= 43): %s\n", kModeNames[mode],
                            fps, p99, bTimed ? Verdict(fps >= 29.5 && p99 <= 43) : "too few frames to tell");
                continue;
            }
            int nWorst = INT_MAX;
            for (const PresentationResult& p : runs)
                nWorst = std::min(nWorst, p.nMinBuffered);
            std::printf("- 4K at 30 fps, %s: %.2f fps (>= 29.5), least buffered count after the first second %d "
                        "(> 0), p99 %.1f ms (<= 50): %s\n",
                        kModeNames[mode], fps, nWorst, p99,
                        bTimed ? Verdict(fps >= 29.5 && nWorst > 0 && p99 <= 50) : "too few frames to tell");
        }
    }
    // The loop uses break, not continue, so the first sequence without both djpeg figures ends
    // these checks for every sequence after it.
    for (const SequenceReport& r : reports) {
        if (!bDecode || r.djpeg1.Fps() <= 0 || r.djpeg5.Fps() <= 0)
            break;
        // Image class milliseconds per frame over djpeg's: 14 ms against 12.5 ms gives 1.12, which
        // is met because it is at most 1.15.
        const double ratio = Mean(r.imageClassMs) / (1000.0 / r.djpeg1.Fps());
        // Engine fps over the fps of five djpeg processes; met at 0.8 or more.
        const double parallel = Median(r.loaderFps) / r.djpeg5.Fps();
        std::printf("- %s: image class one thread %.2f x djpeg's time per frame (<= 1.15): %s; five loaders %.2f x "
                    "five djpeg processes (>= 0.8): %s\n",
                    r.sequence.name.c_str(), ratio, Verdict(ratio <= 1.15), parallel, Verdict(parallel >= 0.8));
    }
    // Reads the fit-mode draw times of the 4K sequence; met at 10 ms or less.
    if (p4K && bDraw) {
        const double ms = Median(p4K->drawMs[DISPLAYMODE_FIT_WINDOW]);
        std::printf("- 4K drawn scaled into 1280x720 with halftone quality: %.1f ms (<= 10): %s\n", ms,
                    Verdict(ms <= 10));
    }
    if (!g_folderMs.empty())
        std::printf("- %zu-file folder loaded and sorted: %.0f ms (< 1000): %s\n", g_nFolderFiles, Median(g_folderMs),
                    Verdict(Median(g_folderMs) < 1000));
    // Met when the peak is at most 5 % above the bound, so a bound of 1000 MB allows up to 1050
    // MB.
    if (bound > 0)
        std::printf("- peak memory, largest of the 4K runs: %.0f MB against %.0f MB (within 5 %%): %s\n", peakMost,
                    bound, Verdict(peakMost <= bound * 1.05));
}

} // namespace

// Parses the options, opens each planned sequence and attaches its djpeg figures, runs the
// selected measurements in a fixed order, then prints the report. Returns 2 on bad usage, and 1
// when GDI+ does not start or a sequence has no frames.
int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: vela_bench --data FOLDER [--djpeg FILE] [--repeat N] [--frames N] [--folder FOLDER] "
                             "[--only pdwf]\n");
        return 2;
    }
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // GDI+ has to be running before any image class load or GDI+ timing.
    if (!ATL::CImage::StartGdiplus()) {
        std::fprintf(stderr, "GDI+ did not start\n");
        return 1;
    }
    // Read once; an empty map leaves every djpeg figure at 0.
    const std::map<std::string, DjpegTiming> djpeg = ReadDjpeg(options.djpeg);

    std::vector<SequenceReport> reports;
    for (const SequencePlan& plan : kSequences) {
        SequenceReport report;
        // --frames caps each plan: --frames 200 opens 200 of 1080p's 300 frames and all 150 of
        // 4K's. A value of 0 uses the plan's own count.
        const int nFrames = options.nMaxFrames ? std::min(options.nMaxFrames, plan.nFrames) : plan.nFrames;
        // A sequence that does not open ends the run before any measurement starts.
        if (!OpenSequence(options.data, plan.pszName, plan.width, plan.height, nFrames, report.sequence)) {
            std::fprintf(stderr, "No frames in %s\\%s: run bench/make_sequences.py first\n", options.data.c_str(),
                         plan.pszName);
            return 1;
        }
        // The keys follow ReadDjpeg's NAME/PROCESSES form.
        auto found = djpeg.find(std::string(plan.pszName) + "/1");
        if (found != djpeg.end())
            report.djpeg1 = found->second;
        found = djpeg.find(std::string(plan.pszName) + "/5");
        if (found != djpeg.end())
            report.djpeg5 = found->second;
        reports.push_back(std::move(report));
    }

    // Quiet measurements first, then the ones with a window.
    if (options.sections.find('f') != std::string::npos && !options.folder.empty())
        MeasureFolderLoad(options.folder, options.nRepeat);
    // reports[i] was built from kSequences[i] in the loop above, so the two stay index-aligned.
    if (options.sections.find('d') != std::string::npos)
        for (size_t i = 0; i < reports.size(); ++i)
            MeasureDecoding(reports[i], kSequences[i], options.nRepeat);
    {
        // The window host lives only inside this block, so it is gone before the report prints.
        // Drawing is measured before presentation.
        BenchHost host(kClientWidth, kClientHeight);
        if (options.sections.find('w') != std::string::npos)
            for (SequenceReport& report : reports)
                MeasureDrawing(host, report, options.nRepeat);
        if (options.sections.find('p') != std::string::npos)
            for (SequenceReport& report : reports)
                MeasurePresentation(host, report, options.nRepeat);
    }
    PrintReport(options, reports);
    ::CoUninitialize();
    return 0;
}
