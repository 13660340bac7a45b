#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/rgb_image.h"
#include "imaging/row_sink.h"

namespace imaging {

class SrgbTransform;

// A JPEG held in memory, read with libjpeg-turbo: the header once, then one
// rectangle of the picture at a DCT scale, decoding as little as it can.
// libjpeg's failures end the call that met them (no exception crosses
// libjpeg); the object stays safe to destroy.
class JpegRegionDecoder {
  public:
    enum class Result {
        Ok,
        Unsupported,  // valid JPEG that this decoder does not handle (12-bit, lossless, ...)
        Damaged,      // broken or truncated data
    };

    // `data` must outlive the decoder.
    JpegRegionDecoder(const std::uint8_t* data, std::size_t size);
    ~JpegRegionDecoder();
    JpegRegionDecoder(const JpegRegionDecoder&) = delete;
    JpegRegionDecoder& operator=(const JpegRegionDecoder&) = delete;

    // Reads the markers up to the first scan, keeping APP1 and APP2.
    Result ReadHeader();

    // After ReadHeader: the stored size, and whether the colours are ones
    // this decoder turns into RGB itself (YCbCr, RGB or grey; not CMYK/YCCK).
    int width() const;
    int height() const;
    bool plainColours() const;
    // Whether the colours are CMYK or YCCK (4 components), which come out of
    // libjpeg as CMYK, or grey.
    bool cmykColours() const;
    bool greyColours() const;
    // Whether the picture is stored progressive (with Huffman coding), so
    // that its first scans hold every block's DC coefficient.
    bool progressive() const;
    // The payloads (bytes after the length) of the saved APPn markers, n = 1 or 2.
    std::vector<std::span<const std::uint8_t>> appMarkers(int n) const;

    // Decodes the columns x .. x + w - 1 and rows y .. y + h - 1 of the
    // picture decoded at m/8 (m = 1..8; see DctScaledSize) into `out`, as RGB.
    // Rows above the rectangle are skipped and decoding stops after its last
    // row, yet a file cut short still counts as damaged. A CMYK picture is
    // decoded as CMYK, the numbers as stored, and each row brought to sRGB by
    // `cmykToSrgb`; without it, CMYK is Unsupported.
    Result DecodeRegion(int m, int x, int y, int w, int h, RgbImage& out,
                        const SrgbTransform* cmykToSrgb = nullptr);
    // The same, each row of the rectangle handed to `out` as it is decoded
    // (w RGB pixels per row, rows 0 .. h - 1 in order). On failure `out`
    // has had only some of the rows.
    Result DecodeRegion(int m, int x, int y, int w, int h, RowSink& out,
                        const SrgbTransform* cmykToSrgb = nullptr);

    // libjpeg's own words for the last failure.
    const QString& error() const { return error_; }

  private:
    struct Codec;
    Result Fail();

    std::unique_ptr<Codec> codec_;
    const std::uint8_t* data_;
    std::size_t size_;
    QString error_;
};

}  // namespace imaging
