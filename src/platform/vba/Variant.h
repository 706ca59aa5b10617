#pragma once
// A value with VBA's Variant semantics. Empty and Null stay distinct from ""
// and 0; arrays copy by value, objects by reference.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vba {

enum class VarType : int {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Double = 5,
  Date = 7,
  String = 8,
  Object = 9,
  Error = 10,
  Boolean = 11,
  Array = 8192,
};

// A date as VBA keeps it: days since 30 December 1899, the fraction the time.
struct Date {
  double serial = 0.0;
  friend bool operator==(Date a, Date b) = default;
};

// An error value held in a cell or variant (CVErr): Excel's 2007 #DIV/0!,
// 2042 #N/A and so on.
struct ErrorValue {
  int32_t code = 0;
  friend bool operator==(ErrorValue a, ErrorValue b) = default;
};

namespace xlErr {
inline constexpr int32_t Null = 2000;
inline constexpr int32_t Div0 = 2007;
inline constexpr int32_t Value = 2015;
inline constexpr int32_t Ref = 2023;
inline constexpr int32_t Name = 2029;
inline constexpr int32_t Num = 2036;
inline constexpr int32_t NA = 2042;
}  // namespace xlErr

// Base of every object a Variant can refer to (host objects, library objects,
// the system's own classes).
class Object {
 public:
  virtual ~Object() = default;
  // VBA's TypeName of the object ("Range", "Worksheet").
  virtual std::string TypeName() const = 0;
};
using ObjectRef = std::shared_ptr<Object>;

class Array;

class Variant {
 public:
  Variant() = default;  // Empty
  Variant(bool v) : v_(v) {}
  Variant(int16_t v) : v_(v) {}
  Variant(int32_t v) : v_(v) {}
  Variant(double v) : v_(v) {}
  Variant(Date v) : v_(v) {}
  Variant(ErrorValue v) : v_(v) {}
  Variant(std::string v) : v_(Text{std::make_shared<const std::string>(std::move(v))}) {}
  Variant(std::string_view v) : Variant(std::string(v)) {}
  Variant(const char* v) : Variant(std::string(v)) {}
  Variant(ObjectRef v) : v_(std::move(v)) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Variant(std::shared_ptr<T> v) : v_(ObjectRef(std::move(v))) {}
  Variant(Array v);

  Variant(const Variant& o);
  Variant(Variant&& o) noexcept = default;
  Variant& operator=(const Variant& o);
  Variant& operator=(Variant&& o) noexcept = default;
  ~Variant();

  static Variant Null() {
    Variant v;
    v.v_ = NullTag{};
    return v;
  }

  VarType Type() const;
  bool IsEmpty() const { return v_.index() == 0; }
  bool IsNull() const { return std::holds_alternative<NullTag>(v_); }
  bool IsBoolean() const { return std::holds_alternative<bool>(v_); }
  bool IsString() const { return std::holds_alternative<Text>(v_); }
  bool IsDate() const { return std::holds_alternative<Date>(v_); }
  bool IsError() const { return std::holds_alternative<ErrorValue>(v_); }
  bool IsObject() const { return std::holds_alternative<ObjectRef>(v_); }
  bool IsArray() const { return std::holds_alternative<ArrayBox>(v_); }
  // Integer, Long or Double.
  bool IsNumber() const;
  // The same read as a double in one step, false for any other kind: the
  // calculation reads most cells through it.
  bool ReadNumber(double& out) const {
    if (const auto* p = std::get_if<double>(&v_)) return out = *p, true;
    if (const auto* p = std::get_if<int32_t>(&v_)) return out = *p, true;
    if (const auto* p = std::get_if<int16_t>(&v_)) return out = *p, true;
    return false;
  }

  // Exact accessors: raise Type mismatch (13) when the variant holds another
  // kind. For VBA's converting reads use CLng, CStr ... of Convert.h.
  bool AsBool() const;
  int16_t AsInteger() const;
  int32_t AsLong() const;
  double AsDouble() const;  // Integer, Long and Double all read
  Date AsDate() const;
  const std::string& AsString() const;
  ErrorValue AsError() const;
  const ObjectRef& AsObject() const;  // Nothing is an empty pointer
  const Array& AsArray() const;
  Array& AsArray();

  // The object cast to T, or an empty pointer when it is not a T (or Nothing).
  template <class T>
  std::shared_ptr<T> As() const {
    if (!IsObject()) return nullptr;
    return std::dynamic_pointer_cast<T>(AsObject());
  }

  // The same kind and the same value (objects: the same object). Not VBA's
  // "=", which is vba::Equal in Convert.h.
  bool Same(const Variant& o) const;

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) { return true; }
  };
  struct ArrayBox {
    std::unique_ptr<Array> p;
  };
  // Texts never change once made, so copies share one (a text in many
  // cells is held once).
  struct Text {
    std::shared_ptr<const std::string> p;
    friend bool operator==(const Text& a, const Text& b) { return a.p == b.p || *a.p == *b.p; }
  };
  std::variant<std::monostate, NullTag, bool, int16_t, int32_t, double, Date, Text, ErrorValue, ObjectRef,
               ArrayBox>
      v_;
};

// A VBA array of Variants of one or two dimensions, each with its own lower
// bound. Elements are stored row-major.
class Array {
 public:
  Array() = default;
  // One dimension: lower..upper (upper < lower gives an empty array).
  Array(int32_t lower, int32_t upper);
  // Two dimensions.
  Array(int32_t lower1, int32_t upper1, int32_t lower2, int32_t upper2);

  int Dimensions() const { return static_cast<int>(bounds_.size()); }
  // dimension is 1-based, as in VBA's LBound(a, 1); out of range raises 9.
  int32_t LBound(int dimension = 1) const;
  int32_t UBound(int dimension = 1) const;
  size_t Size() const { return items_.size(); }

  // Out-of-bounds indexes raise Subscript out of range (9).
  Variant& operator()(int32_t i);
  const Variant& operator()(int32_t i) const;
  Variant& operator()(int32_t i, int32_t j);
  const Variant& operator()(int32_t i, int32_t j) const;

  // ReDim Preserve of the last dimension.
  void RedimPreserve(int32_t upper);

  const std::vector<Variant>& Items() const { return items_; }

 private:
  struct Bound {
    int32_t lower, upper;
  };
  std::vector<Bound> bounds_;
  std::vector<Variant> items_;
};

}  // namespace vba
