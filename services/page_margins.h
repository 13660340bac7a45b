#pragma once

#include <cstdint>

// Page setup margins between the caller's unit (inches or millimetres, single
// precision) and the dialog's whole units (thousandths of an inch or
// hundredths of a millimetre).
namespace page_margins {

// margin x factor, to the nearest integer.
int ToDialogUnits(float margin, int factor);
// A dialog value in the caller's unit, as single precision.
float FromDialogUnits(int value, int factor);
// A margin as a whole number of the caller's unit, to the nearest integer.
std::int32_t WholeMargin(float margin);

}  // namespace page_margins
