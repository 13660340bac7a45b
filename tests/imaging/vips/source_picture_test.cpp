#include "imaging/vips/source_picture.h"
#include "imaging/qt/qt_image_io.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "imaging/imaging_error.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using imaging::ImagingError;
using imaging::SourcePicture;
using namespace testing_support;

namespace {

QByteArray PngChunk(const QByteArray& type, const QByteArray& data) {
    // CRC-32 of the chunk type and data, as PNG requires.
    quint32 c = 0xFFFFFFFFu;
    for (unsigned char byte : type + data) {
        c ^= byte;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    char length[4], sum[4];
    qToBigEndian(quint32(data.size()), length);
    qToBigEndian(c ^ 0xFFFFFFFFu, sum);
    return QByteArray(length, 4) + type + data + QByteArray(sum, 4);
}

// A PNG file that claims w x h pixels and holds none.
QByteArray PngHeaderOnly(quint32 w, quint32 h) {
    char size[8];
    qToBigEndian(w, size);
    qToBigEndian(h, size + 4);
    const QByteArray ihdr = QByteArray(size, 8) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", {}) +
           PngChunk("IEND", {});
}

QString OpenError(const QString& path) {
    try {
        SourcePicture::Open(path, &imaging::QtImageIo());
    } catch (const ImagingError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

TEST(SourcePicture, SizeComesFromTheHeaderUpright) {
    auto stored = ColumnCoded(40, 20).copy();
    stored.set("orientation", 6);  // "rotate 90 degrees clockwise to view"
    const auto picture =
        SourcePicture::Open(WritePicture(stored, "turned.jpg"), &imaging::QtImageIo());
    EXPECT_EQ(picture.width(), 20);
    EXPECT_EQ(picture.height(), 40);
}

TEST(SourcePicture, HugePicturesAreRefusedBeforeDecoding) {
    // 20000 x 20000 is 400 megapixels; the file has no pixels at all, so only
    // the header can have been read.
    const QString path = WriteBytes(PngHeaderOnly(20000, 20000), "huge.png");
    EXPECT_TRUE(OpenError(path).contains("too large")) << qPrintable(OpenError(path));
    // Just under the limit the header is accepted; decoding would fail later.
    EXPECT_EQ(OpenError(WriteBytes(PngHeaderOnly(15000, 20000), "big.png")), QString());
}

TEST(SourcePicture, BrokenAndForeignFilesGiveAClearError) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"notes.txt", "just some words\n"},
        {"empty.jpg", ""},
        {"garbage.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, '\x13')},
        {"zero-size.png", PngHeaderOnly(0, 10)},
        {"document.pdf", "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n"},
        {"broken.bmp", "BM\x10\x00\x00\x00garbage"},
    };
    for (const Case& c : cases) {
        const QString message = OpenError(WriteBytes(c.bytes, c.name));
        EXPECT_FALSE(message.isEmpty()) << c.name << " was accepted";
    }
    EXPECT_EQ(OpenError(InHome("missing.png")), QString("the file does not exist"));
    EXPECT_EQ(OpenError(InHome("")), QString("not a file"));
}

TEST(SourcePicture, TruncatedFilesNeverGiveAPicture) {
    // libvips' JPEG loader does not always notice a file cut inside its data
    // (it depends on thread timing), so such a file is refused up front; for
    // other formats the loader's own check must hold.
    for (const char* name : {"whole.jpg", "whole.png", "whole.webp"}) {
        const QString whole = WritePicture(ColumnCoded(300, 200), name);
        QFile file(whole);
        file.open(QIODevice::ReadOnly);
        const QString cut = WriteBytes(file.read(file.size() / 2), QString("cut-") + name);
        for (int attempt = 0; attempt < 5; ++attempt)
            EXPECT_THROW(imaging::ToPicture(imaging::SourcePicture::Open(cut, &imaging::QtImageIo())
                                                .Window(30, 20, 0, 0, 30, 20, {255, 255, 255})),
                         ImagingError)
                << name;
    }
}

TEST(SourcePicture, FileNamesWithBracketsAreNotReadAsOptions) {
    const QString path = WritePicture(ColumnCoded(30, 20), "photo[1].png");
    EXPECT_EQ(SourcePicture::Open(path, &imaging::QtImageIo()).width(), 30);
}
