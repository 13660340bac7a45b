#include "cli/batch.h"

#include <QThread>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "imaging/vips_runtime.h"

int RunBatch(const QStringList& files, const WallpaperRequest& request, int jobs,
             const BatchReport& report) {
    const int workers = std::max(1, std::min<int>(jobs, int(files.size())));
    // Share the cores: one file at a time gets them all; a full batch gives
    // each picture one thread, which wastes no time on synchronisation.
    imaging::SetVipsThreadsPerPipeline(std::max(1, QThread::idealThreadCount() / workers));

    std::atomic<int> next{0};
    std::atomic<int> failed{0};
    std::mutex reportLock;
    auto work = [&] {
        for (int i = next++; i < files.size(); i = next++) {
            WallpaperRequest one = request;
            one.sourcePath = files[i];
            imaging::CollectingFeedback feedback;
            WallpaperResult result = CreateWallpaper(one, feedback);
            if (!result.written) {
                ++failed;
                if (!feedback.text().isEmpty())
                    result.error = feedback.text().simplified();  // the save report, on one line
            }
            const std::lock_guard lock(reportLock);
            report.finished(files[i], result);
        }
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (auto& thread : threads)
        thread.join();
    return failed;
}
