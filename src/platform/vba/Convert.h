#pragma once
// VBA's conversions, in one place, under the system's one fixed locale:
// US English (short date M/d/yyyy, "." as decimal separator, general date
// M/d/yyyy h:mm:ss AM/PM, "True"/"False").

#include <optional>
#include <string>
#include <string_view>

#include "platform/vba/Variant.h"

namespace vba {

// CLng / CInt: numbers round half to even; texts are read as numbers first;
// Empty is 0; Null raises Invalid use of Null (94); overflow raises 6; a text
// that is no number raises Type mismatch (13).
int32_t CLng(const Variant& v);
int16_t CInt(const Variant& v);
double CDbl(const Variant& v);
// "True"/"False" in any case, numbers (0 is False), Empty False.
bool CBool(const Variant& v);
// Numbers are serials; texts are read by ParseDate (DateTime.h).
Date CDate(const Variant& v);
// Doubles in up to 15 significant digits ("0.1", "1E+16", "1.5E-07"); dates
// as "M/d/yyyy", "h:mm:ss AM/PM" or both; errors as "Error 2042"; Null
// raises 94.
std::string CStr(const Variant& v);

// Empty and Booleans are numeric; dates, Null, errors and objects are not.
bool IsNumeric(const Variant& v);
// A date, or a text that reads as one; never a number.
bool IsDate(const Variant& v);
// VBA's Val: the leading number of a text, 0 when there is none.
double Val(std::string_view text);

// Reads a text as VBA reads a number (leading/trailing blanks allowed, sign,
// decimal point, exponent, &H and &O prefixes, thousands separators as VBA
// accepts them). Empty optional when the text is no number.
std::optional<double> ParseNumber(std::string_view text);

// Round half to even, as CLng does.
double RoundHalfEven(double x);

// VBA's "=" on two values: numbers compare as numbers, texts as texts
// (binary compare), a number and a numeric text as numbers, Empty as 0 or "".
// A comparison with Null is no match (false). Objects compare by identity.
bool Equal(const Variant& a, const Variant& b);

std::string TypeName(const Variant& v);

// The value as a number when IsNumeric says it is one (a numeric text, a
// number, a Boolean, Empty as 0); empty optional otherwise. Lists of numbers
// compare their entries through this, so the text "17" equals the number 17
// and a text that is no number matches nothing.
std::optional<double> NumberOf(const Variant& v);

}  // namespace vba
