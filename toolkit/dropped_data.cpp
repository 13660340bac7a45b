/*
 * Copies local file paths and plain text out of a QMimeData when constructed, so later queries do
 * not need the drop event's data. The factories build a temporary QMimeData and pass it through
 * the same constructor.
 */
#include "toolkit/dropped_data.h"

#include <QMimeData>

namespace toolkit {

DroppedData::DroppedData(const QMimeData* mime) {
    // A null source leaves an empty object with no files and no text.
    if (!mime)
        return;
    if (mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile())
                files_.append(url.toLocalFile());
        }
    }
    hasText_ = mime->hasText();
    if (hasText_)
        text_ = mime->text();
}

DroppedData DroppedData::FromFiles(const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime.setUrls(urls);
    return DroppedData(&mime);
}

DroppedData DroppedData::FromText(const QString& text) {
    QMimeData mime;
    mime.setText(text);
    return DroppedData(&mime);
}

bool DroppedData::GetFormat(int format) const {
    switch (format) {
        case kFileListFormat:
            return HasFileList();
        case kTextFormat:
            return hasText_;
        default:
            return false;
    }
}

}  // namespace toolkit
