#pragma once
// Formula services of the Excel library: listing and shifting references.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace TWXLLib {

// One reference of a formula, as ListReferences reports it.
struct FormulaReference {
  std::string Text;      // as written, its sheet, book and folder included
  int32_t Row = 0;       // the first cell of a range; 0 for a name or #REF!
  int32_t Column = 0;
  bool Include = false;  // whether a list of precedents shows it
  bool External = false; // it names a workbook ("[Book.xls]Sheet1!A1")
};

class iFormula : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iFormula";
  std::string TypeName() const override { return "iFormula"; }

  // The R1C1 text with every relative row offset moved by vRows and every
  // relative column offset by vColumns, bare R and C included (R becomes
  // R[2]); absolute parts, texts in quotes, names and functions stay. A
  // text that is no formula comes back as it is.
  std::string ShiftReferences(const std::string& vFormula, int32_t vRows, int32_t vColumns);

  // The references of an A1 formula in the order they appear, one entry each
  // time one is written (entry i of the list is vReferences[i - 1]): cells,
  // areas, whole rows and columns, other sheets and books (closed ones with
  // their folder), defined names, and left-over #REF!s. Include is True for
  // the ranges and, when vIncludeNames, the names; references to other books
  // only when vIncludeExternal; never for #REF!. A constant or a text that
  // does not parse leaves the list empty.
  void ListReferences(const std::string& vFormula, std::vector<FormulaReference>& vReferences, bool vIncludeNames,
                      bool vIncludeExternal);
};

}  // namespace TWXLLib
