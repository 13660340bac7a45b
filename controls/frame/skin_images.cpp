/*
 * Finds and loads the skin bitmaps. SkinFolderCandidates lists the possible folders and
 * FindSkinFolder picks the first one that exists. LoadSkinImages then fills a FrameImages from
 * that folder, starting from a fallback set, so any file that fails keeps the fallback image.
 * SkinFileNames lists the same file names.
 */
#include "controls/frame/skin_images.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "toolkit/picture.h"

#ifndef SNIPORA_SKIN_INSTALL_DIR
// When the build defines no install folder, the macro is empty and the add lambda skips it.
#define SNIPORA_SKIN_INSTALL_DIR ""
#endif

namespace frame {

namespace {

// These names are indexed by Look; the disabled look's files are spelled "Disable".
const char* const kLookNames[4] = {"Normal", "Hover", "Down", "Disable"};

// Loads one bitmap into `slot`, keeping the slot's image when it fails.
void LoadInto(const QString& folder, const QString& name, QImage& slot, QStringList* failed) {
    const toolkit::Picture picture = toolkit::Picture::LoadBmp(QDir(folder).filePath(name));
    if (picture.isNull()) {
        // failed may be null, and a name is recorded only once even when it is loaded into two
        // slots, as the Max files are.
        if (failed && !failed->contains(name))
            failed->append(name);
        return;
    }
    slot = picture.image();
}

QString ButtonFile(const char* button, int look) {
    // For example, "Cls" with look 1 gives Button_Cls_Hover.bmp.
    return QStringLiteral("Button_%1_%2.bmp")
        .arg(QLatin1String(button), QLatin1String(kLookNames[look]));
}

// The order follows Piece, so index p loads into pieces[p].
const char* const kPieceFiles[kPieceCount] = {
    "Windows_Active_Top.bmp",         "Windows_Active_TopLeft.bmp", "Windows_Active_TopRight.bmp",
    "Windows_Active_Left.bmp",        "Windows_Active_Right.bmp",   "Windows_Active_BottomLeft.bmp",
    "Windows_Active_BottomRight.bmp", "Windows_Active_Bottom.bmp",
};

}  // namespace

QStringList SkinFileNames() {
    QStringList names;
    for (const char* button : {"Cls", "Max", "Min"}) {
        for (const int look : {0, 3, 1, 2})  // Normal, Disable, Hover, Down
            names << ButtonFile(button, look);
    }
    for (const char* piece : kPieceFiles)
        names << QLatin1String(piece);
    return names;
}

FrameImages LoadSkinImages(const QString& folder, const FrameImages& fallback,
                           QStringList* failed) {
    FrameImages images = fallback;
    for (int look = 0; look < 4; ++look) {
        LoadInto(folder, ButtonFile("Cls", look), images.close[look], failed);
        LoadInto(folder, ButtonFile("Max", look), images.restoreGlyph[look], failed);
        LoadInto(folder, ButtonFile("Max", look), images.maxGlyph[look], failed);
        LoadInto(folder, ButtonFile("Min", look), images.min[look], failed);
    }
    for (int p = 0; p < kPieceCount; ++p)
        LoadInto(folder, QLatin1String(kPieceFiles[p]), images.pieces[p], failed);
    return images;
}

QStringList SkinFolderCandidates(const QString& programDir) {
    QStringList candidates;
    const auto add = [&candidates](const QString& path) {
        if (path.isEmpty())
            return;
        // cleanPath folds the "/.." step, so two paths that reach the same folder are listed once,
        // in the order they were first added.
        const QString clean = QDir::cleanPath(path);
        if (!candidates.contains(clean))
            candidates << clean;
    };
    if (!programDir.isEmpty()) {
        add(programDir + QStringLiteral("/Skin"));
        add(programDir + QStringLiteral("/../share/snipora/Skin"));
    }
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        add(data + QStringLiteral("/snipora/Skin"));
    add(QString::fromUtf8(SNIPORA_SKIN_INSTALL_DIR));
    return candidates;
}

QString FindSkinFolder(const QStringList& candidates) {
    for (const QString& folder : candidates) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    // The result is an empty string when no candidate is an existing directory.
    return {};
}

}  // namespace frame
