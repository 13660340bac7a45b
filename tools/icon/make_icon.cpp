// Draws the window icon (16 to 256 pixels) and the preview's placeholder
// picture into a folder: `snipora-make-icon ASSETS_DIR` writes
// icons/snipora-N.png and preview_placeholder.png. The artwork is the frame's
// dark theme grey with its lighter shades, so it sits well beside the
// self-drawn title bar. Run it again after changing the drawing and commit
// the pictures.

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The default theme: &H2B2B2B and its +0.2, +0.6 and -0.1 shades.
const QColor kTheme(0x2B, 0x2B, 0x2B);
const QColor kLight(0x5E, 0x5E, 0x5E);
const QColor kFore(0xC4, 0xC4, 0xC4);
const QColor kBorder(0x44, 0x44, 0x44);
const QColor kAccent(0x4F, 0xA3, 0xE0);

// A phone in portrait with a picture on its screen: a landscape behind, cut
// to the screen, the way a wallpaper is cut from a photo.
void DrawPhone(QPainter& p, QRectF body, bool small) {
    const qreal r = body.width() * 0.16;
    p.setPen(Qt::NoPen);
    p.setBrush(kFore);
    p.drawRoundedRect(body, r, r);
    const qreal m = body.width() * (small ? 0.12 : 0.09);
    QRectF screen = body.adjusted(m, m * 1.6, -m, -m * 1.6);
    QPainterPath clip;
    clip.addRoundedRect(screen, r * 0.35, r * 0.35);
    p.save();
    p.setClipPath(clip);
    p.fillRect(screen, kAccent);
    // Sun and two hills.
    p.setBrush(QColor(0xF4, 0xD0, 0x3F));
    const qreal sun = screen.width() * 0.22;
    p.drawEllipse(QPointF(screen.right() - sun * 1.2, screen.top() + sun * 1.4), sun, sun);
    QPainterPath hills;
    hills.moveTo(screen.left(), screen.bottom());
    hills.lineTo(screen.left(), screen.top() + screen.height() * 0.62);
    hills.quadTo(screen.left() + screen.width() * 0.35, screen.top() + screen.height() * 0.40,
                 screen.left() + screen.width() * 0.62, screen.top() + screen.height() * 0.66);
    hills.quadTo(screen.left() + screen.width() * 0.85, screen.top() + screen.height() * 0.55,
                 screen.right(), screen.top() + screen.height() * 0.60);
    hills.lineTo(screen.right(), screen.bottom());
    hills.closeSubpath();
    p.setBrush(QColor(0x3C, 0x8D, 0x4E));
    p.drawPath(hills);
    p.restore();
}

QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The tile: the theme colour with a 1-pixel border of its frame shade.
    p.setPen(QPen(kBorder, std::max(1.0, s / 64)));
    p.setBrush(kTheme);
    const qreal inset = std::max(0.5, s / 128);
    p.drawRoundedRect(QRectF(inset, inset, s - 2 * inset, s - 2 * inset), s * 0.18, s * 0.18);
    DrawPhone(p, QRectF(s * 0.30, s * 0.12, s * 0.40, s * 0.76), size <= 32);
    return image;
}

// The preview area before the first wallpaper: transparent, so the window
// lays it over its own light theme colour; a faint phone and a drop arrow in
// the middle of the visible 414 x 353 part.
QImage Placeholder() {
    QImage image(418, 355, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(207, 170);
    QColor outline(255, 255, 255, 70);
    p.setPen(QPen(outline, 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(centre.x() - 60, centre.y() - 105, 120, 210), 16, 16);
    // A downward arrow: drop a picture here.
    p.setPen(QPen(QColor(255, 255, 255, 110), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(centre + QPointF(0, -45), centre + QPointF(0, 25));
    p.drawLine(centre + QPointF(-22, 3), centre + QPointF(0, 25));
    p.drawLine(centre + QPointF(22, 3), centre + QPointF(0, 25));
    p.drawLine(centre + QPointF(-30, 50), centre + QPointF(30, 50));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Draws into images only: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: snipora-make-icon ASSETS_DIR\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    if (!assets.mkpath(QStringLiteral("icons")))
        return 1;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = assets.filePath(QStringLiteral("icons/snipora-%1.png").arg(size));
        if (!Icon(size).save(path))
            return 1;
    }
    return Placeholder().save(assets.filePath(QStringLiteral("preview_placeholder.png"))) ? 0 : 1;
}
