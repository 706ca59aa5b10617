// The bookmark commands through the dispatcher: 9 set, 10 next, 11 previous,
// 12 clear.

#include <memory>
#include <string>

#include "commands/Bookmarks.h"
#include "commands/CommandFixture.h"
#include "commands/cBookmark.h"
#include "platform/excel/DefinedNames.h"

namespace {

class BookmarkTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    mTWX::gBookmarks = std::make_shared<vba::Collection<std::shared_ptr<cBookmark>>>();
    // A second apart, so that every bookmark has a name of its own second.
    vba::SetClock([this] { return vba::Date{base_ + double(ticks_++) / 86400.0}; });
  }

  void Mark(const std::shared_ptr<excel::Range>& range) {
    range->Worksheet()->Activate();
    range->Select();
    EXPECT_TRUE(Run(9));
  }

  // Where Excel stands: book, sheet and selection.
  static std::string Place() {
    auto book = mTWX::gXLApp->ActiveWorkbook();
    auto selection = std::dynamic_pointer_cast<excel::Range>(mTWX::gXLApp->Selection());
    return book->Name() + "!" + mTWX::gXLApp->ActiveSheet()->Name() + "!" + (selection ? selection->Address() : "");
  }

  static int32_t Count() { return mTWX::gBookmarks->Count(); }

  static int32_t BookmarkNames(const std::shared_ptr<excel::Workbook>& wb) {
    int32_t n = 0;
    for (const auto& name : wb->Names()->List())
      if (name->Name().rfind(mMacros::kBookmarkPrefix, 0) == 0) ++n;
    return n;
  }

  double base_ = vba::DateSerial(2026, 3, 2).serial + 0.5;
  int ticks_ = 0;
};

TEST_F(BookmarkTest, StepsWithoutBookmarksChangeNothing) {
  R("C3")->Select();
  mTWX::gBookmarkIndex = 4;  // left from an earlier start-up
  EXPECT_TRUE(Run(10));
  EXPECT_EQ(mTWX::gBookmarkIndex, 0);
  EXPECT_TRUE(Run(11));
  EXPECT_EQ(mTWX::gBookmarkIndex, 0);
  EXPECT_EQ(Place(), "Book1!Sheet1!$C$3");
}

TEST_F(BookmarkTest, SetMarksTheSelectionWithAHiddenName) {
  Mark(R("B2:C4"));
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(mTWX::gBookmarkIndex, 1);
  auto bookmark = mTWX::gBookmarks->Item(1);
  EXPECT_EQ(bookmark->Wkb, book);
  EXPECT_EQ(bookmark->Name.rfind("_btw.VelomarkBookmark.", 0), 0u);
  EXPECT_EQ(bookmark->Name.substr(bookmark->Name.size() - 4), ".etw");
  auto name = book->Names()->Item(bookmark->Name);
  EXPECT_FALSE(name->Visible());
  EXPECT_EQ(name->RefersTo(), "=Sheet1!$B$2:$C$4");
  EXPECT_EQ(Undo().UndoCount(), 0);
}

TEST_F(BookmarkTest, StepsForwardAndBackWithWrapAcrossSheetsAndBooks) {
  auto other = book->Sheets()->Add(vba::Variant(), sheet);
  auto second = app->Workbooks()->Add();
  Mark(R("B2"));                                 // A
  Mark(other->Range("C3:D4"));                   // B
  Mark(second->Sheets()->Item(1)->Range("E5"));  // C, current
  EXPECT_EQ(mTWX::gBookmarkIndex, 3);
  const std::string a = "Book1!Sheet1!$B$2", b = "Book1!Sheet2!$C$3:$D$4", c = "Book2!Sheet1!$E$5";
  struct Step {
    int32_t macro;
    std::string place;
    int32_t index;
  };
  const Step steps[] = {{10, a, 1}, {10, b, 2}, {10, c, 3}, {10, a, 1}, {11, c, 3}, {11, b, 2}, {11, a, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.place);
    EXPECT_TRUE(Run(step.macro));
    EXPECT_EQ(Place(), step.place);
    EXPECT_EQ(mTWX::gBookmarkIndex, step.index);
  }
  EXPECT_EQ(Count(), 3);
}

TEST_F(BookmarkTest, OneBookmarkIsBothNextAndPrevious) {
  Mark(R("D4"));
  R("A1")->Select();
  EXPECT_TRUE(Run(10));
  EXPECT_EQ(Place(), "Book1!Sheet1!$D$4");
  R("A1")->Select();
  EXPECT_TRUE(Run(11));
  EXPECT_EQ(Place(), "Book1!Sheet1!$D$4");
  EXPECT_EQ(mTWX::gBookmarkIndex, 1);
}

TEST_F(BookmarkTest, AClosedWorkbooksBookmarkIsDroppedOnTheWay) {
  auto second = app->Workbooks()->Add();
  Mark(R("B2"));                                 // A
  Mark(second->Sheets()->Item(1)->Range("C3"));  // B
  Mark(R("D4"));                                 // C
  EXPECT_TRUE(Run(10));                          // to A
  second->Close();
  EXPECT_TRUE(Run(10));
  EXPECT_EQ(Place(), "Book1!Sheet1!$D$4");
  EXPECT_EQ(mTWX::gBookmarkIndex, 2);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(mTWX::gBookmarks->Item(2)->Wkb, book);
  EXPECT_TRUE(Run(11));
  EXPECT_EQ(Place(), "Book1!Sheet1!$B$2");
}

TEST_F(BookmarkTest, PreviousDropsClosedBookmarksBackwards) {
  auto second = app->Workbooks()->Add();
  Mark(R("B2"));                                 // A
  Mark(R("C3"));                                 // B
  Mark(second->Sheets()->Item(1)->Range("D4"));  // C
  EXPECT_TRUE(Run(10));                          // to A
  second->Close();
  EXPECT_TRUE(Run(11));  // C is gone: on to B
  EXPECT_EQ(Place(), "Book1!Sheet1!$C$3");
  EXPECT_EQ(mTWX::gBookmarkIndex, 2);
  EXPECT_EQ(Count(), 2);
}

TEST_F(BookmarkTest, BookmarksOfClosedBooksOnlyEmptyTheList) {
  auto second = app->Workbooks()->Add();
  Mark(second->Sheets()->Item(1)->Range("B2"));
  Mark(second->Sheets()->Item(1)->Range("C3"));
  second->Close();
  R("E5")->Select();
  EXPECT_TRUE(Run(11));
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(mTWX::gBookmarkIndex, 0);
  EXPECT_EQ(Place(), "Book1!Sheet1!$E$5");
}

TEST_F(BookmarkTest, ANameTheUserDeletedLeavesTheStepInItsWorkbook) {
  auto second = app->Workbooks()->Add();
  Mark(R("B2"));
  const std::string name = mTWX::gBookmarks->Item(1)->Name;
  book->Names()->Item(name)->Delete();
  second->Activate();
  EXPECT_TRUE(Run(10));
  EXPECT_EQ(mTWX::gXLApp->ActiveWorkbook(), book);
  EXPECT_EQ(Place(), "Book1!Sheet1!$B$2");  // the selection the sheet had
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(mTWX::gBookmarkIndex, 1);
}

TEST_F(BookmarkTest, ClearRemovesOnlyBookmarkNamesInEveryOpenBook) {
  auto second = app->Workbooks()->Add();
  Mark(R("B2"));
  Mark(second->Sheets()->Item(1)->Range("C3"));
  // Left by an earlier start-up and saved with the book.
  second->Names()->Add("_btw.VelomarkBookmark._.1_2F1_2F2020.etw", "=Sheet1!$A$1", false);
  second->Names()->Add("Rate", "=0.05");
  book->Names()->Add("btw.VelomarkBookmarkLike", "=Sheet1!$A$1");
  EXPECT_TRUE(Run(12));
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(mTWX::gBookmarkIndex, 0);
  EXPECT_EQ(BookmarkNames(book), 0);
  EXPECT_EQ(BookmarkNames(second), 0);
  EXPECT_EQ(second->Names()->Count(), 1);
  EXPECT_EQ(book->Names()->Count(), 1);
  EXPECT_TRUE(Run(10));
  EXPECT_EQ(mTWX::gBookmarkIndex, 0);
}

TEST_F(BookmarkTest, TwoSetInOneSecondStayTwo) {
  vba::SetClock(vba::Date{base_});
  Mark(R("B2"));
  Mark(R("C3"));
  Mark(R("D4"));
  ASSERT_EQ(Count(), 3);
  const std::string first = mTWX::gBookmarks->Item(1)->Name;
  const std::string second = mTWX::gBookmarks->Item(2)->Name;
  const std::string third = mTWX::gBookmarks->Item(3)->Name;
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_EQ(second.rfind(mMacros::kBookmarkPrefix, 0), 0u);
  EXPECT_EQ(BookmarkNames(book), 3);
  EXPECT_EQ(book->Names()->Item(first)->RefersTo(), "=Sheet1!$B$2");
  EXPECT_TRUE(Run(10));
  EXPECT_EQ(Place(), "Book1!Sheet1!$B$2");
  EXPECT_TRUE(Run(10));
  EXPECT_EQ(Place(), "Book1!Sheet1!$C$3");
  // A counted name is no other second's token.
  vba::SetClock(vba::Date{base_ + 1.0 / 86400.0});
  Mark(R("E5"));
  EXPECT_EQ(BookmarkNames(book), 4);
}

}  // namespace
