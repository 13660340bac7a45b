/*
 * Sets up one of two paths at construction and keeps it to the end. Rows in order feed a
 * StreamedLanczos indexed from the part's first row and column. Rows out of order fill a whole
 * part image that is only resampled at Finish. Row, Arrived and Finish turn stored row numbers
 * into part rows and go to whichever path exists.
 */
#include "imaging/direct/streamed_cover.h"

#include <utility>

namespace imaging {

StreamedCover::StreamedCover(CoverPlan plan, bool rowsInOrder) : plan_(std::move(plan)) {
    firstColumn_ = plan_.x.first;
    firstRow_ = plan_.y.first;
    // The plan's bounds are inclusive: x.first 10 and x.last 19 give 10 columns.
    columns_ = plan_.x.last - plan_.x.first + 1;
    rows_ = plan_.y.last - plan_.y.first + 1;
    if (!rowsInOrder) {
        part_ = RgbImage{columns_, rows_, {}};
        // The whole part is held, 3 bytes a pixel, because any row may still arrive until the last
        // one does.
        part_.rgb.resize(std::size_t(columns_) * rows_ * 3);
        return;
    }
    AxisTaps x = plan_.x;
    AxisTaps y = plan_.y;
    ShiftTaps(x, firstColumn_);
    // ShiftTaps is given the part's first column and row because the stream counts from the part's
    // start, as Row does with y - firstRow_.
    ShiftTaps(y, firstRow_);
    // The rows are full size (no DCT scale shrinks them first): resampling
    // them is worth a second thread whatever the wallpaper's size.
    stream_ = std::make_unique<StreamedLanczos>(columns_, rows_, std::move(x), std::move(y),
                                                ResampleThreads(), plan_.orientation);
}

std::uint8_t* StreamedCover::Row(int y) {
    const int row = y - firstRow_;
    // Stored rows outside the part get nullptr, so the decoder keeps nothing of them.
    if (row < 0 || row >= rows_)
        return nullptr;
    if (stream_)
        return stream_->Row(row);
    return part_.rgb.data() + std::size_t(row) * columns_ * 3;
}

void StreamedCover::Arrived(int y) {
    const int row = y - firstRow_;
    // Only the in-order path needs to hear of a row, and only of one inside the part.
    if (stream_ && row >= 0 && row < rows_)
        stream_->Written(row);
}

RgbImage StreamedCover::Finish() {
    if (stream_)
        return stream_->Finish();
    return CoverFromPart(part_, plan_);
}

}  // namespace imaging
