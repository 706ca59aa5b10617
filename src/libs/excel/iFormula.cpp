#include "libs/excel/iFormula.h"

#include "platform/excel/FormulaText.h"
#include "platform/vba/Faults.h"

namespace TWXLLib {

using vba::faults::Enter;

std::string iFormula::ShiftReferences(const std::string& vFormula, int32_t vRows, int32_t vColumns) {
  if (Enter(kKind, "ShiftReferences")) return {};
  return excel::formula::ShiftReferences(vFormula, vRows, vColumns);
}

void iFormula::ListReferences(const std::string& vFormula, std::vector<FormulaReference>& vReferences,
                              bool vIncludeNames, bool vIncludeExternal) {
  if (Enter(kKind, "ListReferences")) return;
  using Kind = excel::formula::FormulaReference::Kind;
  vReferences.clear();
  for (const auto& ref : excel::formula::ListReferences(vFormula)) {
    FormulaReference out;
    out.Text = ref.text;
    out.External = !ref.book.empty() || !ref.path.empty();
    if (ref.kind == Kind::Range) {
      out.Row = ref.rect.top;
      out.Column = ref.rect.left;
    }
    out.Include = ref.include && (ref.kind != Kind::Name || vIncludeNames) && (!out.External || vIncludeExternal);
    vReferences.push_back(std::move(out));
  }
}

}  // namespace TWXLLib
