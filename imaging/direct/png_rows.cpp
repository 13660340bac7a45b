#include "imaging/direct/png_rows.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imaging {

namespace {

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The data of the IDAT chunks in file order, each chunk's CRC checked. False
// when a chunk runs past the end or is longer than PNG allows, an IDAT
// chunk is damaged or apart from the others, or there is no IDAT or IEND.
bool PictureData(std::span<const std::uint8_t> png,
                 std::vector<std::span<const std::uint8_t>>& idat) {
    std::size_t at = 8;  // past the signature
    bool ended = false;  // an IDAT run was followed by another chunk
    while (png.size() - at >= 12) {
        const std::uint32_t length = Be32(png.data() + at);
        if (length > 0x7FFFFFFFu || length > png.size() - at - 12)
            return false;
        const std::uint8_t* type = png.data() + at + 4;
        const std::uint8_t* data = type + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (ended)
                return false;
            // The CRC covers the type and the data.
            if (crc32(crc32(0, nullptr, 0), type, length + 4) != Be32(data + length))
                return false;
            idat.emplace_back(data, length);
        } else {
            ended = !idat.empty();
            if (std::memcmp(type, "IEND", 4) == 0)
                return !idat.empty();
        }
        at += 12 + std::size_t(length);
    }
    return false;  // cut short before IEND
}

// zlib's inflate over the IDAT chunks' data, one stream across them all.
class Inflater {
  public:
    explicit Inflater(const std::vector<std::span<const std::uint8_t>>& input) : input_(input) {
        ready_ = inflateInit(&stream_) == Z_OK;
    }
    ~Inflater() {
        if (ready_)
            inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Exactly `size` bytes into `out`. The stream may end with the last of
    // them only when `last`.
    bool Read(std::uint8_t* out, std::size_t size, bool last) {
        if (!ready_ || ended_)
            return false;
        stream_.next_out = out;
        stream_.avail_out = uInt(size);
        while (stream_.avail_out > 0) {
            Fill();
            const int result = inflate(&stream_, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                ended_ = true;
                return stream_.avail_out == 0 && last;
            }
            // Z_BUF_ERROR: no progress, the data ends before the rows do.
            if (result != Z_OK)
                return false;
        }
        return true;
    }

    // After the last row: the stream ends there, its checksum right.
    bool Ends() {
        std::uint8_t extra = 0;
        while (!ended_) {
            stream_.next_out = &extra;
            stream_.avail_out = 1;
            Fill();
            const int result = inflate(&stream_, Z_NO_FLUSH);
            // Damaged, cut short, or more data than the rows.
            if ((result != Z_OK && result != Z_STREAM_END) || stream_.avail_out == 0)
                return false;
            ended_ = result == Z_STREAM_END;
        }
        return true;
    }

  private:
    // Input for inflate, the next chunk's once one is used up (none left at
    // the end of the data: inflate then says whether it can go on).
    void Fill() {
        while (stream_.avail_in == 0 && next_ < input_.size()) {
            const auto chunk = input_[next_++];
            stream_.next_in = const_cast<Bytef*>(chunk.data());
            stream_.avail_in = uInt(chunk.size());
        }
    }

    const std::vector<std::span<const std::uint8_t>>& input_;
    std::size_t next_ = 0;
    z_stream stream_{};
    bool ready_ = false;
    bool ended_ = false;
};

#if defined(__SSE2__)
// One pixel (3 or 4 bytes, a constant so the copies are single moves) in
// the low lanes of a register, and back.
template <int Channels>
__m128i LoadPixel(const std::uint8_t* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, Channels);
    return _mm_cvtsi32_si128(int(v));
}

template <int Channels>
void StorePixel(__m128i v, std::uint8_t* p) {
    const std::uint32_t bytes = std::uint32_t(_mm_cvtsi128_si32(v));
    std::memcpy(p, &bytes, Channels);
}

// Each pixel depends on the one before it, so the lanes are a pixel's
// channels (libpng's way with SSE2).
template <int channels>
void UnfilterSub(std::uint8_t* row, std::size_t bytes) {
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < bytes; i += std::size_t(channels)) {
        left = _mm_add_epi8(LoadPixel<channels>(row + i), left);
        StorePixel<channels>(left, row + i);
    }
}

template <int channels>
void UnfilterAverage(std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes) {
    const __m128i one = _mm_set1_epi8(1);
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < bytes; i += std::size_t(channels)) {
        const __m128i up = LoadPixel<channels>(previous + i);
        // (left + up) >> 1: pavgb rounds up, so take back the odd bit.
        const __m128i mean =
            _mm_sub_epi8(_mm_avg_epu8(left, up), _mm_and_si128(_mm_xor_si128(left, up), one));
        left = _mm_add_epi8(LoadPixel<channels>(row + i), mean);
        StorePixel<channels>(left, row + i);
    }
}

__m128i Abs16(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// In 16-bit lanes: a = left, b = up, c = up-left; the predictor is the one
// of them nearest to a + b - c, ties to a, then b.
template <int channels>
void UnfilterPaeth(std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;
    __m128i c = zero;
    for (std::size_t i = 0; i < bytes; i += std::size_t(channels)) {
        const __m128i b = _mm_unpacklo_epi8(LoadPixel<channels>(previous + i), zero);
        const __m128i fromB = _mm_sub_epi16(b, c);  // p - a
        const __m128i fromA = _mm_sub_epi16(a, c);  // p - b
        const __m128i pa = Abs16(fromB);
        const __m128i pb = Abs16(fromA);
        const __m128i pc = Abs16(_mm_add_epi16(fromB, fromA));  // p - c
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i predictor =
            Select(_mm_cmpeq_epi16(pa, smallest), a, Select(_mm_cmpeq_epi16(pb, smallest), b, c));
        const __m128i out =
            _mm_add_epi8(LoadPixel<channels>(row + i), _mm_packus_epi16(predictor, zero));
        StorePixel<channels>(out, row + i);
        a = _mm_unpacklo_epi8(out, zero);
        c = b;
    }
}
#else
template <int channels>
void UnfilterSub(std::uint8_t* row, std::size_t bytes) {
    for (std::size_t i = std::size_t(channels); i < bytes; ++i)
        row[i] = std::uint8_t(row[i] + row[i - channels]);
}

template <int channels>
void UnfilterAverage(std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        const int left = i >= std::size_t(channels) ? row[i - channels] : 0;
        row[i] = std::uint8_t(row[i] + ((left + previous[i]) >> 1));
    }
}

template <int channels>
void UnfilterPaeth(std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        const bool first = i < std::size_t(channels);
        const int a = first ? 0 : row[i - channels];
        const int b = previous[i];
        const int c = first ? 0 : previous[i - channels];
        const int pa = b > c ? b - c : c - b;
        const int pb = a > c ? a - c : c - a;
        const int pc = a + b - 2 * c > 0 ? a + b - 2 * c : 2 * c - a - b;
        const int predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        row[i] = std::uint8_t(row[i] + predictor);
    }
}
#endif

template <int Channels>
bool Unfilter(int filter, std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            UnfilterSub<Channels>(row, bytes);
            return true;
        case 2:
            for (std::size_t i = 0; i < bytes; ++i)
                row[i] = std::uint8_t(row[i] + previous[i]);
            return true;
        case 3:
            UnfilterAverage<Channels>(row, previous, bytes);
            return true;
        case 4:
            UnfilterPaeth<Channels>(row, previous, bytes);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool UnfilterPngRow(int filter, std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes,
                    int channels) {
    return channels == 3   ? Unfilter<3>(filter, row, previous, bytes)
           : channels == 4 ? Unfilter<4>(filter, row, previous, bytes)
                           : false;
}

bool ReadPngRows(std::span<const std::uint8_t> png, int width, int height, int channels,
                 const std::function<void(int y, const std::uint8_t* pixels)>& row) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || png.size() < 8)
        return false;
    std::vector<std::span<const std::uint8_t>> idat;
    if (!PictureData(png, idat))
        return false;
    Inflater inflater(idat);
    const std::size_t bytes = std::size_t(width) * std::size_t(channels);
    // Each stored row: its filter type, then its bytes. Two rows swap roles.
    std::vector<std::uint8_t> a(bytes + 1, 0), b(bytes + 1, 0);
    std::uint8_t* previous = a.data();
    std::uint8_t* current = b.data();
    for (int y = 0; y < height; ++y) {
        if (!inflater.Read(current, bytes + 1, y == height - 1) ||
            !UnfilterPngRow(current[0], current + 1, previous + 1, bytes, channels))
            return false;
        row(y, current + 1);
        std::swap(previous, current);
    }
    return inflater.Ends();
}

}  // namespace imaging
