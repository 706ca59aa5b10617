#include "platform/excel/Hyperlinks.h"

#include <algorithm>

#include "platform/excel/Range.h"
#include "platform/excel/detail/Refusals.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

namespace {

bool Meets(const Rect& anchor, const std::vector<Rect>& areas) {
  return std::any_of(areas.begin(), areas.end(), [&](const Rect& a) { return Intersect(a, anchor).has_value(); });
}

std::string OptionalText(const vba::Variant& v) { return v.IsEmpty() ? std::string() : vba::CStr(v); }

}  // namespace

std::vector<std::shared_ptr<HyperlinkRecord>> Hyperlinks::Matching() const {
  std::vector<std::shared_ptr<HyperlinkRecord>> found;
  for (const auto& link : sheet_->StoredCells().Hyperlinks())
    if (Meets(link->anchor, areas_)) found.push_back(link);
  return found;
}

int32_t Hyperlinks::Count() const {
  if (Enter("Hyperlinks", "Count", Access::Get)) return {};
  return static_cast<int32_t>(Matching().size());
}

std::shared_ptr<Hyperlink> Hyperlinks::Item(int32_t index) const {
  if (Enter("Hyperlinks", "Item", Access::Get)) return nullptr;
  auto found = Matching();
  if (index < 1 || index > static_cast<int32_t>(found.size())) SubscriptOutOfRange();
  return std::make_shared<Hyperlink>(sheet_, found[static_cast<size_t>(index - 1)]);
}

std::shared_ptr<Hyperlink> Hyperlinks::Add(const vba::Variant& Anchor, const std::string& Address,
                                           const vba::Variant& SubAddress, const vba::Variant& ScreenTip,
                                           const vba::Variant& TextToDisplay) {
  if (Enter("Hyperlinks", "Add", Access::Call)) return nullptr;
  auto anchor = Anchor.As<excel::Range>();
  if (!anchor || anchor->Sheet() != sheet_) MethodFailed("Hyperlinks", "Add");
  sheet_->CheckWritable("Hyperlinks", "Add");
  auto record = std::make_shared<HyperlinkRecord>(
      HyperlinkRecord{anchor->Rects().front(), Address, OptionalText(SubAddress), OptionalText(ScreenTip)});
  auto& links = sheet_->Store().Hyperlinks();
  std::erase_if(links, [&](const auto& l) { return Intersect(l->anchor, record->anchor).has_value(); });
  links.push_back(record);
  const Rect& a = record->anchor;
  Cell shown;
  if (!TextToDisplay.IsEmpty())
    shown.value = vba::CStr(TextToDisplay);
  else if (!sheet_->Store().CellAt(a.top, a.left))
    shown.value = Address.empty() ? record->subAddress : Address;
  if (!shown.value.IsEmpty()) sheet_->Store().SetCell(a.top, a.left, std::move(shown));
  return std::make_shared<Hyperlink>(sheet_, std::move(record));
}

void Hyperlinks::Delete() {
  if (Enter("Hyperlinks", "Delete", Access::Call)) return;
  sheet_->CheckWritable("Hyperlinks", "Delete");
  std::erase_if(sheet_->Store().Hyperlinks(), [&](const auto& l) { return Meets(l->anchor, areas_); });
}

const HyperlinkRecord& Hyperlink::Record() const {
  const auto& links = sheet_->StoredCells().Hyperlinks();
  if (std::find(links.begin(), links.end(), record_) == links.end()) ApplicationDefined();
  return *record_;
}

std::string Hyperlink::Address() const {
  if (Enter("Hyperlink", "Address", Access::Get)) return {};
  return Record().address;
}

std::string Hyperlink::SubAddress() const {
  if (Enter("Hyperlink", "SubAddress", Access::Get)) return {};
  return Record().subAddress;
}

std::string Hyperlink::ScreenTip() const {
  if (Enter("Hyperlink", "ScreenTip", Access::Get)) return {};
  return Record().screenTip;
}

std::shared_ptr<Range> Hyperlink::Range() const {
  if (Enter("Hyperlink", "Range", Access::Get)) return nullptr;
  return std::make_shared<excel::Range>(sheet_, std::vector<Rect>{Record().anchor});
}

void Hyperlink::Delete() {
  if (Enter("Hyperlink", "Delete", Access::Call)) return;
  Record();
  std::erase(sheet_->Store().Hyperlinks(), record_);
}

}  // namespace excel
