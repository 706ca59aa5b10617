// The style record: the factory's argument order, Copy and MyIndex.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ModelFixture.h"
#include "model/cStyles.h"

namespace {

using BoolField = bool cStyle::*;
using LongField = int32_t cStyle::*;
using TextField = std::string cStyle::*;

// The fields NewStyle sets, each list in the factory's argument order.
const std::vector<std::pair<const char*, BoolField>> kBoolArguments = {
    {"Bold", &cStyle::Bold},
    {"Italics", &cStyle::Italics},
    {"FontStrikeThrough", &cStyle::FontStrikeThrough},
    {"WrapText", &cStyle::WrapText},
    {"ShrinkToFit", &cStyle::ShrinkToFit},
    {"bTransFontSetting", &cStyle::bTransFontSetting},
    {"bTransFontStyle", &cStyle::bTransFontStyle},
    {"bTransFontSize", &cStyle::bTransFontSize},
    {"bTransCellColor", &cStyle::bTransCellColor},
    {"bTransFontColor", &cStyle::bTransFontColor},
    {"bTransNumberFormat", &cStyle::bTransNumberFormat},
    {"bTransUnderline", &cStyle::bTransUnderline},
    {"bTransIndents", &cStyle::bTransIndents},
    {"bTransHorizontalAlignment", &cStyle::bTransHorizontalAlignment},
    {"bTransVerticalAlignment", &cStyle::bTransVerticalAlignment},
    {"bTransOrientation", &cStyle::bTransOrientation},
    {"bTransShrinkToFit", &cStyle::bTransShrinkToFit},
    {"bTransWrapText", &cStyle::bTransWrapText},
    {"bTransStrikeThrough", &cStyle::bTransStrikeThrough},
    {"bBorderTop", &cStyle::bBorderTop},
    {"bBorderBottom", &cStyle::bBorderBottom},
    {"bBorderLeft", &cStyle::bBorderLeft},
    {"bBorderRight", &cStyle::bBorderRight},
    {"bBordersInternal", &cStyle::bBordersInternal},
    {"bTransBorders", &cStyle::bTransBorders},
};
const std::vector<std::pair<const char*, LongField>> kLongArguments = {
    {"Underline", &cStyle::Underline},
    {"Size", &cStyle::Size},
    {"Indents", &cStyle::Indents},
    {"FontColor", &cStyle::FontColor},
    {"CellColor", &cStyle::CellColor},
    {"HorizontalAlignment", &cStyle::HorizontalAlignment},
    {"VerticalAlignment", &cStyle::VerticalAlignment},
    {"Orientation", &cStyle::Orientation},
    {"AccessLevel", &cStyle::AccessLevel},
    {"BorderStyle", &cStyle::BorderStyle},
    {"BorderWeight", &cStyle::BorderWeight},
    {"BorderColor", &cStyle::BorderColor},
    {"Category", &cStyle::Category},
};
// The three read-back fields, which NewStyle does not set.
const std::vector<std::pair<const char*, LongField>> kReadBacks = {
    {"AsFontColor", &cStyle::AsFontColor},
    {"AsCellColorIndex", &cStyle::AsCellColorIndex},
    {"AsBorderColorIndex", &cStyle::AsBorderColorIndex},
};
const std::vector<std::pair<const char*, TextField>> kTexts = {
    {"FriendlyName", &cStyle::FriendlyName},
    {"NumberFormat", &cStyle::NumberFormat},
    {"FontName", &cStyle::FontName},
    {"Comments", &cStyle::Comments},
};

// NewStyle with the Boolean arguments b, Long argument k being 100 + k, and
// the four texts "Name", numberFormat, "Font", "Note".
std::shared_ptr<cStyle> Make(const std::array<bool, 25>& b, const std::string& numberFormat = "0.0") {
  return mTWX::NewStyle("Name", numberFormat, b[0], b[1], 100, "Font", 101, 102, 103, 104, b[2], 105, 106, b[3], b[4],
                        107, "Note", b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15], b[16],
                        b[17], b[18], 108, 109, 110, 111, b[19], b[20], b[21], b[22], b[23], b[24], 112);
}

using ModelStyleRecord = ModelFixture;

TEST(StyleRecord, NewStyleGivesEachArgumentToItsField) {
  auto s = Make({});
  for (size_t k = 0; k < kLongArguments.size(); ++k) {
    EXPECT_EQ((*s).*kLongArguments[k].second, int32_t(100 + k)) << kLongArguments[k].first;
  }
  EXPECT_EQ(s->FriendlyName, "Name");
  EXPECT_EQ(s->NumberFormat, "0.0");
  EXPECT_EQ(s->FontName, "Font");
  EXPECT_EQ(s->Comments, "Note");
  for (const auto& [name, field] : kReadBacks) EXPECT_EQ((*s).*field, 0) << name;

  // Each Boolean argument sets its own field and no other.
  for (size_t i = 0; i < kBoolArguments.size(); ++i) {
    SCOPED_TRACE(std::string("argument ") + kBoolArguments[i].first);
    std::array<bool, 25> b{};
    b[i] = true;
    auto t = Make(b);
    for (size_t j = 0; j < kBoolArguments.size(); ++j) {
      EXPECT_EQ((*t).*kBoolArguments[j].second, i == j) << kBoolArguments[j].first;
    }
  }
}

TEST(StyleRecord, AnEmptyNumberFormatIsAlwaysTransparent) {
  struct Case {
    std::string format;
    bool argument;
    bool expected;
  };
  for (const Case& c :
       std::vector<Case>{{"", false, true}, {"", true, true}, {"0.0", false, false}, {"0.0", true, true}}) {
    SCOPED_TRACE("\"" + c.format + "\" with argument " + (c.argument ? "True" : "False"));
    std::array<bool, 25> b{};
    b[10] = c.argument;  // bTransNumberFormat
    EXPECT_EQ(Make(b, c.format)->bTransNumberFormat, c.expected);
  }
}

TEST(StyleRecord, ANewStyleHoldsEmptyTextsZerosAndFalse) {
  cStyle s;
  for (const auto& [name, field] : kTexts) EXPECT_EQ(s.*field, "") << name;
  for (const auto& [name, field] : kLongArguments) EXPECT_EQ(s.*field, 0) << name;
  for (const auto& [name, field] : kReadBacks) EXPECT_EQ(s.*field, 0) << name;
  for (const auto& [name, field] : kBoolArguments) EXPECT_FALSE(s.*field) << name;
}

TEST(StyleRecord, CopyIsASeparateObjectWithAll45Fields) {
  EXPECT_EQ(kTexts.size() + kLongArguments.size() + kReadBacks.size() + kBoolArguments.size(), 45u);

  auto s = std::make_shared<cStyle>();
  int32_t value = 1;
  for (const auto& [name, field] : kTexts) (*s).*field = std::string(name) + " text";
  for (const auto& [name, field] : kLongArguments) (*s).*field = value++;
  for (const auto& [name, field] : kReadBacks) (*s).*field = value++;
  auto copy = s->Copy();
  ASSERT_NE(copy, s);
  for (const auto& [name, field] : kTexts) EXPECT_EQ((*copy).*field, (*s).*field) << name;
  for (const auto& [name, field] : kLongArguments) EXPECT_EQ((*copy).*field, (*s).*field) << name;
  for (const auto& [name, field] : kReadBacks) EXPECT_EQ((*copy).*field, (*s).*field) << name;

  // One flag at a time, so that two flags swapped would show.
  for (const auto& [name, field] : kBoolArguments) {
    SCOPED_TRACE(name);
    cStyle one;
    one.*field = true;
    auto c = one.Copy();
    for (const auto& [other, f] : kBoolArguments) EXPECT_EQ((*c).*f, f == field) << other;
  }

  copy->Size = 99;
  copy->FriendlyName = "Changed";
  EXPECT_EQ(s->Size, 2);
  EXPECT_EQ(s->FriendlyName, "FriendlyName text");
}

TEST(StyleRecord, CopyKeepsAnEmptyFormatWithItsFlag) {
  cStyle s;
  s.bTransNumberFormat = false;
  EXPECT_FALSE(s.Copy()->bTransNumberFormat) << "the factory's rule is not Copy's";
}

TEST_F(ModelStyleRecord, MyIndexFindsTheVeryObjectAtItsFirstPosition) {
  auto s = TransparentStyle("S");
  auto twin = s->Copy();
  auto list = std::make_shared<cStyles>();
  for (int i = 1; i <= 5; ++i) list->Add(i == 2 || i == 5 ? s : TransparentStyle("T"), "", 0, true);

  EXPECT_EQ(s->MyIndex(list), 2);
  EXPECT_EQ(twin->MyIndex(list), 0) << "equal fields are not the same style";
  EXPECT_EQ(s->MyIndex(nullptr), 0);
  EXPECT_EQ(s->MyIndex(std::make_shared<cStyles>()), 0);

  // An entry that cannot be fetched does not match; the search goes on.
  vba::faults::Fail(TWBaseLib::iString::kKind, "MakeSafeName", FaultOn(vba::faults::Access::Any, 1));
  EXPECT_EQ(s->MyIndex(list), 2);
  vba::faults::Fail(TWBaseLib::iString::kKind, "MakeSafeName", FaultOn(vba::faults::Access::Any, 1, 1));
  EXPECT_EQ(s->MyIndex(list), 5);
}

}  // namespace
