/*
 * Tests a PictureBox drawing surface and the PlacePicture rounding it builds on: outlines,
 * PaintPicture with cropping and scaling, AutoSize with and without a border, the composed Image,
 * icon transparency, growth and drop reporting. The helpers code each source pixel's column and
 * row into its colour, so a drawn pixel tells which source pixel it came from. Colours use the
 * Color layout with red in the low byte, and are compared in Image() and, where the screen
 * matters, in grab().
 */
#include "toolkit/picture_box.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

using toolkit::Color;
using toolkit::Picture;
using toolkit::PictureBox;
using toolkit::PicturePlacement;
using toolkit::PlacePicture;

namespace {

// A QRgb pixel as the product's &H00BBGGRR colour.
Color At(const QImage& image, int x, int y) {
    // Moves blue to the high byte and red to the low one: qRgb(255, 0, 0) gives 0x0000FF, the
    // value setBackColor takes for red in the composed-image test.
    const QRgb p = image.pixel(x, y);
    return qRed(p) | qGreen(p) << 8 | qBlue(p) << 16;
}

// Every column x has red = x mod 256 and green = x / 256, every row y blue = y,
// so the source pixel behind a drawn pixel can be read off it.
Picture Coded(int w, int h) {
    // The format has no alpha, so every pixel is opaque; columns stay distinct up to 65535, rows
    // only up to 255 since blue wraps.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, x / 256, y % 256));
    return Picture(image);
}

int SourceColumn(const QImage& image, int x, int y) {
    // Undoes the column coding: column 439 was stored as red 183 and green 1, and 183 + 256 * 1
    // gives 439 back.
    const QRgb p = image.pixel(x, y);
    return qRed(p) + 256 * qGreen(p);
}

// Both are greys with equal channels, so they read the same in either byte order.
constexpr Color kLight = 0x5E5E5E;
constexpr Color kBorder = 0x444444;

}  // namespace

TEST(PicturePlacement, RoundsEachValueToTheNearestPixelHalvesToEven) {
    // Each value is rounded on its own, halves to even, and the rectangles come out as left, top,
    // right, bottom: in the second call width 10.5 becomes 10, so the right is 0 + 10, and 4.51
    // becomes 5, so the bottom is 4 + 5 = 9.
    EXPECT_EQ(PlacePicture(0, 0, 240, 320, 200.32, 0, 240, 320),
              (PicturePlacement{{0, 0, 240, 320}, {200, 0, 440, 320}}));
    EXPECT_EQ(PlacePicture(0.5, 1.5, 10.5, 11.5, 2.5, 3.5, 4.49, 4.51),
              (PicturePlacement{{0, 2, 10, 14}, {2, 4, 6, 9}}));
    EXPECT_EQ(PlacePicture(-0.6, 0, 1, 1, 0, 0, 1, 1),
              (PicturePlacement{{-1, 0, 0, 1}, {0, 0, 1, 1}}));
}

TEST(PictureBox, OutlineSetsBothCornersOfThePreviewFrame) {
    PictureBox box;
    box.resize(414, 353);
    box.setBackColor(kLight);
    // The last corner is ScaleWidth - 1, ScaleHeight - 1, that is (413, 352), and both end points
    // are drawn.
    box.DrawOutline(0, 0, box.ScaleWidth() - 1, box.ScaleHeight() - 1, kBorder);

    // Both the stored image and what the widget shows on screen are checked.
    for (const QImage& image : {box.Image().image(), box.grab().toImage()}) {
        ASSERT_EQ(image.size(), QSize(414, 353));
        for (const QPoint corner : {QPoint(0, 0), QPoint(413, 0), QPoint(0, 352), QPoint(413, 352)})
            EXPECT_EQ(At(image, corner.x(), corner.y()), kBorder)
                << corner.x() << "," << corner.y();
        EXPECT_EQ(At(image, 200, 0), kBorder);
        EXPECT_EQ(At(image, 413, 200), kBorder);
        EXPECT_EQ(At(image, 1, 1), kLight);
        EXPECT_EQ(At(image, 412, 351), kLight);
    }
}

TEST(PictureBox, PaintPictureCopiesFromTheRoundedFractionalOffset) {
    // The wallpaper crop: the 240 x 320 window of a 640 x 320 picture.
    const Picture scaled = Coded(640, 320);
    struct Case {
        double offset;
        int firstColumn;
    };
    // The offset is rounded before copying, halves to even: 200.5 starts at 200, 201.5 at 202,
    // 200.51 at 201; the copy is one to one, so the last column is the first plus 239.
    for (const Case c : {Case{200.0, 200}, Case{200.32, 200}, Case{200.5, 200}, Case{201.5, 202},
                         Case{200.51, 201}}) {
        PictureBox canvas;
        canvas.resize(240, 320);
        canvas.PaintPicture(scaled, 0, 0, 240, 320, c.offset, 0, 240, 320);
        const QImage image = canvas.Image().image();
        EXPECT_EQ(SourceColumn(image, 0, 0), c.firstColumn) << c.offset;
        EXPECT_EQ(SourceColumn(image, 239, 319), c.firstColumn + 239) << c.offset;
        EXPECT_EQ(qBlue(image.pixel(5, 319)), 319 % 256);
    }
}

TEST(PictureBox, PaintPicturePlacesAndScales) {
    PictureBox box;
    box.resize(20, 20);
    box.setBackColor(0xFFFFFF);
    const Picture two = Coded(2, 2);

    box.PaintPicture(two, 3.4, 4.6);  // own size at (3, 5)
    QImage image = box.Image().image();
    EXPECT_EQ(At(image, 2, 5), 0xFFFFFF);
    EXPECT_EQ(image.pixel(3, 5), two.image().pixel(0, 0));
    EXPECT_EQ(image.pixel(4, 6), two.image().pixel(1, 1));
    EXPECT_EQ(At(image, 5, 5), 0xFFFFFF);

    box.Cls();
    box.PaintPicture(two, 10, 10, 4, 6);  // each source pixel becomes 2 x 3
    image = box.Image().image();
    EXPECT_EQ(image.pixel(11, 12), two.image().pixel(0, 0));
    EXPECT_EQ(image.pixel(12, 12), two.image().pixel(1, 0));
    EXPECT_EQ(image.pixel(13, 15), two.image().pixel(1, 1));
    EXPECT_EQ(image.pixel(10, 13), two.image().pixel(0, 1));
    EXPECT_EQ(At(image, 14, 10), 0xFFFFFF);
    // Width 4 and height 6 from a 2 x 2 source map columns 10-11 to source column 0 and 12-13 to
    // column 1, rows 10-12 to row 0 and 13-15 to row 1; column 14 and row 16 stay white.
    EXPECT_EQ(At(image, 10, 16), 0xFFFFFF);

    // Partly off the surface: the visible part is drawn, nothing else happens.
    box.Cls();
    box.PaintPicture(Coded(10, 10), 15, -5);
    image = box.Image().image();
    // Columns 15 to 19 show source columns 0 to 4, and row 0 shows source row 5, the first below
    // the cut.
    EXPECT_EQ(SourceColumn(image, 19, 0), 4);
    EXPECT_EQ(qBlue(image.pixel(19, 0)), 5);
}

TEST(PictureBox, AutoSizeTakesThePicturesSize) {
    PictureBox box;
    box.setAutoSize(true);
    box.setPicture(Coded(139, 165));
    EXPECT_EQ(box.size(), QSize(139, 165));
    EXPECT_EQ(box.ScaleWidth(), 139);
    EXPECT_EQ(box.ScaleHeight(), 165);
    // Twips are pixels times 15: 139 * 15 = 2085 and 165 * 15 = 2475.
    EXPECT_EQ(box.Width(), 2085);  // twips
    EXPECT_EQ(box.Height(), 2475);

    box.setPicture(Coded(30, 10));  // follows every new picture
    EXPECT_EQ(box.size(), QSize(30, 10));
    box.setPicture(Picture());  // removing the picture keeps the size
    EXPECT_EQ(box.size(), QSize(30, 10));

    // With a border the outer size grows, the inner size is the picture's.
    box.setBorderStyle(PictureBox::kBorderFixedSingle);
    box.setPicture(Coded(8, 6));
    // The border adds 2 pixels on each side, 8 + 4 = 12 and 6 + 4 = 10, and the picture's first
    // pixel appears at (2, 2).
    EXPECT_EQ(box.size(), QSize(12, 10));
    EXPECT_EQ(box.ScaleWidth(), 8);
    EXPECT_EQ(box.ScaleHeight(), 6);
    // The border is drawn outside the inner image.
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2), Coded(8, 6).image().pixel(0, 0));
    EXPECT_NE(shown.pixel(0, 0), Coded(8, 6).image().pixel(0, 0));
}

TEST(PictureBox, WithoutAutoSizeThePictureIsCutToTheBox) {
    PictureBox box;
    box.resize(10, 10);
    box.setPicture(Coded(50, 50));
    EXPECT_EQ(box.size(), QSize(10, 10));
    // The picture is cut from its top-left corner without scaling, so the box's last pixel shows
    // source column 9.
    EXPECT_EQ(SourceColumn(box.Image().image(), 9, 9), 9);
}

TEST(PictureBox, ComposedImageIsThePicturePlusTheDrawings) {
    PictureBox box;
    box.setAutoSize(true);
    box.setBackColor(kLight);
    box.setPicture(Coded(6, 4));
    box.DrawOutline(1, 1, 3, 2, kBorder);
    Picture composed = box.Image();
    // Image() gives a bitmap of the picture with the drawings over it: the outline from (1, 1) to
    // (3, 2) covers its corners and the top edge between, while (4, 3) lies outside and keeps the
    // picture.
    EXPECT_EQ(composed.kind(), Picture::Kind::Bitmap);
    EXPECT_EQ(composed.image().pixel(0, 0), Coded(6, 4).image().pixel(0, 0));
    EXPECT_EQ(At(composed.image(), 1, 1), kBorder);
    EXPECT_EQ(At(composed.image(), 3, 2), kBorder);
    EXPECT_EQ(At(composed.image(), 2, 1), kBorder);
    EXPECT_EQ(composed.image().pixel(4, 3), Coded(6, 4).image().pixel(4, 3));

    // Cls takes the drawings away and keeps the picture.
    box.Cls();
    EXPECT_EQ(box.Image(), Coded(6, 4));
    // A new back colour clears too; without a picture only the colour is left.
    box.DrawOutline(0, 0, 5, 3, kBorder);
    box.setPicture(Picture());
    // Removing the picture also took the outline away, so (0, 0) shows the back colour.
    EXPECT_EQ(At(box.Image().image(), 0, 0), kLight);
    box.setBackColor(0x0000FF);
    // 0x0000FF in Color layout is red, which the image holds as qRgb(255, 0, 0).
    EXPECT_EQ(box.Image().image().pixel(4, 2), qRgb(255, 0, 0));
}

TEST(PictureBox, AnIconIsDrawnThroughItsMask) {
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(0, 0, 255, 255));
    argb.setPixel(1, 0, qRgba(0, 255, 0, 0));
    PictureBox box;
    box.resize(4, 4);
    box.setBackColor(0x000000);
    // The first pixel is opaque blue and the second fully transparent; as an Icon the picture is
    // drawn through its alpha.
    box.PaintPicture(Picture(argb, Picture::Kind::Icon), 1, 1);
    const QImage image = box.Image().image();
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 0));  // transparent: the background stays
}

TEST(PictureBox, GrowingKeepsTheDrawingsAndFillsWithTheBackColour) {
    PictureBox box;
    box.resize(4, 4);
    box.setBackColor(kLight);
    box.DrawOutline(0, 0, 3, 3, kBorder);
    box.resize(8, 6);
    const QImage image = box.Image().image();
    EXPECT_EQ(image.size(), QSize(8, 6));
    // The outline's corner at (3, 3) survives the resize, and the new area at (7, 5) takes the
    // back colour.
    EXPECT_EQ(At(image, 3, 3), kBorder);
    EXPECT_EQ(At(image, 7, 5), kLight);
}

TEST(PictureBox, DropsAreReportedWithTheirData) {
    // QApplication hands drop events only to a drag the window system runs,
    // so the test calls the box's drop handling the way that drag would.
    struct DropTarget : PictureBox {
        using PictureBox::dropEvent;
    } box;
    box.resize(100, 100);
    // The drop mode drives acceptDrops, on here and off again at the end.
    box.setOLEDropMode(true);
    EXPECT_TRUE(box.acceptDrops());
    QList<toolkit::DroppedData> drops;
    QList<QPoint> where;
    QObject::connect(&box, &PictureBox::OLEDragDrop,
                     [&](const toolkit::DroppedData& data, QPoint pos) {
                         drops.append(data);
                         where.append(pos);
                     });

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/sea.jpg"), QUrl::fromLocalFile("/tmp/sky.png")});
    // Local file URLs arrive as a file list with their paths and the drop position; a text-only
    // drop gives no file list, only its text.
    QDropEvent fileDrop(QPointF(12, 34), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    box.dropEvent(&fileDrop);
    QMimeData text;
    text.setText("just words");
    QDropEvent textDrop(QPointF(1, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    box.dropEvent(&textDrop);

    ASSERT_EQ(drops.size(), 2);
    EXPECT_TRUE(drops[0].GetFormat(toolkit::DroppedData::kFileListFormat));
    EXPECT_EQ(drops[0].Files(), (QStringList{"/tmp/sea.jpg", "/tmp/sky.png"}));
    EXPECT_EQ(where[0], QPoint(12, 34));
    EXPECT_FALSE(drops[1].GetFormat(toolkit::DroppedData::kFileListFormat));
    EXPECT_EQ(drops[1].Text(), "just words");

    box.setOLEDropMode(false);
    EXPECT_FALSE(box.acceptDrops());
}
