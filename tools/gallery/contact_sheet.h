#pragma once

// A labelled grid of pictures: one row per look (its label at the left), one
// cell per state (its caption above the first row's cells), each picture on
// a neutral background with a 1-pixel gap around it, so its own edge pixels
// stay visible.

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace gallery {

class ContactSheet {
  public:
    ContactSheet(QString title, QStringList columnCaptions);

    // Starts a row; the cells that follow belong to it.
    void AddRow(const QString& label);
    void AddCell(const QImage& picture);

    QImage Render() const;

  private:
    struct Row {
        QString label;
        std::vector<QImage> cells;
    };
    QString title_;
    QStringList columns_;
    std::vector<Row> rows_;
};

}  // namespace gallery
