#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "imaging/lanczos_resampler.h"
#include "imaging/row_sink.h"

namespace imaging {

// ResampleLanczos for a source that arrives row by row from a decoder, the
// same result to the bit, without ever holding the source whole: the rows
// live in a ring just deep enough for the taps along y, and each output row
// is made as soon as its last source row is written. With threads > 1 a
// worker resamples while the decoder goes on (the decode and the resample
// overlap on two cores); once the last row is in, Finish lends the calling
// thread to the rows that are left. With threads == 1 each output row is
// made inside Written, on the decoder's thread.
//
// The source is sourceWidth x sourceHeight, its top-left at index 0 of both
// taps (as for ResampleLanczos); y.start must not decrease, as
// PlanLanczosAxis and MirrorTaps make it.
class StreamedLanczos final : public RowSink {
  public:
    StreamedLanczos(int sourceWidth, int sourceHeight, AxisTaps x, AxisTaps y, int threads);
    // Stops the worker; a stream never finished is abandoned.
    ~StreamedLanczos() override;
    StreamedLanczos(const StreamedLanczos&) = delete;
    StreamedLanczos& operator=(const StreamedLanczos&) = delete;

    std::uint8_t* Row(int r) override;
    void Written(int r) override;

    // After all sourceHeight rows are written: the resampled picture.
    RgbImage Finish();

    // The rows the ring holds (for tests of the memory it keeps).
    int ringRows() const { return ringRows_; }

  private:
    void Work();
    bool MakeRow(int oy);  // false when abandoned first
    void MakeReadyRows();  // threads == 1: every row whose sources are in

    const int sourceWidth_, sourceHeight_;
    const AxisTaps x_, y_;
    const std::size_t rowBytes_;
    const int ringRows_;
    std::vector<std::uint8_t> ring_;
    RgbImage out_;

    std::mutex mutex_;
    std::condition_variable changed_;
    int written_ = 0;     // source rows 0 .. written_ - 1 are in the ring
    int oldestKept_ = 0;  // rows below it are no longer read
    int nextOut_ = 0;     // the next output row to make
    bool abandoned_ = false;
    bool outReady_ = false;  // out_ has its size (the worker gives it)
    static constexpr int kNobody = 1 << 30;
    int workerAwaits_ = kNobody;  // the worker sleeps until written_ reaches it
    bool decoderWaits_ = false;   // the decoder sleeps until the ring has room
    std::thread worker_;
};

}  // namespace imaging
