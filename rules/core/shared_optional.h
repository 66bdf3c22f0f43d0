#pragma once
// An optional value kept out of line, one copy shared by every record copied
// from the one that set it. For a field that is seldom present yet large when
// it is: the record then carries one pointer in place of the whole value, and
// a window holds tens of thousands of such records, each copied into more
// than one list. The value is read only; assigning gives the field a value of
// its own and never changes what other copies read. Equality compares the
// values, as std::optional's does.

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <optional>
#include <utility>

template <class T>
class SharedOptional {
 public:
  SharedOptional() = default;
  SharedOptional(std::nullopt_t) {}  // NOLINT(google-explicit-constructor): as std::optional
  SharedOptional(T value) : box_(new Box(std::move(value))) {}  // NOLINT(google-explicit-constructor)
  SharedOptional(std::optional<T> value) {                      // NOLINT(google-explicit-constructor)
    if (value) box_ = new Box(std::move(*value));
  }

  bool has_value() const { return bool(box_); }
  explicit operator bool() const { return has_value(); }
  const T& operator*() const { return box_->value; }
  const T* operator->() const { return &box_->value; }
  // A copy of the value, for what takes a std::optional.
  std::optional<T> toOptional() const { return box_ ? std::optional<T>(box_->value) : std::nullopt; }
  void reset() { box_.reset(); }

  friend bool operator==(const SharedOptional& a, const SharedOptional& b) {
    if (a.box_ == b.box_) return true;
    return a.box_ && b.box_ && a.box_->value == b.box_->value;
  }

 private:
  struct Box : QSharedData {
    explicit Box(T v) : value(std::move(v)) {}
    T value;
  };
  QExplicitlySharedDataPointer<Box> box_;
};
