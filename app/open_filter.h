#pragma once

#include <QString>

// The open-file dialog's one filter: the formats the job really reads
// (the direct JPEG decoder, libvips' loaders and Qt's BMP and ICO), in the
// "description|patterns" form the common dialog takes. JPEG 2000 is left
// out: the job refuses it.
inline const QString kOpenPictureFilter = QStringLiteral(
    "图像文件|*.jpg;*.jpeg;*.jpe;*.jfif;*.png;*.gif;*.bmp;*.dib;*.tif;*.tiff;*.webp;"
    "*.heic;*.heif;*.avif;*.jxl;*.ico;*.svg;*.svgz;*.ppm;*.pgm;*.pbm;*.pnm");
