#include "imaging/lanczos_stream.h"

#include <algorithm>

#include "imaging/lanczos_row.h"

namespace imaging {

namespace {

// Rows the decoder may run ahead of the oldest row still read: libjpeg
// hands out rows one block row (8 to 16 source rows) at a time, so the
// decoder seldom waits for the resampler.
constexpr int kRowsAhead = 32;

// Output rows the worker lets arrive before it is woken.
constexpr int kRowsPerWake = 4;

}  // namespace

StreamedLanczos::StreamedLanczos(int sourceWidth, int sourceHeight, AxisTaps x, AxisTaps y,
                                 int threads, int orientation)
    : sourceWidth_(std::max(sourceWidth, 0)),
      sourceHeight_(std::max(sourceHeight, 0)),
      x_(std::move(x)),
      y_(std::move(y)),
      rowBytes_(std::size_t(sourceWidth_) * 3),
      ringRows_(std::max(1, std::min(sourceHeight_, y_.width + kRowsAhead))),
      ring_(rowBytes_ * ringRows_),
      outColumns_(int(x_.start.size())),
      outRows_(int(y_.start.size())),
      axes_(AxesOf(orientation)) {
    out_.width = axes_.swap ? outRows_ : outColumns_;
    out_.height = axes_.swap ? outColumns_ : outRows_;
    const std::size_t outBytes = std::size_t(outColumns_) * outRows_ * 3;
    if (threads > 1 && outRows_ > 1) {
        // The worker clears the result's memory (megabytes of fresh pages)
        // while the decoder starts.
        worker_ = std::thread([this, outBytes] {
            out_.rgb.resize(outBytes);
            {
                std::lock_guard lock(mutex_);
                outReady_ = true;
            }
            Work();
        });
    } else {
        out_.rgb.resize(outBytes);
    }
}

StreamedLanczos::~StreamedLanczos() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            abandoned_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
}

std::uint8_t* StreamedLanczos::Row(int r) {
    if (worker_.joinable()) {
        // Row r takes the place of row r - ringRows_: wait until no output
        // row still to be made reads it.
        std::unique_lock lock(mutex_);
        if (r >= oldestKept_ + ringRows_ && !abandoned_) {
            decoderWaits_ = true;
            changed_.wait(lock, [&] { return r < oldestKept_ + ringRows_ || abandoned_; });
            decoderWaits_ = false;
        }
    }
    // Without a worker, Written made every output row that row r - ringRows_
    // served (ringRows_ >= y.width), so its place is free.
    return ring_.data() + std::size_t(r % ringRows_) * rowBytes_;
}

void StreamedLanczos::Written(int r) {
    if (!worker_.joinable()) {
        written_ = r + 1;
        MakeReadyRows();
        return;
    }
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        written_ = r + 1;
        wake = written_ >= workerAwaits_;
    }
    if (wake)
        changed_.notify_all();
}

StreamedLanczos::Maker::Maker(const StreamedLanczos& stream)
    : scratch(stream.sourceWidth_),
      rows(std::max(stream.y_.width, 1)),
      line(stream.axes_ == OrientationAxes{} ? 0 : std::size_t(stream.outColumns_) * 3) {}

void StreamedLanczos::MakeRow(int oy, Maker& maker) {
    for (int k = 0; k < y_.width; ++k)
        maker.rows[k] = ring_.data() + std::size_t((y_.start[oy] + k) % ringRows_) * rowBytes_;
    if (maker.line.empty()) {  // upright as stored: straight into its row
        ResampleLanczosRow(maker.rows.data(), sourceWidth_, x_, y_, oy, maker.scratch,
                           out_.rgb.data() + std::size_t(oy) * outColumns_ * 3);
        return;
    }
    ResampleLanczosRow(maker.rows.data(), sourceWidth_, x_, y_, oy, maker.scratch,
                       maker.line.data());
    PlaceUprightRow(maker.line.data(), outColumns_, outRows_, oy, axes_, out_);
}

void StreamedLanczos::MakeReadyRows() {
    if (!inline_)
        inline_ = std::make_unique<Maker>(*this);
    for (; nextOut_ < outRows_ && y_.start[nextOut_] + y_.width <= written_; ++nextOut_)
        MakeRow(nextOut_, *inline_);
    oldestKept_ = nextOut_ < outRows_ ? y_.start[nextOut_] : sourceHeight_;
}

void StreamedLanczos::Work() {
    Maker maker(*this);
    for (;;) {
        int oy = 0;
        {
            std::unique_lock lock(mutex_);
            if (abandoned_ || nextOut_ >= outRows_)
                return;
            oy = nextOut_++;
            const int need = std::min(y_.start[oy] + y_.width, sourceHeight_);
            if (written_ < need && !abandoned_) {
                // Woken once the rows of a few output rows are in, not for
                // every row: the decoder is the slower side.
                const int ahead = std::min(oy + kRowsPerWake, outRows_ - 1);
                // No further than the ring lets the decoder run.
                workerAwaits_ =
                    std::min({y_.start[ahead] + y_.width, oldestKept_ + ringRows_, sourceHeight_});
                workerAwaits_ = std::max(workerAwaits_, need);
                changed_.wait(lock, [&] { return written_ >= workerAwaits_ || abandoned_; });
                workerAwaits_ = kNobody;
            }
            if (abandoned_)
                return;
        }
        MakeRow(oy, maker);
        bool wake = false;
        {
            // While rows still arrive only the worker makes output rows, in
            // order: every row before oy + 1 is done. (Finish joins in only
            // once all rows are in, when the ring no longer turns.)
            std::lock_guard lock(mutex_);
            oldestKept_ = oy + 1 < outRows_ ? y_.start[oy + 1] : sourceHeight_;
            wake = decoderWaits_;
        }
        if (wake)
            changed_.notify_all();
    }
}

RgbImage StreamedLanczos::Finish() {
    if (!worker_.joinable()) {
        if (written_ < sourceHeight_ || nextOut_ < outRows_)
            return {};
        return std::move(out_);
    }
    bool lend = false;
    {
        std::lock_guard lock(mutex_);
        if (written_ < sourceHeight_)
            abandoned_ = true;
        lend = outReady_ && !abandoned_;
    }
    if (lend)
        Work();  // the decoder's thread lends a hand with the rows left
    else if (abandoned_)
        changed_.notify_all();
    worker_.join();
    if (abandoned_)
        return {};
    return std::move(out_);
}

}  // namespace imaging
