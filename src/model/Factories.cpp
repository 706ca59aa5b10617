#include "model/Factories.h"

#include "model/cStyle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"

namespace mTWX {

std::shared_ptr<cStyle> NewStyle(
    const std::string& FriendlyName, const std::string& NumberFormat, bool Bold, bool Italics, int32_t Underline,
    const std::string& FontName, int32_t Size, int32_t Indents, int32_t FontColor, int32_t CellColor,
    bool FontStrikeThrough, int32_t HorizontalAlignment, int32_t VerticalAlignment, bool WrapText, bool ShrinkToFit,
    int32_t Orientation, const std::string& Comments, bool bTransFontSetting, bool bTransFontStyle, bool bTransFontSize,
    bool bTransCellColor, bool bTransFontColor, bool bTransNumberFormat, bool bTransUnderline, bool bTransIndents,
    bool bTransHorizontalAlignment, bool bTransVerticalAlignment, bool bTransOrientation, bool bTransShrinkToFit,
    bool bTransWrapText, bool bTransStrikeThrough, int32_t AccessLevel, int32_t BorderStyle, int32_t BorderWeight,
    int32_t BorderColor, bool bBorderTop, bool bBorderBottom, bool bBorderLeft, bool bBorderRight,
    bool bBordersInternal, bool bTransBorders, int32_t Category) {
  auto s = std::make_shared<cStyle>();
  s->FriendlyName = FriendlyName;
  s->NumberFormat = NumberFormat;
  s->FontName = FontName;
  s->Size = Size;
  s->Bold = Bold;
  s->Italics = Italics;
  s->Underline = Underline;
  s->FontColor = FontColor;
  s->CellColor = CellColor;
  s->HorizontalAlignment = HorizontalAlignment;
  s->VerticalAlignment = VerticalAlignment;
  s->Orientation = Orientation;
  s->Indents = Indents;
  s->ShrinkToFit = ShrinkToFit;
  s->WrapText = WrapText;
  s->FontStrikeThrough = FontStrikeThrough;
  s->Comments = Comments;
  // Without a format there is nothing to write, so the group is transparent.
  s->bTransNumberFormat = s->NumberFormat.empty() ? true : bTransNumberFormat;
  s->BorderStyle = BorderStyle;
  s->BorderWeight = BorderWeight;
  s->BorderColor = BorderColor;
  s->bBorderTop = bBorderTop;
  s->bBorderBottom = bBorderBottom;
  s->bBorderLeft = bBorderLeft;
  s->bBorderRight = bBorderRight;
  s->bBordersInternal = bBordersInternal;
  s->bTransFontSetting = bTransFontSetting;
  s->bTransFontStyle = bTransFontStyle;
  s->bTransFontSize = bTransFontSize;
  s->bTransUnderline = bTransUnderline;
  s->bTransFontColor = bTransFontColor;
  s->bTransCellColor = bTransCellColor;
  s->bTransHorizontalAlignment = bTransHorizontalAlignment;
  s->bTransVerticalAlignment = bTransVerticalAlignment;
  s->bTransOrientation = bTransOrientation;
  s->bTransIndents = bTransIndents;
  s->bTransShrinkToFit = bTransShrinkToFit;
  s->bTransWrapText = bTransWrapText;
  s->bTransStrikeThrough = bTransStrikeThrough;
  s->bTransBorders = bTransBorders;
  s->AccessLevel = AccessLevel;
  s->Category = Category;
  return s;
}

std::shared_ptr<cStyleToggle> NewStyleToggle(const std::string& name, int32_t accessLevel,
                                             const std::shared_ptr<cStyles>& styles) {
  auto t = std::make_shared<cStyleToggle>();
  t->Name = name;
  t->AccessLevel = accessLevel;
  if (styles) t->Styles = styles;
  return t;
}

}  // namespace mTWX
