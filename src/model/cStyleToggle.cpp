#include "model/cStyleToggle.h"

#include "model/cStyle.h"
#include "model/cStyles.h"
#include "platform/vba/Error.h"

cStyleToggle::cStyleToggle() : Styles(std::make_shared<cStyles>()) {}

std::shared_ptr<cStyleToggle> cStyleToggle::Copy(const std::shared_ptr<cStyles>& vStyles) const {
  if (!vStyles) return nullptr;
  auto copy = std::make_shared<cStyleToggle>();
  copy->Name = Name;
  vba::ResumeNext([&] {
    const cStyles& members = vba::Ref(Styles);
    const int32_t count = members.Count();
    for (int32_t i = 1; i <= count; ++i) {
      // An empty member has no name to look up and is dropped; a name the
      // library lacks leaves an empty entry in its place. Names are keys
      // only, so a style named "12" is not taken for position 12.
      vba::ResumeNext([&] {
        const std::string name = vba::Ref(members.At(i)).FriendlyName;
        copy->Styles->Add(vStyles->ItemByName(name), "", 0, true);
      });
    }
  });
  copy->AccessLevel = AccessLevel;
  return copy;
}

void cStyleToggle::Apply(const std::shared_ptr<excel::Range>& vToRange, int32_t vToggleIndex) {
  if (!vToRange) return;
  vba::ResumeNext([&] {
    const cStyles& members = vba::Ref(Styles);
    if (vToggleIndex > 0) {
      vba::ResumeNext([&] { vba::Ref(members.Item(vToggleIndex)).Apply(vToRange); });
      return;
    }
    const int32_t count = members.Count();
    for (int32_t i = 1; i <= count - 1; ++i) {
      std::shared_ptr<cStyle> member = members.At(i);
      // An empty entry is never the member in place.
      if (member && member->IsApplied(vToRange)) {
        vba::ResumeNext([&] { vba::Ref(members.At(i + 1)).Apply(vToRange); });
        return;
      }
    }
    vba::ResumeNext([&] { vba::Ref(members.At(1)).Apply(vToRange); });
  });
}
