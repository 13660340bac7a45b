#include "imaging/direct/streamed_cover.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include "imaging/orientation_axes.h"

namespace imaging {

namespace {

// Wallpaper rows resampled at a time: small enough that the last band after
// the decoder's last row is quick, large enough that handing bands over
// costs nothing.
constexpr int kBandRows = 16;

// The taps of wallpaper rows first .. end - 1 alone.
AxisTaps RowsOf(const AxisTaps& taps, int first, int end) {
    AxisTaps part;
    part.width = taps.width;
    part.start.assign(taps.start.begin() + first, taps.start.begin() + end);
    part.weights.assign(taps.weights.begin() + std::ptrdiff_t(first) * taps.width,
                        taps.weights.begin() + std::ptrdiff_t(end) * taps.width);
    part.first = taps.first;
    part.last = taps.last;
    return part;
}

}  // namespace

StreamedCover::StreamedCover(CoverPlan plan) : plan_(std::move(plan)) {
    firstColumn_ = plan_.x.first;
    firstRow_ = plan_.y.first;
    part_.width = plan_.x.last - plan_.x.first + 1;
    part_.height = plan_.y.last - plan_.y.first + 1;
    ShiftTaps(plan_.x, firstColumn_);
    ShiftTaps(plan_.y, firstRow_);
    part_.rgb.resize(std::size_t(part_.width) * part_.height * 3);
    const AxisTaps& y = plan_.y;
    out_.width = int(plan_.x.start.size());
    out_.height = int(y.start.size());
    out_.rgb.resize(std::size_t(out_.width) * out_.height * 3);
    for (int first = 0; first < out_.height; first += kBandRows) {
        Band band{first, std::min(first + kBandRows, out_.height), 0};
        for (int row = band.first; row < band.end; ++row)
            band.needs = std::max(band.needs, y.start[row] + y.width - 1);
        band.needs = std::min(band.needs, y.last);
        bands_.push_back(band);
    }
    // A mirrored picture's first wallpaper rows read its last stored rows.
    std::stable_sort(bands_.begin(), bands_.end(),
                     [](const Band& a, const Band& b) { return a.needs < b.needs; });
    if (ResampleThreads() > 1)
        worker_ = std::thread([this] { Work(); });
}

StreamedCover::~StreamedCover() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

std::uint8_t* StreamedCover::Row(int y) {
    const int row = y - firstRow_;
    if (row < 0 || row >= part_.height)
        return nullptr;
    return part_.rgb.data() + std::size_t(row) * part_.width * 3;
}

void StreamedCover::Arrived(int y) {
    bool ready = false;
    {
        const std::lock_guard lock(mutex_);
        arrived_ = y - firstRow_;
        ready = next_ < bands_.size() && bands_[next_].needs <= arrived_;
    }
    // Woken only when a band can start, not for every row.
    if (ready)
        changed_.notify_all();
}

// Takes the next band once its rows are in and resamples it unlocked. False
// when there is none left, or the decoder gave up.
bool StreamedCover::ResampleNextBand(std::unique_lock<std::mutex>& lock) {
    changed_.wait(
        lock, [&] { return stop_ || next_ >= bands_.size() || bands_[next_].needs <= arrived_; });
    if (stop_ || next_ >= bands_.size())
        return false;
    const Band band = bands_[next_++];
    lock.unlock();
    // Rows below `needs` are written no more: reading them races nothing.
    const RgbImage rows = ResampleLanczos(part_, plan_.x, RowsOf(plan_.y, band.first, band.end), 1);
    std::memcpy(out_.rgb.data() + std::size_t(band.first) * out_.width * 3, rows.rgb.data(),
                rows.rgb.size());
    lock.lock();
    return true;
}

void StreamedCover::Work() {
    try {
        std::unique_lock lock(mutex_);
        while (ResampleNextBand(lock)) {
        }
    } catch (...) {
        // Out of memory for a band: handed to the decoder's thread, the
        // bands left undone.
        const std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        stop_ = true;
    }
}

RgbImage StreamedCover::Finish() {
    Arrived(firstRow_ + part_.height - 1);
    {
        // The decoder's thread shares the bands still to do.
        std::unique_lock lock(mutex_);
        while (ResampleNextBand(lock)) {
        }
    }
    if (worker_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;  // nothing is left: the worker only returns
        }
        changed_.notify_all();
        worker_.join();
    }
    if (failure_)
        std::rethrow_exception(failure_);
    if (AxesOf(plan_.orientation) == OrientationAxes{})
        return std::move(out_);  // upright as stored: no copy
    return ToUpright(out_, plan_.orientation);
}

}  // namespace imaging
