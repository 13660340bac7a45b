// The libvips side of snipora-cli, loaded only when a picture needs it:
// loading libvips and its hundred libraries costs more than most JPEG
// wallpapers take to make.

#include <QtGlobal>

#include "app/wallpaper_job.h"
#include "imaging/vips_runtime.h"

extern "C" {

Q_DECL_EXPORT void SniporaEngineStart(const QString* vipsHome, int threadsPerPipeline) {
    imaging::UseModulesFrom(*vipsHome);
    imaging::SetVipsThreadsPerPipeline(threadsPerPipeline);
}

Q_DECL_EXPORT void SniporaEngineMake(const WallpaperRequest* request, WallpaperResult* result,
                                     imaging::SaveFeedback* feedback) {
    *result = CreateWallpaperOnLibvips(*request, *feedback);
}
}
