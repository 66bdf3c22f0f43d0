#pragma once
// One way of recognising a person across the sources: a kind and a value,
// normalised so that the same person seen twice gives equal keys.
//
// Equality and hashing compare the NFC form of the value, so a name typed with
// precomposed accents equals the same name typed with combining marks. The
// value itself is kept as given: a key built directly or decoded from a file is
// not normalised until `normalized()` is applied.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"

struct AliasKey {
  // The kind order is the ranking used wherever keys are ranked: e-mail first,
  // the three identifier kinds, names last.
  enum class Kind { email, linearMember, familyProfile, todoistAssignee, name };

  Kind kind = Kind::name;
  QString value;

  // Normalising constructors: no key when the normalised value is empty.
  static std::optional<AliasKey> make(Kind kind, const QString& raw);
  static std::optional<AliasKey> email(const QString& raw) { return make(Kind::email, raw); }
  static std::optional<AliasKey> linearMember(const QString& raw) { return make(Kind::linearMember, raw); }
  static std::optional<AliasKey> familyProfile(const QString& raw) { return make(Kind::familyProfile, raw); }
  static std::optional<AliasKey> todoistAssignee(const QString& raw) {
    return make(Kind::todoistAssignee, raw);
  }
  static std::optional<AliasKey> name(const QString& raw) { return make(Kind::name, raw); }

  // Every kind but `name` identifies a person on its own.
  bool isStrong() const { return kind != Kind::name; }
  qint64 strength() const;
  QString idPrefix() const;  // "eml:", "lin:", "fam:", "tdo:", "nom:"
  // Same kind, value normalised by the rule of its kind; may leave an empty value.
  AliasKey normalized() const;

  friend bool operator==(const AliasKey& a, const AliasKey& b);
};

// Same kind, then the value's NFC form in Unicode scalar order. Used to break
// ties between keys and to write key sets in a reproducible order.
bool aliasKeyLess(const AliasKey& a, const AliasKey& b);
QList<AliasKey> sortedAliasKeys(QList<AliasKey> keys);

size_t qHash(const AliasKey& key, size_t seed = 0) noexcept;

// The normalisation of each kind, on a bare value.
namespace AliasNormalization {
// Ends trimmed of Unicode white space and line breaks, then lower-cased without a locale.
QString email(const QString& raw);
// Ends trimmed; case kept.
QString identifier(const QString& raw);
// Folded (diacritics and case), split at Unicode white space, joined with single
// spaces. Stored keys depend on this exact result: it must never change.
QString name(const QString& raw);
}  // namespace AliasNormalization

template <>
struct EnumTable<AliasKey::Kind> {
  static constexpr EnumCase<AliasKey::Kind> cases[] = {
      {AliasKey::Kind::email, "email"},
      {AliasKey::Kind::linearMember, "linearMember"},
      {AliasKey::Kind::familyProfile, "familyProfile"},
      {AliasKey::Kind::todoistAssignee, "todoistAssignee"},
      {AliasKey::Kind::name, "name"},
  };
};

// {"<kind>": {"_0": "<value>"}}; decoding takes the value as written.
QJsonValue toJson(const AliasKey& key);
template <>
AliasKey fromJson<AliasKey>(const QJsonValue& value, const QString& path);
