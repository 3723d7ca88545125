#include "imaging/JpegDecoder.h"

// jpeglib.h needs size_t and FILE, and its Windows jconfig.h expects windows.h's boolean.
#include <stdio.h>

#include <csetjmp>
#include <cstdint>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace ATL {

// Everything one decode needs; no C++ object with a destructor lives in a frame that longjmp
// leaves. libjpeg's own memory goes with jpeg_destroy_decompress.
struct CJpegDecoder::Context
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr error;
    jpeg_source_mgr source;
    std::jmp_buf jump;
    HANDLE hFile = INVALID_HANDLE_VALUE;
    bool bCreated = false;
    bool bHeaderRead = false;
    bool bAnyInput = false;
    bool bCmyk = false;
    bool bInverted = false; // Adobe's CMYK and YCCK files store 255 minus each ink
    JOCTET buffer[64 * 1024];
};

namespace {

using Context = CJpegDecoder::Context;

Context& ContextOf(j_common_ptr cinfo)
{
    return *static_cast<Context*>(cinfo->client_data);
}

// --- Errors: back to the guarded call, never exit() or stderr

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(ContextOf(cinfo).jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int nLevel)
{
    if (nLevel >= 0)
        return;
    ++cinfo->err->num_warnings;
    // Data that ends early leaves the rest of the frame grey: the end of the file, or a marker
    // met before the scan's last row of blocks, is a file cut short. A few bits missing from the
    // last row, stray bytes between segments and the like are harmless (GDI+ shows them).
    const int nCode = cinfo->err->msg_code;
    if (nCode == JWRN_JPEG_EOF)
        std::longjmp(ContextOf(cinfo).jump, 1);
    if (nCode == JWRN_HIT_MARKER && cinfo->is_decompressor) {
        const auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
        if (dinfo->input_iMCU_row + 1 < dinfo->total_iMCU_rows)
            std::longjmp(ContextOf(cinfo).jump, 1);
    }
}

void OutputMessage(j_common_ptr)
{
}

bool IsUnsupported(int nCode)
{
    return nCode == JERR_BAD_PRECISION || nCode == JERR_SOF_UNSUPPORTED || nCode == JERR_NOT_COMPILED
           || nCode == JERR_ARITH_NOTIMPL || nCode == JERR_CONVERSION_NOTIMPL;
}

// --- Source: the file read in blocks

void InitSource(j_decompress_ptr)
{
}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    Context& c = ContextOf(reinterpret_cast<j_common_ptr>(cinfo));
    DWORD cbRead = 0;
    if (!::ReadFile(c.hFile, c.buffer, DWORD(sizeof c.buffer), &cbRead, nullptr))
        ERREXIT(cinfo, JERR_FILE_READ);
    if (cbRead == 0)
        ERREXIT(cinfo, c.bAnyInput ? JERR_INPUT_EOF : JERR_INPUT_EMPTY);
    c.bAnyInput = true;
    c.source.next_input_byte = c.buffer;
    c.source.bytes_in_buffer = cbRead;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long nBytes)
{
    if (nBytes <= 0)
        return;
    Context& c = ContextOf(reinterpret_cast<j_common_ptr>(cinfo));
    if (size_t(nBytes) <= c.source.bytes_in_buffer) {
        c.source.next_input_byte += nBytes;
        c.source.bytes_in_buffer -= size_t(nBytes);
        return;
    }
    LARGE_INTEGER distance;
    distance.QuadPart = LONGLONG(nBytes) - LONGLONG(c.source.bytes_in_buffer);
    c.source.next_input_byte = c.buffer;
    c.source.bytes_in_buffer = 0;
    // A skip past the end shows as the end of the input at the next read.
    if (!::SetFilePointerEx(c.hFile, distance, nullptr, FILE_CURRENT))
        ERREXIT(cinfo, JERR_FILE_READ);
}

void TermSource(j_decompress_ptr)
{
}

// --- Guarded steps: setjmp lives here, in functions without destructors

HRESULT ReadHeaderGuarded(Context& c)
{
    if (setjmp(c.jump))
        return IsUnsupported(c.error.msg_code) ? S_FALSE : E_FAIL;
    jpeg_create_decompress(&c.cinfo);
    c.bCreated = true;
    c.cinfo.src = &c.source;
    jpeg_read_header(&c.cinfo, TRUE);
    c.bHeaderRead = true;

    switch (c.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        c.bCmyk = false;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        c.bCmyk = true;
        c.bInverted = c.cinfo.saw_Adobe_marker != 0;
        break;
    default:
        return S_FALSE;
    }

    // Huffman coding spends at least one bit on every block's DC coefficient: a file smaller
    // than that holds only part of its frame, and the rest would come out grey.
    if (!c.cinfo.arith_code) {
        uint64_t nBlocks = 0;
        for (int i = 0; i < c.cinfo.num_components; ++i)
            nBlocks += uint64_t(c.cinfo.comp_info[i].width_in_blocks) * c.cinfo.comp_info[i].height_in_blocks;
        LARGE_INTEGER size;
        if (!::GetFileSizeEx(c.hFile, &size) || uint64_t(size.QuadPart) * 8 < nBlocks)
            return E_FAIL;
    }
    return S_OK;
}

// Adobe-inverted (or plain) CMYK to BGR: each channel is the light its ink and black let through.
void CmykToBgr(const JSAMPLE* pIn, BYTE* pOut, JDIMENSION nWidth, bool bInverted)
{
    const unsigned flip = bInverted ? 0 : 255;
    for (JDIMENSION x = 0; x < nWidth; ++x, pIn += 4, pOut += 3) {
        const unsigned c = pIn[0] ^ flip, m = pIn[1] ^ flip, y = pIn[2] ^ flip, k = pIn[3] ^ flip;
        pOut[0] = BYTE((y * k + 127) / 255);
        pOut[1] = BYTE((m * k + 127) / 255);
        pOut[2] = BYTE((c * k + 127) / 255);
    }
}

HRESULT DecodeGuarded(Context& c, BYTE* pTopRow, ptrdiff_t nPitch)
{
    if (setjmp(c.jump))
        return E_FAIL;
    c.cinfo.out_color_space = c.bCmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&c.cinfo);
    if (c.cinfo.output_width != c.cinfo.image_width || c.cinfo.output_height != c.cinfo.image_height
        || c.cinfo.output_components != (c.bCmyk ? 4 : 3))
        return E_FAIL;

    const JDIMENSION nHeight = c.cinfo.output_height;
    const int kRows = 16;
    JSAMPROW rows[kRows];
    JSAMPARRAY cmykRows = nullptr;
    if (c.bCmyk)
        cmykRows = (*c.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&c.cinfo), JPOOL_IMAGE,
                                                c.cinfo.output_width * 4, JDIMENSION(kRows));
    while (c.cinfo.output_scanline < nHeight) {
        const JDIMENSION y = c.cinfo.output_scanline;
        const JDIMENSION nWanted = nHeight - y < JDIMENSION(kRows) ? nHeight - y : JDIMENSION(kRows);
        // Rows land in place; CMYK rows go through a few rows of their own first.
        for (JDIMENSION i = 0; i < nWanted; ++i)
            rows[i] = c.bCmyk ? cmykRows[i] : pTopRow + ptrdiff_t(y + i) * nPitch;
        const JDIMENSION nGot = jpeg_read_scanlines(&c.cinfo, rows, nWanted);
        if (nGot == 0)
            return E_FAIL;
        if (c.bCmyk)
            for (JDIMENSION i = 0; i < nGot; ++i)
                CmykToBgr(cmykRows[i], pTopRow + ptrdiff_t(y + i) * nPitch, c.cinfo.output_width, c.bInverted);
    }
    // No jpeg_finish_decompress: the frame is complete, whatever follows its last scan is not read.
    return S_OK;
}

} // namespace

CJpegDecoder::CJpegDecoder(HANDLE hFile) noexcept : m_pContext(new (std::nothrow) Context)
{
    if (!m_pContext)
        return;
    Context& c = *m_pContext;
    c.hFile = hFile;
    c.cinfo.err = jpeg_std_error(&c.error);
    c.error.error_exit = ErrorExit;
    c.error.emit_message = EmitMessage;
    c.error.output_message = OutputMessage;
    c.cinfo.client_data = &c;
    c.source.next_input_byte = nullptr;
    c.source.bytes_in_buffer = 0;
    c.source.init_source = InitSource;
    c.source.fill_input_buffer = FillInputBuffer;
    c.source.skip_input_data = SkipInputData;
    c.source.resync_to_restart = jpeg_resync_to_restart;
    c.source.term_source = TermSource;
}

CJpegDecoder::~CJpegDecoder()
{
    if (m_pContext && m_pContext->bCreated)
        jpeg_destroy_decompress(&m_pContext->cinfo);
}

HRESULT CJpegDecoder::ReadHeader() noexcept
{
    if (!m_pContext)
        return E_OUTOFMEMORY;
    if (m_pContext->bCreated)
        return E_UNEXPECTED;
    return ReadHeaderGuarded(*m_pContext);
}

int CJpegDecoder::GetWidth() const noexcept
{
    return m_pContext && m_pContext->bCreated ? int(m_pContext->cinfo.image_width) : 0;
}

int CJpegDecoder::GetHeight() const noexcept
{
    return m_pContext && m_pContext->bCreated ? int(m_pContext->cinfo.image_height) : 0;
}

HRESULT CJpegDecoder::Decode(BYTE* pTopRow, ptrdiff_t nPitch) noexcept
{
    if (!m_pContext || !m_pContext->bHeaderRead || !pTopRow)
        return E_UNEXPECTED;
    return DecodeGuarded(*m_pContext, pTopRow, nPitch);
}

} // namespace ATL
