// Every member can be made to fail on purpose: it raises the platform error,
// and continue-on-error skips exactly the failing statement.

#include "ExcelFixture.h"

namespace {

using namespace excel;
using vba::Variant;
namespace faults = vba::faults;

class InjectedFaultTest : public ExcelTest {};

TEST_F(InjectedFaultTest, OneFailingMemberIsSkippedAndTheRestRuns) {
  auto range = R("A1:B2");
  faults::FailOnce("Font", "Bold", faults::Access::Set);
  bool ran[4];
  ran[0] = vba::ResumeNext([&] { range->NumberFormat("0.00"); });
  ran[1] = vba::ResumeNext([&] { range->Font()->Bold(true); });
  ran[2] = vba::ResumeNext([&] { range->Font()->Italic(true); });
  ran[3] = vba::ResumeNext([&] { range->Font()->Bold(true); });  // the fault fired once
  EXPECT_TRUE(ran[0]);
  EXPECT_FALSE(ran[1]);
  EXPECT_TRUE(ran[2]);
  EXPECT_TRUE(ran[3]);
  EXPECT_TRUE(SameVariant(range->NumberFormat(), Variant("0.00")));
  EXPECT_TRUE(SameVariant(range->Font()->Italic(), Variant(true)));
}

TEST_F(InjectedFaultTest, TheErrorCarriesTheNumberAndAReadCanFailAlone) {
  faults::Rule rule;
  rule.number = 1004;
  rule.access = faults::Access::Get;
  faults::Fail("Range", "NumberFormat", rule);
  try {
    R("A1")->NumberFormat();
    FAIL() << "no error";
  } catch (const vba::Error& e) {
    EXPECT_EQ(e.Number(), 1004);
  }
  EXPECT_EQ(ErrorOf([&] { R("A1")->NumberFormat("0"); }), 0);  // the set is not armed
  faults::Reset();
  EXPECT_TRUE(SameVariant(R("A1")->NumberFormat(), Variant("0")));
}

TEST_F(InjectedFaultTest, AMemberCanHandBackNothing) {
  faults::ReturnNothing("Application", "Selection", 1);
  EXPECT_EQ(app->Selection(), nullptr);
  EXPECT_NE(app->Selection(), nullptr);
  faults::ReturnNothing("Range", "Font", 1);
  auto font = R("A1")->Font();
  EXPECT_EQ(font, nullptr);
  // Reaching through the empty reference fails like a refused call.
  EXPECT_FALSE(vba::ResumeNext([&] { vba::Ref(font).Bold(true); }));
  EXPECT_TRUE(vba::ResumeNext([&] { vba::Ref(R("A1")->Font()).Bold(true); }));
}

TEST_F(InjectedFaultTest, CallsAreCountedByKindAndMember) {
  faults::StartRecording();
  auto cell = R("C3");
  cell->Interior()->ColorIndex(6);
  cell->Interior()->ColorIndex();
  cell->Borders(xlEdgeLeft)->Weight(xlThin);
  EXPECT_EQ(faults::Calls("Interior", "ColorIndex"), 2);
  EXPECT_EQ(faults::Calls("Interior", "ColorIndex", faults::Access::Set), 1);
  EXPECT_EQ(faults::Calls("Border", "Weight", faults::Access::Set), 1);
  EXPECT_EQ(faults::Calls("Range", "Interior"), 2);
  EXPECT_EQ(faults::Calls("Worksheet", "Range"), 1);
}

}  // namespace
