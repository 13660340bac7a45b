#pragma once

#include <QIcon>

// The program's icon in the sizes desktops ask for (16 to 256 pixels),
// built into the program.
QIcon SniporaWindowIcon();
