#pragma once

// The window shapes: the control keeps a hollow frame (rounded top corners,
// the middle cut out so the host's own controls show through) and the host
// window its rounded top corners. Minimised, and for the host also
// maximised, there is no shape: the window is a plain rectangle.

#include <optional>

#include "controls/frame/frame_layout.h"
#include "toolkit/region.h"

namespace frame {

// The control's region for a control sw x sh pixels; nothing when minimised.
std::optional<toolkit::Region> ControlRegion(int sw, int sh, WindowState state);

// The host window's region for a window w x h pixels; only in the normal state.
std::optional<toolkit::Region> HostRegion(int w, int h, WindowState state);

}  // namespace frame
