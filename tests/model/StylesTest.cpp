// The style library: positions, keys, moves and category lists.

#include <string>
#include <vector>

#include "ModelFixture.h"
#include "model/cStyles.h"

namespace {

class StylesTest : public ModelFixture {
 protected:
  // A library of styles named by the letters, added without key or position.
  std::shared_ptr<cStyles> Library(const std::string& letters) {
    auto list = std::make_shared<cStyles>();
    for (char c : letters) list->Add(TransparentStyle(std::string(1, c)), "", 0, false);
    return list;
  }

  // The names in list order, "-" for an empty entry.
  static std::string Names(const cStyles& list) {
    std::string names;
    for (int32_t i = 1; i <= list.Count(); ++i) {
      auto s = list.At(i);
      names += s ? s->FriendlyName : "-";
    }
    return names;
  }
};

TEST_F(StylesTest, AddPutsTheStyleAtItsPositionOrAppendsIt) {
  struct Case {
    int32_t index;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {3, "ABXCDE"}, {1, "XABCDE"}, {5, "ABCDXE"}, {6, "ABCDEX"}, {0, "ABCDEX"}, {-1, "ABCDEX"}, {99, "ABCDEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("vIndex " + std::to_string(c.index));
    auto list = Library("ABCDE");
    auto x = TransparentStyle("X");
    EXPECT_EQ(list->Add(x, "", c.index, false), x);
    EXPECT_EQ(Names(*list), c.expected);
    EXPECT_EQ(list->Item("X"), x) << "keyed by its name wherever it stands";
  }
}

TEST_F(StylesTest, ItemTakesPositionsAsNumbersOrDigitsAndOtherwiseNames) {
  auto list = Library("ABC");
  struct Case {
    vba::Variant index;
    std::string expected;  // "" for an empty reference
  };
  const std::vector<Case> cases = {
      {int32_t(2), "B"}, {"2", "B"},       {2.0, "B"},        {"A", "A"}, {"a", "A"},
      {int32_t(0), ""},  {int32_t(4), ""}, {int32_t(-1), ""}, {"Z", ""},  {vba::Variant(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vba::TypeName(c.index) + " " + (c.index.IsString() ? c.index.AsString() : ""));
    auto found = list->Item(c.index);
    EXPECT_EQ(found ? found->FriendlyName : "", c.expected);
  }
}

TEST_F(StylesTest, NamesDifferingInCaseShareOneKey) {
  auto list = std::make_shared<cStyles>();
  auto general = TransparentStyle("TW General");
  auto twin = TransparentStyle("TW GENERAL");
  list->Add(general, "", 0, false);
  EXPECT_EQ(list->Add(twin, "", 0, false), twin) << "the caller cannot tell";
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Item("TW General"), general);
  EXPECT_EQ(list->Item("tw general"), general);
}

TEST_F(StylesTest, ARenamedStyleIsFoundByItsNewNameOnlyOnceAddedAgainOrMoved) {
  auto list = Library("ABC");
  auto b = list->Item("B");
  b->FriendlyName = "Bee";
  EXPECT_EQ(list->Item("Bee"), nullptr);
  EXPECT_EQ(list->ItemByName("Bee"), nullptr);
  EXPECT_EQ(list->Item("B"), b) << "the old key stays";

  auto readded = Library("ABC");
  auto renamed = readded->Item("B");
  renamed->FriendlyName = "Bee";
  readded->Remove(int32_t(2));
  readded->Add(renamed, "", 2, false);
  EXPECT_EQ(readded->Item("Bee"), renamed);

  EXPECT_TRUE(list->Move(2, 2));
  EXPECT_EQ(list->Item("Bee"), b) << "a move re-keys the entry by its name";
  EXPECT_EQ(list->Item("B"), nullptr);
}

TEST_F(StylesTest, AStyleNamedLikeANumberIsFoundByNameOnlyAsThatStyle) {
  auto list = Library("ABCDEFGHIJKL");  // twelve styles
  auto twelve = TransparentStyle("12");
  list->Add(twelve, "", 0, false);  // the 13th
  EXPECT_EQ(list->ItemByName("12"), twelve);
  EXPECT_EQ(list->Item("12")->FriendlyName, "L") << "Item keeps taking digits as a position";
  EXPECT_EQ(list->Item(int32_t(13)), twelve);
  EXPECT_EQ(list->ItemByName("13"), nullptr);
  EXPECT_EQ(list->ItemByName("a"), list->At(1)) << "names are matched without regard to case";
}

TEST_F(StylesTest, MoveEndsTheEntryAtItsTargetOrRefusesOutsideTheList) {
  struct Case {
    int32_t from, to;
    bool moved;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {2, 4, true, "ACDBE"},  {4, 1, true, "DABCE"},  {3, 3, true, "ABCDE"},
      {1, 5, true, "BCDEA"},  {5, 1, true, "EABCD"},  {0, 2, false, "ABCDE"},
      {2, 6, false, "ABCDE"}, {2, 0, false, "ABCDE"}, {6, 2, false, "ABCDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    auto list = Library("ABCDE");
    EXPECT_EQ(list->Move(c.from, c.to), c.moved);
    EXPECT_EQ(Names(*list), c.expected);
    for (char n : std::string("ABCDE")) EXPECT_NE(list->Item(std::string(1, n)), nullptr) << n;
  }
}

TEST_F(StylesTest, MoveKeepsEntriesThatCannotCarryTheirName) {
  // A cycle's keyless list may hold one style twice and empty entries.
  auto a = TransparentStyle("A");
  auto b = TransparentStyle("B");
  auto cycle = std::make_shared<cStyles>();
  cycle->Add(a, "", 0, true);
  cycle->Add(nullptr, "", 0, true);
  cycle->Add(a, "", 0, true);
  cycle->Add(b, "", 0, true);
  EXPECT_EQ(Names(*cycle), "A-AB");

  EXPECT_TRUE(cycle->Move(1, 4));  // keyed "A" now
  EXPECT_EQ(Names(*cycle), "-ABA");
  EXPECT_TRUE(cycle->Move(2, 1));  // the second "A" cannot take the key
  EXPECT_EQ(Names(*cycle), "A-BA");
  EXPECT_TRUE(cycle->Move(2, 3));  // an empty entry has no name
  EXPECT_EQ(Names(*cycle), "AB-A");
  EXPECT_EQ(cycle->Count(), 4);
}

TEST_F(StylesTest, AnEmptyReferenceIsAnEntryOnlyWhenNoNameIsNeeded) {
  auto list = Library("AB");
  list->Add(nullptr, "", 0, false);
  EXPECT_EQ(list->Count(), 2) << "a name that cannot be read adds nothing";
  list->Add(nullptr, "", 0, true);
  list->Add(nullptr, "key", 0, false);
  EXPECT_EQ(Names(*list), "AB--");
  EXPECT_EQ(list->Item("key"), nullptr);
}

TEST_F(StylesTest, RemoveTakesAPositionOrAKeyUsedUnchanged) {
  auto list = Library("ABC");
  auto general = TransparentStyle("TW General");
  list->Add(general, "", 0, false);

  list->Remove("TW General");  // not a key: the key is the normalised name
  EXPECT_EQ(list->Count(), 4);
  list->Remove(SafeName("TW General"));
  EXPECT_EQ(Names(*list), "ABC");
  list->Remove(int32_t(2));
  EXPECT_EQ(Names(*list), "AC");
  list->Remove(int32_t(3));
  list->Remove(int32_t(0));
  list->Remove("Z");
  EXPECT_EQ(Names(*list), "AC");
  EXPECT_EQ(list->Item("B"), nullptr);
}

TEST_F(StylesTest, WithoutTheNameServiceNothingIsKeyedOrFoundByName) {
  auto list = Library("AB");
  vba::faults::Fail(TWBaseLib::iString::kKind, "MakeSafeName");
  list->Add(TransparentStyle("C"), "", 0, false);
  EXPECT_EQ(list->Count(), 2);
  list->Add(TransparentStyle("C"), "", 0, true);
  EXPECT_EQ(list->Count(), 3) << "a keyless entry needs no name";
  EXPECT_EQ(list->Item("A"), nullptr);
  EXPECT_EQ(list->ItemByName("A"), nullptr);
  EXPECT_TRUE(list->Move(1, 3));
  EXPECT_EQ(Names(*list), "BCA") << "a move that cannot key the entry keeps it";
}

TEST_F(StylesTest, CategoryStylesListsTheSameObjectsInLibraryOrder) {
  auto list = Library("ABCDE");
  for (int32_t i = 1; i <= 5; ++i) list->At(i)->Category = i % 2 ? 1 : 2;
  auto odd = list->CategoryStyles(1);
  EXPECT_EQ(Names(*odd), "ACE");
  EXPECT_EQ(odd->Item("C"), list->Item("C"));
  odd->Item("C")->Size = 20;
  EXPECT_EQ(list->Item("C")->Size, 20);

  auto none = list->CategoryStyles(15);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Count(), 0);
}

TEST_F(StylesTest, SetAccessLevelsProtectsTheStandardStyles) {
  auto list = std::make_shared<cStyles>();
  for (const char* name : {"TW Standard Heading", "TW Standard", "tw Standard Note", "TW Standar", "Mine"}) {
    auto s = TransparentStyle(name);
    s->AccessLevel = 1;
    list->Add(s, "", 0, false);
  }
  list->Add(nullptr, "", 0, true);
  list->SetAccessLevels();
  std::vector<int32_t> levels;
  for (int32_t i = 1; i <= 5; ++i) levels.push_back(list->At(i)->AccessLevel);
  EXPECT_EQ(levels, (std::vector<int32_t>{2, 2, 0, 0, 0}));

  list->Clear();
  EXPECT_EQ(list->Count(), 0);
}

}  // namespace
