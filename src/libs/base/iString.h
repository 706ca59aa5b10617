#pragma once
// Text services of the base library.

#include <cstdint>
#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iString : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iString";
  std::string TypeName() const override { return "iString"; }

  // The text of message id in form 1 (the only form built); "" for a number
  // the table does not hold. Another form raises Invalid procedure call (5).
  std::string GetMessage(int32_t id, int32_t form);

  // A key for the text that can also stand in a workbook name: letters and
  // digits are kept, every other byte becomes "_" and two hexadecimal digits
  // (so "_" itself becomes "_5F"), and a text that starts with a digit but is
  // not all digits gets "_." in front. Different texts give different keys; a
  // text of digits stays those digits; "" stays "". Only the form (0, 0) is
  // built; another raises Invalid procedure call (5).
  std::string MakeSafeName(const std::string& text, int32_t form1, int32_t form2);

  // The number format to store for one read from a document. Documents carry
  // formats in the one locale the system uses, so the text is kept as it is.
  std::string ConvertNumberFormat(const std::string& text);

  // The class of an Excel version text ("9.0", "11.0"): 1 for versions before
  // 10 (no right indent by indent level), 2 from 10 on, 0 for a text that
  // starts with no number. iConst.IndentLevelVersionCode names class 2.
  int32_t GetVersionCode(const std::string& versionText);

  // The 1-based position of the first find at or after start that lies
  // outside a pair of quote characters (counted from the text's start; an
  // unclosed quote runs to the end), 0 when there is none. Positions count the
  // bytes of the UTF-8 text. A start below 1 raises Invalid procedure call (5).
  int32_t InStrOutsideQuotes(int32_t start, const std::string& text, const std::string& find,
                             const std::string& quote);

  // How many times character ends the text, repeated; 0 for an empty character.
  int32_t CountTrailing(const std::string& text, const std::string& character);
};

}  // namespace TWBaseLib
