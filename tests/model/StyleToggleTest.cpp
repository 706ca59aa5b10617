// Style cycles: the step rule, chosen members and re-resolving a cycle in
// another library.

#include <algorithm>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "platform/excel/Font.h"
#include "platform/vba/Convert.h"

namespace {

class StyleToggleTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    library = std::make_shared<cStyles>();
    for (const auto& [name, format] : std::vector<std::pair<std::string, std::string>>{
             {"A", "0.0"}, {"B", "0.00"}, {"C", "0.000"}, {"D", "0.0000"}}) {
      library->Add(FormatStyle(name, format), "", 0, false);
    }
  }

  // A cycle of library members by letter; "-" stands for an empty entry.
  std::shared_ptr<cStyleToggle> Cycle(const std::string& members) {
    auto cycle = mTWX::NewStyleToggle("Cycle", 0, nullptr);
    for (char m : members) {
      cycle->Styles->Add(m == '-' ? nullptr : library->Item(std::string(1, m)), "", 0, true);
    }
    return cycle;
  }

  // The letter of the library style whose format the range carries, "none"
  // for another format.
  std::string Carried(const std::shared_ptr<excel::Range>& range) {
    const std::string format = vba::CStr(range->NumberFormat());
    for (int32_t i = 1; i <= library->Count(); ++i) {
      if (library->At(i)->NumberFormat == format) return library->At(i)->FriendlyName;
    }
    return "none";
  }

  static std::string Names(const cStyles& list) {
    std::string names;
    for (int32_t i = 1; i <= list.Count(); ++i) names += list.At(i) ? list.At(i)->FriendlyName : "-";
    return names;
  }

  std::shared_ptr<cStyles> library;
};

TEST_F(StyleToggleTest, ApplySteps) {
  struct Case {
    std::string members;
    std::string carried;  // a letter, or "none" for General
    int32_t index;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // The member after the one in place; after the last, the first.
      {"ABC", "A", 0, "B"},
      {"ABC", "B", 0, "C"},
      {"ABC", "C", 0, "A"},
      {"ABC", "none", 0, "A"},
      {"ABC", "B", -1, "C"},
      // A chosen member, whatever the range carries.
      {"ABC", "A", 2, "B"},
      {"ABC", "C", 1, "A"},
      {"ABC", "A", 4, "A"},  // past the end: nothing applied
      // One member, none.
      {"A", "none", 0, "A"},
      {"A", "A", 0, "A"},
      {"", "C", 0, "C"},
      // Empty entries are never in place, and applying one applies nothing.
      {"-BC", "B", 0, "C"},
      {"-BC", "C", 0, "C"},
      {"-BC", "none", 0, "none"},
      {"A-C", "A", 0, "A"},
      {"A-C", "none", 0, "A"},
      {"ABC-", "C", 0, "C"},
      {"A-C", "C", 2, "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.members + "] carrying " + c.carried + ", index " + std::to_string(c.index));
    auto range = R("B2:C3");
    range->NumberFormat(c.carried == "none" ? std::string("General") : library->Item(c.carried)->NumberFormat);
    Cycle(c.members)->Apply(range, c.index);
    EXPECT_EQ(Carried(range), c.expected);
  }
}

TEST_F(StyleToggleTest, TheFirstMemberInPlaceDecides) {
  // A range carrying both A (a format) and B (bold) gets B, not C.
  auto bold = TransparentStyle("Bold");
  bold->bTransFontStyle = false;
  bold->Bold = true;
  auto cycle = mTWX::NewStyleToggle("Mixed", 0, nullptr);
  cycle->Styles->Add(library->Item("A"), "", 0, true);
  cycle->Styles->Add(bold, "", 0, true);
  cycle->Styles->Add(library->Item("C"), "", 0, true);

  auto range = R("A1");
  range->NumberFormat(library->Item("A")->NumberFormat);
  range->Font()->Bold(true);
  vba::faults::StartRecording();
  cycle->Apply(range, 0);
  const auto& log = vba::faults::Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "Font.Bold="), log.end()) << "B applied";
  EXPECT_EQ(Carried(range), "A") << "C not applied";
}

TEST_F(StyleToggleTest, StepsOnlyTestTheMembersBeforeTheLast) {
  auto range = R("A1");
  range->NumberFormat(library->Item("D")->NumberFormat);
  vba::faults::StartRecording();
  Cycle("ABCD")->Apply(range, 0);
  EXPECT_EQ(vba::faults::Calls("Range", "NumberFormat", vba::faults::Access::Get), 3) << "A, B and C tested";
  EXPECT_EQ(Carried(range), "A");
}

TEST_F(StyleToggleTest, AMemberThatCannotBeTestedIsNotTheOneInPlace) {
  auto range = R("A1");
  range->NumberFormat(library->Item("A")->NumberFormat);
  vba::faults::Fail("Range", "NumberFormat", FaultOn(vba::faults::Access::Get));
  Cycle("ABC")->Apply(range, 0);
  vba::faults::Reset();
  EXPECT_EQ(Carried(range), "A") << "no member found, so member 1 is applied";
}

TEST_F(StyleToggleTest, CopyResolvesMembersByNameInTheOtherLibrary) {
  auto cycle = Cycle("ABC");
  cycle->Name = "Formats";
  cycle->AccessLevel = 2;

  auto other = std::make_shared<cStyles>();
  auto a2 = FormatStyle("A", "0.0");
  auto c2 = FormatStyle("C", "0.000");
  other->Add(a2, "", 0, false);
  other->Add(c2, "", 0, false);

  auto copy = cycle->Copy(other);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name, "Formats");
  EXPECT_EQ(copy->AccessLevel, 2);
  EXPECT_EQ(Names(*copy->Styles), "A-C") << "a missing member leaves an empty entry";
  EXPECT_EQ(copy->Styles->At(1), a2);
  EXPECT_EQ(copy->Styles->At(3), c2);
  EXPECT_NE(copy->Styles, cycle->Styles);

  auto again = copy->Copy(other);
  EXPECT_EQ(Names(*again->Styles), "AC") << "an empty entry has no name and is dropped";
  EXPECT_EQ(Names(*cycle->Styles), "ABC");

  EXPECT_EQ(cycle->Copy(nullptr), nullptr);
}

TEST_F(StyleToggleTest, CopyFindsAStyleNamedLikeANumberByItsName) {
  // Twelve styles, then one named "12": position 12 is another style.
  auto big = std::make_shared<cStyles>();
  for (int i = 1; i <= 12; ++i) big->Add(FormatStyle("S" + std::to_string(i), "0"), "", 0, false);
  auto twelve = FormatStyle("12", "0.0");
  big->Add(twelve, "", 0, false);

  auto cycle = mTWX::NewStyleToggle("Numbers", 0, nullptr);
  cycle->Styles->Add(twelve, "", 0, true);
  auto copy = cycle->Copy(big);
  ASSERT_EQ(copy->Styles->Count(), 1);
  EXPECT_EQ(copy->Styles->At(1), twelve);
}

TEST_F(StyleToggleTest, NewStyleToggleSharesTheListItIsGiven) {
  auto list = std::make_shared<cStyles>();
  auto cycle = mTWX::NewStyleToggle("Mine", 1, list);
  EXPECT_EQ(cycle->Name, "Mine");
  EXPECT_EQ(cycle->AccessLevel, 1);
  EXPECT_EQ(cycle->Styles, list);
  list->Add(library->Item("A"), "", 0, true);
  EXPECT_EQ(cycle->Styles->Count(), 1);

  auto own = mTWX::NewStyleToggle("Own", 0, nullptr);
  ASSERT_NE(own->Styles, nullptr);
  EXPECT_EQ(own->Styles->Count(), 0);
  EXPECT_NE(own->Styles, mTWX::NewStyleToggle("Other", 0, nullptr)->Styles);
}

TEST_F(StyleToggleTest, ApplyToNothingDoesNothing) {
  auto cycle = Cycle("ABC");
  vba::faults::StartRecording();
  cycle->Apply(nullptr, 0);
  cycle->Apply(nullptr, 2);
  EXPECT_TRUE(vba::faults::Log().empty());
}

}  // namespace
