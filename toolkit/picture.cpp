#include "toolkit/picture.h"

#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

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
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);  // a BMP loader, not a general one
    QImage image = reader.read();
    if (image.isNull()) {
        SetError(error, reader.errorString());
        return {};
    }
    return Picture(std::move(image), Kind::Bitmap);
}

Picture Picture::LoadIcon(const QString& path, QString* error) {
    QImageReader reader(path, "ico");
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

bool operator==(const Picture& a, const Picture& b) {
    return a.kind() == b.kind() && a.image_ == b.image_ && a.mask_ == b.mask_;
}

}  // namespace toolkit
