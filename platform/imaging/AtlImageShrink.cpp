// The image class's pixel resampling: the area-averaging shrink with SSE2, apart from its GDI and
// GDI+ code (AtlImage.cpp).
#include "imaging/AtlImageShrink.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace ATL {

namespace {

// Weights of the source pixels that each destination pixel covers along one axis; a destination
// pixel's weights add up to exactly 1 << nBits.
struct AxisTaps
{
    std::vector<int> first;    // per destination pixel: its first source pixel
    std::vector<int> count;    // per destination pixel: how many source pixels it covers
    std::vector<int> start;    // per destination pixel: index of its first weight
    std::vector<int> weights;
};

void ComputeTaps(int nSrc, int nDest, int nBits, AxisTaps& taps)
{
    taps.first.resize(size_t(nDest));
    taps.count.resize(size_t(nDest));
    taps.start.resize(size_t(nDest));
    taps.weights.clear();
    // Source pixel i spans [i*nDest, (i+1)*nDest), destination pixel d spans [d*nSrc, (d+1)*nSrc).
    for (int d = 0; d < nDest; ++d) {
        const int64_t lo = int64_t(d) * nSrc, hi = lo + nSrc;
        const int i0 = int(lo / nDest), i1 = int((hi - 1) / nDest);
        taps.first[size_t(d)] = i0;
        taps.count[size_t(d)] = i1 - i0 + 1;
        taps.start[size_t(d)] = int(taps.weights.size());
        // Rounding the running sum keeps the total exact.
        int64_t covered = 0, previous = 0;
        for (int i = i0; i <= i1; ++i) {
            covered += std::min(hi, int64_t(i + 1) * nDest) - std::max(lo, int64_t(i) * nDest);
            const int64_t rounded = ((covered << nBits) + nSrc / 2) / nSrc;
            taps.weights.push_back(int(rounded - previous));
            previous = rounded;
        }
    }
}

const int kRowWeightBits = 14;    // row weights: 16-bit multipliers of 8-bit samples
const int kRowShift = 7;          // rows blend into samples times 128, which fit 16 bits signed
const int kColumnWeightBits = 15; // column weights: 16-bit multipliers of those samples
const int kColumnShift = kRowShift + kColumnWeightBits - 16; // products keep their upper 16 bits

// out[x] = 128 x the weighted sum of rows[t][x], for nBytes samples.
void BlendRows(const BYTE* const* rows, const int* weights, int nTaps, int nBytes, int16_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi32(1 << (kRowWeightBits - kRowShift - 1));
    int x = 0;
    for (; x + 16 <= nBytes; x += 16) {
        __m128i sum0 = zero, sum1 = zero, sum2 = zero, sum3 = zero;
        // Two rows at a time: interleaved samples times a pair of weights (pmaddwd).
        for (int t = 0; t < nTaps; t += 2) {
            const bool bPair = t + 1 < nTaps;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t] + x));
            const __m128i b = bPair ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t + 1] + x)) : zero;
            const __m128i w = _mm_set1_epi32(weights[t] | (bPair ? weights[t + 1] << 16 : 0));
            const __m128i lo = _mm_unpacklo_epi8(a, b), hi = _mm_unpackhi_epi8(a, b);
            sum0 = _mm_add_epi32(sum0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w));
            sum1 = _mm_add_epi32(sum1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w));
            sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w));
            sum3 = _mm_add_epi32(sum3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w));
        }
        const int shift = kRowWeightBits - kRowShift;
        sum0 = _mm_srai_epi32(_mm_add_epi32(sum0, round), shift);
        sum1 = _mm_srai_epi32(_mm_add_epi32(sum1, round), shift);
        sum2 = _mm_srai_epi32(_mm_add_epi32(sum2, round), shift);
        sum3 = _mm_srai_epi32(_mm_add_epi32(sum3, round), shift);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packs_epi32(sum0, sum1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 8), _mm_packs_epi32(sum2, sum3));
    }
    for (; x < nBytes; ++x) {
        int sum = 0;
        for (int t = 0; t < nTaps; ++t)
            sum += weights[t] * rows[t][x];
        out[x] = int16_t((sum + (1 << (kRowWeightBits - kRowShift - 1))) >> (kRowWeightBits - kRowShift));
    }
}

// The columns' weights laid out for BlendColumns: up to four source pixels per destination pixel,
// each weight repeated for every channel of its pixel.
struct ColumnPlan
{
    int nChannels = 3;
    bool bVector = false; // every destination pixel covers at most four source pixels
    struct Lanes
    {
        alignas(16) uint16_t weight[16];
    };
    std::vector<int> offset;   // per destination pixel: its first sample in the blended row
    std::vector<Lanes> lanes; // per destination pixel, in the vector form
};

void PlanColumns(const AxisTaps& taps, int nChannels, int dxFirst, int nCount, ColumnPlan& plan)
{
    plan.nChannels = nChannels;
    plan.bVector = true;
    for (int i = 0; i < nCount; ++i)
        plan.bVector = plan.bVector && taps.count[size_t(dxFirst + i)] <= 4;
    plan.offset.resize(size_t(nCount));
    plan.lanes.clear();
    for (int i = 0; i < nCount; ++i) {
        const size_t d = size_t(dxFirst + i);
        plan.offset[size_t(i)] = taps.first[d] * nChannels;
        if (!plan.bVector)
            continue;
        ColumnPlan::Lanes lanes = {};
        for (int t = 0; t < taps.count[d]; ++t)
            for (int c = 0; c < nChannels; ++c)
                lanes.weight[t * nChannels + c] = uint16_t(taps.weights[size_t(taps.start[d] + t)]);
        plan.lanes.push_back(lanes);
    }
}

// One destination row of 32-bit BGRX pixels from a blended row; the row needs 16 samples of
// slack after its end. Each product keeps its upper 16 bits, as pmulhuw does.
void BlendColumns(const int16_t* row, const AxisTaps& taps, const ColumnPlan& plan, int dxFirst, int nCount,
                  DWORD* out)
{
    const int nChannels = plan.nChannels;
    const int16_t kRound = 1 << (kColumnShift - 1);
    if (plan.bVector) {
        const __m128i round = _mm_set1_epi16(kRound);
        for (int i = 0; i < nCount; ++i) {
            const int16_t* p = row + plan.offset[size_t(i)];
            const uint16_t* w = plan.lanes[size_t(i)].weight;
            const __m128i v0 = _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                               _mm_load_si128(reinterpret_cast<const __m128i*>(w)));
            const __m128i v1 = _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)),
                                               _mm_load_si128(reinterpret_cast<const __m128i*>(w + 8)));
            __m128i sum;
            if (nChannels == 3) {
                // Pixels at lanes 0, 3, 6 (running into v1) and 9.
                sum = _mm_add_epi16(_mm_add_epi16(v0, _mm_srli_si128(v0, 6)),
                                    _mm_add_epi16(_mm_add_epi16(_mm_srli_si128(v0, 12), _mm_slli_si128(v1, 4)),
                                                  _mm_srli_si128(v1, 2)));
            } else {
                sum = _mm_add_epi16(_mm_add_epi16(v0, _mm_srli_si128(v0, 8)),
                                    _mm_add_epi16(v1, _mm_srli_si128(v1, 8)));
            }
            sum = _mm_srli_epi16(_mm_add_epi16(sum, round), kColumnShift);
            out[i] = DWORD(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum))) & 0x00FFFFFF;
        }
        return;
    }
    for (int i = 0; i < nCount; ++i) {
        const size_t d = size_t(dxFirst + i);
        const int16_t* p = row + plan.offset[size_t(i)];
        const int* w = taps.weights.data() + taps.start[d];
        uint32_t sum[3] = {uint32_t(kRound), uint32_t(kRound), uint32_t(kRound)};
        for (int t = 0; t < taps.count[d]; ++t, p += nChannels)
            for (int c = 0; c < 3; ++c)
                sum[c] += (uint32_t(uint16_t(p[c])) * uint32_t(w[t])) >> 16;
        out[i] = (sum[0] >> kColumnShift) | (sum[1] >> kColumnShift) << 8 | (sum[2] >> kColumnShift) << 16;
    }
}

} // namespace

bool IsAreaAverageShrink(HDC hDestDC, int nBPP, const void* pBits, int nImageWidth, int nImageHeight, int nDestWidth,
                         int nDestHeight, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight) noexcept
{
    if (!pBits || (nBPP != 24 && nBPP != 32))
        return false;
    if (nDestWidth <= 0 || nDestHeight <= 0 || nDestWidth > nSrcWidth || nDestHeight > nSrcHeight
        || (nDestWidth == nSrcWidth && nDestHeight == nSrcHeight))
        return false;
    if (xSrc < 0 || ySrc < 0 || nSrcWidth > nImageWidth - xSrc || nSrcHeight > nImageHeight - ySrc)
        return false;
    return ::GetStretchBltMode(hDestDC) == HALFTONE && ::GetMapMode(hDestDC) == MM_TEXT
           && ::GetGraphicsMode(hDestDC) == GM_COMPATIBLE && (::GetLayout(hDestDC) & LAYOUT_RTL) == 0;
}

BOOL ShrinkByAreaAverage(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, const BYTE* pTopRow,
                         int nPitch, int nBPP, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight) noexcept
{
    try {
        // The bits are read directly: drawing still queued on the image must land first.
        ::GdiFlush();
        int dxFirst = 0, dxEnd = nDestWidth, dyFirst = 0, dyEnd = nDestHeight;
        RECT clip;
        const int nClip = ::GetClipBox(hDestDC, &clip);
        if (nClip == NULLREGION)
            return TRUE;
        if (nClip != ERROR) {
            dxFirst = std::max(dxFirst, int(clip.left) - xDest);
            dxEnd = std::min(dxEnd, int(clip.right) - xDest);
            dyFirst = std::max(dyFirst, int(clip.top) - yDest);
            dyEnd = std::min(dyEnd, int(clip.bottom) - yDest);
            if (dxFirst >= dxEnd || dyFirst >= dyEnd)
                return TRUE;
        }
        const int nCols = dxEnd - dxFirst, nRows = dyEnd - dyFirst;

        AxisTaps columns, rows;
        ComputeTaps(nSrcWidth, nDestWidth, kColumnWeightBits, columns);
        ComputeTaps(nSrcHeight, nDestHeight, kRowWeightBits, rows);
        const int nChannels = nBPP / 8;
        // Only the source columns that the visible destination columns read.
        const int sxFirst = columns.first[size_t(dxFirst)];
        const int sxEnd = columns.first[size_t(dxEnd - 1)] + columns.count[size_t(dxEnd - 1)];
        for (int& first : columns.first)
            first -= sxFirst;
        const int nBytes = (sxEnd - sxFirst) * nChannels;
        ColumnPlan plan;
        PlanColumns(columns, nChannels, dxFirst, nCols, plan);

        thread_local std::vector<int16_t> s_blended;
        thread_local std::vector<DWORD> s_pixels;
        s_blended.resize(size_t(nBytes) + 16);
        s_pixels.resize(size_t(nCols) * size_t(nRows));
        std::vector<const BYTE*> rowPointers;
        for (int dy = dyFirst; dy < dyEnd; ++dy) {
            const size_t d = size_t(dy);
            rowPointers.clear();
            for (int t = 0; t < rows.count[d]; ++t)
                rowPointers.push_back(pTopRow + ptrdiff_t(ySrc + rows.first[d] + t) * nPitch
                                      + ptrdiff_t(xSrc + sxFirst) * nChannels);
            BlendRows(rowPointers.data(), rows.weights.data() + rows.start[d], rows.count[d], nBytes,
                      s_blended.data());
            BlendColumns(s_blended.data(), columns, plan, dxFirst, nCols,
                         s_pixels.data() + size_t(dy - dyFirst) * size_t(nCols));
        }

        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = nCols;
        info.bmiHeader.biHeight = -nRows;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        return ::SetDIBitsToDevice(hDestDC, xDest + dxFirst, yDest + dyFirst, DWORD(nCols), DWORD(nRows), 0, 0, 0,
                                   UINT(nRows), s_pixels.data(), &info, DIB_RGB_COLORS) != 0;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

} // namespace ATL
