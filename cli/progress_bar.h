#pragma once

#include <QString>

// One line of progress, "[#######.............]  7/20", `width` marks wide.
[[nodiscard]] QString ProgressLine(int done, int total, int width = 30);
