#include "imaging/jpeg/exif_orientation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/orientation_axes.h"
#include "tests/support/fixtures.h"

using imaging::ExifOrientation;
using imaging::RgbImage;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint16_t v, bool big) {
    b.push_back(big ? v >> 8 : v & 0xFF);
    b.push_back(big ? v & 0xFF : v >> 8);
}

void Put32(Bytes& b, std::uint32_t v, bool big) {
    Put16(b, big ? v >> 16 : v & 0xFFFF, big);
    Put16(b, big ? v & 0xFFFF : v >> 16, big);
}

struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count;
    std::uint16_t value;
};

// An APP1 payload: "Exif\0\0", a TIFF header and IFD0 with the given entries.
Bytes Exif(const std::vector<Entry>& entries, bool big, std::uint32_t ifdOffset = 8) {
    Bytes b = {'E', 'x', 'i', 'f', 0, 0};
    // Appended byte by byte: GCC 12 warns falsely (-Warray-bounds) about
    // inserting an initializer list here.
    for (const std::uint8_t byte : big ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0})
        b.push_back(byte);
    Put32(b, ifdOffset, big);
    Put16(b, std::uint16_t(entries.size()), big);
    for (const Entry& e : entries) {
        Put16(b, e.tag, big);
        Put16(b, e.type, big);
        Put32(b, e.count, big);
        Put16(b, e.value, big);  // a SHORT sits in the first half of the value field
        Put16(b, 0, big);
    }
    Put32(b, 0, big);  // no next IFD
    return b;
}

int Read(const Bytes& b) {
    return ExifOrientation(b.data(), b.size());
}

constexpr std::uint16_t kOrientation = 0x0112, kShort = 3, kLong = 4;
const Entry kMake = {0x010F, 2, 4, 0};

}  // namespace

TEST(ExifOrientation, ReadsEveryValueInBothByteOrders) {
    for (bool big : {false, true})
        for (std::uint16_t v = 1; v <= 8; ++v) {
            EXPECT_EQ(Read(Exif({{kOrientation, kShort, 1, v}}, big)), v) << big << " " << v;
            // Found among other tags too.
            EXPECT_EQ(Read(Exif({kMake, {kOrientation, kShort, 1, v}, kMake}, big)), v);
        }
}

TEST(ExifOrientation, AnythingMalformedIsUpright) {
    struct Case {
        const char* what;
        Bytes payload;
    };
    Bytes notExif = Exif({{kOrientation, kShort, 1, 6}}, false);
    notExif[0] = 'X';
    Bytes badOrder = Exif({{kOrientation, kShort, 1, 6}}, false);
    badOrder[6] = 'I', badOrder[7] = 'M';
    const Case cases[] = {
        {"no tag", Exif({kMake}, false)},
        {"value 0", Exif({{kOrientation, kShort, 1, 0}}, false)},
        {"value 9", Exif({{kOrientation, kShort, 1, 9}}, true)},
        {"a LONG", Exif({{kOrientation, kLong, 1, 6}}, false)},
        {"two values", Exif({{kOrientation, kShort, 2, 6}}, true)},
        {"IFD beyond the end", Exif({{kOrientation, kShort, 1, 6}}, false, 4000)},
        {"IFD offset near 4 GiB", Exif({{kOrientation, kShort, 1, 6}}, true, 0xFFFFFFF0u)},
        {"not Exif", notExif},
        {"no byte order", badOrder},
        {"empty", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.payload), 1) << c.what;
    EXPECT_EQ(ExifOrientation(nullptr, 100), 1);
}

TEST(ExifOrientation, CutShortAnywhereNeverReadsPastTheEnd) {
    // Each prefix is copied into a buffer of exactly its size, so a read past
    // the end shows up under a memory checker; the tag is found only whole.
    const Bytes whole = Exif({kMake, kMake, {kOrientation, kShort, 1, 8}}, true);
    const std::size_t tagEnd = whole.size() - 4;  // the next-IFD link is not needed
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const Bytes prefix(whole.begin(), whole.begin() + n);
        EXPECT_EQ(Read(prefix), n >= tagEnd ? 8 : 1) << n;
    }
    // An entry count far beyond the data stops at the data's end.
    Bytes many = Exif({kMake}, false);
    many[14] = 0xFF, many[15] = 0xFF;
    EXPECT_EQ(Read(many), 1);
}

TEST(OrientationAxes, ToUprightTurnsAsLibvipsAutorot) {
    using vips::VImage;
    // Every pixel different: red is x, green y, blue a mix of both.
    const VImage x = testing_support::ColumnCoded(5, 3)[0];
    const VImage y = testing_support::RowCoded(5, 3)[0];
    const VImage stored =
        x.bandjoin(y).bandjoin(x * 3 + y * 7).cast(VIPS_FORMAT_UCHAR).copy_memory();
    RgbImage image{5, 3, {}};
    std::size_t size = 0;
    void* bytes = stored.write_to_memory(&size);
    image.rgb.assign(static_cast<std::uint8_t*>(bytes), static_cast<std::uint8_t*>(bytes) + size);
    g_free(bytes);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        VImage tagged = stored.copy();
        tagged.set("orientation", orientation);
        const VImage expected = tagged.autorot();
        const RgbImage upright = imaging::ToUpright(image, orientation);
        ASSERT_EQ(upright.width, expected.width()) << orientation;
        ASSERT_EQ(upright.height, expected.height()) << orientation;
        for (int y = 0; y < upright.height; ++y)
            for (int x = 0; x < upright.width; ++x)
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(upright.rgb[(std::size_t(y) * upright.width + x) * 3 + c],
                              testing_support::PixelAt(expected, x, y)[c])
                        << "orientation " << orientation << " at " << x << "," << y;
    }
}
