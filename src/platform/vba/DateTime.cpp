#include "platform/vba/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/vba/Error.h"

namespace vba {

namespace {

// Days relative to 1 January 1970 of a proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month, day;
};

constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = int(doy - (153 * mp + 2) / 5 + 1);
  const int m = int(mp < 10 ? mp + 3 : mp - 9);
  return {era * 400 + yoe + (m <= 2), m, d};
}

constexpr int64_t kEpoch = DaysFromCivil(1899, 12, 30);
constexpr int64_t kMinDay = DaysFromCivil(100, 1, 1) - kEpoch;
constexpr int64_t kMaxDay = DaysFromCivil(9999, 12, 31) - kEpoch;
constexpr int kSecondsPerDay = 86400;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// A serial read as VBA reads it: the whole part is the day (counted towards
// zero, so -1.25 is 29 December 1899 at 6 AM), the fraction's magnitude the
// time, rounded to the second.
struct Split {
  int64_t day;
  int seconds;
};

Split SplitSerial(Date d) {
  const double s = d.serial;
  if (!(s > double(kMinDay - 1) && s < double(kMaxDay + 1))) Raise(err::Overflow);
  const double whole = std::trunc(s);
  int64_t day = int64_t(whole);
  int64_t seconds = std::llround(std::fabs(s - whole) * kSecondsPerDay);
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    ++day;
  }
  return {day, int(seconds)};
}

Date Combine(int64_t day, int64_t seconds) {
  if (day < kMinDay || day > kMaxDay) Raise(err::InvalidProcedureCall);
  const double fraction = double(seconds) / kSecondsPerDay;
  return Date{day >= 0 ? double(day) + fraction : double(day) - fraction};
}

int64_t DayOf(int64_t year, int month, int day) { return DaysFromCivil(year, month, day) - kEpoch; }

int64_t WindowYear(int64_t year) {
  if (year >= 0 && year <= 29) return year + 2000;
  if (year >= 30 && year <= 99) return year + 1900;
  return year;
}

Date SystemNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return Combine(DayOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                 local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59));
}

std::function<Date()>& Clock() {
  static std::function<Date()> clock;
  return clock;
}

// ---- reading a date text ----

struct Token {
  enum Kind { Number, Word, Sep } kind;
  int64_t value = 0;  // Number
  int digits = 0;     // Number
  std::string word;   // Word, lower case
  char sep = 0;       // Sep; ' ' for a run of blanks
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool Tokenize(std::string_view s, std::vector<Token>& out) {
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (IsBlank(c)) {
      while (i < s.size() && IsBlank(s[i])) ++i;
      out.push_back({Token::Sep, 0, 0, {}, ' '});
    } else if (IsDigit(c)) {
      Token t;
      t.kind = Token::Number;
      while (i < s.size() && IsDigit(s[i])) {
        if (++t.digits > 9) return false;
        t.value = t.value * 10 + (s[i] - '0');
        ++i;
      }
      out.push_back(std::move(t));
    } else if (IsAlpha(c)) {
      Token t;
      t.kind = Token::Word;
      while (i < s.size() && IsAlpha(s[i])) t.word += char(s[i++] | 0x20);
      out.push_back(std::move(t));
    } else if (c == '/' || c == '-' || c == ':' || c == ',' || c == '.') {
      out.push_back({Token::Sep, 0, 0, {}, c});
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

int MonthOfWord(const std::string& w) {
  static constexpr const char* kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                            "july",    "august",   "september", "october", "november", "december"};
  for (int m = 0; m < 12; ++m) {
    const std::string_view name = kMonths[m];
    if (w == name || (w.size() == 3 && name.substr(0, 3) == w)) return m + 1;
  }
  return w == "sept" ? 9 : 0;
}

bool IsSep(const std::vector<Token>& t, size_t i, char c) {
  return i < t.size() && t[i].kind == Token::Sep && t[i].sep == c;
}
bool IsNumber(const std::vector<Token>& t, size_t i) { return i < t.size() && t[i].kind == Token::Number; }
int AmPm(const std::vector<Token>& t, size_t i) {
  if (i >= t.size() || t[i].kind != Token::Word) return 0;
  if (t[i].word == "am") return 1;
  if (t[i].word == "pm") return 2;
  return 0;
}

// Finds the time of day at the start or the end of the tokens, takes it out
// and gives its seconds; -1 when there is none, -2 when it is malformed.
int64_t TakeTime(std::vector<Token>& t) {
  size_t begin = 0, end = 0;
  int64_t h = -1, m = 0, s = 0;
  int ampm = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (!IsNumber(t, i)) continue;
    size_t j = i + 1;
    if (IsSep(t, j, ':') && IsNumber(t, j + 1)) {
      h = t[i].value;
      m = t[j + 1].value;
      j += 2;
      if (IsSep(t, j, ':') && IsNumber(t, j + 1)) {
        s = t[j + 1].value;
        j += 2;
      }
    } else {
      size_t k = IsSep(t, j, ' ') ? j + 1 : j;
      if (!AmPm(t, k)) continue;
      h = t[i].value;
    }
    size_t k = IsSep(t, j, ' ') ? j + 1 : j;
    if ((ampm = AmPm(t, k))) j = k + 1;
    begin = i;
    end = j;
    break;
  }
  if (h < 0) return -1;
  if (ampm) {
    if (h > 12) return -2;
    if (h == 12) h = 0;
    if (ampm == 2) h += 12;
  }
  if (h > 23 || m > 59 || s > 59) return -2;
  // The time stands apart from the date, before or after it.
  const bool atStart = begin == 0, atEnd = end == t.size();
  if (!atStart && !atEnd) return -2;
  if (!atStart && !IsSep(t, begin - 1, ' ')) return -2;
  if (!atEnd && !IsSep(t, end, ' ')) return -2;
  t.erase(t.begin() + long(begin), t.begin() + long(end));
  return h * 3600 + m * 60 + s;
}

bool YearLike(const Token& t) { return t.digits >= 3 || t.value > 31; }

std::optional<int64_t> DateDay(std::vector<Token>& t) {
  while (!t.empty() && t.front().kind == Token::Sep && t.front().sep == ' ') t.erase(t.begin());
  while (!t.empty() && t.back().kind == Token::Sep && t.back().sep == ' ') t.pop_back();
  if (t.empty()) return std::nullopt;

  std::vector<const Token*> numbers;
  int month = 0;
  bool expectElement = true;
  std::string gap;  // separators since the last element
  for (const Token& tok : t) {
    if (tok.kind == Token::Sep) {
      if (expectElement) return std::nullopt;
      if (tok.sep == ':') return std::nullopt;
      gap += tok.sep;
      continue;
    }
    if (!expectElement && gap.empty()) return std::nullopt;
    if (tok.kind == Token::Word) {
      const int m = MonthOfWord(tok.word);
      if (!m || month) return std::nullopt;
      month = m;
    } else {
      numbers.push_back(&tok);
    }
    if (!gap.empty()) {
      // Between two numbers only one "/" or "-"; beside a month name blanks,
      // a comma, a point or a dash.
      const bool besideName = tok.kind == Token::Word || month;
      if (!besideName && gap != "/" && gap != "-") return std::nullopt;
    }
    gap.clear();
    expectElement = false;
  }
  if (!gap.empty() && !(gap == "." && t.back().kind == Token::Word)) return std::nullopt;
  if (numbers.size() + (month ? 1 : 0) > 3) return std::nullopt;

  const Token* year = nullptr;
  int64_t m = 0, d = 1;
  if (month) {
    m = month;
    if (numbers.size() == 1) {
      if (YearLike(*numbers[0]))
        year = numbers[0];
      else
        d = numbers[0]->value;
    } else if (numbers.size() == 2) {
      const bool yearFirst = YearLike(*numbers[0]);
      year = numbers[yearFirst ? 0 : 1];
      d = numbers[yearFirst ? 1 : 0]->value;
    } else {
      return std::nullopt;
    }
  } else if (numbers.size() == 3) {
    if (YearLike(*numbers[0])) {
      year = numbers[0], m = numbers[1]->value, d = numbers[2]->value;
    } else {
      m = numbers[0]->value, d = numbers[1]->value, year = numbers[2];
    }
  } else if (numbers.size() == 2) {
    if (YearLike(*numbers[1])) {
      m = numbers[0]->value, year = numbers[1];
    } else if (YearLike(*numbers[0])) {
      year = numbers[0], m = numbers[1]->value;
    } else {
      m = numbers[0]->value, d = numbers[1]->value;
    }
  } else {
    return std::nullopt;  // a number alone is no date
  }
  int64_t y = 0;
  if (!year)
    y = Year(Today());
  else
    y = year->digits <= 2 ? WindowYear(year->value) : year->value;
  if (m > 12 && d <= 12 && !month) std::swap(m, d);
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, int(m))) return std::nullopt;
  return DayOf(y, int(m), int(d));
}

}  // namespace

Date DateSerial(int year, int month, int day) {
  int64_t y = WindowYear(year);
  int64_t m0 = int64_t(month) - 1;
  y += FloorDiv(m0, 12);
  m0 = FloorMod(m0, 12);
  if (y < 0 || y > 20000) Raise(err::InvalidProcedureCall);
  return Combine(DayOf(y, int(m0) + 1, 1) + (int64_t(day) - 1), 0);
}

Date TimeSerial(int hour, int minute, int second) {
  const int64_t total = int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
  const int64_t day = FloorDiv(total, kSecondsPerDay);
  return Combine(day, total - day * kSecondsPerDay);
}

int Year(Date d) { return int(CivilFromDays(SplitSerial(d).day + kEpoch).year); }
int Month(Date d) { return CivilFromDays(SplitSerial(d).day + kEpoch).month; }
int Day(Date d) { return CivilFromDays(SplitSerial(d).day + kEpoch).day; }
int Hour(Date d) { return SplitSerial(d).seconds / 3600; }
int Minute(Date d) { return SplitSerial(d).seconds / 60 % 60; }
int Second(Date d) { return SplitSerial(d).seconds % 60; }
// 30 December 1899, day 0, was a Saturday.
int Weekday(Date d) { return int(FloorMod(SplitSerial(d).day + 6, 7)) + 1; }
Date DateOnly(Date d) { return Date{double(SplitSerial(d).day)}; }

Date AddMonths(Date d, int months) {
  const Split s = SplitSerial(d);
  const Civil c = CivilFromDays(s.day + kEpoch);
  const int64_t total = c.year * 12 + (c.month - 1) + months;
  const int64_t y = FloorDiv(total, 12);
  const int m = int(FloorMod(total, 12)) + 1;
  if (y < 100 || y > 9999) Raise(err::InvalidProcedureCall);
  return Combine(DayOf(y, m, std::min(c.day, DaysInMonth(y, m))), s.seconds);
}

Date EndOfMonth(Date d, int months) {
  const Civil c = CivilFromDays(SplitSerial(d).day + kEpoch);
  const int64_t total = c.year * 12 + (c.month - 1) + months;
  const int64_t y = FloorDiv(total, 12);
  const int m = int(FloorMod(total, 12)) + 1;
  if (y < 100 || y > 9999) Raise(err::InvalidProcedureCall);
  return Combine(DayOf(y, m, DaysInMonth(y, m)), 0);
}

std::optional<Date> ParseDate(std::string_view text) {
  std::vector<Token> tokens;
  if (!Tokenize(text, tokens)) return std::nullopt;
  const int64_t seconds = TakeTime(tokens);
  if (seconds == -2) return std::nullopt;
  bool onlyBlanks = true;
  for (const Token& t : tokens) onlyBlanks = onlyBlanks && t.kind == Token::Sep && t.sep == ' ';
  if (onlyBlanks) {
    if (seconds < 0) return std::nullopt;
    return Combine(0, seconds);
  }
  const std::optional<int64_t> day = DateDay(tokens);
  if (!day) return std::nullopt;
  return Combine(*day, seconds < 0 ? 0 : seconds);
}

Date Now() {
  const auto& clock = Clock();
  return clock ? clock() : SystemNow();
}

Date Today() { return DateOnly(Now()); }

void SetClock(std::function<Date()> clock) { Clock() = std::move(clock); }

void SetClock(Date fixed) {
  Clock() = [fixed] { return fixed; };
}

void ResetClock() { Clock() = nullptr; }

}  // namespace vba
