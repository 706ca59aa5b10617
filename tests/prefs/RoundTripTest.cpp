// Settings written to the preferences file and read back are the settings
// that were written, held in objects of their own.

#include <filesystem>

#include "PrefsFixture.h"
#include "model/SettingsCompare.h"
#include "model/cLongToggle.h"
#include "model/cStyle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "platform/vba/ValueList.h"

namespace {

using settings_compare::Differences;
using settings_compare::MembersOutsideLibrary;
using settings_compare::SharedObjects;

class RoundTripTest : public PrefsFixture {
 protected:
  // Every style field of s refers to the library's own object of its name.
  static void ExpectStyleFieldsInLibrary(const cUserSettings& s) {
    for (const auto& field : {s.TWPaintbrushStyle, s.SheetStyle, s.SmartFillDatesStyle, s.SmartFillNumbersStyle}) {
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(field, s.Styles->ItemByName(field->FriendlyName)) << field->FriendlyName;
    }
  }
};

TEST_F(RoundTripTest, DefaultsSavedToTheUserDataFolderReadBackFieldByField) {
  auto written = Defaults();
  ASSERT_TRUE(mReadWrite::SaveUserSettings(written, ""));
  EXPECT_EQ(vba::Ref(written->Styles).Count(), 129) << "the defaults are complete";
  ASSERT_TRUE(std::filesystem::is_regular_file(UserPreferences()));
  EXPECT_THROW(XML().FindChild("UserSettings", nullptr), vba::Error) << "a good save clears the holder";

  auto read = LoadAndRead(UserPreferences());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Differences(*written, *read), std::vector<std::string>{});
  EXPECT_EQ(SharedObjects(*written, *read), std::vector<std::string>{});
  EXPECT_EQ(MembersOutsideLibrary(*read), std::vector<std::string>{});
  ExpectStyleFieldsInLibrary(*read);
}

// What the defaults do not exercise: read-back values, fractions and texts in
// the lists, a style named like a position, a name only a key tells apart,
// texts that XML must escape, blanks at the ends of texts.
TEST_F(RoundTripTest, EditedSettingsReadBackFieldByField) {
  auto written = Defaults();
  cStyles& library = *written->Styles;
  cStyle& first = *library.At(1);
  first.AsFontColor = 255;
  first.AsCellColorIndex = -4142;
  first.AsBorderColorIndex = 56;
  first.NumberFormat = "#,##0_);(#,##0)   ";
  first.Comments = "  taken at \"A1\" & <B2>\n second line  ";
  auto twelve = mTWX::NewStyle("12", "0.0", true, false, -4142, "Arial", 10, 0, 0, 16777215, false, 1, -4107, false,
                               false, -4128, "", false, false, false, false, false, false, false, false, false,
                               false, false, false, false, false, 0, -4142, 1, 0, false, false, false, false, true,
                               true, 14);
  library.Add(twelve, "", 0, false);
  written->MyStyleToggle6->Styles->Add(twelve, "", 0, true);
  written->MyStyleToggle6->Styles->Add(library.At(12), "", 0, true);
  written->MyStyleToggle6->Styles->Add(twelve, "", 0, true);
  written->TWPaintbrushStyle = twelve;
  written->ErrorMsg = "IF(ISERROR(x), \"<n/a>\" & \"\", x)  ";
  written->SmartCopyRightValue = " 1 < 2 ";
  written->RowHeightToggle->LookFors->Remove(2);
  written->RowHeightToggle->LookFors->Add(17.25);
  written->RowHeightToggle->LookFors->Move(written->RowHeightToggle->LookFors->Count(), 2);
  written->MyColorToggle3->Settings->Add(std::string("255"));
  written->MyColorToggle3->LookFors->Add(-1.5);
  written->MyColorToggle4->LookFors->Add(7);  // longer than its Settings
  written->ZoomInterval = -25;
  written->SmartFillDatesStartDate = vba::DateSerial(1999, 2, 28);

  ASSERT_TRUE(mReadWrite::SaveUserSettings(written, ""));
  auto read = LoadAndRead(UserPreferences());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Differences(*written, *read), std::vector<std::string>{});
  EXPECT_EQ(SharedObjects(*written, *read), std::vector<std::string>{});
  EXPECT_EQ(MembersOutsideLibrary(*read), std::vector<std::string>{});
  ExpectStyleFieldsInLibrary(*read);
  // Found by its name, not taken for the twelfth style.
  ASSERT_EQ(read->MyStyleToggle6->Styles->Count(), 3);
  EXPECT_EQ(read->MyStyleToggle6->Styles->At(1), read->Styles->ItemByName("12"));
  EXPECT_EQ(read->MyStyleToggle6->Styles->At(1), read->MyStyleToggle6->Styles->At(3));
  EXPECT_NE(read->MyStyleToggle6->Styles->At(1), read->Styles->At(12));
  EXPECT_EQ(read->MyStyleToggle6->Styles->At(2), read->Styles->At(12));
}

TEST_F(RoundTripTest, ANamedPathIsUsedUnchangedAndTwoSavesWriteEqualDocuments) {
  auto settings = Defaults();
  std::string path = folder.File("Exported Preferences");
  ASSERT_TRUE(mReadWrite::SaveUserSettings(settings, path));
  std::string once = testsupport::ReadText(path);
  ASSERT_TRUE(mReadWrite::SaveUserSettings(settings, path));
  EXPECT_EQ(testsupport::ReadText(path), once);
  EXPECT_FALSE(std::filesystem::exists(UserPreferences()));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Exported Preferences"}) << "no extension added, no file left beside it";
}

TEST_F(RoundTripTest, ReadingChangesNeitherTheLiveSettingsNorTheFile) {
  mTWX::gSettings = Defaults();
  auto live = mTWX::gSettings;
  auto before = live->Copy();
  ASSERT_TRUE(mReadWrite::SaveUserSettings(live, ""));
  std::string text = testsupport::ReadText(UserPreferences());
  auto read = LoadAndRead(UserPreferences());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(mTWX::gSettings, live);
  EXPECT_EQ(Differences(*before, *live), std::vector<std::string>{});
  EXPECT_EQ(testsupport::ReadText(UserPreferences()), text);
  // The document stays loaded, the cursor back on "UserSettings".
  EXPECT_NE(XML().FindChild("ErrorMsg", nullptr), nullptr);
}

}  // namespace
