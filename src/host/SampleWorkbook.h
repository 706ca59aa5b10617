#pragma once
// The built-in sample workbook the program opens when it is not given a
// script: a small financial model with labels, inputs, formulas and totals.

#include <memory>

namespace excel {
class Application;
class Workbook;
}  // namespace excel

namespace host {

inline constexpr const char* kSampleWorkbookName = "Velomark Sample.xls";

// Opens it as the active workbook, its sheet "Model" active with A1
// selected. Formulas carry the results Excel would show.
std::shared_ptr<excel::Workbook> OpenSampleWorkbook(excel::Application& app);

}  // namespace host
