#pragma once
// One named cell format of the style library, applied as direct formatting.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {
class Range;
}

class cStyles;

class cStyle : public vba::Object, public std::enable_shared_from_this<cStyle> {
 public:
  std::string TypeName() const override { return "cStyle"; }

  // The 45 fields in the order the preferences document stores them.
  std::string FriendlyName;
  std::string NumberFormat;
  std::string FontName;
  int32_t Size = 0;
  bool Bold = false;
  bool Italics = false;
  int32_t Underline = 0;
  int32_t FontColor = 0;
  int32_t AsFontColor = 0;
  int32_t CellColor = 0;
  int32_t AsCellColorIndex = 0;
  int32_t HorizontalAlignment = 0;
  int32_t VerticalAlignment = 0;
  int32_t Orientation = 0;
  int32_t Indents = 0;
  bool ShrinkToFit = false;
  bool WrapText = false;
  bool FontStrikeThrough = false;
  int32_t AccessLevel = 0;
  std::string Comments;
  int32_t BorderStyle = 0;
  int32_t BorderWeight = 0;
  int32_t BorderColor = 0;
  int32_t AsBorderColorIndex = 0;
  bool bBorderTop = false;
  bool bBorderBottom = false;
  bool bBorderLeft = false;
  bool bBorderRight = false;
  bool bBordersInternal = false;
  bool bTransNumberFormat = false;
  bool bTransFontSetting = false;
  bool bTransFontStyle = false;
  bool bTransFontSize = false;
  bool bTransUnderline = false;
  bool bTransFontColor = false;
  bool bTransCellColor = false;
  bool bTransHorizontalAlignment = false;
  bool bTransVerticalAlignment = false;
  bool bTransOrientation = false;
  bool bTransIndents = false;
  bool bTransShrinkToFit = false;
  bool bTransWrapText = false;
  bool bTransStrikeThrough = false;
  bool bTransBorders = false;
  int32_t Category = 0;

  // 1-based position of this very object in vStyles, 0 when absent.
  int32_t MyIndex(const std::shared_ptr<cStyles>& vStyles) const;
  std::shared_ptr<cStyle> Copy() const;
  bool IsApplied(const std::shared_ptr<excel::Range>& vCell) const;
  void Apply(const std::shared_ptr<excel::Range>& vToRange);
  // An empty reference captures the application's active cell.
  void CaptureFromCell(const std::shared_ptr<excel::Range>& vCell);

 private:
  void ReadBackBorder(const std::shared_ptr<excel::Range>& range);
  bool AcceptBorderKind(int32_t lineStyle, int32_t weight);

  // A side of the style and its Excel border index, in the order top,
  // bottom, left, right.
  struct Side {
    bool flagged;
    int32_t index;
  };
  std::array<Side, 4> Sides() const;
  void ApplyBorders(const std::shared_ptr<excel::Range>& vToRange);
  void CaptureBorders(const std::shared_ptr<excel::Range>& cell);
};
