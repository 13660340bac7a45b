#pragma once

#include <QString>
#include <cstdint>

#include "toolkit/picture.h"

// Loading a picture file at a requested pixel size.
namespace modGDIPlusResize {

// Decodes `path` onto a new opaque canvas of width x height pixels filled with
// `background` (&H00BBGGRR; -1: no fill, the canvas starts black). fit == 0
// stretches the picture over the canvas, any other value fits it inside with
// its proportions kept, centred; noEnlarge == -1 then keeps a smaller picture
// at its own size. A width or height of -1 asks for `percent` of the natural
// size: both are then replaced, and the caller sees the new values.
// Returns a null Picture (width and height untouched) when the file cannot be
// decoded, and a null Picture for a canvas of no pixels or too many.
toolkit::Picture LoadResizedPicture(const QString& path, std::int32_t& width, std::int32_t& height,
                                    std::int32_t background, std::int16_t fit,
                                    std::int16_t noEnlarge, std::int16_t percent);

}  // namespace modGDIPlusResize
