// The 27 default style cycles, whose members are the library's own style objects.

#include <initializer_list>
#include <string>

#include "model/Factories.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "model/cUserSettings.h"
#include "platform/vba/Error.h"

namespace {

using StyleCycleField = std::shared_ptr<cStyleToggle> cUserSettings::*;

// One cycle: created and stored, then each member looked up by name (as a key
// only) and appended without a key; a name the library lacks leaves an empty
// entry in its place.
void BuildStyleCycle(cUserSettings& s, StyleCycleField field, const std::string& name, int32_t accessLevel,
                     std::initializer_list<const char*> members) {
  vba::ResumeNext([&] { s.*field = mTWX::NewStyleToggle(name, accessLevel, nullptr); });
  for (const char* member : members) {
    vba::ResumeNext(
        [&] { vba::Ref(vba::Ref(s.*field).Styles).Add(vba::Ref(s.Styles).ItemByName(member), "", 0, true); });
  }
}

}  // namespace

void cUserSettings::LoadDefaultGeneralStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::GeneralStyleToggle, "General Number VedudAvuva", 2,
                  {"TW No Decimals", "TW One Decimal", "TW Two Decimals", "TW Hundredths", "TW Sixteenths",
                   "TW Scientific One Decimal", "TW General"});
}

void cUserSettings::LoadDefaultCurrencyStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::CurrencyStyleToggle, "Currency VedudAvuva", 2,
                  {"TW US Dollar No Decimals", "TW US Dollar One Decimal", "TW US Dollar Two Decimals",
                   "TW US Dollar Accounting", "TW British Pounds", "TW British Pounds Accounting", "TW Euros (Before)",
                   "TW Euros Accounting", "TW Japanese Yen", "TW General"});
}

void cUserSettings::LoadDefaultPercentStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::PercentStyleToggle, "Percent VedudAvuva", 2,
                  {"TW Percent No Decimals", "TW Percent One Decimal", "TW Percent Two Decimals", "TW General"});
}

void cUserSettings::LoadDefaultMultipleStyleToggle() {
  BuildStyleCycle(
      *this, &cUserSettings::MultipleStyleToggle, "Multiple VedudAvuva", 2,
      {"TW Multiple No Decimals", "TW Multiple Space No Decimals", "TW Multiple One Decimal",
       "TW Multiple Space One Decimal", "TW Multiple Two Decimals", "TW Multiple Space Two Decimals", "TW General"});
}

void cUserSettings::LoadDefaultDateStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::DateStyleToggle, "Date VedudAvuva", 2,
                  {"TW Date Short 1 (US)", "TW Date Short 2 (US)", "TW Month Year", "TW Year Only", "TW Date Medium",
                   "TW Date Long", "TW Date Full", "TW Date Time", "TW Time", "TW General"});
}

void cUserSettings::LoadDefaultBinaryStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::BinaryStyleToggle, "Binary Number VedudAvuva", 2,
                  {"TW Yes/No", "TW Y/N", "TW On/Off", "TW True/False", "TW Set/Not Set", "TW General"});
}

void cUserSettings::LoadDefaultUnderlineStyleToggle() {
  BuildStyleCycle(
      *this, &cUserSettings::UnderlineStyleToggle, "Underline VedudAvuva", 2,
      {"TW Underline", "TW Fancy Underline", "TW Double Underline", "TW Double Fancy Underline", "TW No Underline"});
}

void cUserSettings::LoadDefaultCenterStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::CenterStyleToggle, "Center VedudAvuva", 2,
                  {"TW HAlign Center", "TW HAlign Center Across", "TW HAlign General"});
}

void cUserSettings::LoadDefaultHAlignStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::HAlignStyleToggle, "Horizontal Alignment VedudAvuva", 2,
                  {"TW HAlign Left", "TW HAlign Center", "TW HAlign Right", "TW HAlign Justify",
                   "TW HAlign Center Across", "TW HAlign Fill"});
}

void cUserSettings::LoadDefaultVAlignStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::VAlignStyleToggle, "Vertical Alignment VedudAvuva", 2,
                  {"TW VAlign Top", "TW VAlign Center", "TW VAlign Justify", "TW VAlign Bottom"});
}

void cUserSettings::LoadDefaultCellColorStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::CellColorStyleToggle, "Cell Back Color VedudAvuva", 2,
                  {"TW Light Yellow Background", "TW Light Blue Background", "TW Gray Background",
                   "TW Yellow Background", "TW White Background"});
}

void cUserSettings::LoadDefaultBorderStyleToggle() {
  BuildStyleCycle(*this, &cUserSettings::BorderStyleToggle, "Border VedudAvuva", 2,
                  {"TW Border Solid Box", "TW Border Dash Box", "TW Border Double Box", "TW Border Solid Bottom",
                   "TW Border Solid Top Bottom", "TW Border None"});
}

void cUserSettings::LoadDefaultMyStyleToggles() {
  BuildStyleCycle(*this, &cUserSettings::MyStyleToggle1, "My Header VedudAvuva", 0,
                  {"TW Header", "TW Header White on Black", "TW Header on Blue", "TW Header Small",
                   "TW Header Small White on Black", "TW Header Small on Blue", "TW Off"});
  BuildStyleCycle(
      *this, &cUserSettings::MyStyleToggle2, "My Column Header VedudAvuva", 0,
      {"TW Column Header", "TW Column Header Italics", "TW Column Header Double", "TW Column Header Border", "TW Off"});
  BuildStyleCycle(*this, &cUserSettings::MyStyleToggle3, "My Label VedudAvuva", 0,
                  {"TW Primary Row Label", "TW Secondary Row Label", "TW Tertiary Row Label", "TW Notes",
                   "TW Notes Center", "TW Off"});
  BuildStyleCycle(*this, &cUserSettings::MyStyleToggle4, "My Highlight VedudAvuva", 0,
                  {"TW Highlight Black on Yellow", "TW Highlight Red on Yellow", "TW Highlight Black on Blue",
                   "TW Highlight Black on Orange", "TW Off"});
  BuildStyleCycle(*this, &cUserSettings::MyStyleToggle5, "My Font VedudAvuva", 0,
                  {"TW Arial", "TW Helvetica", "TW Courier New", "TW Courier", "TW Times New Roman"});
  const StyleCycleField empty[] = {&cUserSettings::MyStyleToggle6,  &cUserSettings::MyStyleToggle7,
                                   &cUserSettings::MyStyleToggle8,  &cUserSettings::MyStyleToggle9,
                                   &cUserSettings::MyStyleToggle10, &cUserSettings::MyStyleToggle11,
                                   &cUserSettings::MyStyleToggle12, &cUserSettings::MyStyleToggle13,
                                   &cUserSettings::MyStyleToggle14, &cUserSettings::MyStyleToggle15};
  int number = 6;
  for (StyleCycleField field : empty) {
    BuildStyleCycle(*this, field, "My VedudAvuva " + std::to_string(number++), 0, {});
  }
}
