/*
 * Collects the bundled PNG of each size into one icon.
 */
#include "app/window_icon.h"

QIcon SniporaWindowIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/snipora-%1.png").arg(size), QSize(size, size));
    return icon;
}
