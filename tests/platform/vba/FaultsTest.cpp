#include <gtest/gtest.h>

#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"
#include "platform/vba/Variant.h"

namespace {

using namespace vba;

// A member of a pretend host object, shaped as the stand-ins write theirs.
int Member(int& calls) {
  if (faults::Enter("Thing", "Member", faults::Access::Get)) return -1;
  return ++calls;
}

void SetMember(int& value, int v) {
  faults::Enter("Thing", "Member", faults::Access::Set);
  value = v;
}

TEST(Faults, ArmedFailureRaisesAndResumeNextSkipsOnlyThatStatement) {
  faults::Scope scope;
  int calls = 0, value = 0;
  faults::FailOnce("Thing", "Member", faults::Access::Set);
  bool first = ResumeNext([&] { SetMember(value, 1); });
  bool second = ResumeNext([&] { SetMember(value, 2); });
  bool read = ResumeNext([&] { Member(calls); });
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_TRUE(read);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(calls, 1);
}

TEST(Faults, TimesSkipNothingAndWildcard) {
  faults::Scope scope;
  int calls = 0;
  faults::Rule rule;
  rule.times = 2;
  rule.skip = 1;
  rule.number = 91;
  faults::Fail("Thing", "*", rule);
  EXPECT_EQ(Member(calls), 1);  // skipped
  try {
    Member(calls);
    FAIL() << "expected the armed fault";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 91);
    EXPECT_EQ(e.Source(), "Thing");
  }
  EXPECT_THROW(Member(calls), Error);
  EXPECT_EQ(Member(calls), 2);  // spent

  faults::ReturnNothing("Thing", "Member", 1);
  EXPECT_EQ(Member(calls), -1);
  EXPECT_EQ(Member(calls), 3);
}

TEST(Faults, RecordingCountsAndLogs) {
  faults::Scope scope;
  int calls = 0, value = 0;
  faults::StartRecording();
  Member(calls);
  Member(calls);
  SetMember(value, 4);
  EXPECT_EQ(faults::Calls("Thing", "Member", faults::Access::Get), 2);
  EXPECT_EQ(faults::Calls("Thing", "Member", faults::Access::Set), 1);
  EXPECT_EQ(faults::Calls("Thing", "Member", faults::Access::Any), 3);
  EXPECT_EQ(faults::Log(), (std::vector<std::string>{"Thing.Member", "Thing.Member", "Thing.Member="}));
  faults::Reset();
  EXPECT_EQ(faults::Calls("Thing", "Member"), 0);
}

TEST(ResumeNext, ProgrammingErrorsAreNotSwallowed) {
  EXPECT_THROW(ResumeNext([] { throw std::logic_error("bug"); }), std::logic_error);
  std::shared_ptr<Object> nothing;
  EXPECT_FALSE(ResumeNext([&] { Ref(nothing); }));
}

TEST(Variant, EmptyNullAndZeroStayDistinct) {
  Variant empty, null = Variant::Null(), zero(int32_t(0)), blank("");
  EXPECT_EQ(empty.Type(), VarType::Empty);
  EXPECT_EQ(null.Type(), VarType::Null);
  EXPECT_FALSE(empty.Same(null));
  EXPECT_FALSE(empty.Same(zero));
  EXPECT_FALSE(empty.Same(blank));
  EXPECT_TRUE(null.Same(Variant::Null()));
  EXPECT_THROW(blank.AsLong(), Error);
  EXPECT_EQ(Variant(int16_t(7)).AsLong(), 7);
}

TEST(Variant, ArraysCopyByValueWithTheirBounds) {
  Array rows(0, 2, 1, 3);
  rows(2, 3) = "last";
  Variant a(rows);
  Variant b = a;
  b.AsArray()(2, 3) = "changed";
  EXPECT_EQ(a.AsArray()(2, 3).AsString(), "last");
  EXPECT_EQ(a.AsArray().LBound(1), 0);
  EXPECT_EQ(a.AsArray().UBound(2), 3);
  EXPECT_THROW(a.AsArray()(3, 1), Error);
  EXPECT_THROW(a.AsArray().LBound(3), Error);
  EXPECT_FALSE(a.Same(b));
}

}  // namespace
