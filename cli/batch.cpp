#include "cli/batch.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

int BatchWorkers(int jobs, int files) {
    return std::max(1, std::min(jobs, files));
}

int RunBatch(const QStringList& files, const WallpaperRequest& request, int jobs,
             const WallpaperMaker& make, const BatchReport& report) {
    std::atomic<int> next{0};
    std::atomic<int> failed{0};
    std::mutex reportLock;
    auto work = [&] {
        for (int i = next++; i < files.size(); i = next++) {
            WallpaperRequest one = request;
            one.sourcePath = files[i];
            imaging::CollectingFeedback feedback;
            WallpaperResult result = make(one, feedback);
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
    for (int i = 1; i < BatchWorkers(jobs, int(files.size())); ++i)
        threads.emplace_back(work);
    work();
    for (auto& thread : threads)
        thread.join();
    return failed;
}
