#pragma once
// TDateTime to and from the system's SYSTEMTIME, which the date-time picker
// and the month calendar speak, and the error both raise for a date out of range.

#include "vcl/vclDateUtils.h"

#include <windows.h>

#include <stdexcept>

namespace vk {

// A date outside a picker's or calendar's MinDate..MaxDate given by code.
class EDateTimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

SYSTEMTIME ToSystemTime(TDateTime value);
// A day before 30 December 1899 is negative; its time of day still counts forwards.
TDateTime FromSystemTime(const SYSTEMTIME& value);
// Only the date, the time of day zero.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

} // namespace vk
