/*
 * Measures how fast frames are decoded in four ways: by the engine's loader threads running
 * against a consumer that frees each frame at once, by the image class alone, by the GDI+ flat
 * API, and by WIC. The last two decode into a PixelBuffer reused across files and subtract the
 * time spent growing it, so only decoding and the objects' creation and release are timed. All
 * timings come from Now and TicksToMs. Calling WarmFileCache over the same files first keeps disk
 * reads out of every measurement.
 */
#include "Decoding.h"

#include "Measures.h"

#include "imaging/GdiplusApi.h"
#include "playback/PlayHelper.h"

#include <process.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

std::wstring Widen(const std::string& text)
{
    // With a length of -1 the count includes the terminating null, so n is the character count
    // plus one: "ab" gives n = 3, and the string is sized 3 and then cut to 2 by the resize below.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(size_t(n > 0 ? n : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], n);
    wide.resize(wide.size() - 1);
    return wide;
}

// Holds one COM interface pointer and releases it on destruction; copying is deleted so each
// pointer is released once. operator& hands out the raw slot so the object can be passed straight
// to a creating call as its output parameter; here each instance is filled once, while still
// empty.
template <class T>
struct ComPtr
{
    T* p = nullptr;
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr()
    {
        if (p)
            p->Release();
    }
    T* operator->() const { return p; }
    T** operator&() { return &p; }
};

// A buffer that the decoders write into, touched once so that no page fault is timed.
class PixelBuffer
{
public:
    // Only grows: a request no larger than the current size keeps the existing buffer. assign
    // writes every byte, so a growing call costs a full pass over the memory, which is why callers
    // time this call and subtract it.
    void Reserve(size_t nBytes)
    {
        if (m_bytes.size() < nBytes)
            m_bytes.assign(nBytes, 1);
    }
    BYTE* Get() { return m_bytes.data(); }

private:
    std::vector<BYTE> m_bytes;
};

} // namespace

// Adds every file to a player, marks it playing and starts kLoaderCount threads on
// LoaderThreadProc. The calling thread then consumes the list in order: it waits for each item to
// be loaded, unloads it and gives back its buffer slot under the player's lock, so the loaders can
// go on. The rate is frames seen loaded divided by the time from the threads' start to the last
// one seen.
double LoaderFramesPerSecond(const Sequence& sequence)
{
    CPlayHelper player;
    {
        // The list lives only in this block, long enough to hand the items to the player.
        CList<ImageItem*, ImageItem* const&> batch;
        for (const std::string& path : sequence.files) {
            ImageItem* pItem = new ImageItem;
            pItem->m_strPath = path.c_str();
            batch.AddTail(pItem);
        }
        player.AppendImages(batch);
    }
    // Set before the threads start; it is set to stopped after the consumer loop, and only then
    // are the threads joined.
    player.m_nState = PLAYSTATE_PLAYING;
    const LONGLONG tStart = Now();
    HANDLE threads[CPlayHelper::kLoaderCount] = {};
    for (HANDLE& hThread : threads)
        hThread = reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &CPlayHelper::LoaderThreadProc, &player, 0,
                                                             nullptr));
    LONGLONG tLast = tStart;
    int nDecoded = 0;
    for (POSITION pos = player.m_images.GetHeadPosition(); pos;) {
        ImageItem* pItem = player.m_images.GetNext(pos);
        const DWORD nWaitStart = ::GetTickCount();
        // Polls every millisecond, for at most 30000 ms per frame; unsigned subtraction of tick
        // counts stays correct across their wraparound. A frame that is not loaded in time ends
        // the loop, and the rate covers the frames before it.
        while (pItem->m_nState != IMAGESTATE_LOADED && ::GetTickCount() - nWaitStart < 30000)
            ::Sleep(1);
        if (pItem->m_nState != IMAGESTATE_LOADED)
            break;
        // Taken when the consumer notices the load, so each frame's time includes up to about one
        // polling step.
        tLast = Now();
        ++nDecoded;
        pItem->Unload();
        // The loader raises the count only after its load returns: the count may dip below 0 here.
        CCriticalSectionLock guard(player.m_lock);
        --player.m_nBuffered;
    }
    player.m_nState = PLAYSTATE_STOPPED;
    for (HANDLE hThread : threads) {
        // A null handle means that _beginthreadex failed for that slot; nothing is waited for or
        // closed.
        if (hThread) {
            ::WaitForSingleObject(hThread, INFINITE);
            ::CloseHandle(hThread);
        }
    }
    CString strError;
    player.ClearImages(strError);
    // For example, 300 frames with 10000 ms between start and the last load give 300 * 1000 /
    // 10000 = 30 frames per second; no decoded frame gives 0 instead of a division by zero.
    return nDecoded ? nDecoded * 1000.0 / TicksToMs(tLast - tStart) : 0;
}

// Times ATL::CImage::Load alone per file. A failed load is reported on stderr with its HRESULT and
// gets no value, so the result can be shorter than files.
std::vector<double> ImageClassTimes(const std::vector<std::string>& files)
{
    std::vector<double> times;
    for (const std::string& file : files) {
        ATL::CImage image;
        const LONGLONG t0 = Now();
        const HRESULT hr = image.Load(file.c_str());
        const LONGLONG t1 = Now();
        if (FAILED(hr))
            std::fprintf(stderr, "  image class: %s failed, 0x%08lx\n", file.c_str(), hr);
        else
            times.push_back(TicksToMs(t1 - t0));
    }
    return times;
}

// Per file, times loading with GdipLoadImageFromFile and locking the whole image as 24 bpp RGB
// into the shared buffer with ImageLockModeUserInputBuf, so GDI+ writes the decoded pixels there;
// unlocking and disposing are timed too. A file that fails to load or to lock gets no value.
std::vector<double> GdiplusTimes(const std::vector<std::string>& files)
{
    namespace Gp = Gdiplus::DllExports;
    PixelBuffer buffer;
    std::vector<double> times;
    for (const std::string& file : files) {
        const std::wstring path = Widen(file);
        const LONGLONG t0 = Now();
        Gdiplus::GpImage* pImage = nullptr;
        if (Gp::GdipLoadImageFromFile(path.c_str(), &pImage) != Gdiplus::Ok)
            continue;
        UINT nWidth = 0, nHeight = 0;
        Gp::GdipGetImageWidth(pImage, &nWidth);
        Gp::GdipGetImageHeight(pImage, &nHeight);
        // Rows are rounded up to a multiple of 4 bytes: a width of 1921 gives 5763 bytes, (5763 +
        // 3) / 4 * 4 = 5764.
        const UINT nPitch = (nWidth * 3 + 3) / 4 * 4;
        const LONGLONG tReserve = Now();
        buffer.Reserve(size_t(nPitch) * nHeight);
        const LONGLONG tReserved = Now();
        // BitmapData describes the caller's buffer: its size, stride, format and Scan0, which the
        // lock fills instead of memory of its own.
        Gdiplus::GpRect rect(0, 0, INT(nWidth), INT(nHeight));
        Gdiplus::BitmapData data = {};
        data.Width = nWidth;
        data.Height = nHeight;
        data.Stride = INT(nPitch);
        data.PixelFormat = PixelFormat24bppRGB;
        data.Scan0 = buffer.Get();
        const bool bLocked =
            Gp::GdipBitmapLockBits(static_cast<Gdiplus::GpBitmap*>(pImage), &rect,
                                   Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                   PixelFormat24bppRGB, &data) == Gdiplus::Ok;
        if (bLocked)
            Gp::GdipBitmapUnlockBits(static_cast<Gdiplus::GpBitmap*>(pImage), &data);
        Gp::GdipDisposeImage(pImage);
        const LONGLONG t1 = Now();
        // The buffer's growth is taken out: 40 ms in all with 8 ms spent in Reserve records 32 ms.
        if (bLocked)
            times.push_back(TicksToMs(t1 - t0 - (tReserved - tReserve)));
    }
    return times;
}

// Creates one WIC factory for all files and returns an empty result when that fails, which
// includes a thread on which COM is not initialized. Per file it times creating the decoder,
// reading frame 0 and copying its pixels into the shared buffer, minus the buffer's growth.
std::vector<double> WicTimes(const std::vector<std::string>& files)
{
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(&factory))))
        return {};
    PixelBuffer buffer;
    std::vector<double> times;
    for (const std::string& file : files) {
        const std::wstring path = Widen(file);
        const LONGLONG t0 = Now();
        LONGLONG tReserve = 0;
        bool bDone = false;
        {
            ComPtr<IWICBitmapDecoder> decoder;
            ComPtr<IWICBitmapFrameDecode> frame;
            UINT nWidth = 0, nHeight = 0;
            WICPixelFormatGUID format = {};
            if (SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                             WICDecodeMetadataCacheOnDemand, &decoder))
                && SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&nWidth, &nHeight))
                && SUCCEEDED(frame->GetPixelFormat(&format)) && format == GUID_WICPixelFormat24bppBGR) {
                const UINT nPitch = (nWidth * 3 + 3) / 4 * 4;
                const LONGLONG tStart = Now();
                buffer.Reserve(size_t(nPitch) * nHeight);
                tReserve = Now() - tStart;
                // A null rectangle copies the whole frame; the buffer size passed is stride times
                // height, as reserved above.
                bDone = SUCCEEDED(frame->CopyPixels(nullptr, nPitch, nPitch * nHeight, buffer.Get()));
            }
        }
        const LONGLONG t1 = Now();
        if (bDone)
            times.push_back(TicksToMs(t1 - t0 - tReserve));
    }
    return times;
}

// Reads each file through to its end in 1 MiB chunks into a discarded buffer, stopping when
// ReadFile fails or returns 0 bytes; a file that cannot be opened is skipped.
void WarmFileCache(const std::vector<std::string>& files)
{
    std::vector<char> bytes(1 << 20);
    for (const std::string& file : files) {
        HANDLE h = ::CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            continue;
        DWORD n = 0;
        while (::ReadFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr) && n > 0) {
        }
        ::CloseHandle(h);
    }
}

} // namespace bench
