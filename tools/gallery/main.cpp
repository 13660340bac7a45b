// snipora-gallery: contact sheets of every look of the self-drawn controls,
// drawn by the same functions the controls paint with. Not installed; the
// sheets in docs/ are made with it:
//     build/tools/gallery/snipora-gallery --out docs

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/gallery/sheets.h"

namespace gallery {

namespace {
std::map<QString, SheetPainter>& Registry() {
    static std::map<QString, SheetPainter> sheets;
    return sheets;
}
}  // namespace

SheetRegistration::SheetRegistration(const char* fileName, SheetPainter paint) {
    Registry()[QString::fromUtf8(fileName)] = paint;
}

std::vector<Sheet> Sheets() {
    std::vector<Sheet> sheets;
    for (const auto& [name, paint] : Registry())
        sheets.push_back({name, paint});
    return sheets;
}

}  // namespace gallery

int main(int argc, char* argv[]) {
    // Drawing needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a contact sheet of every look of each self-drawn control."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the sheets."),
                                 QStringLiteral("DIR"), QStringLiteral("."));
    parser.addOption(out);
    parser.process(app);

    const QString folder = parser.value(out);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "snipora-gallery: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    int failed = 0;
    for (const gallery::Sheet& sheet : gallery::Sheets()) {
        const QString path = QDir(folder).filePath(sheet.fileName);
        if (sheet.paint().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "snipora-gallery: cannot write %s\n", qPrintable(path));
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
