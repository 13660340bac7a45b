/*
 * Builds a text progress bar of '#' and '.' marks followed by a right-aligned done/total count.
 */
#include "cli/progress_bar.h"

QString ProgressLine(int done, int total, int width) {
    // For example, 7 of 20 at width 30 fills 10 marks. A total of 0 shows a full bar, and qint64
    // keeps done * width from overflowing.
    const int filled = total > 0 ? int(qint64(done) * width / total) : width;
    const QString count = QString::number(total);
    return "[" + QString(filled, '#') + QString(width - filled, '.') + "] " +
           QString::number(done).rightJustified(count.size()) + "/" + count;
}
