#include "services/modBrowseDirectorys.h"

#include <QFileInfo>

#include "toolkit/dialogs.h"

namespace modBrowseDirectorys {

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder) {
    toolkit::FolderDialogRequest request;
    request.owner = owner;
    request.title = title;
    // A start folder that does not exist leaves the dialog's own choice.
    if (!startFolder.isEmpty() && QFileInfo(startFolder).isDir())
        request.startFolder = startFolder;
    const toolkit::FolderDialogResponse response = toolkit::Dialogs().ShowFolderDialog(request);
    return response.accepted ? response.path : QString();
}

}  // namespace modBrowseDirectorys
