// The libvips side of snipora-cli, loaded only when a picture needs it:
// loading libvips and its hundred libraries costs more than most JPEG
// wallpapers take to make. Built twice: with Qt's BMP and ICO support
// (engine_formats_qt.cpp) and without it, so that everything else never
// loads Qt Gui either (engine_formats_none.cpp).

#include <QtGlobal>

#include "imaging/vips/vips_runtime.h"
#include "job/wallpaper_job.h"

// The BMP and ICO support this build of the engine has.
const imaging::QtImageFormats* EngineQtFormats();

extern "C" {

Q_DECL_EXPORT void SniporaEngineStart(const QString* vipsHome, int threadsPerPipeline) {
    imaging::UseModulesFrom(*vipsHome);
    imaging::SetVipsThreadsPerPipeline(threadsPerPipeline);
}

// The general path for a request the tool has checked (`job`): the check is
// not repeated here. No exception leaves the module.
Q_DECL_EXPORT void SniporaEngineMake(const WallpaperRequest* request, const CheckedJob* job,
                                     WallpaperResult* result, imaging::SaveFeedback* feedback) {
    try {
        *result = LibvipsGeneralPath(EngineQtFormats()).Make(*request, *job, *feedback);
    } catch (...) {
        result->written = false;
        result->outputPath = job->outputPath;
        result->error = QStringLiteral("the picture engine failed");
    }
}
}
