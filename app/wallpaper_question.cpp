/*
 * Chooses the message shown after a run from how many wallpapers were made and which sources
 * failed. Every case starts from the default OK/Cancel question with Cancel preselected. Only a
 * run that made nothing, with nothing in the folder, becomes a plain OK notice that offers no
 * folder. Lines are joined with CRLF.
 */
#include "app/wallpaper_question.h"

#include <QFileInfo>

namespace {

const QString kNewLine = QStringLiteral("\r\n");
const QString kOpenQuestion = QStringLiteral("是否打开文件保存目录？");

QString FailedList(const QStringList& failed) {
    QString list = QStringLiteral("以下文件未能生成墙纸:");
    // Names at most kNamedFailures sources; with 7 failures, the first 5 are listed by file name
    // and one more line counts the other 2.
    for (int i = 0; i < failed.size() && i < kNamedFailures; ++i)
        list += kNewLine + QStringLiteral("  ") + QFileInfo(failed[i]).fileName();
    if (failed.size() > kNamedFailures)
        list +=
            kNewLine + QStringLiteral("  …以及另外 %1 个文件").arg(failed.size() - kNamedFailures);
    return list;
}

}  // namespace

WallpaperQuestion QuestionFor(const RunOutcome& outcome, const QString& saveFolder) {
    WallpaperQuestion q;
    if (outcome.made > 0 && outcome.failed.isEmpty()) {
        q.text =
            QStringLiteral("文件已经被保存到: ") + kNewLine + saveFolder + kNewLine + kOpenQuestion;
        return q;
    }
    if (outcome.made > 0) {
        q.text = QStringLiteral("%1 个墙纸文件已经被保存到: ").arg(outcome.made) + kNewLine +
                 saveFolder + kNewLine + FailedList(outcome.failed) + kNewLine + kOpenQuestion;
        return q;
    }
    q.text = outcome.failed.isEmpty()
                 ? QStringLiteral("没有找到可以制作墙纸的图片文件。")
                 : QStringLiteral("没有生成墙纸文件。") + kNewLine + FailedList(outcome.failed);
    if (outcome.folderHasFiles) {
        q.text +=
            kNewLine + QStringLiteral("文件保存目录: ") + saveFolder + kNewLine + kOpenQuestion;
        return q;
    }
    // Nothing to show in the folder: a plain notice, no question.
    q.buttons = toolkit::MessageBoxButtons::Ok;
    q.icon = toolkit::MessageBoxIcon::Information;
    q.defaultButton = 0;
    q.offersFolder = false;
    return q;
}
