#include <gtest/gtest.h>

#include "support/ErrorOf.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vba/Collection.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Error.h"

namespace {

using namespace vba;

std::string Order(const Collection<>& c) {
  std::string out;
  for (const Variant& v : c) out += (out.empty() ? "" : ",") + CStr(v);
  return out;
}

// a, b, c keyed "KeyA", "KeyB", "KeyC".
Collection<> Abc() {
  Collection<> c;
  c.Add("a", "KeyA");
  c.Add("b", "KeyB");
  c.Add("c", "KeyC");
  return c;
}

TEST(Collection, EditsByPositionAndKey) {
  struct Case {
    std::string name;
    std::function<void(Collection<>&)> edit;
    std::string order;  // afterwards; a failed edit changes nothing
    int error;
  };
  const std::vector<Case> cases = {
      {"add last", [](auto& c) { c.Add("x"); }, "a,b,c,x", 0},
      {"before 1", [](auto& c) { c.Add("x", "", 1); }, "x,a,b,c", 0},
      {"before 3", [](auto& c) { c.Add("x", "", 3); }, "a,b,x,c", 0},
      {"after 3", [](auto& c) { c.Add("x", "", {}, 3); }, "a,b,c,x", 0},
      {"after 1", [](auto& c) { c.Add("x", "", {}, 1); }, "a,x,b,c", 0},
      {"before key", [](auto& c) { c.Add("x", "", "keyb"); }, "a,x,b,c", 0},
      {"after key", [](auto& c) { c.Add("x", "", {}, "KEYB"); }, "a,b,x,c", 0},
      {"before 2.0", [](auto& c) { c.Add("x", "", 2.0); }, "a,x,b,c", 0},
      {"duplicate key", [](auto& c) { c.Add("x", "KeyA"); }, "a,b,c", err::KeyAlreadyUsed},
      {"duplicate key in other case", [](auto& c) { c.Add("x", "KEYA"); }, "a,b,c", err::KeyAlreadyUsed},
      {"before 0", [](auto& c) { c.Add("x", "", 0); }, "a,b,c", err::SubscriptOutOfRange},
      {"before 4", [](auto& c) { c.Add("x", "", 4); }, "a,b,c", err::SubscriptOutOfRange},
      {"after 4", [](auto& c) { c.Add("x", "", {}, 4); }, "a,b,c", err::SubscriptOutOfRange},
      {"before missing key", [](auto& c) { c.Add("x", "", "nokey"); }, "a,b,c", err::InvalidProcedureCall},
      {"before and after", [](auto& c) { c.Add("x", "", 1, 1); }, "a,b,c", err::InvalidProcedureCall},
      {"remove 2", [](auto& c) { c.Remove(2); }, "a,c", 0},
      {"remove key", [](auto& c) { c.Remove("keyc"); }, "a,b", 0},
      {"remove variant key", [](auto& c) { c.Remove(Variant("KeyA")); }, "b,c", 0},
      {"remove variant position", [](auto& c) { c.Remove(Variant(int16_t(1))); }, "b,c", 0},
      {"remove 0", [](auto& c) { c.Remove(0); }, "a,b,c", err::SubscriptOutOfRange},
      {"remove 4", [](auto& c) { c.Remove(4); }, "a,b,c", err::SubscriptOutOfRange},
      {"remove missing key", [](auto& c) { c.Remove("zz"); }, "a,b,c", err::InvalidProcedureCall},
      {"remove empty key", [](auto& c) { c.Remove(""); }, "a,b,c", err::InvalidProcedureCall},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Collection<> coll = Abc();
    EXPECT_EQ(ErrorOf([&] { c.edit(coll); }), c.error);
    EXPECT_EQ(Order(coll), c.order);
    EXPECT_EQ(coll.Count(), int32_t(std::count(c.order.begin(), c.order.end(), ',') + 1));
  }
}

TEST(Collection, ItemByPositionOrKey) {
  const Collection<> c = Abc();
  struct Case {
    std::function<Variant()> read;
    std::string expected;
    int error;
  };
  const std::vector<Case> cases = {
      {[&] { return c.Item(1); }, "a", 0},
      {[&] { return c.Item(3); }, "c", 0},
      {[&] { return c.Item("KeyB"); }, "b", 0},
      {[&] { return c.Item("keyb"); }, "b", 0},
      {[&] { return c.Item(std::string("KEYC")); }, "c", 0},
      {[&] { return c.Item(Variant("keya")); }, "a", 0},
      {[&] { return c.Item(Variant(2.0)); }, "b", 0},
      {[&] { return c.Item(0); }, "", err::SubscriptOutOfRange},
      {[&] { return c.Item(4); }, "", err::SubscriptOutOfRange},
      {[&] { return c.Item(-1); }, "", err::SubscriptOutOfRange},
      {[&] { return c.Item("zz"); }, "", err::InvalidProcedureCall},
      {[&] { return c.Item(""); }, "", err::InvalidProcedureCall},
      {[&] { return c.Item(Variant("2")); }, "", err::InvalidProcedureCall},  // a text is always a key
      {[&] { return c.Item(Variant::Null()); }, "", 94},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Variant got;
    EXPECT_EQ(ErrorOf([&] { got = cases[i].read(); }), cases[i].error);
    if (!cases[i].error) {
      EXPECT_EQ(CStr(got), cases[i].expected);
    }
  }
}

TEST(Collection, KeysAreUniqueWithoutCaseAndFreedOnRemove) {
  Collection<> c = Abc();
  EXPECT_TRUE(c.Exists("KEYA"));
  EXPECT_FALSE(c.Exists("KeyD"));
  EXPECT_FALSE(c.Exists(""));
  c.Remove("keya");
  EXPECT_FALSE(c.Exists("KeyA"));
  c.Add("a2", "KEYA");  // the key is free again
  EXPECT_EQ(CStr(c.Item("keya")), "a2");
  // Members without a key never clash.
  c.Add("n1");
  c.Add("n2", "");
  EXPECT_EQ(Order(c), "b,c,a2,n1,n2");
  // Keys are looked up after the positions around them shifted.
  c.Remove(1);
  c.Add("x", "KeyX", "KeyC");
  EXPECT_EQ(Order(c), "x,c,a2,n1,n2");
  EXPECT_EQ(CStr(c.Item("KEYC")), "c");
  EXPECT_EQ(CStr(c.Item("keyx")), "x");
}

struct Thing : Object {
  explicit Thing(int n) : n(n) {}
  std::string TypeName() const override { return "Thing"; }
  int n;
};

TEST(Collection, HoldsTypedReferencesByIdentity) {
  Collection<std::shared_ptr<Thing>> c;
  auto one = std::make_shared<Thing>(1);
  c.Add(one, "one");
  c.Add(std::make_shared<Thing>(2), "two", "one");
  c.Add(nullptr, "none");
  EXPECT_EQ(c.Item("ONE"), one);
  EXPECT_EQ(c.Item(1)->n, 2);
  EXPECT_EQ(c.Item("none"), nullptr);
  std::vector<int> seen;
  for (const auto& t : c) seen.push_back(t ? t->n : 0);
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
}

TEST(Collection, ACopyIsIndependent) {
  Collection<> original = Abc();
  Collection<> copy = original;
  copy.Remove("KeyA");
  copy.Add("z", "KeyZ");
  EXPECT_EQ(Order(original), "a,b,c");
  EXPECT_FALSE(original.Exists("KeyZ"));
  EXPECT_TRUE(original.Exists("KeyA"));
  EXPECT_EQ(Order(copy), "b,c,z");
  EXPECT_EQ(CStr(copy.Item("keyb")), "b");
}

TEST(Collection, IsAnObjectNamedCollection) {
  auto c = std::make_shared<Collection<>>();
  c->Add(int32_t(1));
  const Variant v = c;
  EXPECT_EQ(TypeName(v), "Collection");
  EXPECT_EQ(v.As<Collection<>>()->Count(), 1);
  Collection<> empty;
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.begin(), empty.end());
}

}  // namespace
