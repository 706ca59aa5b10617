// A user's way through the menus: each pop-up on a caption path opens (its
// action runs) before its controls are looked up.

#include "OfficeFixture.h"
#include "platform/office/UserActions.h"

namespace {

using namespace office;

class UserActionsTest : public OfficeTest {
 protected:
  UserActionsTest() {
    auto top = std::dynamic_pointer_cast<CommandBarPopup>(MenuBar()->Controls()->Add(msoControlPopup));
    top->Caption("Velomar&k");
    top->OnAction("Book.TopOpens");
    tools = std::dynamic_pointer_cast<CommandBarPopup>(top->Controls()->Add(msoControlPopup));
    tools->Caption("&Tools");
    tools->OnAction("Book.ToolsOpens");
    item = tools->Controls()->Add();
    item->Caption("&Run It");
    item->OnAction("Book.Run");
  }
  std::shared_ptr<CommandBarPopup> tools;
  std::shared_ptr<CommandBarControl> item;
};

TEST_F(UserActionsTest, ClickPathOpensEachMenuOnTheWayThenClicks) {
  EXPECT_EQ(ClickPath(*MenuBar(), "velomark/tools/Run It"), item);
  EXPECT_EQ(ran, (std::vector<std::string>{"Book.TopOpens", "Book.ToolsOpens", "Book.Run"}));
  ran.clear();
  EXPECT_EQ(OpenPath(*MenuBar(), "Velomar&k/&Tools"), tools);
  EXPECT_EQ(ran, (std::vector<std::string>{"Book.TopOpens", "Book.ToolsOpens"}));
}

TEST_F(UserActionsTest, HiddenDisabledOrMissingControlsStopThePath) {
  tools->Enabled(false);
  EXPECT_EQ(ErrorOf([&] { ClickPath(*MenuBar(), "Velomar&k/&Tools/&Run It"); }), 5);
  EXPECT_EQ(ran, (std::vector<std::string>{"Book.TopOpens"}));
  tools->Enabled(true);
  item->Visible(false);
  ran.clear();
  EXPECT_EQ(ErrorOf([&] { ClickPath(*MenuBar(), "Velomar&k/&Tools/&Run It"); }), 5);
  EXPECT_EQ(ran.size(), 2u);
  EXPECT_EQ(ErrorOf([&] { OpenPath(*MenuBar(), "Velomar&k/&Nothing"); }), 5);
  EXPECT_EQ(ErrorOf([&] { OpenPath(*MenuBar(), "Velomar&k/&Tools/&Run It/Deeper"); }), 5);
}

}  // namespace
