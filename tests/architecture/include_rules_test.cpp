// The promises of the layout, checked on the sources: what a folder may not
// include is what its library may not link (README, "What may link what").

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Rule {
    const char* folder;     // relative to the source tree
    bool flat;              // only the folder itself, not the folders under it
    const char* forbidden;  // a regular expression over the included name
    const char* why;
    const char* exempt = nullptr;  // files (path in the folder) the rule does not cover
};

// The rounding rule is one header-only helper shared by every layer: it
// links nothing, so including it crosses no library boundary.
#define NOT_ROUNDING "(?!round_half_even\\.h)"

// Every #include "..." or <...> of the C++ files in a folder.
QStringList IncludesIn(const QString& folder, bool flat, QStringList* files) {
    QStringList includes;
    static const QRegularExpression line(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])",
                                         QRegularExpression::MultilineOption);
    QDirIterator it(folder, {"*.h", "*.cpp"}, QDir::Files,
                    flat ? QDirIterator::NoIteratorFlags : QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        files->append(path);
        auto matches = line.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
            includes << path.mid(folder.size() + 1) + ": " + matches.next().captured(1);
    }
    return includes;
}

}  // namespace

TEST(Layout, EachFolderIncludesOnlyWhatItsLibraryMayLink) {
    const Rule rules[] = {
        {"imaging", true,
         "^(vips/|QtGui|QImage|QPainter|imaging/(vips|qt)/|toolkit/" NOT_ROUNDING "|jpeglib)",
         "imaging_core: geometry and the save report need neither libvips, Qt Gui nor libjpeg"},
        {"imaging/colour", false, R"(^(vips/|Q|imaging/(?!colour/)|toolkit/|jpeglib))",
         "imaging_colour: lcms alone, for both paths and any format (no libvips, no Qt)",
         "^embed_vips_profiles\\.cpp: "},
        {"imaging/jpeg", false, R"(^(vips/|QtGui|QImage|QPainter|imaging/(vips|qt)/|toolkit/))",
         "the direct JPEG path never loads libvips or Qt Gui"},
        {"imaging/direct", false, R"(^(vips/|QtGui|QImage|QPainter|imaging/(vips|qt)/|toolkit/))",
         "the direct path of every format never loads libvips or Qt Gui"},
        {"imaging/vips", false, R"(^(QtGui|QImage|QPainter|imaging/qt/|toolkit/))",
         "snipora-cli's engine without Qt Gui is built from imaging_vips"},
        {"job", false,
         "^(QtGui|QImage|QPainter|QWidget|QtWidgets|imaging/qt/|toolkit/" NOT_ROUNDING
         "|controls/)",
         "the job knows nothing of widgets"},
        {"job", false, R"(^vips/)", "job_core has no libvips; job_vips reaches it through imaging"},
        {"cli", false, R"(^(QtGui|QImage|QWidget|QtWidgets|imaging/(vips|qt)/|toolkit/|controls/))",
         "snipora-cli links neither Qt Gui nor libvips (its engines are modules)", "^engine_"},
        {"toolkit", false, R"(^(vips/|imaging/|job/|controls/|app/|services/))",
         "the toolkit knows nothing of imaging, the job, the controls or the window"},
        {"controls", false, R"(^(vips/|imaging/|job/|app/|cli/))",
         "a control never links libvips, the job or the main window"},
    };
    const QString root = QStringLiteral(SNIPORA_SOURCE_DIR);
    for (const Rule& rule : rules) {
        QStringList files;
        const QStringList includes = IncludesIn(root + "/" + rule.folder, rule.flat, &files);
        EXPECT_FALSE(files.isEmpty()) << rule.folder << ": no sources found";
        const QRegularExpression forbidden(rule.forbidden);
        const QRegularExpression exempt(rule.exempt ? rule.exempt : "(?!)");
        for (const QString& include : includes) {
            if (exempt.match(include).hasMatch())
                continue;
            const QString name = include.section(": ", 1);
            EXPECT_FALSE(forbidden.match(name).hasMatch())
                << rule.folder << "/" << include.toStdString() << " — " << rule.why;
        }
    }
}

TEST(Layout, TheJobCoreExceptItsLibvipsPartNeverIncludesLibvips) {
    // job_vips is one file: the in-process general path.
    QStringList files;
    const QStringList includes =
        IncludesIn(QStringLiteral(SNIPORA_SOURCE_DIR) + "/job", false, &files);
    for (const QString& include : includes) {
        if (include.startsWith("wallpaper_job."))
            continue;
        EXPECT_FALSE(include.contains("imaging/vips/")) << include.toStdString();
    }
}
