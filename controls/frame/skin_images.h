#pragma once

// Style 1: the frame's images from twenty skin bitmaps in a "Skin" folder,
// looked for beside the program first and then in the installed data folder.

#include <QString>
#include <QStringList>

#include "controls/frame/frame_images.h"

namespace frame {

// The twenty file names, in loading order (close, maximise, minimise, then
// the eight border pieces).
QStringList SkinFileNames();

// The images from the bitmaps in `folder`. The maximise bitmaps fill both
// glyph groups, so the maximise button looks the same maximised or not. A
// bitmap that is missing or cannot be read whole leaves its slots with the
// image `fallback` holds there (the built-in look), so the frame never shows
// a hole; `failed` lists the files that did.
FrameImages LoadSkinImages(const QString& folder, const FrameImages& fallback,
                           QStringList* failed = nullptr);

// Where the Skin folder is looked for, in order: beside the program, then
// the installed data folders ("<prefix>/share/snipora/Skin" relative to the
// program, the data folders of the desktop, the folder fixed at build time).
QStringList SkinFolderCandidates(const QString& programDir);

// The first candidate that exists; empty when none does.
QString FindSkinFolder(const QStringList& candidates);

}  // namespace frame
