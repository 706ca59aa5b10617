#include <gtest/gtest.h>

#include "support/ErrorOf.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vba/Convert.h"
#include "platform/vba/DateTime.h"
#include "platform/vba/Error.h"
#include "platform/vba/Variant.h"

namespace {

using namespace vba;

constexpr int kInvalidUseOfNull = 94;

// The error number a call raises, 0 when it runs through.
std::string Show(const Variant& v) {
  std::string out = TypeName(v);
  if (v.IsString()) return out + " \"" + v.AsString() + "\"";
  if (v.IsNumber() || v.IsBoolean()) return out + " " + CStr(v);
  if (v.IsDate()) return out + " " + std::to_string(v.AsDate().serial);
  return out;
}

struct Thing : Object {
  std::string TypeName() const override { return "Range"; }
};

// A whole-number conversion: the result, or the error it raises.
struct WholeCase {
  Variant in;
  int32_t expected;
  int error;
};

TEST(Convert, CLngRoundsHalfToEvenAndRaisesAsVbaDoes) {
  const std::vector<WholeCase> cases = {
      {2.5, 2, 0},
      {3.5, 4, 0},
      {-2.5, -2, 0},
      {-3.5, -4, 0},
      {2.4999999, 2, 0},
      {0.5, 0, 0},
      {1.5, 2, 0},
      {"2.5", 2, 0},
      {"3.5", 4, 0},
      {" 12 ", 12, 0},
      {"1e3", 1000, 0},
      {"&H1F", 31, 0},
      {"&HFFFF", -1, 0},  // an Integer's bits, as VBA types the literal
      {"&H10000", 65536, 0},
      {"1,234", 1234, 0},
      {"(5)", -5, 0},
      {"5-", -5, 0},
      {true, -1, 0},
      {false, 0, 0},
      {Variant(), 0, 0},
      {int16_t(-7), -7, 0},
      {Date{45000.5}, 45000, 0},
      {Date{45001.5}, 45002, 0},
      {2147483647.4, 2147483647, 0},
      {-2147483648.5, INT32_MIN, 0},
      {2147483647.5, 0, err::Overflow},
      {-2147483648.6, 0, err::Overflow},
      {"2147483648", 0, err::Overflow},
      {"1e400", 0, err::Overflow},
      {"19.2.7", 0, err::TypeMismatch},
      {"abc", 0, err::TypeMismatch},
      {"", 0, err::TypeMismatch},
      {"12abc", 0, err::TypeMismatch},
      {"True", 0, err::TypeMismatch},
      {Variant::Null(), 0, kInvalidUseOfNull},
      {ErrorValue{xlErr::NA}, 0, err::TypeMismatch},
      {ObjectRef(), 0, err::ObjectNotSet},
      {Array(1, 2), 0, err::TypeMismatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.in));
    int32_t got = 0;
    EXPECT_EQ(ErrorOf([&] { got = CLng(c.in); }), c.error);
    if (!c.error) {
      EXPECT_EQ(got, c.expected);
    }
  }
}

TEST(Convert, CIntHasIntegerRange) {
  const std::vector<WholeCase> cases = {
      {32767.4, 32767, 0},
      {-32768.5, -32768, 0},
      {"-32768", -32768, 0},
      {32767.5, 0, err::Overflow},
      {int32_t(40000), 0, err::Overflow},
      {"40000", 0, err::Overflow},
      {"x", 0, err::TypeMismatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.in));
    int32_t got = 0;
    EXPECT_EQ(ErrorOf([&] { got = CInt(c.in); }), c.error);
    if (!c.error) {
      EXPECT_EQ(got, c.expected);
    }
  }
}

// A macro id such as "19.2.7": the index before the first point, the argument
// after it, read as a number and rounded half to even into a Long.
TEST(Convert, MacroIdTextsReadAsNumbers) {
  struct Case {
    std::string id;
    std::optional<double> index;
    int32_t argument;
  };
  const std::vector<Case> cases = {
      {"20", 20, 0},     {"20.3", 20, 3}, {"99.4", 99, 4},           {"19.2.7", 19, 3}, {"19.2.5", 19, 2},
      {"19.3.5", 19, 4}, {"19.", 19, 0},  {"19.x", 19, 0},           {"19.-2", 19, -2}, {"abc", {}, 0},
      {".5", {}, 5},     {"", {}, 0},     {"19.99999999999", 19, 0},  // the argument does not fit a Long
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const size_t dot = c.id.find('.');
    const std::string head = c.id.substr(0, dot);
    int32_t argument = 0;
    if (dot != std::string::npos) {
      ResumeNext([&] { argument = CLng(c.id.substr(dot + 1)); });
    }
    EXPECT_EQ(ParseNumber(head), c.index);
    EXPECT_EQ(argument, c.argument);
  }
}

TEST(Convert, ParseNumberAcceptsWhatVbaAccepts) {
  struct Case {
    std::string text;
    std::optional<double> expected;
  };
  const std::vector<Case> cases = {
      {" 12 ", 12},   {"\t12\n", 12}, {"1e3", 1000},      {"1E-3", 0.001},
      {"1d2", 100},   {"-1.5", -1.5}, {"+1.5", 1.5},      {"1.5-", -1.5},
      {"$12", 12},    {"-$12", -12},  {"(12)", -12},      {"1,234.5", 1234.5},
      {"1,2,3", 123}, {".5", 0.5},    {"5.", 5},          {"007", 7},
      {"&O17", 15},   {"&h1f", 31},   {"&H8000", -32768}, {"&HFFFFFFFF", -1},
      {"1e-400", 0},  {"", {}},       {"   ", {}},        {".", {}},
      {"-", {}},      {"1e", {}},     {"1.2.3", {}},      {"12abc", {}},
      {"1 2", {}},    {",5", {}},     {"1.5,0", {}},      {"0x1F", {}},
      {"True", {}},   {"--1", {}},    {"(-1)", {}},       {"(1", {}},
      {"&H", {}},     {"&HG", {}},    {"1e400", {}},      {"&H100000000", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseNumber(c.text), c.expected);
  }
}

TEST(Convert, CDblReadsNumbersTextsAndDates) {
  EXPECT_EQ(CDbl("1,234.5"), 1234.5);
  EXPECT_EQ(CDbl(Date{45000.25}), 45000.25);
  EXPECT_EQ(CDbl(true), -1.0);
  EXPECT_EQ(CDbl(Variant()), 0.0);
  EXPECT_EQ(ErrorOf([] { CDbl("1e400"); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { CDbl("1/31/2026"); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { CDbl(Variant::Null()); }), kInvalidUseOfNull);
}

TEST(Convert, IsNumericFollowsVba) {
  struct Case {
    Variant in;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"", false},
      {" 12 ", true},
      {"1e3", true},
      {"abc", false},
      {Variant(), true},
      {Variant::Null(), false},
      {true, true},
      {int32_t(3), true},
      {2.5, true},
      {Date{45000}, false},
      {ErrorValue{xlErr::Div0}, false},
      {ObjectRef(), false},
      {"1e400", false},
      {"$1,000", true},
      {"&H1F", true},
      {"12-", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.in));
    EXPECT_EQ(IsNumeric(c.in), c.expected);
  }
}

TEST(Convert, NumberOfComparesTextsAsNumbers) {
  EXPECT_EQ(NumberOf("17"), 17.0);
  EXPECT_EQ(NumberOf(int32_t(17)), 17.0);
  EXPECT_EQ(NumberOf(" 2.5 "), 2.5);
  EXPECT_EQ(NumberOf(Variant()), 0.0);
  EXPECT_EQ(NumberOf("abc"), std::nullopt);
  EXPECT_EQ(NumberOf(""), std::nullopt);
  EXPECT_EQ(NumberOf(Variant::Null()), std::nullopt);
}

TEST(Convert, CBoolReadsWordsAndNumbers) {
  struct Case {
    Variant in;
    bool expected;
    int error;
  };
  const std::vector<Case> cases = {
      {"True", true, 0},
      {"TRUE", true, 0},
      {"tRuE", true, 0},
      {"false", false, 0},
      {"FALSE", false, 0},
      {"1", true, 0},
      {"0", false, 0},
      {" -1 ", true, 0},
      {"0.0", false, 0},
      {0.1, true, 0},
      {0.0, false, 0},
      {int16_t(2), true, 0},
      {Variant(), false, 0},
      {Date{0}, false, 0},
      {true, true, 0},
      {"yes", false, err::TypeMismatch},
      {"", false, err::TypeMismatch},
      {Variant::Null(), false, kInvalidUseOfNull},
      {ErrorValue{xlErr::NA}, false, err::TypeMismatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.in));
    bool got = false;
    EXPECT_EQ(ErrorOf([&] { got = CBool(c.in); }), c.error);
    if (!c.error) {
      EXPECT_EQ(got, c.expected);
    }
  }
}

TEST(Convert, CStrOfNumbersAndOtherKinds) {
  struct Case {
    Variant in;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0.1, "0.1"},
      {1e16, "1E+16"},
      {1.5e-7, "1.5E-07"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {-2.5, "-2.5"},
      {100.0, "100"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.0, "0"},
      {1e100, "1E+100"},
      {int16_t(-5), "-5"},
      {int32_t(2147483647), "2147483647"},
      {true, "True"},
      {false, "False"},
      {Variant(), ""},
      {"text", "text"},
      {ErrorValue{xlErr::NA}, "Error 2042"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.in));
    EXPECT_EQ(CStr(c.in), c.expected);
  }
  EXPECT_EQ(ErrorOf([] { CStr(Variant::Null()); }), kInvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { CStr(ObjectRef()); }), err::ObjectNotSet);
}

TEST(Convert, CStrOfDatesUsesTheGeneralDate) {
  const double jan31 = DateSerial(2026, 1, 31).serial;
  struct Case {
    double serial;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {jan31, "1/31/2026"},
      {jan31 + TimeSerial(15, 4, 5).serial, "1/31/2026 3:04:05 PM"},
      {jan31 + TimeSerial(0, 0, 1).serial, "1/31/2026 12:00:01 AM"},
      {jan31 + TimeSerial(12, 0, 0).serial, "1/31/2026 12:00:00 PM"},
      {TimeSerial(15, 4, 5).serial, "3:04:05 PM"},
      {0.0, "12:00:00 AM"},
      {jan31 + 86399.6 / 86400, "2/1/2026"},  // rounds to the next midnight
      {-1.25, "12/29/1899 6:00:00 AM"},       // the fraction counts forward
      {-0.5, "12:00:00 PM"},
      {DateSerial(100, 1, 1).serial, "1/1/0100"},
      {DateSerial(9999, 12, 31).serial, "12/31/9999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    EXPECT_EQ(CStr(Date{c.serial}), c.expected);
  }
}

TEST(Convert, CDateAndIsDateReadTextsAndSerials) {
  SetClock(DateSerial(2030, 6, 15));
  const double jan31 = DateSerial(2026, 1, 31).serial;
  const double pm = TimeSerial(15, 4, 5).serial;
  struct Case {
    std::string text;
    std::optional<double> expected;
  };
  const std::vector<Case> cases = {
      {"1/31/2026", jan31},
      {"  1/31/2026  ", jan31},
      {"2026-01-31", jan31},
      {"2026/1/31", jan31},
      {"1-31-2026", jan31},
      {"1/31/26", jan31},
      {"1/31/30", DateSerial(1930, 1, 31).serial},
      {"31/1/2026", jan31},  // only day-first makes a date
      {"Jan 31, 2026", jan31},
      {"january 31 2026", jan31},
      {"31 January 2026", jan31},
      {"31-Jan-2026", jan31},
      {"31-jan-26", jan31},
      {"Sept 1, 2026", DateSerial(2026, 9, 1).serial},
      {"1/2026", DateSerial(2026, 1, 1).serial},
      {"Jan 2026", DateSerial(2026, 1, 1).serial},
      {"1/31", DateSerial(2030, 1, 31).serial},  // the clock's year
      {"1/31/2026 3:04:05 PM", jan31 + pm},
      {"1/31/2026 3:04:05PM", jan31 + pm},
      {"1/31/2026 15:04:05", jan31 + pm},
      {"2026-01-31 15:04:05", jan31 + pm},
      {"3:04:05 pm 1/31/2026", jan31 + pm},
      {"1/31/2026 3 PM", jan31 + TimeSerial(15, 0, 0).serial},
      {"3:04 PM", TimeSerial(15, 4, 0).serial},
      {"15:04", TimeSerial(15, 4, 0).serial},
      {"12:00 AM", 0.0},
      {"12:30 PM", TimeSerial(12, 30, 0).serial},
      {"2/29/2024", DateSerial(2024, 2, 29).serial},
      {"2/29/2026", {}},
      {"2/30/2026", {}},
      {"13/13/2026", {}},
      {"1/31/10000", {}},
      {"abc", {}},
      {"", {}},
      {"45000", {}},
      {"1.5", {}},
      {"1/31/", {}},
      {"1 31 2026", {}},
      {"1/31/2026 25:00", {}},
      {"1/31/2026 3:60", {}},
      {"1/31/2026 13:00 PM", {}},
      {"1/31/2026 3:04:05 XM", {}},
      {"Foo 31, 2026", {}},
      {"1/31/2026 3:04 1/31/2026", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsDate(c.text), c.expected.has_value());
    Date got{};
    const int error = ErrorOf([&] { got = CDate(c.text); });
    if (c.expected) {
      EXPECT_EQ(error, 0);
      EXPECT_NEAR(got.serial, *c.expected, 1e-9);
    } else {
      EXPECT_EQ(error, err::TypeMismatch);
    }
  }
  ResetClock();
}

TEST(Convert, CDateOfOtherKinds) {
  EXPECT_EQ(CDate(int32_t(45000)), Date{45000});
  EXPECT_EQ(CDate(45000.25), Date{45000.25});
  EXPECT_EQ(CDate(true), Date{-1});
  EXPECT_EQ(CDate(Variant()), Date{0});
  EXPECT_EQ(CDate(Date{3.5}), Date{3.5});
  EXPECT_EQ(ErrorOf([] { CDate(1e10); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { CDate(Variant::Null()); }), kInvalidUseOfNull);
  EXPECT_FALSE(IsDate(int32_t(45000)));
  EXPECT_FALSE(IsDate(Variant()));
  EXPECT_FALSE(IsDate(Variant::Null()));
  EXPECT_TRUE(IsDate(Date{45000}));
}

TEST(Convert, ValReadsTheLeadingNumber) {
  struct Case {
    std::string text;
    double expected;
  };
  const std::vector<Case> cases = {
      {"19.2.7", 19.2}, {"  12abc", 12},    {"&H1F", 31}, {"abc", 0}, {"", 0},
      {" 1 2 3", 123},  {"-12.5x", -12.5},  {"- 3", -3},  {"+4", 4},  {"1e3", 1000},
      {"1d2", 100},     {"1e", 1},          {"1,234", 1}, {"$12", 0}, {".5", 0.5},
      {"&HFFFF", -1},   {"&HFFFF&", 65535}, {"&O17", 15}, {"&H", 0},  {"1.5e-3z", 0.0015},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(Val(c.text), c.expected);
  }
  EXPECT_EQ(ErrorOf([] { Val("1e400"); }), err::Overflow);
}

TEST(Convert, EqualComparesAsVbaDoes) {
  auto a = std::make_shared<Thing>();
  auto b = std::make_shared<Thing>();
  struct Case {
    Variant x, y;
    bool expected;
  };
  const std::vector<Case> cases = {
      {int32_t(17), "17", true},
      {"17", 17.0, true},
      {"17", " 17 ", false},  // two texts compare as texts
      {"17", "17.0", false},
      {"abc", "ABC", false},
      {"abc", "abc", true},
      {Variant(), int32_t(0), true},
      {Variant(), "", true},
      {Variant(), Variant(), true},
      {Variant(), "0", false},
      {Variant::Null(), Variant::Null(), false},
      {Variant::Null(), int32_t(0), false},
      {true, int32_t(-1), true},
      {int16_t(1), 1.0, true},
      {"abc", int32_t(0), false},
      {Date{45000}, int32_t(45000), true},
      {Date{DateSerial(2026, 1, 31)}, "1/31/2026", true},
      {true, "True", true},
      {ErrorValue{xlErr::NA}, ErrorValue{xlErr::NA}, true},
      {ErrorValue{xlErr::NA}, int32_t(2042), false},
      {a, a, true},
      {a, b, false},
      {ObjectRef(), ObjectRef(), true},
      {a, ObjectRef(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.x) + " = " + Show(c.y));
    EXPECT_EQ(Equal(c.x, c.y), c.expected);
    EXPECT_EQ(Equal(c.y, c.x), c.expected);
  }
}

TEST(Convert, TypeNameGivesVbaNames) {
  struct Case {
    Variant in;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {Variant(), "Empty"},
      {Variant::Null(), "Null"},
      {int16_t(1), "Integer"},
      {int32_t(1), "Long"},
      {1.0, "Double"},
      {Date{1}, "Date"},
      {"x", "String"},
      {true, "Boolean"},
      {ErrorValue{xlErr::NA}, "Error"},
      {Array(0, 2), "Variant()"},
      {std::make_shared<Thing>(), "Range"},
      {ObjectRef(), "Nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeName(c.in), c.expected);
}

TEST(Convert, RoundHalfEven) {
  EXPECT_EQ(RoundHalfEven(0.5), 0.0);
  EXPECT_EQ(RoundHalfEven(1.5), 2.0);
  EXPECT_EQ(RoundHalfEven(2.5), 2.0);
  EXPECT_EQ(RoundHalfEven(-1.5), -2.0);
  EXPECT_EQ(RoundHalfEven(2.51), 3.0);
}

}  // namespace
