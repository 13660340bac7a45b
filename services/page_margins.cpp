/*
 * Scales margins between the caller's units and the dialog's units, rounding halves to even.
 */
#include "services/page_margins.h"

#include "toolkit/round_half_even.h"

namespace page_margins {

int ToDialogUnits(float margin, int factor) {
    return int(toolkit::RoundHalfEven(double(margin) * factor));
}

float FromDialogUnits(int value, int factor) {
    // The division is done in double precision before narrowing to float.
    return float(double(value) / factor);
}

std::int32_t WholeMargin(float margin) {
    return std::int32_t(toolkit::RoundHalfEven(double(margin)));
}

}  // namespace page_margins
