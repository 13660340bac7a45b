// snipora-skin: draws the twenty bitmaps of the frame's skin look (style 1),
// a graphite frame with a teal rim, with the frame's own image renderer. The
// bitmaps in assets/Skin are made with it (not installed):
//     build/controls/frame/snipora-skin assets/Skin

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "controls/frame/frame_images.h"
#include "controls/frame/skin_images.h"
#include "toolkit/picture.h"

namespace {

using frame::Glyph;
using frame::ImageSpec;
using toolkit::ComposeColor;

const toolkit::Color kGraphite = ComposeColor(60, 64, 70);
const toolkit::Color kTeal = ComposeColor(40, 170, 190);

// Builds the 28 by 16 button spec with corner radius 5 from the given fill and glyph; every other
// ImageSpec field keeps its default.
ImageSpec Button(toolkit::Color base, Glyph glyph) {
    ImageSpec spec;
    spec.base = base;
    spec.width = 28;
    spec.height = 16;
    spec.radius = 5;
    spec.glyph = glyph;
    return spec;
}

// Saves the image as a BMP inside folder; on failure it prints the file name and the saver's error
// text to stderr and returns false rather than stopping.
bool Write(const QString& folder, const QString& name, const QImage& image) {
    QString error;
    if (toolkit::Picture(image).SaveBmp(QDir(folder).filePath(name), &error))
        return true;
    std::fprintf(stderr, "snipora-skin: %s: %s\n", qPrintable(name), qPrintable(error));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Falls back to the offscreen platform when QT_QPA_PLATFORM is unset or empty, so the tool can
    // run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Skin");
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "snipora-skin: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    // One canvas is reused for every render.
    toolkit::Canvas canvas;
    // Looks in file order: Normal, Disable, Hover, Down.
    const toolkit::Color close[4] = {ComposeColor(196, 60, 52), ComposeColor(110, 112, 118),
                                     ComposeColor(232, 72, 60), ComposeColor(140, 36, 30)};
    const toolkit::Color others[4] = {ComposeColor(84, 90, 98), ComposeColor(110, 112, 118), kTeal,
                                      ComposeColor(30, 110, 126)};
    bool ok = true;
    // n walks this list in write order: the three glyphs with four looks each, then the pieces in
    // Piece order.
    const QStringList names = frame::SkinFileNames();
    int n = 0;
    for (const Glyph glyph : {Glyph::Close, Glyph::Maximize, Glyph::Minimize}) {
        for (int look = 0; look < 4; ++look) {
            // The Disable look uses the same grey for all three glyphs.
            const toolkit::Color base = glyph == Glyph::Close ? close[look] : others[look];
            // The &= keeps going after a failed write, so every file is still attempted.
            ok &= Write(folder, names[n++],
                        frame::RenderFrameImage(canvas, kGraphite, Button(base, glyph)));
        }
    }
    for (int p = 0; p < frame::kPieceCount; ++p) {
        const ImageSpec spec = frame::PieceSpec(frame::Piece(p), kGraphite, kTeal);
        ok &= Write(folder, names[n++], frame::RenderFrameImage(canvas, kGraphite, spec));
    }
    // Exits with 1 if any write failed.
    return ok ? 0 : 1;
}
