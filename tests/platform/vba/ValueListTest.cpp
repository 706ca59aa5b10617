#include <gtest/gtest.h>

#include "support/ErrorOf.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/vba/Convert.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"
#include "platform/vba/ValueList.h"

namespace {

using namespace vba;

ValueList ListOf(const std::vector<Variant>& values) {
  ValueList list;
  for (const Variant& v : values) list.Add(v);
  return list;
}

std::string Order(const ValueList& list) {
  std::string out;
  for (int32_t i = 1; i <= list.Count(); ++i) out += (i > 1 ? "," : "") + CStr(list.Item(i));
  return out;
}

TEST(ValueList, MoveTakesOutAndPutsIn) {
  struct Case {
    int32_t from, to;
    std::string order;  // of 10,20,30,40,50 afterwards
    int error;
  };
  const std::vector<Case> cases = {
      {5, 2, "10,50,20,30,40", 0},  // a value just appended put at position 2
      {5, 1, "50,10,20,30,40", 0},
      {2, 1, "20,10,30,40,50", 0},  // one place up
      {2, 3, "10,30,20,40,50", 0},  // one place down
      {1, 5, "20,30,40,50,10", 0},
      {3, 3, "10,20,30,40,50", 0},
      // A target just outside the list loses nothing: it is the nearest end.
      {1, 0, "10,20,30,40,50", 0},
      {5, 6, "10,20,30,40,50", 0},
      {3, 0, "30,10,20,40,50", 0},
      {2, 6, "10,30,40,50,20", 0},
      {0, 1, "10,20,30,40,50", err::SubscriptOutOfRange},
      {6, 1, "10,20,30,40,50", err::SubscriptOutOfRange},
      {1, 7, "10,20,30,40,50", err::SubscriptOutOfRange},
      {1, -1, "10,20,30,40,50", err::SubscriptOutOfRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    ValueList list = ListOf({int32_t(10), int32_t(20), int32_t(30), int32_t(40), int32_t(50)});
    EXPECT_EQ(ErrorOf([&] { list.Move(c.from, c.to); }), c.error);
    EXPECT_EQ(Order(list), c.order);
  }
}

TEST(ValueList, MovesOnAOneEntryListKeepItsValue) {
  for (int32_t to : {0, 1, 2}) {
    ValueList list = ListOf({"17"});
    list.Move(1, to);
    EXPECT_EQ(Order(list), "17");
  }
}

// How a value cycle relearns entry j: Remove at j, Add, Move from Count to j.
TEST(ValueList, ReplacingAnEntryInPlaceKeepsTheOthers) {
  for (int32_t j : {1, 3, 5}) {
    SCOPED_TRACE(j);
    ValueList list = ListOf({int32_t(8), int32_t(17), int32_t(34), int32_t(51), int32_t(68)});
    list.Remove(j);
    list.Add(99.5);
    list.Move(list.Count(), j);
    std::vector<std::string> want = {"8", "17", "34", "51", "68"};
    want[size_t(j - 1)] = "99.5";
    std::string expected;
    for (const auto& w : want) expected += (expected.empty() ? "" : ",") + w;
    EXPECT_EQ(Order(list), expected);
  }
}

TEST(ValueList, RemoveItemAndCount) {
  ValueList list = ListOf({int32_t(1), "2", 3.5});
  EXPECT_EQ(list.Count(), 3);
  list.Remove(2);
  EXPECT_EQ(Order(list), "1,3.5");
  EXPECT_EQ(ErrorOf([&] { list.Remove(0); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { list.Remove(3); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { list.Item(0); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { list.Item(3); }), err::SubscriptOutOfRange);
  EXPECT_EQ(Order(list), "1,3.5");
  ValueList empty;
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(ErrorOf([&] { empty.Item(1); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { empty.Move(1, 1); }), err::SubscriptOutOfRange);
}

TEST(ValueList, EntriesStayAsAddedAndCompareAsNumbers) {
  ValueList list = ListOf({"17", int32_t(17), " 2.5 ", "abc"});
  EXPECT_TRUE(list.Item(1).IsString());  // the text read from a file stays a text
  EXPECT_EQ(TypeName(list.Item(2)), "Long");
  EXPECT_EQ(NumberOf(list.Item(1)), NumberOf(list.Item(2)));
  EXPECT_EQ(NumberOf(list.Item(3)), 2.5);
  EXPECT_EQ(NumberOf(list.Item(4)), std::nullopt);  // matches nothing
}

TEST(ValueList, IsAnObjectAndSharedByReference) {
  auto list = std::make_shared<ValueList>();
  const Variant v = list;
  EXPECT_EQ(TypeName(v), "ValueList");
  v.As<ValueList>()->Add(int32_t(5));
  EXPECT_EQ(list->Count(), 1);
}

TEST(ValueList, EveryMemberCanBeMadeToFail) {
  faults::Scope scope;
  ValueList list = ListOf({int32_t(1), int32_t(2)});
  faults::FailOnce("ValueList", "Add");
  EXPECT_FALSE(ResumeNext([&] { list.Add(int32_t(3)); }));
  EXPECT_TRUE(ResumeNext([&] { list.Add(int32_t(4)); }));
  EXPECT_EQ(Order(list), "1,2,4");

  faults::FailOnce("ValueList", "Move");
  EXPECT_FALSE(ResumeNext([&] { list.Move(3, 1); }));
  faults::FailOnce("ValueList", "Remove");
  EXPECT_FALSE(ResumeNext([&] { list.Remove(1); }));
  EXPECT_EQ(Order(list), "1,2,4");

  faults::ReturnNothing("ValueList", "Item", 1);
  EXPECT_TRUE(list.Item(1).IsEmpty());
  EXPECT_EQ(CStr(list.Item(1)), "1");
  faults::ReturnNothing("ValueList", "Count", 1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Count(), 3);
}

TEST(ValueList, EachCallIsOneLoggedMember) {
  faults::Scope scope;
  ValueList list = ListOf({int32_t(1), int32_t(2)});
  faults::StartRecording();
  list.Remove(1);
  list.Add(int32_t(3));
  list.Move(2, 1);
  list.Item(1);
  list.Count();
  EXPECT_EQ(faults::Log(), (std::vector<std::string>{"ValueList.Remove", "ValueList.Add", "ValueList.Move",
                                                     "ValueList.Item", "ValueList.Count"}));
}

}  // namespace
