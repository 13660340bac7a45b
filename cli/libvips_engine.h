#pragma once

#include <QString>
#include <mutex>

#include "imaging/save_feedback.h"
#include "job/general_path.h"

// The general wallpaper path (libvips), in a module loaded on first use.
class LibvipsEngine : public GeneralPath {
  public:
    // `module`: the engine module's path; `vipsHome`: where libvips finds the
    // format modules it may load; `threadsPerPipeline`: libvips' threads.
    LibvipsEngine(QString module, QString vipsHome, int threadsPerPipeline);

    // Safe from several threads; loads the module the first time.
    [[nodiscard]] WallpaperResult Make(const WallpaperRequest& request, const CheckedJob& job,
                                       imaging::SaveFeedback& feedback) override;

  private:
    using StartFunction = void (*)(const QString*, int);
    using MakeFunction = void (*)(const WallpaperRequest*, const CheckedJob*, WallpaperResult*,
                                  imaging::SaveFeedback*);

    QString module_;
    QString vipsHome_;
    int threads_;
    std::once_flag loaded_;
    MakeFunction make_ = nullptr;
    QString loadError_;
};
