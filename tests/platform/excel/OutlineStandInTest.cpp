// Row and column outline levels, Group and Ungroup, and Outline.ShowLevels.

#include "platform/excel/ExcelFixture.h"
#include "platform/excel/Outline.h"
#include "support/ErrorOf.h"

namespace {

using vba::Variant;

class OutlineStandInTest : public ExcelTest {
 protected:
  bool Hidden(const std::string& rows) { return vba::CBool(R(rows)->Hidden()); }
  int32_t Level(const std::shared_ptr<excel::Range>& lines) { return vba::CLng(lines->OutlineLevel()); }
};

TEST_F(OutlineStandInTest, GroupAndUngroupStepTheLevelBetweenOneAndEight) {
  auto rows = R("B3:C5")->Rows();
  EXPECT_EQ(Level(rows), 1);
  for (int level = 2; level <= 8; ++level) {
    rows->Group();
    EXPECT_EQ(Level(rows), level);
  }
  EXPECT_EQ(ErrorOf([&] { rows->Group(); }), 1004);
  EXPECT_EQ(Level(rows), 8);
  for (int level = 7; level >= 1; --level) {
    rows->Ungroup();
    EXPECT_EQ(Level(rows), level);
  }
  EXPECT_EQ(ErrorOf([&] { rows->Ungroup(); }), 1004);
  EXPECT_EQ(Level(R("3:5")), 1);
  EXPECT_FALSE(Hidden("3:5"));
}

TEST_F(OutlineStandInTest, WhichLinesARangeGroups) {
  R("B2")->Columns()->Group();
  EXPECT_EQ(Level(R("B:B")), 2);
  EXPECT_EQ(Level(R("2:2")), 1);
  R("4:5")->Group();
  EXPECT_EQ(Level(R("4:5")), 2);
  EXPECT_EQ(ErrorOf([&] { R("B2:C3")->Group(); }), 1004);  // neither rows nor columns
  EXPECT_EQ(ErrorOf([&] { R("1:3")->Ungroup(); }), 1004);  // none of them grouped
  R("3:5")->Ungroup();  // lowers the grouped ones only
  EXPECT_EQ(Level(R("3:3")), 1);
  EXPECT_EQ(Level(R("4:5")), 1);
  R("4:4")->Group();
  EXPECT_TRUE(R("3:4")->OutlineLevel().IsNull());
}

TEST_F(OutlineStandInTest, ShowLevelsHidesDeeperGroupsAndLeavesOthers) {
  R("2:10")->Group();
  R("4:6")->Group();
  R("20:20")->Hidden(true);  // by hand, outside every group

  sheet->Outline()->ShowLevels(2, {});
  EXPECT_FALSE(Hidden("2:3"));
  EXPECT_TRUE(Hidden("4:6"));
  EXPECT_FALSE(Hidden("7:10"));

  sheet->Outline()->ShowLevels(1, {});
  EXPECT_TRUE(Hidden("2:10"));
  EXPECT_FALSE(Hidden("1:1"));
  EXPECT_TRUE(Hidden("20:20"));

  sheet->Outline()->ShowLevels(8, {});
  EXPECT_FALSE(Hidden("2:10"));
  EXPECT_TRUE(Hidden("20:20"));

  R("C:D")->Group();
  sheet->Outline()->ShowLevels({}, int16_t(1));
  EXPECT_TRUE(Hidden("C:D"));
  EXPECT_FALSE(Hidden("2:10"));  // rows left alone

  EXPECT_EQ(ErrorOf([&] { sheet->Outline()->ShowLevels(); }), 1004);
  EXPECT_EQ(ErrorOf([&] { sheet->Outline()->ShowLevels(-1, {}); }), 1004);
}

TEST_F(OutlineStandInTest, InsertedRowsInsideAGroupJoinIt) {
  R("3:6")->Group();
  R("5:5")->Insert();
  EXPECT_EQ(Level(R("3:7")), 2);
  EXPECT_EQ(Level(R("8:8")), 1);
}

}  // namespace
