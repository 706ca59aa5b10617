#pragma once
// Workbook services of the Excel library.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {
class Workbook;
}

namespace TWXLLib {

class iWorkbook : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iWorkbook";
  std::string TypeName() const override { return "iWorkbook"; }

  // True when a command may run now: Excel has an active workbook and is
  // ready (no cell is being edited).
  bool IsReady();
  // True when the workbook is one of Excel's open workbooks (and, with
  // vMustBeActive, the active one); False for Nothing or a closed book.
  bool IsOpen(const std::shared_ptr<excel::Workbook>& vWorkbook, bool vMustBeActive);
  // Deletes the workbook's defined names whose text starts with vText
  // (vStartsWith) or equals it, in any case; Nothing is the active workbook.
  void DeleteNames(const std::shared_ptr<excel::Workbook>& vWorkbook, bool vStartsWith, const std::string& vText);
  // Deletes the names whose reference is no longer valid (#REF! outside
  // quotes in what they refer to); Nothing is the active workbook.
  void DeleteInvalidNames(const std::shared_ptr<excel::Workbook>& vWorkbook);
  // Empty, or a 1-based array of the custom number formats the workbook
  // holds, each as a cell carrying it reports its NumberFormat.
  vba::Variant GetCustomNumberFormats(const std::shared_ptr<excel::Workbook>& vWorkbook);

  // The index of the workbook's palette entry that Excel shows for the
  // colour (the nearest one).
  int32_t ColorIndexOf(int32_t color, const std::shared_ptr<excel::Workbook>& workbook);
};

}  // namespace TWXLLib
