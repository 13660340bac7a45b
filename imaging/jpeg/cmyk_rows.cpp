#include "imaging/jpeg/cmyk_rows.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace imaging {

namespace {

// About this many pixels a batch: a few milliseconds of conversion, so the
// thread started for it costs next to nothing.
constexpr int kBatchPixels = 16384;

}  // namespace

CmykToSrgbRows::CmykToSrgbRows(const SrgbTransform& transform, RgbImage& out, bool background)
    : transform_(transform), out_(out), background_(background) {}

CmykToSrgbRows::~CmykToSrgbRows() {
    Wait();
}

void CmykToSrgbRows::Row(int row, const std::uint8_t* cmyk, int width) {
    if (width_ == 0) {
        width_ = width;
        batchRows_ = std::max(1, kBatchPixels / width);
        filling_.resize(std::size_t(batchRows_) * width * 4);
    }
    if (rows_ == 0)
        firstRow_ = row;
    std::memcpy(filling_.data() + std::size_t(rows_) * width_ * 4, cmyk, std::size_t(width_) * 4);
    if (++rows_ == batchRows_)
        Flush();
}

void CmykToSrgbRows::Finish() {
    Flush();
    Wait();
}

void CmykToSrgbRows::Wait() {
    if (inFlight_.valid())
        inFlight_.get();
}

void CmykToSrgbRows::Flush() {
    if (rows_ == 0)
        return;
    const std::size_t pixels = std::size_t(rows_) * width_;
    std::uint8_t* const rgb = out_.rgb.data() + std::size_t(firstRow_) * width_ * 3;
    rows_ = 0;
    if (background_) {
        // The previous batch is done with its buffer before this one takes it.
        Wait();
        filling_.swap(converting_);
        filling_.resize(converting_.size());
        try {
            inFlight_ = std::async(std::launch::async, [this, rgb, pixels] {
                transform_.Convert(converting_.data(), rgb, pixels);
            });
            return;
        } catch (const std::system_error&) {
            // No thread to be had: convert here.
            transform_.Convert(converting_.data(), rgb, pixels);
            return;
        }
    }
    transform_.Convert(filling_.data(), rgb, pixels);
}

}  // namespace imaging
