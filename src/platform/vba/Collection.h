#pragma once
// VBA's Collection: an ordered list numbered from 1 whose members may carry a
// unique key, compared without regard to case. T is the member type, so the
// system can keep typed references (Collection<std::shared_ptr<cBookmark>>).
//
// Errors as VBA raises them: a key already in use 457, a key that names no
// member 5, a position outside 1 to Count 9, both before and after given 5.
// Items are read by value, as VBA's Item is read-only.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/vba/Convert.h"
#include "platform/vba/Error.h"
#include "platform/vba/Variant.h"

namespace vba {

template <class T = Variant>
class Collection : public Object {
  struct Entry {
    T item;
    std::string key;  // as given; empty for a member without a key
  };
  using Entries = std::vector<std::unique_ptr<Entry>>;

 public:
  Collection() = default;
  Collection(const Collection& o) : Object(o) { *this = o; }
  Collection& operator=(const Collection& o) {
    if (this == &o) return *this;
    Entries copy;
    copy.reserve(o.entries_.size());
    for (const auto& e : o.entries_) copy.push_back(std::make_unique<Entry>(*e));
    entries_ = std::move(copy);
    RebuildIndex();
    return *this;
  }
  Collection(Collection&&) noexcept = default;
  Collection& operator=(Collection&&) noexcept = default;

  std::string TypeName() const override { return "Collection"; }

  // before and after: a position (a number) or a key (a text); Empty when
  // not given. With neither the member goes last.
  void Add(T item, std::string_view key = {}, const Variant& before = {}, const Variant& after = {}) {
    if (!before.IsEmpty() && !after.IsEmpty()) Raise(err::InvalidProcedureCall);
    std::string folded = Fold(key);
    if (!key.empty() && index_.count(folded)) Raise(err::KeyAlreadyUsed);
    size_t at = entries_.size();
    if (!before.IsEmpty()) at = PositionOf(before);
    if (!after.IsEmpty()) at = PositionOf(after) + 1;
    auto entry = std::make_unique<Entry>(Entry{std::move(item), std::string(key)});
    Entry* raw = entry.get();
    entries_.insert(entries_.begin() + std::ptrdiff_t(at), std::move(entry));
    if (!key.empty()) index_.emplace(std::move(folded), raw);
  }

  T Item(int32_t index) const { return entries_[PositionOf(index)]->item; }
  T Item(std::string_view key) const { return EntryOf(key).item; }
  T Item(const std::string& key) const { return Item(std::string_view(key)); }
  T Item(const char* key) const { return Item(std::string_view(key)); }
  // A text is a key; anything else is read as a position.
  T Item(const Variant& index) const {
    if (index.IsString()) return EntryOf(index.AsString()).item;
    return entries_[PositionOf(CLng(index))]->item;
  }

  void Remove(int32_t index) { Erase(PositionOf(index)); }
  void Remove(std::string_view key) { Erase(PositionOf(Variant(key))); }
  void Remove(const std::string& key) { Remove(std::string_view(key)); }
  void Remove(const char* key) { Remove(std::string_view(key)); }
  void Remove(const Variant& index) { Erase(PositionOf(index)); }

  int32_t Count() const { return int32_t(entries_.size()); }
  bool Exists(std::string_view key) const { return !key.empty() && index_.count(Fold(key)) != 0; }

  // In order, first to last.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator() = default;
    explicit const_iterator(typename Entries::const_iterator it) : it_(it) {}
    reference operator*() const { return (*it_)->item; }
    pointer operator->() const { return &(*it_)->item; }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++it_;
      return old;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.it_ == b.it_; }

   private:
    typename Entries::const_iterator it_{};
  };
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

 private:
  static std::string Fold(std::string_view key) {
    std::string s(key);
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
  }

  const Entry& EntryOf(std::string_view key) const {
    auto it = key.empty() ? index_.end() : index_.find(Fold(key));
    if (it == index_.end()) Raise(err::InvalidProcedureCall);
    return *it->second;
  }

  // The 0-based slot of a 1-based position.
  size_t PositionOf(int32_t index) const {
    if (index < 1 || index > Count()) Raise(err::SubscriptOutOfRange);
    return size_t(index - 1);
  }

  size_t PositionOf(const Variant& index) const {
    if (!index.IsString()) return PositionOf(CLng(index));
    const Entry* e = &EntryOf(index.AsString());
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].get() == e) return i;
    Raise(err::InvalidProcedureCall);
  }

  void Erase(size_t at) {
    if (!entries_[at]->key.empty()) index_.erase(Fold(entries_[at]->key));
    entries_.erase(entries_.begin() + std::ptrdiff_t(at));
  }

  void RebuildIndex() {
    index_.clear();
    for (const auto& e : entries_)
      if (!e->key.empty()) index_.emplace(Fold(e->key), e.get());
  }

  Entries entries_;
  std::unordered_map<std::string, Entry*> index_;  // folded key -> member
};

}  // namespace vba
