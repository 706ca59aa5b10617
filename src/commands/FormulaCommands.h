#pragma once
// The formula and cell-text commands (module mMacros): an error trap around
// formulas, dot leaders after labels, a dash line as a separator row, the
// window's gridlines and text wrapping, each toggled.

#include <string>

namespace mMacros {

void ToggleErrorTrap();
void ToggleLabelLeaders();
void ToggleDashLine();
void ToggleGridlines();
void ToggleWrapText();

// The error result as the trap writes it: a plain number as it is, anything
// else as one text literal, so that a setting from an imported file cannot
// plant a reference, a link or a call in every trapped formula.
std::string ErrorResultLiteral(const std::string& errorMsg);

// "=B" wrapped: =IF(ISERROR(B), result, B).
std::string WrappedFormula(const std::string& formula, const std::string& errorMsg);

}  // namespace mMacros
