#include "imaging/jpeg/dc_scan_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace imaging {

namespace {

// Any reason to leave the file to libjpeg. Thrown only inside this file.
struct NotHandled {};

[[noreturn]] void GiveUp() {
    throw NotHandled{};
}

void Require(bool condition) {
    if (!condition)
        GiveUp();
}

int Be16(const std::uint8_t* p) {
    return p[0] << 8 | p[1];
}

// A canonical Huffman table (DHT), decoded through a 9-bit lookup for the
// short codes and the code-length limits for the rest.
struct HuffmanTable {
    static constexpr int kFastBits = 9;
    bool defined = false;
    std::array<std::uint16_t, 1 << kFastBits> fast{};  // length << 8 | symbol; 0: slow path
    std::array<std::int32_t, 18> maxCode{};            // the largest code of each length, or -1
    std::array<std::int32_t, 17> offset{};             // symbol index minus code, per length
    std::array<std::uint8_t, 256> symbols{};

    // Reads one table's counts and symbols; false when they make no prefix code.
    bool Build(const std::uint8_t* counts, const std::uint8_t* values, int total) {
        fast.fill(0);
        std::copy(values, values + total, symbols.begin());
        int code = 0, index = 0;
        for (int length = 1; length <= 16; ++length) {
            const int n = counts[length - 1];
            offset[length] = index - code;
            for (int i = 0; i < n; ++i, ++code, ++index) {
                // Each code must fit in its length, and none may be all ones
                // (libjpeg rejects such a table).
                if (code >= (1 << length) - 1)
                    return false;
                if (length <= kFastBits) {
                    const int shift = kFastBits - length;
                    for (int fill = 0; fill < 1 << shift; ++fill)
                        fast[std::size_t(code << shift | fill)] =
                            std::uint16_t(length << 8 | symbols[std::size_t(index)]);
                }
            }
            maxCode[length] = n > 0 ? code - 1 : -1;
            code <<= 1;
        }
        maxCode[17] = 0x7FFFFFFF;  // stops the search
        defined = true;
        return true;
    }
};

// The entropy-coded bytes of one scan, read most significant bit first:
// stuffed 0xFF 0x00 is a data 0xFF, any other marker ends the data. Past the
// end (a marker or the end of the bytes) zero bits are fed, and reading any
// of them marks the segment as overrun: the data was cut short or damaged.
class BitReader {
  public:
    BitReader(const std::uint8_t* at, const std::uint8_t* end) : p_(at), end_(end) {}

    // At least 32 bits in the buffer. Gives up once bits past the end were
    // read: the data is cut short or damaged, and a huge frame with no data
    // must not be walked through block by block.
    void Fill() {
        if (overrun_)
            GiveUp();
        while (count_ <= 56) {
            std::uint64_t byte = 0;
            if (atMarker_ || p_ >= end_) {
                padded_ += 8;
            } else if (*p_ != 0xFF) {
                byte = *p_++;
            } else {
                const std::uint8_t* q = p_ + 1;
                while (q < end_ && *q == 0xFF)  // fill bytes before a marker
                    ++q;
                if (q < end_ && *q == 0x00) {
                    byte = 0xFF;
                    p_ = q + 1;
                } else {
                    atMarker_ = true;
                    markerAt_ = p_;
                    padded_ += 8;
                }
            }
            bits_ |= byte << (56 - count_);
            count_ += 8;
        }
    }

    std::uint32_t Peek(int n) const { return std::uint32_t(bits_ >> (64 - n)); }

    void Skip(int n) {
        bits_ <<= n;
        count_ -= n;
        if (count_ < padded_)
            overrun_ = true;
    }

    // One Huffman-coded symbol; the buffer must hold 16 bits.
    int Decode(const HuffmanTable& table) {
        const std::uint16_t fast = table.fast[Peek(HuffmanTable::kFastBits)];
        if (fast != 0) {
            Skip(fast >> 8);
            return fast & 0xFF;
        }
        for (int length = HuffmanTable::kFastBits + 1; length <= 16; ++length) {
            const std::int32_t code = std::int32_t(Peek(length));
            if (code <= table.maxCode[std::size_t(length)]) {
                Skip(length);
                return table.symbols[std::size_t(code + table.offset[std::size_t(length)]) & 0xFF];
            }
        }
        GiveUp();  // no such code
    }

    // `n` (0..16) raw bits.
    int Bits(int n) {
        if (n == 0)
            return 0;
        const int v = int(Peek(n));
        Skip(n);
        return v;
    }

    // The end of the segment: only the padding of its last byte may be left
    // unread, then a marker must follow. Returns the marker's code and leaves
    // `next` after it; the reader starts afresh there.
    int EndSegment(const std::uint8_t*& next) {
        Require(!overrun_ && count_ - padded_ < 8);
        const std::uint8_t* q = atMarker_ ? markerAt_ : p_;
        Require(q < end_ && *q == 0xFF);
        while (q < end_ && *q == 0xFF)
            ++q;
        Require(q < end_ && *q != 0x00);
        const int code = *q;
        next = q + 1;
        *this = BitReader(next, end_);
        return code;
    }

  private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::uint64_t bits_ = 0;
    int count_ = 0;   // bits in the buffer
    int padded_ = 0;  // of which zero bits fed past the end
    bool atMarker_ = false;
    const std::uint8_t* markerAt_ = nullptr;
    bool overrun_ = false;
};

struct Component {
    int id = 0;
    int h = 1, v = 1;  // sampling factors
    int quantTable = 0;
    int blocksWide = 0, blocksHigh = 0;  // the blocks that hold picture
    int quant = 0;                       // the DC quantiser, latched at the first scan
    bool started = false;                // its DC first scan was read
    int al = 0;                          // the low bits still missing
    std::vector<std::int16_t> dc;        // blocksWide * blocksHigh, raster order
};

class DcScans {
  public:
    DcScans(std::span<const std::uint8_t> jpeg, bool refine)
        : data_(jpeg.data()), end_(jpeg.data() + jpeg.size()), refine_(refine) {}

    RgbImage Decode() {
        Require(end_ - data_ >= 4 && data_[0] == 0xFF && data_[1] == 0xD8);
        const std::uint8_t* p = data_ + 2;
        int code = NextMarker(p);
        for (;;) {
            if (code == 0xDA) {  // SOS
                if (Scan(p, code))
                    break;
                continue;  // `code` is the marker after the scan
            }
            Segment(code, p);
            code = NextMarker(p);
        }
        return Pixels();
    }

  private:
    // The code of the marker at p (fill bytes allowed), p moved after it.
    int NextMarker(const std::uint8_t*& p) {
        Require(p < end_ && *p == 0xFF);
        while (p < end_ && *p == 0xFF)
            ++p;
        Require(p < end_);
        return *p++;
    }

    // A marker segment other than a scan: its payload read or skipped, p
    // moved past it.
    void Segment(int code, const std::uint8_t*& p) {
        // Markers without a length here mean the file is not one to read:
        // EOI before the DC scans, a restart outside a scan, TEM, SOI.
        Require(code != 0xD8 && code != 0xD9 && code != 0x01 && (code < 0xD0 || code > 0xD7));
        Require(end_ - p >= 2);
        const int length = Be16(p);
        Require(length >= 2 && end_ - p >= length);
        const std::uint8_t* payload = p + 2;
        const int size = length - 2;
        p += length;
        switch (code) {
            case 0xC2:
                Frame(payload, size);
                return;
            case 0xC4:
                Tables(payload, size);
                return;
            case 0xDB:
                Quantisers(payload, size);
                return;
            case 0xDD:
                Require(size == 2);
                restartInterval_ = Be16(payload);
                return;
            case 0xE0:
                if (size >= 5 && std::memcmp(payload, "JFIF\0", 5) == 0)
                    jfif_ = true;
                return;
            case 0xEE:  // Adobe: only its YCbCr transform (or none, for grey) is ours
                if (size >= 12 && std::memcmp(payload, "Adobe", 5) == 0)
                    adobeTransform_ = payload[11];
                return;
            default:
                // Every other frame type (baseline, extended, lossless,
                // arithmetic, hierarchical), arithmetic conditioning, DNL:
                // not ours.
                Require(code < 0xC0 || code > 0xCF);
                Require(code != 0xDC && code != 0xDE && code != 0xDF);
                return;  // APPn, COM and the like
        }
    }

    void Frame(const std::uint8_t* s, int size) {
        Require(!framed_ && size >= 6);
        Require(s[0] == 8);  // 8-bit samples
        height_ = Be16(s + 1);
        width_ = Be16(s + 3);
        const int n = s[5];
        Require(height_ > 0 && width_ > 0 && (n == 1 || n == 3) && size == 6 + 3 * n);
        components_.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            Component& c = components_[std::size_t(i)];
            c.id = s[6 + 3 * i];
            c.h = s[7 + 3 * i] >> 4;
            c.v = s[7 + 3 * i] & 15;
            c.quantTable = s[8 + 3 * i];
            // Factors of 1 and 2 only: every plane is the full size or half of it.
            Require(c.h >= 1 && c.h <= 2 && c.v >= 1 && c.v <= 2 && c.quantTable <= 3);
            for (int j = 0; j < i; ++j)
                Require(components_[std::size_t(j)].id != c.id);
            maxH_ = std::max(maxH_, c.h);
            maxV_ = std::max(maxV_, c.v);
        }
        if (n == 1)  // one component: always one block per MCU, at full size
            components_[0].h = components_[0].v = maxH_ = maxV_ = 1;
        for (Component& c : components_) {
            const int samplesWide = (width_ * c.h + maxH_ - 1) / maxH_;
            const int samplesHigh = (height_ * c.v + maxV_ - 1) / maxV_;
            c.blocksWide = (samplesWide + 7) / 8;
            c.blocksHigh = (samplesHigh + 7) / 8;
            c.dc.assign(std::size_t(c.blocksWide) * c.blocksHigh, 0);
        }
        if (n == 3) {
            // YCbCr only: an Adobe marker must say so, and without one
            // R, G, B ids mean RGB to libjpeg.
            Require(adobeTransform_ < 0 || adobeTransform_ == 1);
            Require(jfif_ || adobeTransform_ == 1 ||
                    !(components_[0].id == 'R' && components_[1].id == 'G' &&
                      components_[2].id == 'B'));
        } else {
            Require(adobeTransform_ <= 0);
        }
        framed_ = true;
    }

    void Tables(const std::uint8_t* s, int size) {
        while (size > 0) {
            Require(size >= 17);
            const int kind = s[0] >> 4, slot = s[0] & 15;
            Require(kind <= 1 && slot <= 3);
            int total = 0;
            for (int i = 1; i <= 16; ++i)
                total += s[i];
            Require(total <= 256 && size >= 17 + total);
            if (kind == 0)  // the AC tables are never read here
                Require(dcTables_[std::size_t(slot)].Build(s + 1, s + 17, total));
            s += 17 + total;
            size -= 17 + total;
        }
    }

    void Quantisers(const std::uint8_t* s, int size) {
        while (size > 0) {
            const int precision = s[0] >> 4, slot = s[0] & 15;
            const int bytes = precision == 0 ? 65 : 129;
            Require(precision <= 1 && slot <= 3 && size >= bytes);
            // Only the DC entry (the first, in either order) matters here.
            quant_[std::size_t(slot)] = precision == 0 ? s[1] : Be16(s + 1);
            s += bytes;
            size -= bytes;
        }
    }

    // One scan from its header at p. True when the DC data needed is all
    // read; otherwise `code` and p are the marker after the scan.
    bool Scan(const std::uint8_t*& p, int& code) {
        Require(framed_ && end_ - p >= 2);
        const int length = Be16(p);
        Require(length >= 3 && end_ - p >= length);
        const std::uint8_t* s = p + 2;
        const int n = s[0];
        Require(n >= 1 && n <= int(components_.size()) && length == 6 + 2 * n);
        std::array<Component*, 3> in{};
        std::array<int, 3> table{};
        int previous = -1;
        for (int i = 0; i < n; ++i) {
            const int id = s[1 + 2 * i];
            int index = -1;
            for (int j = 0; j < int(components_.size()); ++j)
                if (components_[std::size_t(j)].id == id)
                    index = j;
            Require(index > previous);  // in frame order, each once
            previous = index;
            in[std::size_t(i)] = &components_[std::size_t(index)];
            table[std::size_t(i)] = s[2 + 2 * i] >> 4;
            Require(table[std::size_t(i)] <= 3);
        }
        const int ss = s[1 + 2 * n], se = s[2 + 2 * n];
        const int ah = s[3 + 2 * n] >> 4, al = s[3 + 2 * n] & 15;
        const std::uint8_t* data = p + length;

        if (ss != 0) {  // an AC scan: one component, after its DC first scan
            Require(n == 1 && se >= ss && se <= 63 && in[0]->started);
            if (Complete() && (!refine_ || Refined()))
                return true;
            p = SkipEntropyData(data, code);
            return false;
        }
        Require(se == 0 && al <= 13);
        if (ah == 0) {
            for (int i = 0; i < n; ++i) {
                Component& c = *in[std::size_t(i)];
                Require(!c.started && dcTables_[std::size_t(table[std::size_t(i)])].defined);
                Require(quant_[std::size_t(c.quantTable)] > 0);
                c.quant = quant_[std::size_t(c.quantTable)];
                c.started = true;
                c.al = al;
            }
        } else {
            for (int i = 0; i < n; ++i) {
                const Component& c = *in[std::size_t(i)];
                Require(c.started && c.al == ah && al == ah - 1);
            }
        }
        p = Entropy(data, in, n, table, ah != 0, al, code);
        for (int i = 0; i < n; ++i)
            in[std::size_t(i)]->al = al;
        return Complete() && (code == 0xD9 || !refine_ || Refined());
    }

    bool Complete() const {
        for (const Component& c : components_)
            if (!c.started)
                return false;
        return true;
    }

    bool Refined() const {
        for (const Component& c : components_)
            if (c.al != 0)
                return false;
        return true;
    }

    // Past an AC scan's data, which is not decoded here.
    const std::uint8_t* SkipEntropyData(const std::uint8_t* p, int& code) {
        for (;;) {
            p = static_cast<const std::uint8_t*>(std::memchr(p, 0xFF, std::size_t(end_ - p)));
            Require(p != nullptr);
            const std::uint8_t* q = p + 1;
            while (q < end_ && *q == 0xFF)
                ++q;
            Require(q < end_);
            if (*q != 0x00 && (*q < 0xD0 || *q > 0xD7)) {
                code = *q;
                return q + 1;
            }
            p = q + 1;
        }
    }

    // The entropy-coded data of a DC scan: first (differences, Huffman
    // coded) or refinement (one raw bit per block). Returns the position
    // after the marker that ends it, whose code goes to `code`.
    const std::uint8_t* Entropy(const std::uint8_t* at, const std::array<Component*, 3>& in, int n,
                                const std::array<int, 3>& table, bool refinement, int al,
                                int& code) {
        // One component: blocks in raster order over that component only.
        // Several: MCUs of h x v blocks of each, over the whole frame.
        const bool single = n == 1;
        const int mcusWide = single ? in[0]->blocksWide : (width_ + 8 * maxH_ - 1) / (8 * maxH_);
        const int mcusHigh = single ? in[0]->blocksHigh : (height_ + 8 * maxV_ - 1) / (8 * maxV_);
        if (!single) {
            int blocks = 0;
            for (int i = 0; i < n; ++i)
                blocks += in[std::size_t(i)]->h * in[std::size_t(i)]->v;
            Require(blocks <= 10);  // the limit of an MCU
        }
        BitReader reader(at, end_);
        std::array<int, 3> predictor{};
        const long long mcus = (long long)mcusWide * mcusHigh;
        int nextRestart = 0;
        const std::uint8_t* after = nullptr;
        for (long long m = 0; m < mcus; ++m) {
            if (restartInterval_ > 0 && m > 0 && m % restartInterval_ == 0) {
                const int marker = reader.EndSegment(after);
                Require(marker == 0xD0 + nextRestart);
                nextRestart = (nextRestart + 1) & 7;
                predictor = {};
            }
            const int mx = int(m % mcusWide), my = int(m / mcusWide);
            for (int i = 0; i < n; ++i) {
                Component& c = *in[std::size_t(i)];
                const int bw = single ? 1 : c.h, bh = single ? 1 : c.v;
                for (int by = 0; by < bh; ++by) {
                    for (int bx = 0; bx < bw; ++bx) {
                        reader.Fill();
                        const int x = mx * bw + bx, y = my * bh + by;
                        const bool kept = x < c.blocksWide && y < c.blocksHigh;
                        std::int16_t* dc =
                            kept
                                ? &c.dc[std::size_t(y) * std::size_t(c.blocksWide) + std::size_t(x)]
                                : nullptr;
                        if (refinement) {
                            if (reader.Bits(1) && dc != nullptr)
                                *dc = std::int16_t(*dc | 1 << al);
                            continue;
                        }
                        const int s = reader.Decode(dcTables_[std::size_t(table[std::size_t(i)])]);
                        Require(s <= 11);  // differences of 8-bit samples fit in 11 bits
                        int diff = reader.Bits(s);
                        if (s > 0 && diff < 1 << (s - 1))
                            diff -= (1 << s) - 1;
                        int& pred = predictor[std::size_t(i)];
                        pred += diff;
                        // Where libjpeg keeps it: a 16-bit coefficient.
                        const int coefficient = pred * (1 << al);
                        Require(pred >= -32768 && pred <= 32767 && coefficient >= -32768 &&
                                coefficient <= 32767);
                        if (dc != nullptr)
                            *dc = std::int16_t(coefficient);
                    }
                }
            }
        }
        code = reader.EndSegment(after);
        Require(code < 0xD0 || code > 0xD7);  // no restart after the last MCU
        return after;
    }

    // One component's blocks as samples, as libjpeg's 1x1 inverse DCT makes
    // them: the DC dequantised, divided by 8 and rounded, level-shifted by
    // 128. A missing low part (al bits) counts as its mean.
    static std::vector<std::uint8_t> Samples(const Component& c) {
        std::vector<std::uint8_t> out(c.dc.size());
        for (std::size_t i = 0; i < c.dc.size(); ++i) {
            const long long coefficient = c.dc[i];
            long long value;
            if (c.al == 0)
                value = (coefficient * c.quant + 4) >> 3;
            else  // (coefficient + (2^al - 1) / 2) * quant / 8, in halves
                value = ((2 * coefficient + (1LL << c.al) - 1) * c.quant + 8) >> 4;
            out[i] = std::uint8_t(std::clamp(value + 128, 0LL, 255LL));
        }
        return out;
    }

    // Where an output sample of an axis stretched by `factor` (1 or 2) reads
    // the source: two samples and their weights (of 4 when stretched).
    struct Tap {
        int near = 0, far = 0;
        int nearWeight = 1, farWeight = 0;
    };

    static std::vector<Tap> AxisTaps(int factor, int size, int outSize) {
        auto taps = std::vector<Tap>(std::size_t(outSize));
        for (int o = 0; o < outSize; ++o) {
            Tap& t = taps[std::size_t(o)];
            t.near = t.far = o / factor;
            if (factor == 1)
                continue;
            // A new sample sits a quarter of a source sample from the
            // nearer one: 3:1 between it and the other neighbour (libjpeg's
            // "fancy" triangle filter). Past the edge the line through the
            // nearer two is followed instead (5:-1), so that a gradient
            // keeps its slope up to the border as a 2x2 inverse DCT keeps it.
            const int other = o % 2 == 0 ? t.near - 1 : t.near + 1;
            if (other >= 0 && other < size) {
                t.far = other, t.nearWeight = 3, t.farWeight = 1;
            } else {
                t.far = std::clamp(2 * t.near - other, 0, size - 1);
                t.nearWeight = t.far == t.near ? 4 : 5;
                t.farWeight = t.far == t.near ? 0 : -1;
            }
        }
        return taps;
    }

    // A plane of w x h stretched by fx, fy (1 or 2) and cropped to outW x outH.
    static std::vector<std::uint8_t> Upsample(const std::vector<std::uint8_t>& plane, int w, int h,
                                              int fx, int fy, int outW, int outH) {
        std::vector<std::uint8_t> out(std::size_t(outW) * outH);
        if (fx == 1 && fy == 1) {
            for (int y = 0; y < outH; ++y)
                std::memcpy(&out[std::size_t(y) * outW], &plane[std::size_t(y) * w],
                            std::size_t(outW));
            return out;
        }
        const std::vector<Tap> xs = AxisTaps(fx, w, outW), ys = AxisTaps(fy, h, outH);
        const int total = (fx == 2 ? 4 : 1) * (fy == 2 ? 4 : 1);
        auto column = std::vector<int>(std::size_t(w));
        for (int y = 0; y < outH; ++y) {
            const Tap& ty = ys[std::size_t(y)];
            const std::uint8_t* a = &plane[std::size_t(ty.near) * w];
            const std::uint8_t* b = &plane[std::size_t(ty.far) * w];
            for (int x = 0; x < w; ++x)
                column[std::size_t(x)] = ty.nearWeight * a[x] + ty.farWeight * b[x];
            std::uint8_t* row = &out[std::size_t(y) * outW];
            for (int x = 0; x < outW; ++x) {
                const Tap& tx = xs[std::size_t(x)];
                const int sum = tx.nearWeight * column[std::size_t(tx.near)] +
                                tx.farWeight * column[std::size_t(tx.far)] + total / 2;
                row[x] = std::uint8_t(std::clamp(sum, 0, 256 * total - 1) / total);
            }
        }
        return out;
    }

    // The mean of each sample's 3 x 3 neighbourhood (edges repeated).
    static std::vector<float> BoxMean3(const std::vector<float>& plane, int w, int h) {
        std::vector<float> across(plane.size()), out(plane.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float* row = &plane[std::size_t(y) * w];
                across[std::size_t(y) * w + x] =
                    row[std::max(x - 1, 0)] + row[x] + row[std::min(x + 1, w - 1)];
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[std::size_t(y) * w + x] =
                    (across[std::size_t(std::max(y - 1, 0)) * w + x] +
                     across[std::size_t(y) * w + x] +
                     across[std::size_t(std::min(y + 1, h - 1)) * w + x]) /
                    9.0f;
        return out;
    }

    // Half-resolution chroma (w x h, stretched by fx, fy) brought to the
    // luma's outW x outH, guided by the luma (a guided filter): around each
    // chroma sample the chroma is fitted as a line of the luma averaged
    // over the same area, C = a Y + b, and each pixel takes its own luma
    // through the fitted line (a and b stretched by the triangle filter).
    // Where chroma follows luma (an edge of a coloured object) it keeps
    // the edge a DC alone has blurred; where the luma is flat the fit falls
    // back to the triangle filter (eps keeps noise from steering it). Each
    // chroma sample's own mean is kept: b = C - a Y there.
    static std::vector<std::uint8_t> GuidedUpsample(const std::vector<std::uint8_t>& chroma, int w,
                                                    int h, int fx, int fy,
                                                    const std::vector<std::uint8_t>& luma, int outW,
                                                    int outH) {
        // Measured on two progressive 4:2:2 photos at 1/8 (blue, the channel
        // chroma weighs most in, SSIM against the full decode): 0.988 and
        // 0.977 with the triangle filter alone, 0.990 and 0.984 with this;
        // 16 to 256 all within 0.001 of it.
        constexpr float kEps = 64.0f;
        const std::size_t n = chroma.size();
        std::vector<float> y(n), c(n), yy(n), yc(n);
        for (int cy = 0; cy < h; ++cy)
            for (int cx = 0; cx < w; ++cx) {
                float sum = 0;
                for (int dy = 0; dy < fy; ++dy)
                    for (int dx = 0; dx < fx; ++dx)
                        sum += luma[std::size_t(std::min(cy * fy + dy, outH - 1)) * outW +
                                    std::size_t(std::min(cx * fx + dx, outW - 1))];
                const std::size_t k = std::size_t(cy) * w + cx;
                y[k] = sum / float(fx * fy);
                c[k] = chroma[k];
                yy[k] = y[k] * y[k];
                yc[k] = y[k] * c[k];
            }
        const auto my = BoxMean3(y, w, h), mc = BoxMean3(c, w, h), myy = BoxMean3(yy, w, h),
                   myc = BoxMean3(yc, w, h);
        std::vector<float> a(n), b(n);
        for (std::size_t k = 0; k < n; ++k) {
            const float variance = std::max(myy[k] - my[k] * my[k], 0.0f);
            a[k] = (myc[k] - my[k] * mc[k]) / (variance + kEps);
            b[k] = c[k] - a[k] * y[k];
        }
        const std::vector<Tap> xs = AxisTaps(fx, w, outW), ys = AxisTaps(fy, h, outH);
        const float total = float((fx == 2 ? 4 : 1) * (fy == 2 ? 4 : 1));
        std::vector<std::uint8_t> out(std::size_t(outW) * outH);
        for (int oy = 0; oy < outH; ++oy) {
            const Tap& ty = ys[std::size_t(oy)];
            for (int ox = 0; ox < outW; ++ox) {
                const Tap& tx = xs[std::size_t(ox)];
                auto at = [&](const std::vector<float>& p) {
                    auto v = [&](int row, int col) { return p[std::size_t(row) * w + col]; };
                    return (ty.nearWeight * (tx.nearWeight * v(ty.near, tx.near) +
                                             tx.farWeight * v(ty.near, tx.far)) +
                            ty.farWeight * (tx.nearWeight * v(ty.far, tx.near) +
                                            tx.farWeight * v(ty.far, tx.far))) /
                           total;
                };
                const std::size_t i = std::size_t(oy) * outW + ox;
                const float value = at(a) * luma[i] + at(b);
                out[i] = std::uint8_t(std::clamp(value + 0.5f, 0.0f, 255.0f));
            }
        }
        return out;
    }

    RgbImage Pixels() const {
        RgbImage image;
        image.width = (width_ + 7) / 8;
        image.height = (height_ + 7) / 8;
        const std::size_t count = std::size_t(image.width) * image.height;
        image.rgb.resize(count * 3);
        std::array<std::vector<std::uint8_t>, 3> planes;
        // Chroma at half the luma's resolution follows the luma (the usual
        // 4:2:0 and 4:2:2); any other layout is stretched on its own.
        const bool guided =
            components_.size() == 3 && components_[0].h == maxH_ && components_[0].v == maxV_;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            const Component& c = components_[i];
            const int fx = maxH_ / c.h, fy = maxV_ / c.v;
            if (i > 0 && guided && (fx > 1 || fy > 1))
                planes[i] = GuidedUpsample(Samples(c), c.blocksWide, c.blocksHigh, fx, fy,
                                           planes[0], image.width, image.height);
            else
                planes[i] = Upsample(Samples(c), c.blocksWide, c.blocksHigh, fx, fy, image.width,
                                     image.height);
        }
        std::uint8_t* out = image.rgb.data();
        if (components_.size() == 1) {
            for (std::size_t i = 0; i < count; ++i)
                out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = planes[0][i];
            return image;
        }
        // libjpeg's YCbCr to RGB, in 16-bit fixed point, rounded the same way.
        constexpr int kBits = 16;
        constexpr int kHalf = 1 << (kBits - 1);
        auto fix = [](double x) { return int(x * (1 << kBits) + 0.5); };
        std::array<int, 256> crR{}, cbB{}, crG{}, cbG{};
        for (int i = 0; i < 256; ++i) {
            const int x = i - 128;
            crR[std::size_t(i)] = (fix(1.40200) * x + kHalf) >> kBits;
            cbB[std::size_t(i)] = (fix(1.77200) * x + kHalf) >> kBits;
            crG[std::size_t(i)] = -fix(0.71414) * x;
            cbG[std::size_t(i)] = -fix(0.34414) * x + kHalf;
        }
        auto byte = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
        for (std::size_t i = 0; i < count; ++i) {
            const int y = planes[0][i], cb = planes[1][i], cr = planes[2][i];
            out[3 * i] = byte(y + crR[std::size_t(cr)]);
            out[3 * i + 1] = byte(y + ((cbG[std::size_t(cb)] + crG[std::size_t(cr)]) >> kBits));
            out[3 * i + 2] = byte(y + cbB[std::size_t(cb)]);
        }
        return image;
    }

    const std::uint8_t* data_;
    const std::uint8_t* end_;
    bool refine_;
    bool framed_ = false;
    bool jfif_ = false;
    int adobeTransform_ = -1;
    int width_ = 0, height_ = 0;
    int maxH_ = 1, maxV_ = 1;
    int restartInterval_ = 0;
    std::vector<Component> components_;
    std::array<HuffmanTable, 4> dcTables_{};
    std::array<int, 4> quant_{};
};

}  // namespace

std::optional<RgbImage> DecodeDcScans(std::span<const std::uint8_t> jpeg, bool refine) {
    try {
        return DcScans(jpeg, refine).Decode();
    } catch (const NotHandled&) {
        return std::nullopt;
    }
}

}  // namespace imaging
