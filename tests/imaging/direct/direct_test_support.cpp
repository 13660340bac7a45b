/*
 * Reference wallpapers for the direct-decoder tests are made by opening a file through Qt image
 * I/O, planning a cover crop for its size and taking the planned W x H window of the scaled
 * picture. The tests hold each direct result against that reference through the mean and maximum
 * of the per-pixel absolute difference. Grid gives every pixel distinct channel values, so any
 * misplaced pixel shows.
 */
#include "tests/imaging/direct/direct_test_support.h"

#include <QFile>

#include "imaging/cover_crop.h"
#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/source_picture.h"
#include "tests/support/fixtures.h"

using vips::VImage;

namespace direct_testing {

VImage GeneralPath(const QString& path, int W, int H) {
    const auto source = imaging::SourcePicture::Open(path, &imaging::QtImageIo());
    const auto plan = PlanCoverCrop(source.width(), source.height(), W, H);
    return source
        .Window(plan->scaledWidth, plan->scaledHeight, plan->left, plan->top, W, H, {255, 255, 255})
        .copy_memory();
}

Difference Compare(const VImage& a, const VImage& b, int border) {
    // Both pictures are cast to signed int before subtracting, so a negative difference keeps its
    // sign until abs.
    VImage d = (a.cast(VIPS_FORMAT_INT) - b.cast(VIPS_FORMAT_INT)).abs();
    // Trimming `border` pixels from each edge drops 2 * border from each dimension.
    if (border > 0)
        d = d.extract_area(border, border, d.width() - 2 * border, d.height() - 2 * border);
    return {d.avg(), d.max()};
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

VImage Grid(int w, int h) {
    return testing_support::ColumnCoded(w, h)[0]
        .bandjoin(testing_support::RowCoded(w, h)[0])
        .bandjoin_const({90})
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

}  // namespace direct_testing
