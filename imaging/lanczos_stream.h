#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "imaging/lanczos_resampler.h"
#include "imaging/lanczos_row.h"
#include "imaging/orientation_axes.h"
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
// PlanLanczosAxis and MirrorTaps make it. The result comes out turned by the
// EXIF orientation, as ToUpright turns it, each row put in place as it is
// made.
class StreamedLanczos final : public RowSink {
  public:
    StreamedLanczos(int sourceWidth, int sourceHeight, AxisTaps x, AxisTaps y, int threads,
                    int orientation = 1);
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
    // What one thread needs to make output rows.
    struct Maker {
        explicit Maker(const StreamedLanczos& stream);
        LanczosRowScratch scratch;
        std::vector<const std::uint8_t*> rows;  // the ring rows one output row reads
        std::vector<std::uint8_t> line;         // an output row before it is turned
    };
    void MakeRow(int oy, Maker& maker);
    void Work();
    void MakeReadyRows();  // without a worker: every row whose sources are in

    const int sourceWidth_, sourceHeight_;
    const AxisTaps x_, y_;
    const std::size_t rowBytes_;
    const int ringRows_;
    std::vector<std::uint8_t> ring_;
    const int outColumns_, outRows_;  // the result as stored
    const OrientationAxes axes_;
    RgbImage out_;  // upright
    std::unique_ptr<Maker> inline_;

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
