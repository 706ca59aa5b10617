#pragma once
// A remembered place: the workbook it was set in and the hidden workbook
// name that marks its range.

#include <memory>
#include <string>

namespace excel {
class Workbook;
}

class cBookmark {
 public:
  std::shared_ptr<excel::Workbook> Wkb;
  std::string Name;
};
