#pragma once

#include <QString>
#include <QStringList>

#include "toolkit/dialogs.h"

// What the window asks after a create or a drop: how it went, and whether to
// open the output folder.
struct RunOutcome {
    int made = 0;                 // wallpapers written
    QStringList failed;           // the sources that made none, in order
    bool folderHasFiles = false;  // the output folder holds something to show
};

struct WallpaperQuestion {
    QString text;
    toolkit::MessageBoxButtons buttons = toolkit::MessageBoxButtons::OkCancel;
    toolkit::MessageBoxIcon icon = toolkit::MessageBoxIcon::Question;
    int defaultButton = 1;     // Cancel
    bool offersFolder = true;  // OK opens the folder
};

// How many failed sources are named before the rest are only counted.
inline constexpr int kNamedFailures = 5;

// The question for `outcome` with the output folder `saveFolder`:
// - everything made: the product's own words, "文件已经被保存到: " … "是否打开文件保存目录？";
// - some made, some failed: how many were saved there, the failed files
//   named (the first few), then the same question;
// - nothing made: never claims a file was saved; names what failed; asks to
//   open the folder only when something is in it, otherwise only tells.
[[nodiscard]] WallpaperQuestion QuestionFor(const RunOutcome& outcome, const QString& saveFolder);
