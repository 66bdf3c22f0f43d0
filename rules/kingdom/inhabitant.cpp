/*
 * Compares inhabitants and carries them to and from JSON. Writing and reading use the same keys,
 * so a key changed on one side must change on the other or saved records no longer load. A nested
 * value is handled by its own type's toJson or fromJson.
 */
#include "rules/kingdom/inhabitant.h"

#include "rules/core/text.h"

namespace {

// Two absent texts are equal, but an absent text differs from an empty one.
bool sameText(const std::optional<QString>& a, const std::optional<QString>& b) {
  if (!a || !b) return !a && !b;
  return Text::canonicallyEqual(*a, *b);
}

}  // namespace

bool operator==(const Inhabitant& a, const Inhabitant& b) {
  return Text::canonicallyEqual(a.id, b.id) && Text::canonicallyEqual(a.displayName, b.displayName) &&
         sameText(a.pseudo, b.pseudo) && sameText(a.spriteAssetName, b.spriteAssetName) && a.kind == b.kind &&
         a.aliases == b.aliases && a.links == b.links &&
         Text::canonicallyEqual(a.firstSeenISO, b.firstSeenISO) && sameText(a.lastSeenISO, b.lastSeenISO);
}

QJsonValue toJson(const Inhabitant& inhabitant) {
  const auto text = [](const QString& s) { return QJsonValue(s); };
  const auto key = [](const AliasKey& k) { return toJson(k); };
  // A QSet has no dependable iteration order, hence the sort before the aliases are written. An
  // absent optional gets no key at all, rather than a null.
  return Json::Writer()
      .set(QStringLiteral("id"), inhabitant.id)
      .set(QStringLiteral("displayName"), inhabitant.displayName)
      .setOptional(QStringLiteral("pseudo"), inhabitant.pseudo, text)
      .setOptional(QStringLiteral("spriteAssetName"), inhabitant.spriteAssetName, text)
      .setEnum(QStringLiteral("kind"), inhabitant.kind)
      .setList(QStringLiteral("aliases"), sortedAliasKeys(inhabitant.aliases.values()), key)
      .set(QStringLiteral("links"), toJson(inhabitant.links))
      .set(QStringLiteral("firstSeenISO"), inhabitant.firstSeenISO)
      .setOptional(QStringLiteral("lastSeenISO"), inhabitant.lastSeenISO, text)
      .object();
}

template <>
Inhabitant fromJson<Inhabitant>(const QJsonValue& value, const QString& path) {
  // The reader carries the path down, so a failure inside a nested value names its place, such as
  // "links.completedForYou".
  const Json::Reader r(value, path);
  Inhabitant inhabitant;
  inhabitant.id = r.string(QStringLiteral("id"));
  inhabitant.displayName = r.string(QStringLiteral("displayName"));
  inhabitant.pseudo = r.optString(QStringLiteral("pseudo"));
  inhabitant.spriteAssetName = r.optString(QStringLiteral("spriteAssetName"));
  inhabitant.kind = r.enumValue<Inhabitant::Kind>(QStringLiteral("kind"));
  // Read as a list first, so a bad entry is reported by its index; the set built next merges equal
  // keys.
  const QList<AliasKey> aliases = r.listOf<AliasKey>(QStringLiteral("aliases"));
  inhabitant.aliases = QSet<AliasKey>(aliases.cbegin(), aliases.cend());
  inhabitant.links = r.get<LienTally>(QStringLiteral("links"));
  inhabitant.firstSeenISO = r.string(QStringLiteral("firstSeenISO"));
  inhabitant.lastSeenISO = r.optString(QStringLiteral("lastSeenISO"));
  return inhabitant;
}
