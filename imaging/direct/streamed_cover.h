#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "imaging/cover_from_picture.h"
#include "imaging/rgb_image.h"

namespace imaging {

// The wallpaper resampled from a picture's stored rows as a decoder delivers
// them, top to bottom. Only the part the wallpaper reads is kept (the
// plan's columns x.first .. x.last of its rows y.first .. y.last), and a
// second thread resamples each band of wallpaper rows as soon as the rows
// it reads are in, so resampling runs while the decoder still inflates.
//
// The decoder fills Row(y) for every stored row the part holds and calls
// Arrived(y) after each row in order; then Finish() gives the wallpaper.
// A decoder that gives up destroys the object without Finish(). With one
// resampling thread allowed (ResampleThreads()), Finish() does it all.
class StreamedCover {
  public:
    explicit StreamedCover(CoverPlan plan);
    ~StreamedCover();
    StreamedCover(const StreamedCover&) = delete;
    StreamedCover& operator=(const StreamedCover&) = delete;

    int firstColumn() const { return firstColumn_; }
    int columns() const { return part_.width; }

    // Where the kept columns of stored row y go (3 bytes a pixel), or
    // nullptr when the wallpaper reads nothing of that row.
    std::uint8_t* Row(int y);

    // Stored rows up to y are in place.
    void Arrived(int y);

    // The wallpaper, upright, once every row the part holds has arrived.
    // Throws what stopped the resampling thread (std::bad_alloc).
    RgbImage Finish();

  private:
    struct Band {
        int first = 0;  // wallpaper rows first .. end - 1, as stored
        int end = 0;
        int needs = 0;  // the last stored row they read
    };

    void Work();
    bool ResampleNextBand(std::unique_lock<std::mutex>& lock);

    CoverPlan plan_;  // its taps shifted to the part
    int firstColumn_ = 0;
    int firstRow_ = 0;
    RgbImage part_;
    RgbImage out_;             // the wallpaper as stored (not yet turned)
    std::vector<Band> bands_;  // in the order their rows arrive

    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = -1;      // the last stored row in place
    std::size_t next_ = 0;  // the next band to resample
    bool stop_ = false;
    std::exception_ptr failure_;  // what stopped the worker (std::bad_alloc)
    std::thread worker_;
};

}  // namespace imaging
