#include "imaging/jpeg/jpeg_region_decoder.h"

// jpeglib.h needs FILE and size_t declared first.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "imaging/colour/srgb_transform.h"
#include "imaging/jpeg/dct_scale.h"
#include "imaging/jpeg/jpeg_scan_end.h"

namespace imaging {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int code = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->code = err->pub.msg_code;
    (*err->pub.format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
    // A file that ends too early is damaged, however well libjpeg pads it;
    // other warnings (stray bytes, a bad Huffman code) are recovered from, as
    // the general path does.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        OnError(cinfo);
    if (level < 0)
        ++cinfo->err->num_warnings;
}

// Valid JPEG data that libjpeg-turbo (8-bit, as built) does not decode: the
// general path reports these in its own words.
bool IsUnsupported(int code) {
    switch (code) {
        case JERR_BAD_PRECISION:
        case JERR_SOF_UNSUPPORTED:
        case JERR_NOT_COMPILED:
        case JERR_ARITH_NOTIMPL:
        case JERR_CCIR601_NOTIMPL:
        case JERR_CONVERSION_NOTIMPL:
            return true;
        default:
            return false;
    }
}

}  // namespace

struct JpegRegionDecoder::Codec {
    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    bool created = false;
};

JpegRegionDecoder::JpegRegionDecoder(const std::uint8_t* data, std::size_t size)
    : codec_(std::make_unique<Codec>()), data_(data), size_(size) {
    codec_->cinfo.err = jpeg_std_error(&codec_->err.pub);
    codec_->err.pub.error_exit = OnError;
    codec_->err.pub.emit_message = OnMessage;
}

JpegRegionDecoder::~JpegRegionDecoder() {
    if (codec_->created)
        jpeg_destroy_decompress(&codec_->cinfo);
}

JpegRegionDecoder::Result JpegRegionDecoder::Fail() {
    error_ = QString::fromLocal8Bit(codec_->err.message);
    // The object may be mid-decode; it is only destroyed from here on.
    return IsUnsupported(codec_->err.code) ? Result::Unsupported : Result::Damaged;
}

JpegRegionDecoder::Result JpegRegionDecoder::ReadHeader() {
    jpeg_decompress_struct& cinfo = codec_->cinfo;
    // Only plain data lives in this frame: a longjmp back here skips no destructor.
    if (setjmp(codec_->err.jump))
        return Fail();
    jpeg_create_decompress(&cinfo);
    codec_->created = true;
    jpeg_mem_src(&cinfo, data_, static_cast<unsigned long>(size_));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    return Result::Ok;
}

int JpegRegionDecoder::width() const {
    return int(codec_->cinfo.image_width);
}

int JpegRegionDecoder::height() const {
    return int(codec_->cinfo.image_height);
}

bool JpegRegionDecoder::plainColours() const {
    const jpeg_decompress_struct& cinfo = codec_->cinfo;
    switch (cinfo.jpeg_color_space) {
        case JCS_YCbCr:
        case JCS_RGB:
            return cinfo.num_components == 3;
        case JCS_GRAYSCALE:
            return cinfo.num_components == 1;
        default:
            return false;
    }
}

bool JpegRegionDecoder::cmykColours() const {
    const jpeg_decompress_struct& cinfo = codec_->cinfo;
    return (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) &&
           cinfo.num_components == 4;
}

bool JpegRegionDecoder::greyColours() const {
    return codec_->cinfo.jpeg_color_space == JCS_GRAYSCALE && codec_->cinfo.num_components == 1;
}

bool JpegRegionDecoder::progressive() const {
    return codec_->cinfo.progressive_mode && !codec_->cinfo.arith_code;
}

std::vector<std::span<const std::uint8_t>> JpegRegionDecoder::appMarkers(int n) const {
    std::vector<std::span<const std::uint8_t>> payloads;
    for (jpeg_saved_marker_ptr m = codec_->cinfo.marker_list; m != nullptr; m = m->next)
        if (m->marker == JPEG_APP0 + n)
            payloads.emplace_back(m->data, m->data_length);
    return payloads;
}

namespace {

// Rows straight into one picture.
class ImageRows final : public RowSink {
  public:
    explicit ImageRows(RgbImage& image) : image_(image) {}
    std::uint8_t* Row(int r) override {
        return image_.rgb.data() + std::size_t(r) * image_.width * 3;
    }
    void Written(int) override {}

  private:
    RgbImage& image_;
};

}  // namespace

JpegRegionDecoder::Result JpegRegionDecoder::DecodeRegion(int m, int x, int y, int w, int h,
                                                          RgbImage& out,
                                                          const SrgbTransform* cmykToSrgb) {
    out.width = std::max(w, 0);
    out.height = std::max(h, 0);
    out.rgb.assign(std::size_t(out.width) * out.height * 3, 0);
    ImageRows rows(out);
    return DecodeRegion(m, x, y, w, h, rows, cmykToSrgb);
}

JpegRegionDecoder::Result JpegRegionDecoder::DecodeRegion(int m, int x, int y, int w, int h,
                                                          RowSink& out,
                                                          const SrgbTransform* cmykToSrgb) {
    jpeg_decompress_struct& cinfo = codec_->cinfo;
    const bool cmyk = cmykColours();
    if (cmyk && cmykToSrgb == nullptr) {
        error_ = QStringLiteral("CMYK needs a colour profile");
        return Result::Unsupported;
    }
    const int components = cmyk ? 4 : 3;
    const int fullWidth = DctScaledSize(width(), m);
    const int fullHeight = DctScaledSize(height(), m);
    if (m < 1 || m > 8 || w < 1 || h < 1 || x < 0 || y < 0 || x > fullWidth - w ||
        y > fullHeight - h) {
        error_ = QStringLiteral("the region %1,%2 %3 x %4 is outside the picture")
                     .arg(x)
                     .arg(y)
                     .arg(w)
                     .arg(h);
        return Result::Damaged;
    }
    // Only plain data lives in this frame: a longjmp back here skips no destructor.
    if (setjmp(codec_->err.jump))
        return Fail();
    cinfo.scale_num = unsigned(m);
    cinfo.scale_denom = 8;
    // Grey comes out with equal channels; YCCK as CMYK.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&cinfo);
    if (int(cinfo.output_width) != fullWidth || int(cinfo.output_height) != fullHeight ||
        cinfo.output_components != components) {
        error_ = QStringLiteral("unexpected decoded size %1 x %2")
                     .arg(cinfo.output_width)
                     .arg(cinfo.output_height);
        return Result::Damaged;
    }
    // Cropping widens the columns to whole iMCUs: the rectangle starts
    // x - cropX columns into each decoded row.
    JDIMENSION cropX = JDIMENSION(x);
    JDIMENSION cropWidth = JDIMENSION(w);
    if (w < fullWidth)
        jpeg_crop_scanline(&cinfo, &cropX, &cropWidth);
    if (y > 0 && jpeg_skip_scanlines(&cinfo, JDIMENSION(y)) != JDIMENSION(y)) {
        error_ = QStringLiteral("rows could not be skipped");
        return Result::Damaged;
    }
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cropWidth * JDIMENSION(components), 1);
    for (int r = 0; r < h; ++r) {
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1) {
            error_ = QStringLiteral("Premature end of JPEG file");
            return Result::Damaged;
        }
        const std::uint8_t* first = row[0] + std::size_t(JDIMENSION(x) - cropX) * components;
        if (cmyk)
            cmykToSrgb->Convert(first, out.Row(r), std::size_t(w));
        else
            std::memcpy(out.Row(r), first, std::size_t(w) * 3);
        out.Written(r);
    }
    // Stopping early leaves the rest of the scan unread: it must still reach
    // its end marker, or the file was cut short.
    if (cinfo.output_scanline < cinfo.output_height && !jpeg_input_complete(&cinfo) &&
        cinfo.unread_marker == 0 &&
        !ScanReachesMarker(cinfo.src->next_input_byte, cinfo.src->bytes_in_buffer)) {
        error_ = QStringLiteral("Premature end of JPEG file");
        return Result::Damaged;
    }
    jpeg_abort_decompress(&cinfo);
    return Result::Ok;
}

}  // namespace imaging
