#pragma once

#include <cstdint>
#include <memory>

#include "imaging/cover_from_picture.h"
#include "imaging/lanczos_stream.h"
#include "imaging/rgb_image.h"

namespace imaging {

// The wallpaper resampled from a picture's stored rows as a decoder delivers
// them, top to bottom, in the stored picture's own coordinates: only the
// part the wallpaper reads (the plan's columns x.first .. x.last of its rows
// y.first .. y.last) is asked for. Rows in order go straight into a
// StreamedLanczos, which keeps only the rows its taps still need and
// resamples on a second thread while the decoder goes on; rows that come
// out of order (an interlaced GIF) are held until the last is in.
//
// The decoder fills Row(y) for every stored row the part holds and calls
// Arrived(y) after each row in order; then Finish() gives the wallpaper.
// A decoder that gives up destroys the object without Finish().
class StreamedCover {
  public:
    StreamedCover(CoverPlan plan, bool rowsInOrder = true);

    int firstColumn() const { return firstColumn_; }
    int columns() const { return columns_; }

    // Where the kept columns of stored row y go (3 bytes a pixel), or
    // nullptr when the wallpaper reads nothing of that row. In order, the
    // rows are asked for top to bottom, each after the one before arrived.
    std::uint8_t* Row(int y);

    // Stored row y is in place (rows in order only).
    void Arrived(int y);

    // The wallpaper, upright, once every row the part holds is in.
    RgbImage Finish();

  private:
    CoverPlan plan_;
    int firstColumn_ = 0;
    int firstRow_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::unique_ptr<StreamedLanczos> stream_;  // rows in order
    RgbImage part_;                            // rows out of order
};

}  // namespace imaging
