#pragma once
// A text that may be absent, in the room of the text alone: absent is the
// null string, and a present empty text is an empty string that is not
// null. A window holds a hundred thousand events with eight such fields
// each; std::optional<QString> gives each field a flag padded to eight
// bytes. It reads and assigns as std::optional<QString> does, and gives a copy as
// one where that is asked for. A present text that was null reads
// back empty, not null.

#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

class OptionalText {
 public:
  OptionalText() = default;
  OptionalText(std::nullopt_t) {}  // NOLINT(google-explicit-constructor): as std::optional
  OptionalText(const QString& text) : text_(present(text)) {}        // NOLINT(google-explicit-constructor)
  OptionalText(QString&& text) : text_(present(std::move(text))) {}  // NOLINT(google-explicit-constructor)
  // NOLINTNEXTLINE(google-explicit-constructor)
  OptionalText(const char* text) : OptionalText(QString::fromUtf8(text)) {}
  OptionalText(const std::optional<QString>& text) {  // NOLINT(google-explicit-constructor)
    if (text) text_ = present(*text);
  }
  OptionalText(std::optional<QString>&& text) {  // NOLINT(google-explicit-constructor)
    if (text) text_ = present(std::move(*text));
  }

  bool has_value() const { return !text_.isNull(); }
  explicit operator bool() const { return has_value(); }
  const QString& operator*() const { return text_; }
  QString& operator*() { return text_; }
  const QString* operator->() const { return &text_; }
  QString* operator->() { return &text_; }
  const QString& value() const {
    if (!has_value()) throw std::bad_optional_access();
    return text_;
  }
  template <class U>
  QString value_or(U&& otherwise) const {
    return has_value() ? text_ : QString(std::forward<U>(otherwise));
  }
  void reset() { text_ = QString(); }
  QString& emplace(QString text) {
    text_ = present(std::move(text));
    return text_;
  }

  // A copy, for what takes a std::optional. Never implicit: a reference
  // kept into the copy would outlive it.
  std::optional<QString> toOptional() const {
    return has_value() ? std::optional<QString>(text_) : std::nullopt;
  }
  explicit operator std::optional<QString>() const { return toOptional(); }

  friend bool operator==(const OptionalText& a, const OptionalText& b) {
    return a.has_value() == b.has_value() && a.text_ == b.text_;
  }
  friend bool operator==(const OptionalText& a, const std::optional<QString>& b) {
    return a.has_value() == b.has_value() && (!b || a.text_ == *b);
  }
  friend bool operator==(const OptionalText& a, const QString& b) { return a.has_value() && a.text_ == b; }
  friend bool operator==(const OptionalText& a, const char* b) {
    return a.has_value() && a.text_ == QString::fromUtf8(b);
  }
  friend bool operator==(const OptionalText& a, QLatin1StringView b) { return a.has_value() && a.text_ == b; }
  friend bool operator==(const OptionalText& a, QStringView b) { return a.has_value() && a.text_ == b; }
  friend bool operator==(const OptionalText& a, std::nullopt_t) { return !a.has_value(); }

 private:
  static QString present(QString text) {
    if (text.isNull()) return QStringLiteral("");
    return text;
  }

  QString text_;
};
