// Controls on a bar: lookup by caption, adding, moving and deleting, their
// properties, and what Execute runs.

#include <functional>

#include "OfficeFixture.h"
#include "platform/office/Caption.h"

namespace {

using namespace office;

class ControlsTest : public OfficeTest {
 protected:
  ControlsTest() {
    bar = bars->Add("Test Bar");
    a = bar->Controls()->Add();
    a->Caption("&Alpha");
    b = bar->Controls()->Add();
    b->Caption("Salt && &Pepper");
    c = bar->Controls()->Add(msoControlPopup);
    c->Caption("&Gamma");
  }
  std::shared_ptr<CommandBar> bar;
  std::shared_ptr<CommandBarControl> a, b, c;
};

TEST(CaptionTest, KeysDropAcceleratorMarksAndCase) {
  EXPECT_EQ(CaptionKey("F&ormat"), "format");
  EXPECT_EQ(CaptionKey("Salt && &Pepper"), "salt  pepper");
  EXPECT_EQ(CaptionKey("&&&Tools&"), "tools");
  EXPECT_TRUE(CaptionMatches("&AutoFit Selection", "autofit selection"));
  EXPECT_FALSE(CaptionMatches("&AutoFit Selection", "&AutoFit"));
}

TEST_F(ControlsTest, ControlsByCaptionIgnoreAcceleratorsAndCase) {
  struct Case {
    const char* key;
    std::shared_ptr<CommandBarControl> expected;
  };
  for (const Case& k : {Case{"&Alpha", a}, Case{"alpha", a}, Case{"ALP&HA", a}, Case{"salt & pepper", b},
                        Case{"Salt && Pepper", b}, Case{"gamma", c}})
    EXPECT_EQ(bar->Controls()->Item(k.key), k.expected) << k.key;
  EXPECT_EQ(ErrorOf([&] { bar->Controls()->Item("Alpha Beta"); }), 5);
  EXPECT_EQ(ErrorOf([&] { bar->Controls()->Item(4); }), 5);
  EXPECT_EQ(bar->Controls()->Item(2), b);
}

TEST_F(ControlsTest, AddPutsControlsWhereAskedAndMakesBuiltInInstances) {
  auto first = bar->Controls()->Add(msoControlButton, {}, "p", 1);
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(first->Parameter(), "p");
  EXPECT_EQ(a->Index(), 2);
  EXPECT_EQ(ErrorOf([&] { bar->Controls()->Add(msoControlButton, {}, {}, 6); }), 5);
  EXPECT_EQ(ErrorOf([&] { bar->Controls()->Add(msoControlButton, 12345); }), 5);
  EXPECT_EQ(ErrorOf([&] { bar->Controls()->Add(msoControlEdit); }), 5);
  EXPECT_EQ(ErrorOf([&] { bar->Controls()->Add(msoControlPopup, kIncreaseDecimalId); }), 5);
  EXPECT_EQ(bar->Controls()->Count(), 4);

  auto decimal = Button(bar->Controls()->Add(msoControlButton, kIncreaseDecimalId));
  EXPECT_TRUE(decimal->BuiltIn());
  EXPECT_EQ(decimal->Id(), kIncreaseDecimalId);
  EXPECT_EQ(decimal->Caption(), "&Increase Decimal");
  EXPECT_EQ(decimal->FaceId(), kIncreaseDecimalId);
  EXPECT_EQ(a->Id(), kCustomControlId);
  EXPECT_FALSE(a->BuiltIn());

  // A built-in pop-up comes with its own controls.
  auto auditing = std::dynamic_pointer_cast<CommandBarPopup>(bar->Controls()->Add({}, kFormulaAuditingId));
  ASSERT_TRUE(auditing);
  EXPECT_EQ(auditing->Controls()->Item(2)->Id(), kTraceDependentsId);
}

TEST_F(ControlsTest, ParentIsTheBarHoldingTheControl) {
  auto popup = std::dynamic_pointer_cast<CommandBarPopup>(c);
  auto inner = popup->Controls()->Add();
  EXPECT_EQ(a->Parent(), bar);
  EXPECT_EQ(inner->Parent(), popup->CommandBar());
  EXPECT_EQ(inner->Parent()->Popup(), popup);
  EXPECT_EQ(inner->Owner(), bars);
  EXPECT_EQ(popup->CommandBar()->Type(), msoBarTypePopup);
  EXPECT_EQ(popup->CommandBar()->Index(), 0);
  // A control added through the parent's bar lands in the pop-up.
  auto second = inner->Parent()->Controls()->Add();
  EXPECT_EQ(second->Index(), 2);
  EXPECT_EQ(popup->Controls()->Count(), 2);
}

TEST_F(ControlsTest, MoveGoesToTheEndOrBeforeAPositionOfAnyBar) {
  a->Move();
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"Salt && &Pepper", "&Gamma", "&Alpha"}));
  EXPECT_EQ(a->Index(), 3);
  a->Move(nullptr, 1);
  EXPECT_EQ(a->Index(), 1);
  // Before counts the bar as it stands: the control goes in front of "&Gamma".
  a->Move(nullptr, 3);
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"Salt && &Pepper", "&Alpha", "&Gamma"}));
  a->Move(nullptr, 2);
  EXPECT_EQ(a->Index(), 2);
  EXPECT_EQ(ErrorOf([&] { a->Move(nullptr, 5); }), 5);
  a->Move(nullptr, 1);

  auto popup = std::dynamic_pointer_cast<CommandBarPopup>(c);
  b->Move(popup->CommandBar());
  EXPECT_EQ(b->Parent(), popup->CommandBar());
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"&Alpha", "&Gamma"}));
  // A pop-up cannot go inside itself.
  EXPECT_EQ(ErrorOf([&] { c->Move(popup->CommandBar()); }), 5);
  EXPECT_EQ(c->Parent(), bar);
}

TEST_F(ControlsTest, DeletedControlsRefuseEveryMember) {
  auto popup = std::dynamic_pointer_cast<CommandBarPopup>(c);
  auto inner = popup->Controls()->Add();
  c->Delete();
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"&Alpha", "Salt && &Pepper"}));
  EXPECT_TRUE(c->IsDeleted());
  EXPECT_TRUE(inner->IsDeleted());
  for (auto statement : std::vector<std::function<void()>>{
           [&] { c->Caption(); }, [&] { c->Visible(false); }, [&] { c->Index(); }, [&] { c->Delete(); },
           [&] { c->Execute(); }, [&] { popup->Controls(); }, [&] { inner->Tag(); }})
    EXPECT_EQ(ErrorOf(statement), kDeletedObjectError);
}

TEST_F(ControlsTest, ButtonStateIsReadOnlyOnBuiltInButtons) {
  auto button = Button(a);
  button->State(msoButtonDown);
  EXPECT_EQ(button->State(), msoButtonDown);
  EXPECT_EQ(ErrorOf([&] { button->State(5); }), 5);
  auto builtIn = Button(bar->Controls()->Add(msoControlButton, kDecreaseDecimalId));
  EXPECT_NE(ErrorOf([&] { builtIn->State(msoButtonDown); }), 0);
  EXPECT_EQ(builtIn->State(), msoButtonUp);
}

TEST_F(ControlsTest, ExecuteRunsTheActionWithTheActionControlSet) {
  a->OnAction("Book.Macro");
  a->Execute();
  EXPECT_EQ(ran, (std::vector<std::string>{"Book.Macro"}));
  EXPECT_EQ(actionControls.at(0), a);
  EXPECT_EQ(bars->ActionControl(), nullptr);

  // A pop-up's action runs when it is executed (opened).
  c->OnAction("Book.Opening");
  c->Execute();
  EXPECT_EQ(ran.back(), "Book.Opening");

  a->Enabled(false);
  EXPECT_NE(ErrorOf([&] { a->Execute(); }), 0);
  EXPECT_EQ(ran.size(), 2u);

  b->OnAction("Book.Nowhere");
  bars->SetMacroRunner(nullptr);
  EXPECT_EQ(ErrorOf([&] { b->Execute(); }), 1004);
}

TEST_F(ControlsTest, ClickHandlersRunFirstAndMayCancelTheAction) {
  auto button = Button(a);
  a->OnAction("Book.Macro");
  std::vector<std::string> events;
  button->OnClick([&](CommandBarButton& ctrl, bool&) { events.push_back("click " + ctrl.CaptionText()); });
  a->Execute();
  EXPECT_EQ(events, (std::vector<std::string>{"click &Alpha"}));
  EXPECT_EQ(ran.size(), 1u);
  button->OnClick([](CommandBarButton&, bool& cancel) { cancel = true; });
  a->Execute();
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(ControlsTest, BuiltInControlsRunTheirCommandUnlessGivenAnAction) {
  int runs = 0;
  bars->SetBuiltInAction(kTraceDependentsId, [&] { ++runs; });
  auto trace = bar->Controls()->Add(msoControlButton, kTraceDependentsId);
  trace->Execute();
  EXPECT_EQ(runs, 1);
  trace->OnAction("Book.Instead");
  trace->Execute();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ran, (std::vector<std::string>{"Book.Instead"}));
  // A control of the program's own without an action does nothing.
  b->Execute();
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(ControlsTest, EveryMemberPassesTheFaultHook) {
  auto button = Button(a);
  vba::faults::StartRecording();
  button->Caption("x");
  button->ShortcutText();
  button->FaceId(5);
  bar->Controls()->Count();
  bar->FindControl({}, {}, "none");
  bars->Item(1);
  EXPECT_EQ(vba::faults::Log(),
            (std::vector<std::string>{"CommandBarButton.Caption=", "CommandBarButton.ShortcutText",
                                      "CommandBarButton.FaceId=", "CommandBar.Controls", "CommandBarControls.Count",
                                      "CommandBar.FindControl", "CommandBars.Item"}));

  vba::faults::FailOnce("CommandBarButton", "Tag", vba::faults::Access::Set);
  EXPECT_EQ(ErrorOf([&] { button->Tag("7"); }), 1004);
  button->Tag("7");
  EXPECT_EQ(button->Tag(), "7");
  vba::faults::ReturnNothing("CommandBarPopup", "Controls");
  EXPECT_EQ(std::dynamic_pointer_cast<CommandBarPopup>(c)->Controls(), nullptr);
}

}  // namespace
