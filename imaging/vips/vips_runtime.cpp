#include "imaging/vips/vips_runtime.h"

#include <vips/vips8>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <mutex>

namespace imaging {

namespace {

// Loaders for the formats a user may reasonably drop on us. Everything else
// libvips might pick by sniffing (ImageMagick, PDF, OpenSlide, FITS, raw
// matrices, ...) stays blocked: big attack surface, no use for wallpapers.
// BMP and ICO are read with Qt's readers instead (see qt_image_formats.h).
// JPEG 2000 stays blocked too: libvips 8.14's loader corrupts its heap on
// some small, valid files (free(): invalid next size), so a user's file must
// never reach it; SourcePicture::Open tells the user it is not supported.
constexpr const char* kTrustedLoaders[] = {
    "VipsForeignLoadJpeg", "VipsForeignLoadPng",  "VipsForeignLoadNsgif",
    "VipsForeignLoadWebp", "VipsForeignLoadTiff", "VipsForeignLoadHeif",
    "VipsForeignLoadJxl",  "VipsForeignLoadSvg",  "VipsForeignLoadPpm",
};

void DropWarning(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void StartVips() {
    if (VIPS_INIT("snipora") != 0)
        vips_error_exit("cannot start libvips");
    // Loader warnings ("unknown EXIF resolution unit") tell a user nothing
    // they can act on. Nothing that matters hides among them: every load
    // runs with fail_on=truncated, at which each trusted loader reports a
    // file cut short as an error (tests/imaging/vips/truncated_files_test.cpp).
    g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, DropWarning, nullptr);
    vips_operation_block_set("VipsForeignLoad", TRUE);
    for (const char* loader : kTrustedLoaders)
        vips_operation_block_set(loader, FALSE);
    // Each job reads a file once; caching operations only costs memory.
    vips_cache_set_max(0);
}

}  // namespace

void UseModulesFrom(const QString& vipsHome) {
    if (qEnvironmentVariableIsSet("VIPSHOME") || !QFileInfo(vipsHome).isDir())
        return;
    qputenv("VIPSHOME", QFile::encodeName(vipsHome));
}

bool IsTrustedLoader(const char* loader) {
    if (loader == nullptr)
        return false;
    const std::string_view name(loader);
    for (const char* trusted : kTrustedLoaders)
        if (name.starts_with(trusted))
            return true;
    return false;
}

void EnsureVips() {
    static std::once_flag once;
    std::call_once(once, StartVips);
}

void SetVipsThreadsPerPipeline(int threads) {
    EnsureVips();
    vips_concurrency_set(threads);
}

QString VipsErrorText(const char* what) {
    // libvips appends every error to one buffer; the last line is ours.
    const QStringList lines = QString::fromUtf8(what).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    vips_error_clear();
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

}  // namespace imaging
