#include "host/CellProperties.h"

#include <cctype>
#include <map>
#include <stdexcept>

#include "platform/excel/Border.h"
#include "platform/excel/Borders.h"
#include "platform/excel/Font.h"
#include "platform/excel/Interior.h"
#include "platform/excel/Range.h"
#include "platform/vba/Error.h"

namespace host {

namespace {

using vba::Ref;
using vba::Variant;

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Getter and setter of one member on an object the range hands out.
template <class Object, class Fetch>
CellProperty Member(Fetch fetch, Variant (Object::*get)() const, void (Object::*set)(const Variant&)) {
  return {[=](excel::Range& r) { return (Ref(fetch(r)).*get)(); },
          [=](excel::Range& r, const Variant& v) { (Ref(fetch(r)).*set)(v); }};
}

CellProperty OfRange(Variant (excel::Range::*get)() const, void (excel::Range::*set)(const Variant&)) {
  return {[=](excel::Range& r) { return (r.*get)(); }, [=](excel::Range& r, const Variant& v) { (r.*set)(v); }};
}

const std::map<std::string, CellProperty>& RangeMembers() {
  using R = excel::Range;
  static const std::map<std::string, CellProperty> m = {
      {"value", OfRange(&R::Value, &R::Value)},
      {"formula", OfRange(&R::Formula, &R::Formula)},
      {"formular1c1", OfRange(&R::FormulaR1C1, &R::FormulaR1C1)},
      {"numberformat", OfRange(&R::NumberFormat, &R::NumberFormat)},
      {"horizontalalignment", OfRange(&R::HorizontalAlignment, &R::HorizontalAlignment)},
      {"verticalalignment", OfRange(&R::VerticalAlignment, &R::VerticalAlignment)},
      {"orientation", OfRange(&R::Orientation, &R::Orientation)},
      {"indentlevel", OfRange(&R::IndentLevel, &R::IndentLevel)},
      {"wraptext", OfRange(&R::WrapText, &R::WrapText)},
      {"shrinktofit", OfRange(&R::ShrinkToFit, &R::ShrinkToFit)},
      {"mergecells", OfRange(&R::MergeCells, &R::MergeCells)},
      {"rowheight", OfRange(&R::RowHeight, &R::RowHeight)},
      {"columnwidth", OfRange(&R::ColumnWidth, &R::ColumnWidth)},
      {"hidden", OfRange(&R::Hidden, &R::Hidden)},
      {"locked", OfRange(&R::Locked, &R::Locked)},
      {"formulahidden", OfRange(&R::FormulaHidden, &R::FormulaHidden)},
  };
  return m;
}

const std::map<std::string, CellProperty>& FontMembers() {
  using F = excel::Font;
  static const auto fetch = [](excel::Range& r) { return r.Font(); };
  static const std::map<std::string, CellProperty> m = {
      {"name", Member<F>(fetch, &F::Name, &F::Name)},
      {"size", Member<F>(fetch, &F::Size, &F::Size)},
      {"bold", Member<F>(fetch, &F::Bold, &F::Bold)},
      {"italic", Member<F>(fetch, &F::Italic, &F::Italic)},
      {"underline", Member<F>(fetch, &F::Underline, &F::Underline)},
      {"strikethrough", Member<F>(fetch, &F::Strikethrough, &F::Strikethrough)},
      {"color", Member<F>(fetch, &F::Color, &F::Color)},
      {"colorindex", Member<F>(fetch, &F::ColorIndex, &F::ColorIndex)},
  };
  return m;
}

const std::map<std::string, CellProperty>& InteriorMembers() {
  using I = excel::Interior;
  static const auto fetch = [](excel::Range& r) { return r.Interior(); };
  static const std::map<std::string, CellProperty> m = {
      {"color", Member<I>(fetch, &I::Color, &I::Color)},
      {"colorindex", Member<I>(fetch, &I::ColorIndex, &I::ColorIndex)},
      {"pattern", Member<I>(fetch, &I::Pattern, &I::Pattern)},
  };
  return m;
}

std::map<std::string, CellProperty> BordersMembers() {
  using B = excel::Borders;
  const auto fetch = [](excel::Range& r) { return r.Borders(); };
  return {
      {"linestyle", Member<B>(fetch, &B::LineStyle, &B::LineStyle)},
      {"weight", Member<B>(fetch, &B::Weight, &B::Weight)},
      {"color", Member<B>(fetch, &B::Color, &B::Color)},
      {"colorindex", Member<B>(fetch, &B::ColorIndex, &B::ColorIndex)},
  };
}

std::map<std::string, CellProperty> BorderMembers(int32_t index) {
  using B = excel::Border;
  const auto fetch = [index](excel::Range& r) { return r.Borders(index); };
  return {
      {"linestyle", Member<B>(fetch, &B::LineStyle, &B::LineStyle)},
      {"weight", Member<B>(fetch, &B::Weight, &B::Weight)},
      {"color", Member<B>(fetch, &B::Color, &B::Color)},
      {"colorindex", Member<B>(fetch, &B::ColorIndex, &B::ColorIndex)},
  };
}

CellProperty In(const std::map<std::string, CellProperty>& members, const std::string& member,
                const std::string& path) {
  auto it = members.find(Lower(member));
  if (it == members.end()) throw std::invalid_argument("no property " + path);
  return it->second;
}

}  // namespace

CellProperty FindProperty(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return In(RangeMembers(), path, path);
  const std::string object = Lower(path.substr(0, dot));
  const std::string member = path.substr(dot + 1);
  if (object == "font") return In(FontMembers(), member, path);
  if (object == "interior") return In(InteriorMembers(), member, path);
  if (object == "borders") return In(BordersMembers(), member, path);
  if (object.rfind("borders(", 0) == 0 && object.back() == ')') {
    const std::string number = object.substr(8, object.size() - 9);
    size_t used = 0;
    int index = 0;
    try {
      index = std::stoi(number, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != number.size()) throw std::invalid_argument("no property " + path);
    return In(BorderMembers(index), member, path);
  }
  throw std::invalid_argument("no property " + path);
}

}  // namespace host
