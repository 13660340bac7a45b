#pragma once

#include <cstdint>
#include <future>
#include <vector>

#include "imaging/colour/srgb_transform.h"
#include "imaging/rgb_image.h"

namespace imaging {

// Receives a CMYK region's rows as libjpeg decodes them
// (JpegRegionDecoder::DecodeRegion), in order from the region's first.
class CmykRowSink {
  public:
    virtual ~CmykRowSink() = default;
    // Row `row` of the region: `width` pixels of 4 bytes, valid during the
    // call only.
    virtual void Row(int row, const std::uint8_t* cmyk, int width) = 0;
};

// Brings a CMYK region to sRGB in `out` as its rows arrive. With
// `background`, batches of rows are converted on a second thread while
// libjpeg decodes the next ones (the conversion costs about as much as the
// decoding); otherwise each batch at once. `out` must be sized for the
// region (DecodeRegion does so before the first row) and is complete after
// Finish.
class CmykToSrgbRows final : public CmykRowSink {
  public:
    CmykToSrgbRows(const SrgbTransform& transform, RgbImage& out, bool background);
    ~CmykToSrgbRows() override;  // waits for a batch still being converted
    CmykToSrgbRows(const CmykToSrgbRows&) = delete;
    CmykToSrgbRows& operator=(const CmykToSrgbRows&) = delete;

    void Row(int row, const std::uint8_t* cmyk, int width) override;
    // Converts the rows still held and waits for every batch.
    void Finish();

  private:
    void Flush();
    void Wait();

    const SrgbTransform& transform_;
    RgbImage& out_;
    const bool background_;
    int width_ = 0;
    int batchRows_ = 0;
    int firstRow_ = 0;  // of the batch being filled
    int rows_ = 0;      // in the batch being filled
    std::vector<std::uint8_t> filling_, converting_;
    std::future<void> inFlight_;
};

}  // namespace imaging
