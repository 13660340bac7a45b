// snipora: the desktop program. Starts the main window; files given on the
// command line (as file managers pass them with "Open with") are handled
// like files dropped on it, once the window is shown.

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <vips/vips8>

#include "app/frmMain.h"
#include "app/web_hooks.h"
#include "app/window_icon.h"
#include "toolkit/dropped_data.h"

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0]))
        vips_error_exit(nullptr);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(SniporaWindowIcon());

    QStringList files;
    for (int i = 1; i < argc; ++i)
        files << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();

    frmMain window(ProgramWebPanel());
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, files] {
            window.DropTrigger(toolkit::DroppedData::FromFiles(files));
        });
    const int status = QApplication::exec();
    vips_shutdown();
    return status;
}
