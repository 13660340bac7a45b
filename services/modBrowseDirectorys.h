#pragma once

#include <QString>

class QWidget;

// The folder picker.
namespace modBrowseDirectorys {

// Shows the folder dialog over `owner` with `title` as its instruction, the
// start folder selected when it exists. Returns the picked folder, or the
// empty text when the user cancels.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder);

}  // namespace modBrowseDirectorys
