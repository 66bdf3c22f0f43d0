/*
 * Turns raw text from the sources into keys that can be compared, ranked and stored. make() and
 * normalized() both go through normalizedValue(), which picks the cleaning rule by kind; they
 * differ only in what happens to an empty result. Equality, ordering and hashing then work on the
 * canonical form of the value, so they agree on which keys are the same. The JSON pair names its
 * single member after the kind and leaves the value alone in both directions.
 */
#include "rules/kingdom/alias_key.h"

#include <QHashFunctions>
#include <QStringList>
#include <algorithm>

#include "rules/core/text.h"

namespace AliasNormalization {

QString email(const QString& raw) { return Text::lowercased(Text::trimWhitespaceAndNewlines(raw)); }

QString identifier(const QString& raw) { return Text::trimWhitespaceAndNewlines(raw); }

QString name(const QString& raw) {
  const QString folded = Text::fold(raw);
  QStringList pieces;
  QString piece;
  for (char32_t scalar : Text::scalars(folded)) {
    if (Text::isWhitespace(scalar)) {
      // Empty pieces are dropped, so leading, trailing and repeated white space leaves no trace:
      // folded "  ab \t cd " gives "ab" and "cd", hence "ab cd".
      if (!piece.isEmpty()) pieces.append(piece);
      piece.clear();
    } else {
      piece += Text::fromScalar(scalar);
    }
  }
  // The last piece has no white space after it to close it.
  if (!piece.isEmpty()) pieces.append(piece);
  return pieces.join(QLatin1Char(' '));
}

}  // namespace AliasNormalization

namespace {

QString normalizedValue(AliasKey::Kind kind, const QString& raw) {
  switch (kind) {
    case AliasKey::Kind::email:
      return AliasNormalization::email(raw);
    case AliasKey::Kind::linearMember:
    case AliasKey::Kind::familyProfile:
    case AliasKey::Kind::todoistAssignee:
      return AliasNormalization::identifier(raw);
    case AliasKey::Kind::name:
      return AliasNormalization::name(raw);
  }
  return raw;
}

}  // namespace

std::optional<AliasKey> AliasKey::make(Kind kind, const QString& raw) {
  AliasKey key{kind, normalizedValue(kind, raw)};
  // Tested after cleaning, so a raw text of white space alone gives no key.
  if (key.value.isEmpty()) return std::nullopt;
  return key;
}

qint64 AliasKey::strength() const {
  switch (kind) {
    case Kind::email:
      return 100;
    case Kind::linearMember:
    case Kind::familyProfile:
    case Kind::todoistAssignee:
      return 60;
    case Kind::name:
      return 10;
  }
  return 0;
}

QString AliasKey::idPrefix() const {
  switch (kind) {
    case Kind::email:
      return QStringLiteral("eml:");
    case Kind::linearMember:
      return QStringLiteral("lin:");
    case Kind::familyProfile:
      return QStringLiteral("fam:");
    case Kind::todoistAssignee:
      return QStringLiteral("tdo:");
    case Kind::name:
      return QStringLiteral("nom:");
  }
  return {};
}

AliasKey AliasKey::normalized() const { return {kind, normalizedValue(kind, value)}; }

bool operator==(const AliasKey& a, const AliasKey& b) {
  return a.kind == b.kind && Text::canonicallyEqual(a.value, b.value);
}

bool aliasKeyLess(const AliasKey& a, const AliasKey& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  // NFC on both sides keeps the order in step with operator==: equal keys never sort before one
  // another.
  return Text::compareScalars(Text::nfc(a.value), Text::nfc(b.value)) < 0;
}

QList<AliasKey> sortedAliasKeys(QList<AliasKey> keys) {
  std::stable_sort(keys.begin(), keys.end(), aliasKeyLess);
  return keys;
}

size_t qHash(const AliasKey& key, size_t seed) noexcept {
  // Must hash the same form that equality compares, or a QSet would miss a name typed with
  // combining marks.
  return qHashMulti(seed, static_cast<int>(key.kind), Text::nfc(key.value));
}

QJsonValue toJson(const AliasKey& key) {
  return Json::Writer()
      .set(toString(key.kind), Json::Writer().set(QStringLiteral("_0"), key.value).object())
      .object();
}

template <>
AliasKey fromJson<AliasKey>(const QJsonValue& value, const QString& path) {
  const QJsonObject object = Json::toObject(value, path);
  std::optional<AliasKey::Kind> found;
  int count = 0;
  // Walks the known kinds rather than the object's members, so an extra member such as "note" is
  // ignored while two kinds, or none, are refused.
  for (AliasKey::Kind kind : allCases<AliasKey::Kind>()) {
    if (object.contains(toString(kind))) {
      found = kind;
      ++count;
    }
  }
  if (count != 1) throw DecodingError(path, QStringLiteral("Invalid number of keys found, expected one."));
  const QString member = toString(*found);
  const Json::Reader payload(object.value(member), Json::childPath(path, member));
  return {*found, payload.string(QStringLiteral("_0"))};
}
