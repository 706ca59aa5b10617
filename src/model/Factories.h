#pragma once
// The factories of styles and style cycles (module mTWX).

#include <cstdint>
#include <memory>
#include <string>

class cStyle;
class cStyles;
class cStyleToggle;

namespace mTWX {

// Arguments in the order the default library and the paintbrush pass them
// (not the field order).
std::shared_ptr<cStyle> NewStyle(
    const std::string& FriendlyName, const std::string& NumberFormat, bool Bold, bool Italics, int32_t Underline,
    const std::string& FontName, int32_t Size, int32_t Indents, int32_t FontColor, int32_t CellColor,
    bool FontStrikeThrough, int32_t HorizontalAlignment, int32_t VerticalAlignment, bool WrapText, bool ShrinkToFit,
    int32_t Orientation, const std::string& Comments, bool bTransFontSetting, bool bTransFontStyle,
    bool bTransFontSize, bool bTransCellColor, bool bTransFontColor, bool bTransNumberFormat, bool bTransUnderline,
    bool bTransIndents, bool bTransHorizontalAlignment, bool bTransVerticalAlignment, bool bTransOrientation,
    bool bTransShrinkToFit, bool bTransWrapText, bool bTransStrikeThrough, int32_t AccessLevel, int32_t BorderStyle,
    int32_t BorderWeight, int32_t BorderColor, bool bBorderTop, bool bBorderBottom, bool bBorderLeft,
    bool bBorderRight, bool bBordersInternal, bool bTransBorders, int32_t Category);

// With a list, the cycle shares that very list; with an empty reference it
// keeps its own new empty one.
std::shared_ptr<cStyleToggle> NewStyleToggle(const std::string& name, int32_t accessLevel,
                                             const std::shared_ptr<cStyles>& styles);

}  // namespace mTWX
