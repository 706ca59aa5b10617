#pragma once
// The global entry object the companion workbook calls once the component
// has started; made only by iPublic.NewGlobal. Its members come with the
// menus.

#include <string>

#include "platform/vba/Variant.h"

class iGlobal : public vba::Object {
 public:
  std::string TypeName() const override { return "iGlobal"; }
};
