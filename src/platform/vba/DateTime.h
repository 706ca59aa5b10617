#pragma once
// Date functions and the injectable clock. The parts of a date are read after
// rounding its time to the nearest second, as VBA reads them; a date outside
// 1/1/100 .. 12/31/9999 raises Overflow (6) when read, and a function whose
// result falls outside it raises Invalid procedure call (5).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vba/Variant.h"

namespace vba {

Date DateSerial(int year, int month, int day);  // month and day may run over, as VBA's do
Date TimeSerial(int hour, int minute, int second);
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
int Weekday(Date d);       // 1 = Sunday
Date DateOnly(Date d);     // the day without its time
Date AddMonths(Date d, int months);  // DateAdd("m"): the day is clipped to the month's end
Date EndOfMonth(Date d, int months = 0);  // the last day of the month months after d's

// Reads a text as CDate does: "1/31/2026", "2026-01-31", "Jan 31, 2026",
// "31-Jan-26", "1/31/2026 3:04:05 PM", "15:04". Month before day unless only
// the other order makes a date; one- and two-digit years 0-29 are 2000-2029,
// 30-99 1930-1999; a missing year is the clock's. A text of a number alone is
// no date. Empty optional when the text is no date.
std::optional<Date> ParseDate(std::string_view text);

// The clock: Now and Today (VBA's Date) read it; tests set it.
Date Now();
Date Today();
void SetClock(std::function<Date()> clock);
void SetClock(Date fixed);
void ResetClock();  // back to the system clock

}  // namespace vba
