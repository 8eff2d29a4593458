#pragma once
// TDateTime to and from the system's SYSTEMTIME, which the date-time picker
// and the month calendar speak.

#include "vcl/vclDateUtils.h"

#include <windows.h>

namespace vk {

SYSTEMTIME ToSystemTime(TDateTime value);
// A day before 30 December 1899 is negative; its time of day still counts forwards.
TDateTime FromSystemTime(const SYSTEMTIME& value);
// Only the date, the time of day zero.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

} // namespace vk
