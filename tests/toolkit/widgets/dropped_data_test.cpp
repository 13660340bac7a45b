// Dropped data: a drop of files is the shell's file list (format 15), a drop
// of text is not; Form reports drops as OLEDragDrop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "toolkit/dropped_data.h"
#include "toolkit/form.h"

namespace toolkit {
namespace {

// Only local file URLs count. Their paths come back in drop order, with a folder's trailing slash
// and non-ASCII names kept as given. A file drop does not report format 2.
TEST(DroppedDataTest, FilesAreAFileListInTheirOrder) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/photos/sea.jpg")),
                  QUrl::fromLocalFile(QStringLiteral("/photos/a folder/")),
                  QUrl::fromLocalFile(QStringLiteral("/photos/海.png"))});
    const DroppedData data(&mime);
    EXPECT_TRUE(data.GetFormat(DroppedData::kFileListFormat));
    EXPECT_TRUE(data.HasFileList());
    EXPECT_EQ(data.Files(), (QStringList{"/photos/sea.jpg", "/photos/a folder/",
                                         QStringLiteral("/photos/海.png")}));
    EXPECT_FALSE(data.GetFormat(2));
}

// Text that looks like a path or a file URL is still only text. No file list is reported and Files
// is empty, while the text format is set and Text returns the string unchanged.
TEST(DroppedDataTest, TextIsNotAFileList) {
    for (const QString& text : {QStringLiteral("hello"), QStringLiteral("/photos/sea.jpg"),
                                QStringLiteral("file:///photos/sea.jpg")}) {
        QMimeData mime;
        mime.setText(text);
        const DroppedData data(&mime);
        EXPECT_FALSE(data.GetFormat(DroppedData::kFileListFormat)) << text.toStdString();
        EXPECT_TRUE(data.Files().isEmpty());
        EXPECT_TRUE(data.GetFormat(DroppedData::kTextFormat));
        EXPECT_EQ(data.Text(), text);
    }
}

// Non-local URLs are left out of the list, and with none left there is no file list. A null mime
// pointer reports no formats at all.
TEST(DroppedDataTest, WebAddressesAreNotFiles) {
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("https://example.com/a.jpg"))});
    EXPECT_FALSE(DroppedData(&mime).HasFileList());
    mime.setUrls({QUrl(QStringLiteral("https://example.com/a.jpg")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/b.jpg"))});
    EXPECT_EQ(DroppedData(&mime).Files(), QStringList{"/tmp/b.jpg"});
    EXPECT_FALSE(DroppedData(nullptr).GetFormat(DroppedData::kFileListFormat));
}

// A drag entering `widget` and dropping there; true when both were accepted.
bool Drop(QWidget* widget, const QMimeData* mime, QPoint pos) {
    // Both events are sent straight to the widget, not through a real drag, so the caller controls
    // the data and position. The result is true only if Form accepted both.
    QDragEnterEvent enter(pos, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(pos), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// setOLEDropMode(true) turns on acceptDrops. Each accepted drop emits OLEDragDrop once, with its
// data and the drop point in widget coordinates.
TEST(DroppedDataTest, FormReportsADropAsOLEDragDrop) {
    Form form;
    form.resize(200, 100);
    form.setOLEDropMode(true);
    form.show();
    EXPECT_TRUE(form.acceptDrops());
    QList<DroppedData> drops;
    QList<QPoint> where;
    QObject::connect(&form, &Form::OLEDragDrop, [&](const DroppedData& d, QPoint p) {
        drops << d;
        where << p;
    });

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/photos/sea.jpg"))});
    EXPECT_TRUE(Drop(&form, &files, QPoint(20, 30)));

    QMimeData text;
    text.setText(QStringLiteral("just words"));
    EXPECT_TRUE(Drop(&form, &text, QPoint(5, 6)));

    ASSERT_EQ(drops.size(), 2);
    // 15 is kFileListFormat, so the first drop arrives as a file list and the second, text, does
    // not.
    EXPECT_TRUE(drops[0].GetFormat(15));
    EXPECT_EQ(drops[0].Files(), QStringList{"/photos/sea.jpg"});
    EXPECT_EQ(where[0], QPoint(20, 30));
    EXPECT_FALSE(drops[1].GetFormat(15));
    EXPECT_EQ(drops[1].Text(), QStringLiteral("just words"));
}

}  // namespace
}  // namespace toolkit
