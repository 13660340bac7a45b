#pragma once

// DroppedData: what was dropped on a window, read the way the hosts ask for
// it. A copy of the interesting parts of Qt's QMimeData, so it outlives the
// drop event.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QMimeData;

namespace toolkit {

class DroppedData {
  public:
    // Clipboard format numbers the hosts ask about.
    static constexpr int kTextFormat = 1;
    static constexpr int kFileListFormat = 15;  // the shell's file list

    DroppedData() = default;
    explicit DroppedData(const QMimeData* mime);
    // Tests and callers without a QMimeData.
    static DroppedData FromFiles(const QStringList& paths);
    static DroppedData FromText(const QString& text);

    // Whether the data holds the format: 15 when it carries local files,
    // 1 when it carries plain text; any other number is false.
    bool GetFormat(int format) const;
    bool HasFileList() const { return !files_.isEmpty(); }
    // Local paths in the order of the drop (only local files count: a web
    // address in the same drop is not a file).
    QStringList Files() const { return files_; }
    bool HasText() const { return hasText_; }
    QString Text() const { return text_; }

  private:
    QStringList files_;
    bool hasText_ = false;
    QString text_;
};

}  // namespace toolkit
