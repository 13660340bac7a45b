#include "imaging/jpeg/jpeg_encoder.h"

// jpeglib.h needs FILE and size_t declared first.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace imaging {

namespace {

// Chroma is subsampled below this quality, as libvips' jpegsave does by default.
constexpr int kFullChromaQuality = 90;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void Quiet(j_common_ptr, int) {}

struct Compressor {
    jpeg_compress_struct cinfo{};
    ErrorManager err;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ~Compressor() {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

// Only plain data lives in this frame: a longjmp back here skips no destructor.
bool Compress(Compressor& c, const RgbImage& image, int quality) {
    jpeg_compress_struct& cinfo = c.cinfo;
    cinfo.err = jpeg_std_error(&c.err.pub);
    c.err.pub.error_exit = OnError;
    c.err.pub.emit_message = Quiet;
    if (setjmp(c.err.jump))
        return false;
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &c.buffer, &c.size);
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (quality >= kFullChromaQuality)
        cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = std::size_t(image.width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg does not write through the row pointer.
        JSAMPROW row = const_cast<JSAMPLE*>(image.rgb.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

}  // namespace

QByteArray EncodeJpeg(const RgbImage& image, int quality) {
    if (image.width < 1 || image.height < 1 ||
        image.rgb.size() != std::size_t(image.width) * image.height * 3)
        return {};
    Compressor c;
    if (!Compress(c, image, std::clamp(quality, 1, 100)))
        return {};
    return QByteArray(reinterpret_cast<const char*>(c.buffer), qsizetype(c.size));
}

}  // namespace imaging
