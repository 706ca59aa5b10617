#pragma once
// A workbook's defined names (Workbook.Names) and one name (Excel's Name,
// DefinedName here: a C++ class cannot have a member named after itself).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vba/Variant.h"

namespace excel {

class Workbook;
class Range;

// One defined name as the workbook keeps it.
struct NameRecord {
  std::string name;      // as given; "Sheet1!Local" for a sheet's own name
  std::string refersTo;  // a formula, with its "="
  bool visible = true;
};

// Whether Excel takes text as a name: a letter, "_" or "\" first, then
// letters, digits, "." and "_"; at most 255 characters; not a cell
// reference in either notation (Q1, R1C1, R, C) and not TRUE or FALSE. A
// sheet's own name carries its sheet in front ("Sheet1!Local").
bool IsValidName(std::string_view text);

class DefinedName;

class Names : public vba::Object {
 public:
  explicit Names(std::shared_ptr<Workbook> book) : book_(std::move(book)) {}
  std::string TypeName() const override { return "Names"; }

  int32_t Count() const;
  // By position (1-based, in the order of the names' texts, any case) or by
  // name (any case); error 9 for a position outside, 1004 for an unknown
  // name.
  std::shared_ptr<DefinedName> Item(const vba::Variant& index) const;
  std::shared_ptr<DefinedName> operator()(const vba::Variant& index) const { return Item(index); }
  // RefersTo is a formula ("=Sheet1!$A$1", "=0.05"), a Range (its external
  // address) or a constant (read back as a formula: 5 as "=5", abc as
  // "=\"abc\""). Hidden names stay in Names and work. An existing name is
  // replaced. An invalid name or formula is refused with error 1004.
  std::shared_ptr<DefinedName> Add(const vba::Variant& Name, const vba::Variant& RefersTo,
                                   const vba::Variant& Visible = {});

  std::vector<std::shared_ptr<DefinedName>> List() const;

 private:
  std::shared_ptr<Workbook> book_;
};

class DefinedName : public vba::Object {
 public:
  DefinedName(std::shared_ptr<Workbook> book, std::shared_ptr<NameRecord> record)
      : book_(std::move(book)), record_(std::move(record)) {}
  std::string TypeName() const override { return "Name"; }

  std::string Name() const;
  std::string RefersTo() const;
  void RefersTo(const vba::Variant& value);
  // The same as RefersTo.
  std::string Value() const;
  // The range the name stands for; refused (1004) when it stands for a
  // constant, a formula, #REF! or a book that is not open.
  std::shared_ptr<excel::Range> RefersToRange() const;
  bool Visible() const;
  void Visible(bool value);
  void Delete();
  std::shared_ptr<Workbook> Parent() const;

  // --- The stand-in's own.
  // Whether the reference has become invalid: #REF! outside quotes.
  bool IsBroken() const;

 private:
  NameRecord& Record() const;

  std::shared_ptr<Workbook> book_;
  std::shared_ptr<NameRecord> record_;
};

}  // namespace excel
