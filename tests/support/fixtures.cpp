/*
 * Builds small test pictures and files with libvips, Qt and hand-made BMP headers, and reads them
 * back as 3-band 8-bit sRGB so they can be compared. Every helper that creates or loads a picture
 * calls StartVips first. Encoded pictures, truncated copies and hand-made bytes all end up in
 * WriteBytes, which puts the file in the running test's home through InHome. ReadRgb,
 * MaxDifference and PixelAt are the checking side.
 */
#include "tests/support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>
#include <cstring>
#include <mutex>

#include "tests/support/fresh_home.h"

namespace testing_support {

using vips::VImage;

namespace {
// Any helper may call this: std::call_once runs VIPS_INIT only on the first call, and callers on
// other threads wait until that first call has finished.
void StartVips() {
    static std::once_flag once;
    std::call_once(once, [] {
        VIPS_INIT("snipora-tests");
        // Tests rewrite files under the same name and read them again: a
        // cached load would hand back the picture the file held before.
        vips_cache_set_max(0);
    });
}
}  // namespace

VImage ColumnCoded(int w, int h) {
    StartVips();
    const VImage x = VImage::xyz(w, h)[0];
    // xyz's band 0 is the x coordinate, split into two coded bands. For example, column 300 gets
    // red 300 % 256 = 44, green floor(300 / 256) = 1 and blue 200.
    return (x % 256)
        .bandjoin((x / 256).floor())
        .bandjoin(x * 0 + 200)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

VImage RowCoded(int w, int h) {
    // Codes the columns of an h-wide, w-tall picture, then rot90 turns it into a w x h picture
    // whose rows carry the codes.
    return ColumnCoded(h, w).rot90();
}

VImage Solid(int w, int h, std::vector<double> pixel) {
    StartVips();
    // One or two values (grey, or grey with alpha) are tagged B_W, and more values sRGB, so a
    // four-value pixel is read as RGBA.
    const auto interpretation =
        pixel.size() <= 2 ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB;
    // black only sets the size and band count. new_from_image then makes a constant picture of
    // that size with the given values as its bands.
    return VImage::black(w, h, VImage::option()->set("bands", int(pixel.size())))
        .new_from_image(pixel)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", interpretation));
}

QString WritePicture(const VImage& picture, const QString& name, const QString& saveOptions) {
    StartVips();
    // Through a buffer: a name such as "photo[1].png" must stay a plain name.
    const QString suffix = name.mid(name.lastIndexOf('.')) + saveOptions;
    void* data = nullptr;
    std::size_t size = 0;
    picture.write_to_buffer(qPrintable(suffix), &data, &size);
    const QString path =
        WriteBytes(QByteArray(static_cast<const char*>(data), qsizetype(size)), name);
    // write_to_buffer returns glib-allocated memory. The QByteArray holds its own copy by now, so
    // the buffer is released with g_free.
    g_free(data);
    return path;
}

QString WriteBytes(const QByteArray& bytes, const QString& name) {
    // InHome needs a running test. With no home, the path becomes the name under the root folder.
    const QString path = InHome(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QString CutShort(const QString& path, int percent) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const QFileInfo info(path);
    // The multiplication comes before the division so small percentages survive integer
    // arithmetic. For example, 1000 bytes at 25 per cent keeps the first 250.
    return WriteBytes(bytes.left(bytes.size() * percent / 100), "cut-" + info.fileName());
}

QByteArray BmpBytes(int width, int height, int bitsPerPixel, int compression,
                    const std::vector<std::uint32_t>& palette, const QByteArray& pixels) {
    // With a two-entry palette the pixel data starts at 14 + 40 + 8 = 62. The buffer starts
    // zeroed, so header fields not written below stay 0.
    const int offset = 14 + 40 + 4 * int(palette.size());
    QByteArray bytes(offset, '\0');
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(offset + pixels.size(), p + 2);
    qToLittleEndian<quint32>(offset, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(width, p + 18);
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);  // planes
    qToLittleEndian<quint16>(bitsPerPixel, p + 28);
    qToLittleEndian<quint32>(compression, p + 30);
    qToLittleEndian<quint32>(pixels.size(), p + 34);
    // Offset 46 holds the number of palette colours in use, which is 0 when no palette is given.
    qToLittleEndian<quint32>(palette.size(), p + 46);
    for (std::size_t i = 0; i < palette.size(); ++i)
        qToLittleEndian<quint32>(palette[i], p + 54 + 4 * i);  // B, G, R, 0
    return bytes + pixels;
}

VImage ReadRgb(const QString& path) {
    StartVips();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // The format is chosen by the first two bytes and not by the file name, so a BMP under any
    // suffix goes through Qt.
    if (file.read(2) == "BM") {
        // The product keeps libvips' ImageMagick loader blocked; read BMP with Qt.
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB888);
        // copy_memory gives a writable in-memory picture. Each RGB888 scanline is copied row by
        // row, width * 3 bytes at a time, because Qt may pad the end of each row.
        VImage rgb = VImage::black(image.width(), image.height(), VImage::option()->set("bands", 3))
                         .cast(VIPS_FORMAT_UCHAR)
                         .copy_memory();
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(VIPS_IMAGE_ADDR(rgb.get_image(), 0, y), image.constScanLine(y),
                        std::size_t(image.width()) * 3);
        return rgb;
    }
    VImage in = VImage::new_from_file(QFile::encodeName(path).constData());
    in = in.colourspace(VIPS_INTERPRETATION_sRGB);
    if (in.has_alpha())
        in = in.flatten();
    return in.extract_band(0, VImage::option()->set("n", 3)).cast(VIPS_FORMAT_UCHAR).copy_memory();
}

double MaxDifference(const VImage& a, const VImage& b) {
    // Both pictures are cast to int before subtracting so negative differences do not wrap. For
    // example, 10 - 200 gives -190, which abs turns into 190. The result is the maximum over every
    // band and pixel.
    return (a.cast(VIPS_FORMAT_INT) - b.cast(VIPS_FORMAT_INT)).abs().max();
}

std::vector<double> PixelAt(const VImage& picture, int x, int y) {
    // getpoint is not const in the C++ binding, which is why the cast is here. It returns one
    // double per band.
    return const_cast<VImage&>(picture).getpoint(x, y);
}

}  // namespace testing_support
