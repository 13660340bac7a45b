/*
 * Loads the engine module lazily and forwards each general-path request to its SniporaEngineMake.
 * The first Make resolves both entry points and starts the engine with the libvips home and thread
 * count given at construction. Every later call reuses the resolved function or repeats the stored
 * load error.
 */
#include "cli/libvips_engine.h"

#include <QLibrary>

LibvipsEngine::LibvipsEngine(QString module, QString vipsHome, int threadsPerPipeline)
    : module_(std::move(module)), vipsHome_(std::move(vipsHome)), threads_(threadsPerPipeline) {}

WallpaperResult LibvipsEngine::Make(const WallpaperRequest& request, const CheckedJob& job,
                                    imaging::SaveFeedback& feedback) {
    std::call_once(loaded_, [this] {
        QLibrary library(module_);
        const auto start = reinterpret_cast<StartFunction>(library.resolve("SniporaEngineStart"));
        make_ = reinterpret_cast<MakeFunction>(library.resolve("SniporaEngineMake"));
        // Both symbols or neither: a missing one leaves make_ null, so each call reports
        // loadError_ alongside the output path.
        if (start == nullptr || make_ == nullptr) {
            make_ = nullptr;
            loadError_ = "cannot load the picture engine: " + library.errorString();
            return;
        }
        start(&vipsHome_, threads_);  // the library stays loaded until the process ends
    });
    WallpaperResult result;
    result.outputPath = job.outputPath;
    if (make_ == nullptr) {
        result.error = loadError_;
        return result;
    }
    make_(&request, &job, &result, &feedback);
    return result;
}
