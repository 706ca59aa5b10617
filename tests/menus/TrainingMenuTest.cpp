// The training menu: where it stands, what it holds, and switching it on and off.

#include <set>

#include "MenusFixture.h"
#include "menus/TrainingTable.h"

namespace {

class TrainingMenuTest : public MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    mTWX::gSettings->bTrainingModule = false;
    mMenus::CreateMenus();
  }
  mMenus::Popup Training() const {
    for (const auto& c : ProductMenu()->Bar()->List())
      if (c->CaptionText() == "&TW Tutorial") return std::dynamic_pointer_cast<office::CommandBarPopup>(c);
    return nullptr;
  }
  int32_t TrainingCount() const {
    int32_t n = 0;
    for (const auto& c : ProductMenu()->Bar()->List()) n += c->CaptionText() == "&TW Tutorial";
    return n;
  }
};

TEST_F(TrainingMenuTest, ItStandsAboveAboutTallwickAndHoldsTheWholeTable) {
  EXPECT_EQ(Training(), nullptr);
  mMenus::ShowTrainingMenu(true);
  auto training = Training();
  ASSERT_TRUE(training);
  EXPECT_TRUE(training->BeginGroup());
  EXPECT_EQ(training->OnAction(), "");
  EXPECT_EQ(ProductMenu()->Controls()->Item(training->Index() + 1)->Caption(), "About Tallwick...");
  auto about = training->Controls()->Item(1);
  EXPECT_EQ(about->Caption(), "About This Menu");
  EXPECT_EQ(about->OnAction(), "mTWX.AboutTrainingMenu");
  EXPECT_TRUE(about->BeginGroup());

  int32_t popups = 1, buttons = 0;
  std::set<std::string> files;
  std::vector<std::string> historicals;
  Walk(training, [&](const office::CommandBarPopup&, const std::shared_ptr<office::CommandBarControl>& c) {
    if (c->ControlType() == office::msoControlPopup) {
      ++popups;
      EXPECT_EQ(c->ActionText(), "");
      return;
    }
    ++buttons;
    if (c->ActionText() != "mTWX.ShowLesson") return;
    EXPECT_TRUE(mMenus::IsLessonFileName(c->TagText())) << c->TagText();
    EXPECT_EQ(c->TagText().find_first_of("/\\"), std::string::npos);
    EXPECT_EQ(c->TagText().substr(c->TagText().size() - 4), ".xls");
    files.insert(c->TagText());
    if (c->CaptionText() == "&Historicals Complete") historicals.push_back(c->TagText());
  });
  EXPECT_EQ(popups, 27);
  EXPECT_EQ(buttons, 58);
  EXPECT_EQ(files.size(), 56u);
  ASSERT_EQ(historicals.size(), 2u);
  EXPECT_EQ(historicals[0], historicals[1]);
  EXPECT_EQ(Captions(PopupAt(training, "&Latest Balance Sheet")),
            (std::vector<std::string>{"&Start Balance Sheet", "&Latest Bal Values"}));
}

TEST_F(TrainingMenuTest, SwitchingOnTwiceLeavesOneAndLeavesAnEarlierMenuAlone) {
  mMenus::ShowTrainingMenu(true);
  mMenus::ShowTrainingMenu(true);
  EXPECT_EQ(TrainingCount(), 1);
  Training()->Controls()->Item(1)->Caption("Changed");
  mMenus::ShowTrainingMenu(true);
  EXPECT_EQ(Training()->Controls()->Item(1)->Caption(), "Changed");
}

TEST_F(TrainingMenuTest, SwitchingOffRemovesTheWholeTreeAndOffWithoutItDoesNothing) {
  mMenus::ShowTrainingMenu(true);
  auto training = Training();
  auto lesson = At(*training->Bar(), "&Operating Assumptions/&Excel Basics/&Getting Started");
  mMenus::ShowTrainingMenu(false);
  EXPECT_EQ(Training(), nullptr);
  EXPECT_TRUE(lesson->IsDeleted());
  const auto before = office::ControlJson(*ProductMenu());
  mMenus::ShowTrainingMenu(false);
  EXPECT_EQ(office::ControlJson(*ProductMenu()), before);
}

TEST_F(TrainingMenuTest, WithoutAboutTallwickNothingIsAddedAnywhere) {
  ProductMenu()->Controls()->Item("About Tallwick...")->Delete();
  const auto menuBar = office::BarJson(*MenuBar());
  const auto others = office::BarJson(*Toolbar());
  mMenus::ShowTrainingMenu(true);
  EXPECT_EQ(office::BarJson(*MenuBar()), menuBar);
  EXPECT_EQ(office::BarJson(*Toolbar()), others);

  ProductMenu()->Delete();
  mMenus::ShowTrainingMenu(true);
  EXPECT_EQ(MenusCaptioned("&TW Tutorial"), 0);
}

TEST_F(TrainingMenuTest, AButtonCaptionedLikeTheMenuIsNotTakenForIt) {
  auto button = mTWX::gXLLib->iMenu()->AddButton("&TW Tutorial", {}, ProductMenu());
  mMenus::ShowTrainingMenu(false);
  EXPECT_FALSE(button->IsDeleted());
  mMenus::ShowTrainingMenu(true);
  EXPECT_EQ(TrainingCount(), 2);
}

TEST_F(TrainingMenuTest, TheBuilderFollowsTheSetting) {
  mTWX::gSettings->bTrainingModule = true;
  mMenus::CreateMenus();
  EXPECT_EQ(TrainingCount(), 1);
  mTWX::gSettings->bTrainingModule = false;
  mMenus::CreateMenus();
  EXPECT_EQ(TrainingCount(), 0);
}

TEST(TrainingTableTest, OnlyTheTablesOwnNamesAreLessonFiles) {
  EXPECT_TRUE(mMenus::IsLessonFileName("KB Getting Started.xls"));
  for (const char* name : {"", "KB Getting Started", "../KB Getting Started.xls", "kb getting started.xls",
                           "Lessons/KB Getting Started.xls"})
    EXPECT_FALSE(mMenus::IsLessonFileName(name)) << name;
}

}  // namespace
