#pragma once
// The companion add-in workbook: what Excel loads to start the component.
// It creates the component's iPublic, starts it with the application and
// itself, keeps the global object, and at the end lets go of both in that
// order. Like every add-in it is not one of the application's open
// workbooks; its first worksheet is the component's scratch sheet.

#include <memory>
#include <string>

class iGlobal;
class iPublic;

namespace excel {
class Application;
class Workbook;
class Worksheet;
}  // namespace excel

namespace host {

class Companion {
 public:
  static constexpr const char* kName = "Velomark.xla";

  explicit Companion(std::shared_ptr<excel::Application> app);
  // Closes, when that has not happened yet.
  ~Companion();
  Companion(const Companion&) = delete;
  Companion& operator=(const Companion&) = delete;

  // NewPublic with the application and this workbook, then NewGlobal. False
  // when the component reported that it could not start.
  bool Open();
  // Lets go of the global object, then of iPublic, whose end releases the
  // component's state.
  void Close();

  const std::shared_ptr<excel::Workbook>& Workbook() const { return book_; }
  std::shared_ptr<excel::Worksheet> ScratchSheet() const;
  const std::shared_ptr<iGlobal>& Global() const { return global_; }
  const std::shared_ptr<iPublic>& Public() const { return public_; }

 private:
  std::shared_ptr<excel::Application> app_;
  std::shared_ptr<excel::Workbook> book_;
  std::shared_ptr<iPublic> public_;
  std::shared_ptr<iGlobal> global_;
};

}  // namespace host
