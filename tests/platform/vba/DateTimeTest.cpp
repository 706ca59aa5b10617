#include <gtest/gtest.h>

#include "support/ErrorOf.h"

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "platform/vba/Convert.h"
#include "platform/vba/DateTime.h"
#include "platform/vba/Error.h"

namespace {

using namespace vba;

struct Ymd {
  int y, m, d;
};

void ExpectDay(Date got, Ymd want) {
  EXPECT_EQ(Year(got), want.y);
  EXPECT_EQ(Month(got), want.m);
  EXPECT_EQ(Day(got), want.d);
}

TEST(DateTime, DateSerialRunsOverMonthsAndDaysAsVbaDoes) {
  struct Case {
    int y, m, d;
    Ymd expected;
  };
  const std::vector<Case> cases = {
      {2026, 13, 1, {2027, 1, 1}},    {2026, 0, 1, {2025, 12, 1}},   {2026, -1, 1, {2025, 11, 1}},
      {2026, 25, 1, {2028, 1, 1}},    {2026, -12, 1, {2024, 12, 1}}, {2026, -11, 1, {2025, 1, 1}},
      {2026, 1, 0, {2025, 12, 31}},   {2026, 1, 32, {2026, 2, 1}},   {2026, 2, 29, {2026, 3, 1}},
      {2024, 2, 29, {2024, 2, 29}},   {2026, 3, 0, {2026, 2, 28}},   {2026, 1, -1, {2025, 12, 30}},
      {2026, 1, 365, {2026, 12, 31}}, {26, 1, 1, {2026, 1, 1}},      {29, 12, 31, {2029, 12, 31}},
      {30, 1, 1, {1930, 1, 1}},       {99, 12, 31, {1999, 12, 31}},  {100, 1, 1, {100, 1, 1}},
      {1900, 2, 29, {1900, 3, 1}},    {2000, 2, 29, {2000, 2, 29}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "," + std::to_string(c.m) + "," + std::to_string(c.d));
    ExpectDay(DateSerial(c.y, c.m, c.d), c.expected);
  }
}

TEST(DateTime, SerialsCountFrom30December1899WithoutAFalseLeapDay) {
  EXPECT_EQ(DateSerial(1899, 12, 30).serial, 0.0);
  EXPECT_EQ(DateSerial(1900, 1, 1).serial, 2.0);
  EXPECT_EQ(DateSerial(1900, 3, 1).serial, 61.0);
  EXPECT_EQ(DateSerial(2026, 1, 31).serial, 46053.0);
  EXPECT_EQ(DateSerial(1899, 12, 29).serial, -1.0);
  EXPECT_EQ(DateSerial(100, 1, 1).serial, -657434.0);
  EXPECT_EQ(DateSerial(9999, 12, 31).serial, 2958465.0);
}

TEST(DateTime, DateSerialOutsideTheDateRangeFails) {
  EXPECT_EQ(ErrorOf([] { DateSerial(10000, 1, 1); }), err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([] { DateSerial(9999, 13, 1); }), err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([] { DateSerial(100, 1, 0); }), err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([] { DateSerial(-5, 1, 1); }), err::InvalidProcedureCall);
}

TEST(DateTime, PartsOfADate) {
  struct Case {
    double serial;
    int y, m, d, h, mi, s, weekday;
  };
  const std::vector<Case> cases = {
      {46053.5, 2026, 1, 31, 12, 0, 0, 7},  // a Saturday at noon
      {46054.0, 2026, 2, 1, 0, 0, 0, 1},    // Sunday
      {46053 + (15 * 3600 + 4 * 60 + 5) / 86400.0, 2026, 1, 31, 15, 4, 5, 7},
      {46053 + 86399.6 / 86400, 2026, 2, 1, 0, 0, 0, 1},  // rounds to the next day
      {46053 + 86399.4 / 86400, 2026, 1, 31, 23, 59, 59, 7},
      {0.0, 1899, 12, 30, 0, 0, 0, 7},
      {-1.25, 1899, 12, 29, 6, 0, 0, 6},  // the fraction counts forward
      {-0.75, 1899, 12, 30, 18, 0, 0, 7},
      {-657434.0, 100, 1, 1, 0, 0, 0, 6},
      {2958465.99999, 9999, 12, 31, 23, 59, 59, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    const Date d{c.serial};
    EXPECT_EQ(Year(d), c.y);
    EXPECT_EQ(Month(d), c.m);
    EXPECT_EQ(Day(d), c.d);
    EXPECT_EQ(Hour(d), c.h);
    EXPECT_EQ(Minute(d), c.mi);
    EXPECT_EQ(Second(d), c.s);
    EXPECT_EQ(Weekday(d), c.weekday);
  }
}

TEST(DateTime, AReadOutsideTheDateRangeOverflows) {
  EXPECT_EQ(ErrorOf([] { Year(Date{3e6}); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { Day(Date{-700000}); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { Month(Date{NAN}); }), err::Overflow);
}

TEST(DateTime, DateOnlyDropsTheTime) {
  EXPECT_EQ(DateOnly(Date{46053.75}), Date{46053});
  EXPECT_EQ(DateOnly(Date{-1.25}), Date{-1});
  EXPECT_EQ(DateOnly(Date{46053 + 86399.6 / 86400}), Date{46054});
}

TEST(DateTime, TimeSerialRunsOver) {
  struct Case {
    int h, m, s;
    double serial;
  };
  const std::vector<Case> cases = {
      {15, 4, 5, (15 * 3600 + 4 * 60 + 5) / 86400.0},
      {12, -15, 0, 11.75 / 24},
      {0, 90, 0, 1.5 / 24},
      {25, 0, 0, 1 + 1.0 / 24},    // 12/31/1899 1:00 AM
      {-1, 0, 0, -1 - 23.0 / 24},  // 12/29/1899 11:00 PM
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
    EXPECT_NEAR(TimeSerial(c.h, c.m, c.s).serial, c.serial, 1e-12);
  }
  EXPECT_EQ(CStr(TimeSerial(-1, 0, 0)), "12/29/1899 11:00:00 PM");
}

TEST(DateTime, AddMonthsClipsToTheMonthsEnd) {
  struct Case {
    Ymd from;
    int months;
    Ymd expected;
  };
  const std::vector<Case> cases = {
      {{2026, 1, 31}, 1, {2026, 2, 28}},  {{2024, 1, 31}, 1, {2024, 2, 29}},    {{2026, 1, 31}, 2, {2026, 3, 31}},
      {{2026, 1, 31}, 3, {2026, 4, 30}},  {{2026, 1, 31}, -2, {2025, 11, 30}},  {{2026, 3, 31}, -1, {2026, 2, 28}},
      {{2026, 1, 31}, 12, {2027, 1, 31}}, {{2026, 1, 31}, -13, {2024, 12, 31}}, {{2026, 1, 15}, 0, {2026, 1, 15}},
      {{2024, 2, 29}, 12, {2025, 2, 28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.months);
    ExpectDay(AddMonths(DateSerial(c.from.y, c.from.m, c.from.d), c.months), c.expected);
  }
  // The time of day stays.
  const Date withTime{DateSerial(2026, 1, 31).serial + 0.625};
  EXPECT_EQ(CStr(AddMonths(withTime, 1)), "2/28/2026 3:00:00 PM");
  EXPECT_EQ(ErrorOf([] { AddMonths(DateSerial(9999, 12, 31), 1); }), err::InvalidProcedureCall);
}

TEST(DateTime, EndOfMonth) {
  struct Case {
    Ymd from;
    int months;
    Ymd expected;
  };
  const std::vector<Case> cases = {
      {{2026, 1, 15}, 0, {2026, 1, 31}},   {{2026, 1, 31}, 1, {2026, 2, 28}}, {{2024, 2, 10}, 0, {2024, 2, 29}},
      {{2026, 1, 15}, -1, {2025, 12, 31}}, {{2026, 12, 1}, 2, {2027, 2, 28}}, {{2026, 4, 30}, 0, {2026, 4, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.months);
    ExpectDay(EndOfMonth(DateSerial(c.from.y, c.from.m, c.from.d), c.months), c.expected);
  }
  EXPECT_EQ(EndOfMonth(Date{DateSerial(2026, 1, 15).serial + 0.5}), DateSerial(2026, 1, 31));
}

class Clock : public ::testing::Test {
 protected:
  void TearDown() override { ResetClock(); }
};

TEST_F(Clock, AFixedClockGivesNowAndToday) {
  const Date at{DateSerial(2026, 1, 31).serial + 0.75};
  SetClock(at);
  EXPECT_EQ(Now(), at);
  EXPECT_EQ(Today(), DateSerial(2026, 1, 31));
}

TEST_F(Clock, AFunctionClockIsAskedAtEachRead) {
  double t = 46053.0;
  SetClock([&t] { return Date{t += 0.25}; });
  EXPECT_EQ(Now(), Date{46053.25});
  EXPECT_EQ(Now(), Date{46053.5});
  EXPECT_EQ(Today(), Date{46053});
}

TEST_F(Clock, ResetGoesBackToTheLocalSystemClock) {
  SetClock(Date{0});
  ResetClock();
  const std::time_t before = std::time(nullptr);
  const Date now = Now();
  std::tm local{};
  localtime_r(&before, &local);
  const double expected = DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).serial +
                          (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
  EXPECT_NEAR(now.serial, expected, 3.0 / 86400);
  const double seconds = (now.serial - std::floor(now.serial)) * 86400;
  EXPECT_NEAR(seconds, std::round(seconds), 1e-4);  // whole seconds, as VBA's Now
}

}  // namespace
