/*
 * Converts a point size and a face name into the font dialog's initial font fields, rounding
 * halves to even.
 */
#include "services/font_request.h"

#include "toolkit/round_half_even.h"

namespace font_request {

namespace {
constexpr double kTwipsPerPixel = 15.0;
constexpr int kFaceNameBytes = 32;
}  // namespace

int LogFontHeight(double points) {
    // Example: 12 points is 240 twips, which is 16 pixels, so the height is -16.
    return -int(toolkit::RoundHalfEven(points * 20.0 / kTwipsPerPixel));
}

int PointSizeTenths(double points) {
    return int(toolkit::RoundHalfEven(points * 10.0));
}

QString FaceNameField(const QString& name) {
    QString kept;
    int bytes = 0;
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair is one character.
        const qsizetype length =
            name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString character = name.mid(i, length);
        const int size = int(character.toUtf8().size());
        // Stops at the first character that would pass 31 bytes, so a multi-byte character is
        // never split.
        if (bytes + size > kFaceNameBytes - 1)
            break;
        kept += character;
        bytes += size;
        i += length;
    }
    return kept;
}

}  // namespace font_request
