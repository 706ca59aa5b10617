#pragma once
// The border commands (module mMacros): four step one outer edge of the
// selection through none, thin, hairline, none; two draw its outline; one
// removes its outer edges and diagonals.

#include <cstdint>

namespace mMacros {

void CycleTopBorder();
void CycleBottomBorder();
void CycleLeftBorder();
void CycleRightBorder();
void OutlineBorder();
void LightOutlineBorder();
void RemoveBorders();

// Steps the edge (xlEdgeLeft .. xlEdgeRight) of the selection as a whole.
void CycleEdgeBorder(int32_t edge);
// Sets the edge's line style, weight and colour index, each a step of its own.
void SetEdgeBorder(int32_t edge, int32_t lineStyle, int32_t weight, int32_t colorIndex);

}  // namespace mMacros
