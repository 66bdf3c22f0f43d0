#include "rules/kingdom/territory_override.h"

#include "rules/core/text.h"

QString TerritoryOverride::Scope::kind() const {
  switch (type) {
    case Type::quest:
      return QStringLiteral("quest");
    case Type::calendar:
      return QStringLiteral("calendar");
    case Type::unknown:
      return unknownKind;
  }
  return unknownKind;
}

bool operator==(const TerritoryOverride::Scope& a, const TerritoryOverride::Scope& b) {
  return a.type == b.type && Text::canonicallyEqual(a.unknownKind, b.unknownKind) &&
         Text::canonicallyEqual(a.value, b.value);
}

QJsonValue toJson(const TerritoryOverride::Scope& scope) {
  return Json::Writer()
      .set(QStringLiteral("kind"), scope.kind())
      .set(QStringLiteral("id"), scope.value)
      .object();
}

template <>
TerritoryOverride::Scope fromJson<TerritoryOverride::Scope>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  const QString kind = r.string(QStringLiteral("kind"));
  const QString id = r.string(QStringLiteral("id"));
  if (kind == QLatin1String("quest")) return TerritoryOverride::Scope::quest(id);
  if (kind == QLatin1String("calendar")) return TerritoryOverride::Scope::calendar(id);
  return TerritoryOverride::Scope::unknown(kind, id);
}

QJsonValue toJson(const TerritoryOverride& territoryOverride) {
  return Json::Writer()
      .set(QStringLiteral("scope"), toJson(territoryOverride.scope))
      .set(QStringLiteral("realm"), territoryOverride.realm)
      .object();
}

template <>
TerritoryOverride fromJson<TerritoryOverride>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.get<TerritoryOverride::Scope>(QStringLiteral("scope")), r.string(QStringLiteral("realm"))};
}
