#include "toolkit/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace toolkit {

namespace {

void SetError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// True when some pixel is not fully opaque (only then is a mask worth keeping).
bool HasTransparentPixel(const QImage& argb) {
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return true;
    }
    return false;
}

// Little-endian reads that give nothing rather than run past the end.
std::optional<std::uint32_t> U32(QByteArrayView bytes, qint64 at) {
    if (at < 0 || at + 4 > bytes.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

std::optional<std::uint16_t> U16(QByteArrayView bytes, qint64 at) {
    if (at < 0 || at + 2 > bytes.size())
        return std::nullopt;
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

// What a bitmap header (BITMAPCOREHEADER or BITMAPINFOHEADER and its
// successors) says about the pixel data after it.
struct DibHeader {
    qint64 width = 0;
    qint64 height = 0;  // negative: stored top-down
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    qint64 end = 0;  // where the header, its colour masks and its palette end
};

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
    kAlphaBitfields = 6
};

std::optional<DibHeader> ReadDibHeader(QByteArrayView bytes, qint64 at) {
    const auto size = U32(bytes, at);
    if (!size)
        return std::nullopt;
    DibHeader dib;
    qint64 paletteEntry = 4;
    qint64 colours = 0;
    if (*size == 12) {  // BITMAPCOREHEADER: 16-bit sizes, 3-byte palette entries
        const auto w = U16(bytes, at + 4), h = U16(bytes, at + 6), bpp = U16(bytes, at + 10);
        if (!w || !h || !bpp)
            return std::nullopt;
        dib.width = *w;
        dib.height = *h;
        dib.bitsPerPixel = *bpp;
        paletteEntry = 3;
    } else {
        const auto w = U32(bytes, at + 4), h = U32(bytes, at + 8),
                   compression = U32(bytes, at + 16), used = U32(bytes, at + 32);
        const auto bpp = U16(bytes, at + 14);
        if (*size < 40 || !w || !h || !bpp || !compression || !used)
            return std::nullopt;
        dib.width = qint32(*w);
        dib.height = qint32(*h);
        dib.bitsPerPixel = *bpp;
        dib.compression = *compression;
        colours = *used;
    }
    if (dib.bitsPerPixel <= 8 && colours == 0)
        colours = qint64(1) << dib.bitsPerPixel;
    // The version 1 header keeps its colour masks after it; later ones inside.
    qint64 masks = 0;
    if (*size == 40 && dib.compression == kBitfields)
        masks = 12;
    else if (*size == 40 && dib.compression == kAlphaBitfields)
        masks = 16;
    dib.end = at + *size + masks + (dib.bitsPerPixel <= 8 ? colours * paletteEntry : 0);
    return dib;
}

qint64 RowStride(qint64 width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Whether an RLE8 or RLE4 stream from `at` ends (end-of-bitmap, or its last
// row done) before the file does.
bool RleStreamIsWhole(QByteArrayView bytes, qint64 at, qint64 rows, bool fourBit) {
    qint64 row = 0;
    while (at + 2 <= bytes.size()) {
        const auto count = std::uint8_t(bytes[at]);
        const auto code = std::uint8_t(bytes[at + 1]);
        at += 2;
        if (count > 0)
            continue;     // a run of `count` pixels of one value
        if (code == 0) {  // end of row
            if (++row >= rows)
                return true;
        } else if (code == 1) {  // end of bitmap
            return true;
        } else if (code == 2) {  // move right and down
            if (at + 2 > bytes.size())
                return false;
            row += std::uint8_t(bytes[at + 1]);
            at += 2;
            if (row >= rows)
                return true;
        } else {  // `code` literal pixels, padded to a 16-bit boundary
            const qint64 literal = fourBit ? (code + 1) / 2 : code;
            at += (literal + 1) / 2 * 2;
            if (at > bytes.size())
                return false;
        }
    }
    return false;
}

QString MissingBmpData(QByteArrayView bytes) {
    const auto dataOffset = U32(bytes, 10);
    const auto dib = ReadDibHeader(bytes, 14);
    if (!dataOffset || !dib || dib->end > bytes.size())
        return QStringLiteral("its header is cut short");
    const qint64 rows = std::abs(dib->height);
    // Qt reads the pixels from the stated offset, or right after the palette
    // when the offset points before it: a sound file needs both to fit.
    const qint64 start = std::max<qint64>(*dataOffset, dib->end);
    switch (dib->compression) {
        case kRgb:
        case kBitfields:
        case kAlphaBitfields:
            if (dib->width <= 0 || dib->bitsPerPixel <= 0 || dib->bitsPerPixel > 32)
                return {};  // Qt refuses these itself
            if (start + RowStride(dib->width, dib->bitsPerPixel) * rows > bytes.size())
                return QStringLiteral("its pixel data is cut short");
            return {};
        case kRle8:
        case kRle4:
            if (!RleStreamIsWhole(bytes, start, rows, dib->compression == kRle4))
                return QStringLiteral("its pixel data is cut short");
            return {};
        default:
            return {};
    }
}

QString MissingIconData(QByteArrayView bytes) {
    const auto count = U16(bytes, 4);
    if (!count)
        return QStringLiteral("its header is cut short");
    for (int i = 0; i < *count; ++i) {
        const qint64 entry = 6 + 16 * qint64(i);
        const auto size = U32(bytes, entry + 8), offset = U32(bytes, entry + 12);
        if (!size || !offset)
            return QStringLiteral("its list of images is cut short");
        if (qint64(*offset) + *size > bytes.size())
            return QStringLiteral("an image's data is cut short");
        if (bytes.sliced(*offset).startsWith("\x89PNG"))
            continue;  // a PNG inside: its own reader notices a cut
        const auto dib = ReadDibHeader(bytes, *offset);
        if (!dib || dib->end > bytes.size())
            return QStringLiteral("an image's header is cut short");
        // The stored height counts the colour rows and the 1-bit mask rows.
        const qint64 rows = std::abs(dib->height) / 2;
        if (dib->compression == kRgb && dib->width > 0 && dib->bitsPerPixel <= 32 &&
            dib->end +
                    (RowStride(dib->width, dib->bitsPerPixel) + RowStride(dib->width, 1)) * rows >
                bytes.size())
            return QStringLiteral("an image's pixel data is cut short");
    }
    return {};
}

// The file's bytes, when they are whole; otherwise nothing, and `error` says why.
std::optional<QByteArray> WholeBitmapFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (const QString missing = MissingBitmapData(bytes); !missing.isEmpty()) {
        SetError(error, QStringLiteral("The file is damaged: %1").arg(missing));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

Picture::Picture(QImage image, Kind kind) : kind_(kind) {
    if (!image.isNull() && kind == Kind::Icon && image.hasAlphaChannel()) {
        QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        if (HasTransparentPixel(argb)) {
            mask_ = argb.convertToFormat(QImage::Format_Alpha8);
            // The colour image keeps the icon's own colours, not colours
            // blended with black, so ToArgb32() gives back what came in.
            for (int y = 0; y < argb.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(argb.scanLine(y));
                for (int x = 0; x < argb.width(); ++x)
                    row[x] |= 0xff000000u;
            }
            argb.reinterpretAsFormat(QImage::Format_RGB32);
            image = std::move(argb);
        }
    }
    // One pixel layout for every picture: 0xffRRGGBB, no transparency.
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    image_ = std::move(image);
}

QImage Picture::ToArgb32() const {
    QImage argb = image_.convertToFormat(QImage::Format_ARGB32);
    if (!mask_.isNull()) {
        for (int y = 0; y < argb.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(argb.scanLine(y));
            const uchar* alpha = mask_.constScanLine(y);
            for (int x = 0; x < argb.width(); ++x)
                row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha[x]);
        }
    }
    return argb;
}

Picture Picture::LoadBmp(const QString& path, QString* error) {
    auto bytes = WholeBitmapFile(path, error);
    if (!bytes)
        return {};
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);  // a BMP loader, not a general one
    QImage image = reader.read();
    if (image.isNull()) {
        SetError(error, reader.errorString());
        return {};
    }
    return Picture(std::move(image), Kind::Bitmap);
}

Picture Picture::LoadIcon(const QString& path, QString* error) {
    auto bytes = WholeBitmapFile(path, error);
    if (!bytes)
        return {};
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    reader.setAutoDetectImageFormat(false);
    QImage largest;
    // An icon file holds the same picture in several sizes: keep the largest,
    // so it only ever has to be scaled down.
    do {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        if (qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height())
            largest = image;
    } while (reader.jumpToNextImage());
    if (largest.isNull()) {
        SetError(error, reader.errorString());
        return {};
    }
    return Picture(std::move(largest), Kind::Icon);
}

bool Picture::SaveBmp(const QString& path, QString* error) const {
    if (isNull()) {
        SetError(error, QStringLiteral("The picture is empty"));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, file.errorString());
        return false;
    }
    QImageWriter writer(&file, "bmp");
    if (!writer.write(image_)) {
        SetError(error, writer.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        SetError(error, file.errorString());
        return false;
    }
    return true;
}

QString MissingBitmapData(QByteArrayView bytes) {
    if (bytes.startsWith("BM"))
        return MissingBmpData(bytes);
    if (bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 && (bytes[2] == 1 || bytes[2] == 2) &&
        bytes[3] == 0)
        return MissingIconData(bytes);
    return {};
}

bool operator==(const Picture& a, const Picture& b) {
    return a.kind() == b.kind() && a.image_ == b.image_ && a.mask_ == b.mask_;
}

}  // namespace toolkit
