#include <gtest/gtest.h>

#include "platform/vba/CreateObject.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace {

using namespace vba;

class Gadget : public Object {
 public:
  explicit Gadget(int serial) : serial(serial) {}
  std::string TypeName() const override { return "Gadget"; }
  int serial;
};

int RegisterGadget() {
  static int made = 0;
  RegisterClass("Test.Gadget", [] { return std::make_shared<Gadget>(++made); });
  return made;
}

TEST(CreateObject, EachCallMakesANewObjectOfTheRegisteredClass) {
  faults::Scope scope;
  RegisterGadget();
  auto a = std::dynamic_pointer_cast<Gadget>(CreateObject("Test.Gadget"));
  auto b = std::dynamic_pointer_cast<Gadget>(CreateObject("Test.Gadget"));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->serial, a->serial + 1);
}

TEST(CreateObject, UnknownClassIdRaises429) {
  faults::Scope scope;
  try {
    CreateObject("Test.NoSuchClass");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 429);
    EXPECT_EQ(e.Description(), "ActiveX component can't create object");
  }
}

TEST(CreateObject, FaultsMakeCreationFailOrHandBackNothingAndAreLogged) {
  faults::Scope scope;
  RegisterGadget();
  faults::StartRecording();
  faults::FailOnce("CreateObject", "Test.Gadget");
  EXPECT_THROW(CreateObject("Test.Gadget"), Error);
  faults::ReturnNothing("CreateObject", "Test.Gadget", 1);
  EXPECT_EQ(CreateObject("Test.Gadget"), nullptr);
  EXPECT_NE(CreateObject("Test.Gadget"), nullptr);
  EXPECT_EQ(faults::Calls("CreateObject", "Test.Gadget"), 3);
  EXPECT_EQ(faults::Log().front(), "CreateObject.Test.Gadget");
}

TEST(CreateObject, RegisteringAgainReplacesTheFactory) {
  faults::Scope scope;
  RegisterClass("Test.Replaced", [] { return std::make_shared<Gadget>(1); });
  RegisterClass("Test.Replaced", [] { return std::make_shared<Gadget>(2); });
  EXPECT_EQ(std::dynamic_pointer_cast<Gadget>(CreateObject("Test.Replaced"))->serial, 2);
}

}  // namespace
