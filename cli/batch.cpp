/*
 * Runs a batch of wallpaper jobs on several threads while reporting results in file order.
 * RunBatch hands out positions in LargestFirst order from an atomic counter. Each worker passes
 * its result to deliver, which stores it under one mutex and reports the unbroken run of finished
 * files starting at the next one due. The calling thread works too.
 */
#include "cli/batch.h"

#include <QFileInfo>
#include <QHash>
#include <atomic>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

#include "imaging/save_report.h"
#include "job/job_texts.h"

int BatchWorkers(int jobs, int files) {
    // Example: 8 jobs for 3 files give 3; 0 jobs or no files still give 1, the calling thread.
    return std::max(1, std::min(jobs, files));
}

std::vector<int> LargestFirst(const std::vector<qint64>& sizes) {
    std::vector<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sizes[std::size_t(a)] > sizes[std::size_t(b)]; });
    return order;
}

QStringList RefuseRepeatedOutputs(const QStringList& files, const WallpaperRequest& request,
                                  QStringList refusals) {
    QHash<QString, qsizetype> claimedBy;  // comparable output path -> first file making it
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!refusals[i].isEmpty())
            continue;
        const QString output =
            OutputPathFor(files[i], request.outputFolder, request.sizeText, request.formatText);
        const QString key = ComparablePath(output);
        if (const auto earlier = claimedBy.constFind(key); earlier != claimedBy.constEnd())
            refusals[i] = QStringLiteral("would replace %1, made from %2 earlier in this batch")
                              .arg(output, files[*earlier]);
        else
            claimedBy.insert(key, i);
    }
    return refusals;
}

int RunBatch(const QStringList& files, const QStringList& refusals, const WallpaperRequest& request,
             int jobs, const WallpaperMaker& make, const BatchReport& report) {
    const int total = int(files.size());
    Q_ASSERT(refusals.size() == files.size());
    std::vector<std::optional<WallpaperResult>> results(total);
    int nextToReport = 0;
    int failed = 0;
    std::mutex lock;
    // Stores a result and reports every one now due, in the order of the files.
    auto deliver = [&](int i, WallpaperResult result) {
        const std::lock_guard guard(lock);
        results[i] = std::move(result);
        // Example: if file 2 finishes first, it waits in results; when files 0 and 1 arrive, this
        // loop reports 0, 1 and 2 in one pass, and reset frees each result after it is reported.
        for (; nextToReport < total && results[nextToReport]; ++nextToReport) {
            const WallpaperResult& due = *results[nextToReport];
            failed += due.written ? 0 : 1;
            report.finished(files[nextToReport], due);
            results[nextToReport].reset();
        }
    };

    std::vector<qint64> sizes(std::size_t(total), 0);  // refused files take no time
    for (int i = 0; i < total; ++i)
        if (refusals[i].isEmpty())
            sizes[std::size_t(i)] = QFileInfo(files[i]).size();
    const std::vector<int> order = LargestFirst(sizes);
    std::atomic<int> next{0};
    auto work = [&] {
        // Because next++ is atomic, each position is taken by exactly one thread, and a thread
        // stops once the counter passes total.
        for (int n = next++; n < total; n = next++) {
            const int i = order[std::size_t(n)];
            WallpaperRequest one = request;
            one.sourcePath = files[i];
            WallpaperResult result;
            if (!refusals[i].isEmpty()) {
                result.error = refusals[i];
            } else {
                imaging::CollectingFeedback feedback;
                result = make(one, feedback);
                // Only an unwritten result takes the feedback's error: with a non-zero number it
                // becomes SaveFailureReason's text, otherwise the bare description.
                if (!result.written && feedback.failed())
                    result.error = feedback.number() != 0
                                       ? modSavePic::SaveFailureReason(feedback.number(),
                                                                       feedback.description())
                                       : feedback.description();
            }
            deliver(i, std::move(result));
        }
    };
    std::vector<std::thread> threads;
    // Starting at 1 leaves one worker's share to the calling thread, which runs work itself before
    // joining the rest.
    for (int i = 1; i < BatchWorkers(jobs, total); ++i)
        threads.emplace_back(work);
    work();
    for (auto& thread : threads)
        thread.join();
    // Every thread has been joined, so failed counts every file.
    return failed;
}
